/*
 * Draws one dialog control with Dear ImGui and reports what the user does to it. drawWidget picks
 * the drawing function by the control's kind; those that take clicks lay an invisible button over
 * their box through pressArea. The drawing functions here leave the control's own value alone:
 * input goes out through w.act, and a new look appears once the control passed in has changed. The
 * state they do write is w.interaction.focus, the position of the control that has the keys.
 */
#include "panel/panel_widget.h"

#include <algorithm>

namespace zv::panel {
namespace {

// A picture as it shows: its pixels in runs of one colour along each row, where the view
// is not clipped away.
void drawPicture(const Widget& w) {
    const zv_control& c = w.control;
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    // A picture without pixels shows as a flat area of its back colour.
    if (c.pixels == nullptr) {
        draw.AddRectFilled(w.box.min, w.box.max, fromColour(c.back_color));
        return;
    }
    const ImVec2 clipMin = draw.GetClipRectMin();
    const ImVec2 clipMax = draw.GetClipRectMax();
    // Converts the clip edge from screen to picture rows: at scale 2, a clip starting 25 pixels
    // below the box's top gives row 12, which is half visible and still drawn. A clip that starts
    // above the box gives 0.
    const int32_t firstRow = std::max(0, static_cast<int32_t>((clipMin.y - w.box.min.y) / w.scale));
    const int32_t endRow =
        std::min(c.height, static_cast<int32_t>((clipMax.y - w.box.min.y) / w.scale) + 1);
    // The division truncates, so one is added to keep a partly visible last column. Columns start
    // at 0 whatever the clip's left edge; the draw list cuts what lies outside.
    const int32_t endColumn =
        std::min(c.width, static_cast<int32_t>((clipMax.x - w.box.min.x) / w.scale) + 1);
    for (int32_t y = firstRow; y < endRow; ++y) {
        // Rows follow one another without padding, top row first. Widening before the
        // multiplication keeps the offset out of 32-bit overflow.
        const uint32_t* row = c.pixels + static_cast<size_t>(y) * static_cast<size_t>(c.width);
        for (int32_t x = 0; x < endColumn;) {
            int32_t end = x + 1;
            // A run grows while the colour repeats, so a row of three red pixels and one blue
            // costs two rectangles, columns 0 to 3 and 3 to 4. end starts past x, so the outer
            // loop moves on even when no neighbour matches.
            while (end < endColumn && row[end] == row[x]) {
                ++end;
            }
            draw.AddRectFilled({w.box.min.x + x * w.scale, w.box.min.y + y * w.scale},
                               {w.box.min.x + end * w.scale, w.box.min.y + (y + 1) * w.scale},
                               fromPixel(row[x]));
            x = end;
        }
    }
}

void drawShape(const Widget& w) {
    ImGui::GetWindowDrawList()->AddRect(w.box.min, w.box.max, inkColour, 0, 0, w.scale);
}

void drawLabel(const Widget& w) {
    ImGui::GetWindowDrawList()->AddRectFilled(w.box.min, w.box.max,
                                              fromColour(w.control.back_color));
    drawCaption(w, w.box.min, w.control.caption);
    if (pressArea(w)) {
        w.act(ZV_ACT_CLICK);
    }
}

void drawButton(const Widget& w) {
    // pressArea comes first because IsItemActive and IsItemHovered ask about the item submitted
    // last. Dragging off the button while it is pressed ends the held look, and letting go there
    // is no click.
    const bool pressed = pressArea(w);
    const bool held = ImGui::IsItemActive() && ImGui::IsItemHovered();
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    draw.AddRectFilled(w.box.min, w.box.max, held ? trackColour : faceColour);
    draw.AddRect(w.box.min, w.box.max, held ? highlightColour : edgeColour, 0, 0, w.scale);
    const ImVec2 size = ImGui::CalcTextSize(w.control.caption);
    // A caption wider than the button starts at its left edge, so only its end is cut off.
    drawCaption(w,
                {w.box.min.x + std::max(0.0f, (w.box.width() - size.x) / 2),
                 w.box.min.y + (w.box.height() - size.y) / 2},
                w.control.caption);
    if (pressed) {
        w.act(ZV_ACT_CLICK);
    }
}

// The square or circle a check box or an option button shows on the left of its caption,
// and the caption beside it.
Box markBox(const Widget& w) {
    // The mark is 13 units square and centred in height: in a box 25 high at scale 1 it starts 6
    // below the top.
    const float side = 13 * w.scale;
    const float top = w.box.min.y + (w.box.height() - side) / 2;
    return {{w.box.min.x, top}, {w.box.min.x + side, top + side}};
}

void drawMarkCaption(const Widget& w, const Box& mark) {
    drawCaption(
        w, {mark.max.x + 4 * w.scale, w.box.min.y + (w.box.height() - ImGui::GetFontSize()) / 2},
        w.control.caption);
}

void drawCheckBox(const Widget& w) {
    const bool released =
        pressArea(w, ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
    if (released) {
        // Sends the mouse button along, 1 for left and 2 for right, and leaves it to the receiver
        // which of them counts.
        w.act(ZV_ACT_MOUSE_UP, ImGui::IsMouseReleased(ImGuiMouseButton_Right) ? 2 : 1);
    }
    // Space reaches only the box with the focus, and without key repeat, so holding it down acts
    // once.
    if (w.interaction.focus == w.position &&
        ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Space), false)) {
        w.act(ZV_ACT_SPACE);
    }
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    const Box mark = markBox(w);
    draw.AddRectFilled(mark.min, mark.max, w.control.value == 2 ? trackColour : fieldColour);
    draw.AddRect(mark.min, mark.max, edgeColour, 0, 0, w.scale);
    // The value 2 draws the tick as well, only in the greyed colour and on a different ground.
    if (w.control.value != 0) {
        const float s = w.scale;
        const ImVec2 tick[] = {{mark.min.x + 3 * s, mark.min.y + 6.5f * s},
                               {mark.min.x + 5.5f * s, mark.min.y + 9 * s},
                               {mark.min.x + 10 * s, mark.min.y + 3.5f * s}};
        draw.AddPolyline(tick, 3, w.control.value == 2 ? greyedColour : inkColour, 0, 1.6f * s);
    }
    drawMarkCaption(w, mark);
}

void drawOptionButton(const Widget& w) {
    if (pressArea(w)) {
        w.act(ZV_ACT_CLICK);
    }
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    const Box mark = markBox(w);
    const ImVec2 centre{(mark.min.x + mark.max.x) / 2, (mark.min.y + mark.max.y) / 2};
    const float radius = mark.width() / 2;
    draw.AddCircleFilled(centre, radius, fieldColour);
    draw.AddCircle(centre, radius, edgeColour, 0, w.scale);
    if (w.control.value != 0) {
        draw.AddCircleFilled(centre, radius * 0.45f, inkColour);
    }
    drawMarkCaption(w, mark);
}

void drawComboBox(const Widget& w) {
    const zv_control& c = w.control;
    // Dear ImGui makes a frame as high as its font plus twice the padding, so this fits the combo
    // to the control: a box 21 high with a font of 13 gets a padding of 4.
    const float padding = std::max(0.0f, (w.box.height() - ImGui::GetFontSize()) / 2);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {3 * w.scale, padding});
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, w.scale);
    ImGui::PushStyleColor(ImGuiCol_Text, inkColour);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, fieldColour);
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, fieldColour);
    ImGui::PushStyleColor(ImGuiCol_Border, edgeColour);
    ImGui::PushStyleColor(ImGuiCol_Button, faceColour);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, trackColour);
    ImGui::PushStyleColor(ImGuiCol_PopupBg, fieldColour);
    ImGui::PushStyleColor(ImGuiCol_Header, highlightColour);
    ImGui::PushStyleColor(ImGuiCol_HeaderHovered, highlightColour);
    // A list opened with the mouse takes the keys from the control that had them.
    if (ImGui::IsWindowHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Left) &&
        w.box.contains(ImGui::GetIO().MousePos)) {
        w.interaction.focus = w.position;
    }
    ImGui::SetCursorScreenPos(w.box.min);
    ImGui::SetNextItemWidth(w.box.width());
    // A value outside the list, such as -1, shows an empty field instead of reading past the
    // items.
    const char* shown = c.value >= 0 && c.value < c.item_count ? c.items[c.value] : "";
    if (ImGui::BeginCombo("##list", shown)) {
        for (int32_t i = 0; i < c.item_count; ++i) {
            // Picking the entry that is already selected is reported too.
            if (ImGui::Selectable(c.items[i], i == c.value)) {
                w.act(ZV_ACT_PICK, i);
            }
        }
        ImGui::EndCombo();
    }
    // These counts must match the pushes above, nine colours and two variables; otherwise the
    // styles leak into whatever is drawn next or the stack underflows.
    ImGui::PopStyleColor(9);
    ImGui::PopStyleVar(2);
}

}  // namespace

