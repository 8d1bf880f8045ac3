/*
 * Opens, draws and closes a plug-in's settings dialog through the calls in api_. In each frame
 * draw() fetches a fresh view of the dialog, lays its controls out and lets the widgets queue the
 * user's actions in actions_; only when drawing is done are these handed to the plug-in, one at a
 * time. A click answered with a colour question sets chooser_, whose modal window appears from the
 * next frame on and sends its answer to the plug-in directly. failure_ holds the message of a
 * failing call and is cleared before the next action.
 */
#include "panel/settings_panel.h"

#include <algorithm>

namespace zv::panel {
namespace {

// The ImGui identities of the panel's windows; the titles shown are the dialog's own.
constexpr const char* panelId = "###zymvis-settings";
constexpr const char* chooserId = "###zymvis-colour";

constexpr ImGuiWindowFlags fixedWindow = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                         ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_AlwaysAutoResize;

// Boxes that don't meet give an empty box, not an inverted one: for x ranges 0..10 and 20..30, min
// is 20 and max is raised from 10 to 20.
Box intersection(const Box& a, const Box& b) {
    const ImVec2 min{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
    return {
        min,
        {std::max(min.x, std::min(a.max.x, b.max.x)), std::max(min.y, std::min(a.max.y, b.max.y))}};
}

// Centres only when the window appears, so the user can drag it afterwards.
void centreNextWindow() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({display.x / 2, display.y / 2}, ImGuiCond_Appearing, {0.5f, 0.5f});
}

}  // namespace

SettingsPanel::SettingsPanel(const host::PluginApi& api, zv_object* object)
    : api_(api), object_(object) {}

// Success leaves failure_ as it was, so callers that start something new clear it first.
bool SettingsPanel::succeeded(int32_t status) {
    if (status != 0) {
        failure_ = api_.errorDescription();
    }
    return status == 0;
}

void SettingsPanel::open() {
    failure_.clear();
    const zv_dialog* dialog = nullptr;
    if (!succeeded(api_.dialogView(object_, &dialog))) {
        return;
    }
    // A successful call with a null view means the plug-in has no dialog; draw() then shows the
    // note.
    hasDialog_ = dialog != nullptr;
    if (hasDialog_ && !succeeded(api_.doConfig(object_))) {
        return;
    }
    open_ = true;
}

void SettingsPanel::close() {
    // The dialog must get the action before the chooser is dropped; -1 stands for no control.
    if (open_ && hasDialog_) {
        perform({ZV_ACT_CLOSE_BOX, -1});
    }
    open_ = false;
    chooser_.reset();
}

void SettingsPanel::draw() {
    if (!open_) {
        return;
    }
    if (!hasDialog_) {
        drawNote();
        return;
    }
    const zv_dialog* dialog = nullptr;
    if (!succeeded(api_.dialogView(object_, &dialog)) || dialog == nullptr ||
        dialog->visible == 0) {
        open_ = false;
        chooser_.reset();
        return;
    }
    drawDialog(*dialog);
    // The view is gone with the first action; the actions carry what they need.
    std::vector<Action> actions;
    actions.swap(actions_);
    for (const Action& action : actions) {
        perform(action);
        // perform() clears failure_ first, so going on would wipe the message; the rest of the
        // frame's actions are dropped.
        if (!failure_.empty()) {
            break;
        }
    }
}

void SettingsPanel::drawNote() {
    centreNextWindow();
    bool keep = true;
    ImGui::Begin((std::string("Settings") + panelId).c_str(), &keep, fixedWindow);
    ImGui::TextUnformatted("This visualisation has no settings.");
    ImGui::End();
    open_ = keep;
}

void SettingsPanel::drawDialog(const zv_dialog& dialog) {
    centreNextWindow();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, faceColour);
    bool keep = true;
    ImGui::Begin((std::string(dialog.caption) + panelId).c_str(), &keep,
                 fixedWindow | ImGuiWindowFlags_NoScrollbar);
    // Begin has already used both styles, so popping them here keeps them from the chooser's
    // window.
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    if (font_ != nullptr) {
        ImGui::PushFont(font_);
    }
    ImGui::SetWindowFontScale(scale_);

    const ImVec2 origin = ImGui::GetCursorScreenPos();
    drawControls(dialog, origin);
    // The widgets have moved the cursor. Going back and reserving the client area gives the
    // auto-sized window its size and puts a failure text below the controls.
    ImGui::SetCursorScreenPos(origin);
    ImGui::Dummy({dialog.client_width * scale_, dialog.client_height * scale_});
    if (!failure_.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(160, 0, 0, 255));
        ImGui::PushTextWrapPos(origin.x + dialog.client_width * scale_);
        ImGui::TextUnformatted(failure_.c_str());
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
    }
    // A click on the panel outside every control takes the keys from the one that had them.
    if (ImGui::IsWindowHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Left) &&
        !ImGui::IsAnyItemActive()) {
        interaction_.focus = -1;
    }
    // The host's own keys wait while a control of the dialog has them.
    if (interaction_.focus >= 0) {
        ImGui::CaptureKeyboardFromApp(true);
    }
    // The answer sent from here may end the dialog's view, so nothing after this reads `dialog`.
    drawChooser();
    if (font_ != nullptr) {
        ImGui::PopFont();
    }
    ImGui::End();
    // Queued last, so that the frame's other actions reach the dialog before it is closed.
    if (!keep) {
        actions_.push_back({ZV_ACT_CLOSE_BOX, -1});
    }
}

