// The one-line text box: a click gives it the keys; typed characters and the backspace go to
// the dialog's box one by one, which takes or refuses them by its own rules.

#include <string>

#include "panel/panel_widget.h"

namespace zv::panel {
namespace {

bool keyPressed(ImGuiKey key) {
    return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key));
}

// The characters typed since the last frame, as UTF-8.
std::string typedCharacters() {
    std::string typed;
    for (const ImWchar c : ImGui::GetIO().InputQueueCharacters) {
        if (c < 0x80) {
            typed += static_cast<char>(c);
        } else if (c < 0x800) {
            typed += static_cast<char>(0xC0 | (c >> 6));
            typed += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            typed += static_cast<char>(0xE0 | (c >> 12));
            typed += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            typed += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return typed;
}

// The keys a focused box takes, in the order a user's keys reach it within one frame.
void takeKeys(const Widget& w) {
    const ImGuiIO& io = ImGui::GetIO();
    if (io.KeyCtrl && keyPressed(ImGuiKey_A)) {
        w.act(ZV_ACT_SELECT_ALL);
        return;
    }
    if (keyPressed(ImGuiKey_Backspace)) {
        w.act(ZV_ACT_BACKSPACE);
    }
    if (!io.KeyCtrl) {
        std::string typed = typedCharacters();
        if (!typed.empty()) {
            w.act(ZV_ACT_TYPE, 0, std::move(typed));
        }
    }
}

}  // namespace

void drawTextBox(const Widget& w) {
    const zv_control& c = w.control;
    pressArea(w);
    if (ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
        w.act(ZV_ACT_SELECT_ALL);
    }
    const bool focused = w.interaction.focus == w.position;
    if (focused) {
        takeKeys(w);
    }

    ImDrawList& draw = *ImGui::GetWindowDrawList();
    draw.AddRectFilled(w.box.min, w.box.max, fieldColour);
    draw.AddRect(w.box.min, w.box.max, focused ? highlightColour : edgeColour, 0, 0, w.scale);
    const ImVec2 size = ImGui::CalcTextSize(c.text);
    const ImVec2 at{w.box.min.x + 3 * w.scale, w.box.min.y + (w.box.height() - size.y) / 2};
    if (c.text_selected != 0 && c.text[0] != '\0') {
        draw.AddRectFilled(at, {at.x + size.x, at.y + size.y}, highlightColour);
        drawCaption(w, at, c.text, fieldColour);
    } else {
        drawCaption(w, at, c.text);
        if (focused) {
            draw.AddLine({at.x + size.x, at.y}, {at.x + size.x, at.y + size.y}, inkColour, w.scale);
        }
    }
}

}  // namespace zv::panel