void drawCaption(const Widget& w, ImVec2 at, const char* caption, ImU32 colour) {
    // One line, never wrapped: what does not fit is cut at the control's edge.
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    // The true intersects this rectangle with the current one, so a caption cannot spill out of a
    // clipped parent either.
    draw.PushClipRect(w.box.min, w.box.max, true);
    draw.AddText(at, colour, caption);
    draw.PopClipRect();
}

// Reports a click when the button is released over the area. The id is the same for every control,
// so the caller must keep a distinct Dear ImGui ID scope around each widget.
bool pressArea(const Widget& w, ImGuiButtonFlags buttons) {
    ImGui::SetCursorScreenPos(w.box.min);
    // InvisibleButton asserts on a zero size, so an empty box is widened to one pixel.
    const bool clicked = ImGui::InvisibleButton(
        "##control", {std::max(w.box.width(), 1.0f), std::max(w.box.height(), 1.0f)}, buttons);
    // The focus moves on the press, so it stays moved even if the pointer leaves before the
    // release and no click follows.
    if (ImGui::IsItemActivated()) {
        w.interaction.focus = w.position;
    }
    return clicked;
}

void drawWidget(const Widget& w) {
    switch (w.control.kind) {
        case ZV_CONTROL_PICTURE:
            return drawPicture(w);
        case ZV_CONTROL_SHAPE:
            return drawShape(w);
        case ZV_CONTROL_LABEL:
            return drawLabel(w);
        case ZV_CONTROL_BUTTON:
            return drawButton(w);
        case ZV_CONTROL_CHECK_BOX:
            return drawCheckBox(w);
        case ZV_CONTROL_OPTION_BUTTON:
            return drawOptionButton(w);
        case ZV_CONTROL_COMBO_BOX:
            return drawComboBox(w);
        case ZV_CONTROL_SCROLL_BAR:
            return drawScrollBar(w);
        case ZV_CONTROL_TEXT_BOX:
            return drawTextBox(w);
        default:
            // The colour chooser shows only when a click opens it.
            return;
    }
}

}  // namespace zv::panel
