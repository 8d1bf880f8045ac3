#pragma once

// One control of a plug-in's dialog as the panel draws it with Dear ImGui, and the user's
// actions on it, which the panel hands to the dialog once the frame is drawn.

#include <imgui.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "capi/zymvis.h"

namespace zv::panel {

// A rectangle on the screen.
struct Box {
    ImVec2 min;
    ImVec2 max;

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool contains(ImVec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
};

// What the panel remembers of the user between frames.
struct Interaction {
    // The control that takes the keys (a text box, a check box), -1 for none.
    int32_t focus = -1;
    // The scroll bar whose thumb is being dragged, where the mouse holds the thumb, and the
    // position reported last.
    int32_t dragged = -1;
    float grab = 0;
    int32_t tracked = 0;
    // The scroll bar whose arrow or track is held, what the press did there, and when it
    // does it again.
    int32_t stepping = -1;
    int32_t step = 0;
    int32_t towards = 0;
    double nextStep = 0;
};

// An action on a control with the text it types, if any.
struct Action {
    int32_t action;
    int32_t control;
    int32_t value = 0;
    std::string text{};
};

struct Widget {
    const zv_control& control;
    int32_t position;  // in the dialog's list of controls
    Box box;
    float scale;
    Interaction& interaction;
    std::vector<Action>& actions;

    void act(int32_t action, int32_t value = 0, std::string text = {}) const {
        actions.push_back({action, position, value, std::move(text)});
    }
};

// Draws the control at its box and files the user's actions on it.
void drawWidget(const Widget& widget);

void drawScrollBar(const Widget& widget);
void drawTextBox(const Widget& widget);

// An ImGui colour for a dialog colour (0x00BBGGRR) or a picture's pixel (0x00RRGGBB).
inline ImU32 fromColour(uint32_t colour) {
    return colour | 0xFF000000u;
}
inline ImU32 fromPixel(uint32_t pixel) {
    return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu) | 0xFF000000u;
}

// The look of the dialogs, in the desktop's usual colours.
inline constexpr ImU32 inkColour = IM_COL32(0, 0, 0, 255);
inline constexpr ImU32 faceColour = IM_COL32(240, 240, 240, 255);
inline constexpr ImU32 fieldColour = IM_COL32(255, 255, 255, 255);
inline constexpr ImU32 edgeColour = IM_COL32(122, 122, 122, 255);
inline constexpr ImU32 trackColour = IM_COL32(222, 222, 222, 255);
inline constexpr ImU32 highlightColour = IM_COL32(0, 120, 215, 255);
inline constexpr ImU32 greyedColour = IM_COL32(160, 160, 160, 255);

// The caption drawn at `at` on one line, cut at the box's right edge.
void drawCaption(const Widget& widget, ImVec2 at, const char* caption, ImU32 colour = inkColour);

// An input item over the whole box; true when it was clicked with `buttons`
// (ImGuiButtonFlags_MouseButton*). A press gives the control the keys.
bool pressArea(const Widget& widget, ImGuiButtonFlags buttons = ImGuiButtonFlags_MouseButtonLeft);

}  // namespace zv::panel
