#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capi/zymvis.h"
#include "hosting/plugin_library.h"
#include "panel/panel_widget.h"

namespace zv::panel {

// A plug-in's settings dialog as a panel over the host's window, drawn with Dear ImGui. The
// panel reads the dialog through the library's C interface every frame and hands the user's
// actions back to it, so the plug-in's own dialog code decides what each one does: a change
// reaches the settings at once and shows in the visualisation's next frame, and the panel's
// close box unloads the dialog, which writes the settings file. Use it on the thread of the
// object, which must outlive it.
class SettingsPanel {
  public:
    SettingsPanel(const host::PluginApi& api, zv_object* object);

    // Shows the dialog (the plug-in's doConfig), or for a plug-in without one a note saying
    // so. A failure shows in failure().
    void open();
    // What the close box does: the dialog is unloaded and the settings file written.
    void close();
    // Draws the panel and takes the user's input; call between ImGui::NewFrame and
    // ImGui::Render. The panel closes when the dialog hides itself ("Close") or goes.
    void draw();
    bool visible() const { return open_; }

    // The description of the plug-in's failure since the user's last action, "" for none.
    const std::string& failure() const { return failure_; }
    // Pixels on the screen for each of the dialog's; 1 until set.
    void setScale(float scale) { scale_ = scale; }
    // The font of the dialog's captions, from the host's font atlas; ImGui's current font
    // until set. A proportional font near 11 pixels fits the captions as the dialogs' own
    // font does; a wider one has them cut at their controls' edges.
    void setFont(ImFont* font) { font_ = font; }
    // Where the control `name` (with its index in its control array, -1 for none) was drawn
    // in the last frame.
    std::optional<Box> placeOf(std::string_view name, int32_t index = -1) const;

  private:
    // The colour chooser a colour label's click opened, until the user answers it.
    struct Chooser {
        int32_t control;
        std::string title;
        float rgb[3];
        bool shown = false;
    };
    struct Place {
        std::string name;
        int32_t index;
        Box box;
    };

    // Files the plug-in's description of a failing status.
    bool succeeded(int32_t status);
    void drawNote();
    void drawDialog(const zv_dialog& dialog);
    void drawControls(const zv_dialog& dialog, ImVec2 origin);
    void drawChooser();
    void perform(const Action& action);

    host::PluginApi api_;
    zv_object* object_;
    float scale_ = 1;
    ImFont* font_ = nullptr;
    bool open_ = false;
    bool hasDialog_ = false;
    std::string failure_;
    Interaction interaction_;
    std::vector<Action> actions_;
    std::optional<Chooser> chooser_;
    std::vector<Place> places_;
};

}  // namespace zv::panel