void SettingsPanel::drawControls(const zv_dialog& dialog, ImVec2 origin) {
    const Box client{
        origin,
        {origin.x + dialog.client_width * scale_, origin.y + dialog.client_height * scale_}};
    // Each control is placed and cut off within its container, which comes before it.
    std::vector<Box> boxes;
    std::vector<Box> clips;
    places_.clear();
    for (int32_t i = 0; i < dialog.control_count; ++i) {
        const zv_control& c = dialog.controls[i];
        // The test also keeps the index within boxes and clips, which hold one entry for each
        // earlier control. At scale 2 with the origin at x 100, a container at left 10 starts at
        // 120 and its child at left 5 at 130.
        const bool inside = c.container >= 0 && c.container < i;
        const ImVec2 base = inside ? boxes[static_cast<size_t>(c.container)].min : origin;
        // A copy: the list grows below.
        const Box clip = inside ? clips[static_cast<size_t>(c.container)] : client;
        ImVec2 size{c.width * scale_, c.height * scale_};
        // The measured text already includes the window's font scale, so it isn't multiplied by
        // scale_ again.
        if (c.auto_size != 0) {
            size = ImGui::CalcTextSize(c.caption);
        }
        const ImVec2 min{base.x + c.left * scale_, base.y + c.top * scale_};
        const Box box{min, {min.x + size.x, min.y + size.y}};
        boxes.push_back(box);
        // Cutting the box by its container's clip passes the limits of all outer containers on to
        // nested controls.
        clips.push_back(intersection(box, clip));
        places_.push_back({c.name, c.index, box});

        ImGui::PushClipRect(clip.min, clip.max, true);
        ImGui::PushID(i);
        drawWidget({c, i, box, scale_, interaction_, actions_});
        ImGui::PopID();
        ImGui::PopClipRect();
    }
}

void SettingsPanel::drawChooser() {
    if (!chooser_) {
        return;
    }
    const std::string id = chooser_->title + chooserId;
    // The popup is opened once, here, because ImGui ties it to the window and ID stack in effect;
    // perform() runs after the window has ended.
    if (!chooser_->shown) {
        ImGui::OpenPopup(id.c_str());
        chooser_->shown = true;
    }
    // A popup that ImGui no longer shows counts as cancelled, and no answer is sent.
    if (!ImGui::BeginPopupModal(id.c_str(), nullptr, fixedWindow)) {
        chooser_.reset();
        return;
    }
    ImGui::ColorPicker3("##colour", chooser_->rgb,
                        ImGuiColorEditFlags_DisplayRGB | ImGuiColorEditFlags_NoSidePreview);
    const bool confirmed = ImGui::Button("OK");
    ImGui::SameLine();
    const bool cancelled = ImGui::Button("Cancel");
    if (confirmed) {
        // ImGui packs red into the lowest byte, as the dialog's colours do, so only alpha has to
        // go: pure red is 0xFF0000FF and becomes 0x000000FF.
        const ImU32 rgb = ImGui::ColorConvertFloat4ToU32(
            {chooser_->rgb[0], chooser_->rgb[1], chooser_->rgb[2], 1});
        const zv_action answer{ZV_ACT_CLICK, chooser_->control, 0, nullptr, 1, rgb & 0x00FFFFFFu};
        failure_.clear();
        succeeded(api_.dialogAct(object_, &answer, nullptr));
    }
    if (confirmed || cancelled) {
        ImGui::CloseCurrentPopup();
        chooser_.reset();
    }
    ImGui::EndPopup();
}

void SettingsPanel::perform(const Action& action) {
    failure_.clear();
    const zv_action act{action.action, action.control, action.value, action.text.c_str(), 0, 0};
    zv_colour_question question{};
    // A click that opens the dialog's colour chooser is answered with a cancel, which
    // changes nothing; the panel asks the user with its own chooser, titled and preset as
    // the dialog's, and clicks again with the answer.
    if (!succeeded(api_.dialogAct(object_, &act, &question)) || question.asked == 0) {
        return;
    }
    const ImVec4 start = ImGui::ColorConvertU32ToFloat4(question.start | 0xFF000000u);
    chooser_ = Chooser{action.control, question.title, {start.x, start.y, start.z}};
    // The chooser takes the keys while it is open.
    interaction_.focus = -1;
}

// The boxes are those drawControls() stored last, not cut to their containers, and they remain
// after the panel closes. The first match wins.
std::optional<Box> SettingsPanel::placeOf(std::string_view name, int32_t index) const {
    for (const Place& place : places_) {
        if (place.name == name && place.index == index) {
            return place.box;
        }
    }
    return std::nullopt;
}

}  // namespace zv::panel
