// The horizontal scroll bar: two arrows, the track and the thumb. Only a drag of the thumb
// reports positions as it goes; the arrows and the track step the bar, as on Windows.

#include <algorithm>
#include <cmath>
#include <optional>

#include "panel/panel_widget.h"

namespace zv::panel {
namespace {

struct Parts {
    Box lower;  // the arrow at the left, towards min
    Box upper;
    float trackStart;
    float trackEnd;
    float thumb;  // the thumb's side

    // Where the thumb's left edge stands for `value`.
    float thumbAt(const zv_control& c, int32_t value) const {
        const float travel = trackEnd - trackStart - thumb;
        return c.max == c.min ? trackStart
                              : trackStart + travel * static_cast<float>(value - c.min) /
                                                 static_cast<float>(c.max - c.min);
    }

    // The position a thumb whose left edge stands at `x` reports.
    int32_t valueAt(const zv_control& c, float x) const {
        const float travel = trackEnd - trackStart - thumb;
        const float fraction = travel > 0 ? std::clamp((x - trackStart) / travel, 0.0f, 1.0f) : 0;
        return c.min +
               static_cast<int32_t>(std::lround(fraction * static_cast<float>(c.max - c.min)));
    }
};

Parts partsOf(const Box& box) {
    const float side = std::min(box.height(), box.width() / 2);
    return {{box.min, {box.min.x + side, box.max.y}},
            {{box.max.x - side, box.min.y}, box.max},
            box.min.x + side,
            box.max.x - side,
            side};
}

void drawArrow(ImDrawList& draw, const Box& b, float direction, float scale) {
    draw.AddRectFilled(b.min, b.max, faceColour);
    draw.AddRect(b.min, b.max, edgeColour, 0, 0, scale);
    const ImVec2 centre{(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2};
    const float r = b.height() / 5;
    draw.AddTriangleFilled({centre.x + direction * r, centre.y},
                           {centre.x - direction * r, centre.y - r},
                           {centre.x - direction * r, centre.y + r}, inkColour);
}

// What a press at `x` does: an arrow or the track on either side steps the bar (the action
// and towards which end); the thumb does not.
struct Step {
    int32_t action;
    int32_t towards;
    bool operator==(const Step&) const = default;
};

std::optional<Step> stepAt(const Parts& parts, float x, float thumbX) {
    if (x < parts.lower.max.x) {
        return Step{ZV_ACT_ARROW, -1};
    }
    if (x >= parts.upper.min.x) {
        return Step{ZV_ACT_ARROW, 1};
    }
    if (x < thumbX) {
        return Step{ZV_ACT_TRACK, -1};
    }
    if (x >= thumbX + parts.thumb) {
        return Step{ZV_ACT_TRACK, 1};
    }
    return std::nullopt;
}

void press(const Widget& w, const Parts& parts, float x, float thumbX) {
    Interaction& in = w.interaction;
    if (const std::optional<Step> step = stepAt(parts, x, thumbX)) {
        w.act(step->action, step->towards);
        in.stepping = w.position;
        in.step = step->action;
        in.towards = step->towards;
        in.nextStep = ImGui::GetTime() + ImGui::GetIO().KeyRepeatDelay;
    } else {
        in.dragged = w.position;
        in.grab = x - thumbX;
        in.tracked = w.control.value;
    }
}

// A held arrow or track steps again and again, as a held key repeats, while the mouse stays
// on what it pressed; the track stops when the thumb has come under the mouse.
void repeatStep(const Widget& w, const Parts& parts, float x, float thumbX) {
    Interaction& in = w.interaction;
    if (!ImGui::IsItemActive()) {
        in.stepping = -1;
        return;
    }
    if (ImGui::GetTime() < in.nextStep) {
        return;
    }
    in.nextStep += ImGui::GetIO().KeyRepeatRate;
    if (stepAt(parts, x, thumbX) == Step{in.step, in.towards}) {
        w.act(in.step, in.towards);
    }
}

}  // namespace

void drawScrollBar(const Widget& w) {
    const zv_control& c = w.control;
    const Parts parts = partsOf(w.box);
    const float thumbX = parts.thumbAt(c, c.value);
    Interaction& in = w.interaction;

    pressArea(w);
    const float mouseX = ImGui::GetIO().MousePos.x;
    if (ImGui::IsItemActivated()) {
        press(w, parts, mouseX, thumbX);
    } else if (in.stepping == w.position) {
        repeatStep(w, parts, mouseX, thumbX);
    }
    if (in.dragged == w.position) {
        if (ImGui::IsItemActive()) {
            // A position is reported when the thumb reaches a new one.
            const int32_t position = parts.valueAt(c, mouseX - in.grab);
            if (position != in.tracked) {
                in.tracked = position;
                w.act(ZV_ACT_THUMB_TRACK, position);
            }
        } else {
            in.dragged = -1;
            w.act(ZV_ACT_THUMB_RELEASE);
        }
    }

    ImDrawList& draw = *ImGui::GetWindowDrawList();
    draw.AddRectFilled(w.box.min, w.box.max, trackColour);
    drawArrow(draw, parts.lower, -1, w.scale);
    drawArrow(draw, parts.upper, 1, w.scale);
    const Box thumb{{thumbX, w.box.min.y}, {thumbX + parts.thumb, w.box.max.y}};
    draw.AddRectFilled(thumb.min, thumb.max, faceColour);
    draw.AddRect(thumb.min, thumb.max, edgeColour, 0, 0, w.scale);
}

}  // namespace zv::panel
