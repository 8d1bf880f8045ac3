// The settings panel in a window-less ImGui context, driven by synthetic mouse and keys: what
// a user does through it must leave the settings and the file exactly as the same actions
// through the window-less toolkit leave them.

#include "panel/settings_panel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "headless_imgui.h"
#include "hosting/plugin_library.h"
#include "platform/offscreen/offscreen_toolkit.h"
#include "platform/offscreen/offscreen_user.h"
#include "spectrum/spectrum_harness.h"

namespace zv::panel {
namespace {

using Lines = std::vector<std::string>;

const Lines startFile{
    "Zoom=3",         "DrawStyle=0",        "FillMode=0",         "PosX=0",
    "PosY=0",         "ShowBar=True",       "BarNumber=32",       "ScaleW=1",
    "LowColor=65280", "MidColor=65535",     "HightColor=255",     "ShowPeak=True",
    "PeakHeight=1",   "PeakColor=16777215", "PeakGradient=False", "PeakInteval=25",
    "PeakDrop=4",     "PeakDraw=0"};

// The colour the user settles on in the chooser: the top right corner of its square, full
// red over the hue the chooser opens with for black.
constexpr Colour chosenColour = 0x000000FF;

// What a user's session leaves behind.
struct Outcome {
    SpectrumSettings settings;
    int32_t barWidth = 0;
    Lines file;
};

auto fieldsOf(const SpectrumSettings& s) {
    return std::tie(s.Zoom, s.DrawStyle, s.FillMode, s.PosX, s.PosY, s.ShowBar, s.BarNumber,
                    s.ScaleW, s.LowColor, s.MidColor, s.HightColor, s.ShowPeak, s.PeakHeight,
                    s.PeakColor, s.PeakGradient, s.PeakInteval, s.PeakDrop, s.PeakDraw);
}

// The library's C interface as linked into this test, the way a host binds a loaded one.
host::PluginApi inProcessApi() {
    host::PluginApi api;
    api.surfaceNew = &zv_surface_new;
    api.surfaceFree = &zv_surface_free;
    api.surfacePixels = &zv_surface_pixels;
    api.create = &zv_create;
    api.release = &zv_release;
    api.errorDescription = &zv_error_description;
    api.drawVis = &zv_draw_vis;
    api.doConfig = &zv_do_config;
    api.dialogView = &zv_dialog_view;
    api.dialogAct = &zv_dialog_act;
    api.setSettingsFolder = &zv_set_settings_folder;
    api.classProgId = &zv_class_progid;
    return api;
}

// The session through the window-less toolkit's own user.
Outcome sessionThroughTheToolkit() {
    SettingsFolder folder;
    folder.write(startFile);
    Outcome out;
    offscreenToolkit().answerColourPickers(
        [](const ColourRequest&) -> std::optional<Colour> { return chosenColour; });
    onOwnThread([&] {
        Spectrum object;
        spectrum::frmConfig& d = SpectrumDialog::touch();
        d.show();
        using User = OffscreenUser;
        User::pick(d.cboSpec(0), 2);
        const int32_t drag[] = {25, 20};
        User::dragThumb(d.hscZoom(), drag);
        User::clickArrow(d.hscZoom(), Towards::Max);
        User::selectAll(d.txtSpectrum(0));
        User::type(d.txtSpectrum(0), "40");
        User::backspace(d.txtSpectrum(3));
        User::releaseMouse(d.chkSpectrum(1), leftButton);
        User::releaseMouse(d.chkSpectrum(0), rightButton);
        User::pressSpace(d.chkSpectrum(0));
        User::click(d.optFillMode(2));
        User::click(d.lblSpectrum(1));
        User::closeBox(d.window());
        out.settings = spectrumModule().settings;
        out.barWidth = spectrumModule().BarWidth;
    });
    offscreenToolkit().answerColourPickers(nullptr);
    out.file = folder.lines();
    return out;
}

// The panel's controls on the screen, as the user's hand finds them.
struct Screen {
    HeadlessImGui& ui;
    const SettingsPanel& panel;

    Box box(const char* name, int32_t index = -1) const {
        const std::optional<Box> place = panel.placeOf(name, index);
        EXPECT_TRUE(place) << name << "(" << index << ")";
        return place.value_or(Box{});
    }
    ImVec2 centre(const char* name, int32_t index = -1) const {
        const Box b = box(name, index);
        return centreOf(b.min, b.max);
    }
    void click(const char* name, int32_t index = -1, int button = ImGuiMouseButton_Left) const {
        ui.click(centre(name, index), button);
    }
};

// The middle of the zoom bar's thumb at `position`: arrows as wide as the bar is high, and
// a square thumb travelling between them over the bar's range 5 to 50.
ImVec2 zoomThumb(const Box& bar, int32_t position) {
    const float side = bar.height();
    const float travel = bar.width() - 3 * side;
    return {bar.min.x + side + travel * static_cast<float>(position - 5) / 45 + side / 2,
            (bar.min.y + bar.max.y) / 2};
}

// The close box of the panel's window titled `title`.
ImVec2 closeBoxOf(const std::string& title) {
    const ImGuiWindow* window = HeadlessImGui::window(title + "###zymvis-settings");
    EXPECT_NE(window, nullptr) << title;
    if (window == nullptr) {
        return {};
    }
    return {window->Pos.x + window->Size.x - ImGui::GetFontSize() / 2,
            window->Pos.y + ImGui::GetStyle().FramePadding.y + ImGui::GetFontSize() / 2};
}

// Opens the spectrum's dialog as a panel at `scale` on a thread of its own and hands it to
// `session`; `afterPanel` runs once the panel is gone and before the object is released.
using Session = std::function<void(SettingsPanel&, HeadlessImGui&, const Screen&)>;
void onSpectrumPanel(const Session& session, float scale = 1,
                     const std::function<void()>& afterPanel = {}) {
    onOwnThread([&] {
        const host::PluginApi api = inProcessApi();
        zv_object* object = nullptr;
        ASSERT_EQ(api.create("Zym_visSpectrum.Spectrum", &object), 0);
        {
            SettingsPanel panel(api, object);
            panel.setScale(scale);
            HeadlessImGui ui([&] { panel.draw(); });
            const Screen screen{ui, panel};
            panel.open();
            ui.frames(3);
            session(panel, ui, screen);
        }
        if (afterPanel) {
            afterPanel();
        }
        api.release(object);
    });
}

// The session through the panel, every action a mouse or key event.
Outcome sessionThroughThePanel() {
    SettingsFolder folder;
    folder.write(startFile);
    Outcome out;
    onSpectrumPanel(
        [&](SettingsPanel& panel, HeadlessImGui& ui, const Screen& screen) {
            ASSERT_TRUE(panel.visible());

            screen.click("cboSpec", 0);
            ui.frames(2);
            const ImGuiWindow* list = HeadlessImGui::window("##Combo_00");
            ASSERT_NE(list, nullptr);
            const float row = ImGui::GetFontSize() + ImGui::GetStyle().ItemSpacing.y;
            ui.click({list->DC.CursorStartPos.x + 10,
                      list->DC.CursorStartPos.y + 2 * row + ImGui::GetFontSize() / 2});

            const Box bar = screen.box("hscZoom");
            ui.drag(zoomThumb(bar, 30), {zoomThumb(bar, 25), zoomThumb(bar, 20)});
            ui.click({bar.max.x - bar.height() / 2, (bar.min.y + bar.max.y) / 2});

            screen.click("txtSpectrum", 0);
            ui.key(HeadlessImGui::aKey, true);
            ui.type("40");
            screen.click("txtSpectrum", 3);
            ui.key(HeadlessImGui::backspaceKey);

            screen.click("chkSpectrum", 1);
            screen.click("chkSpectrum", 0, ImGuiMouseButton_Right);
            ui.key(HeadlessImGui::spaceKey);
            screen.click("optFillMode", 2);

            screen.click("lblSpectrum", 1);
            // A new window takes a frame to find its size and place.
            ui.frames(2);
            const ImGuiWindow* chooser =
                HeadlessImGui::window("Orvanta : Choice Color###zymvis-colour");
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(std::string(chooser->Name), "Orvanta : Choice Color###zymvis-colour");
            const ImVec2 square = chooser->DC.CursorStartPos;
            ui.drag({square.x + 5, square.y + 5}, {{square.x + 5000, square.y - 5000}});
            const float buttonHeight = ImGui::GetFrameHeight();
            ui.click({square.x + 8, chooser->DC.CursorMaxPos.y - buttonHeight / 2});

            ui.click(closeBoxOf("Zym_Spectrum Plugin"));
            EXPECT_FALSE(panel.visible());
            EXPECT_EQ(panel.failure(), "");
        },
        1,
        [&] {
            out.settings = spectrumModule().settings;
            out.barWidth = spectrumModule().BarWidth;
        });
    out.file = folder.lines();
    return out;
}

TEST(SettingsPanel, LeavesWhatTheToolkitsOwnUserLeavesForTheSameActions) {
    // The toolkit's session first: the panel's library answers its choosers from then on.
    const Outcome expected = sessionThroughTheToolkit();
    const Outcome got = sessionThroughThePanel();

    EXPECT_EQ(fieldsOf(got.settings), fieldsOf(expected.settings));
    EXPECT_EQ(got.barWidth, expected.barWidth);
    EXPECT_EQ(got.file, expected.file);

    // And the session did what it meant to.
    const SpectrumSettings& s = got.settings;
    EXPECT_EQ(s.DrawStyle, 2);
    EXPECT_EQ(s.Zoom, 2);
    EXPECT_EQ(s.BarNumber, 40);
    EXPECT_EQ(s.PeakInteval, 2);
    EXPECT_EQ(std::vector<int16_t>({s.ShowBar, s.ShowPeak}), std::vector<int16_t>({-1, 0}));
    EXPECT_EQ(s.FillMode, 2);
    EXPECT_EQ(s.MidColor, static_cast<int32_t>(chosenColour));
}

// Whether the last frame drew something in the dialog's ink within `box`, where it shows.
bool inkedWithin(const Box& box) {
    const ImDrawData& data = *ImGui::GetDrawData();
    for (int32_t l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            const Box clip{{cmd.ClipRect.x, cmd.ClipRect.y}, {cmd.ClipRect.z, cmd.ClipRect.w}};
            for (unsigned i = cmd.IdxOffset; i < cmd.IdxOffset + cmd.ElemCount; ++i) {
                const ImDrawVert& v = list.VtxBuffer[static_cast<int>(
                    cmd.VtxOffset + list.IdxBuffer[static_cast<int>(i)])];
                if (v.col == inkColour && box.contains(v.pos) && clip.contains(v.pos)) {
                    return true;
                }
            }
        }
    }
    return false;
}

struct LoadedDialog {
    const char* library;
    const char* progId;
    int32_t shown;  // controls with a place of their own on the panel
};

class EveryControl : public testing::TestWithParam<LoadedDialog> {};

TEST_P(EveryControl, IsDrawnWhereItStands) {
    const LoadedDialog& d = GetParam();
    const host::PluginLibrary& library = host::PluginLibrary::load(d.library);
    const host::PluginApi& api = library.api();
    // The plug-ins' first-run settings, in a folder of the test's own.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("zymvis-panel-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_EQ(api.setSettingsFolder(folder.c_str()), 0);
    zv_object* object = nullptr;
    ASSERT_EQ(api.create(d.progId, &object), 0) << api.errorDescription();
    {
        SettingsPanel panel(api, object);
        HeadlessImGui ui([&] { panel.draw(); });
        panel.open();
        ui.frames(3);
        const zv_dialog* dialog = nullptr;
        ASSERT_EQ(api.dialogView(object, &dialog), 0);
        int32_t checked = 0;
        for (int32_t i = 0; i < dialog->control_count; ++i) {
            const zv_control& c = dialog->controls[i];
            // The chooser shows only when a click opens it; pictures show their pixels in
            // any colour.
            if (c.kind == ZV_CONTROL_COLOUR_CHOOSER || c.kind == ZV_CONTROL_PICTURE) {
                continue;
            }
            const std::optional<Box> place = panel.placeOf(c.name, c.index);
            ASSERT_TRUE(place) << c.name << "(" << c.index << ")";
            // A caption, an outline, a mark or an arrow, up to half a pixel over the edges.
            const Box edges{{place->min.x - 0.5f, place->min.y - 0.5f},
                            {place->max.x + 0.5f, place->max.y + 0.5f}};
            EXPECT_TRUE(inkedWithin(edges)) << c.name << "(" << c.index << ")";
            ++checked;
        }
        EXPECT_EQ(checked, d.shown);
    }
    api.release(object);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, EveryControl,
    testing::Values(LoadedDialog{SPECTRUM_LIBRARY, "Zym_visSpectrum.Spectrum", 33},
                    LoadedDialog{OSCILLOSCOPE_LIBRARY, "Zym_visOscillscope.Oscillscope", 10}));

TEST(SettingsPanel, AHeldArrowOrTrackStepsTheThumbOnButLeavesTheZoom) {
    SettingsFolder folder;
    folder.write(startFile);
    onSpectrumPanel([&](SettingsPanel&, HeadlessImGui& ui, const Screen& screen) {
        spectrum::frmConfig& d = SpectrumDialog::touch();
        const Box bar = screen.box("hscZoom");
        const float middle = (bar.min.y + bar.max.y) / 2;

        // Held for a second: once at the press, then as a held key repeats.
        ui.moveTo({bar.max.x - bar.height() / 2, middle});
        ui.press();
        ui.frames(60);
        ui.release();
        EXPECT_GT(d.hscZoom().value(), 32);

        // Held in the track right of the thumb, it pages until the thumb lies under the
        // mouse, at 39 for the middle of where 40 stands, and stops there.
        d.hscZoom().setValue(5);
        ui.moveTo(zoomThumb(bar, 40));
        ui.press();
        ui.frames(180);
        ui.release();
        EXPECT_EQ(d.hscZoom().value(), 39);
        EXPECT_EQ(spectrumModule().settings.Zoom, 3);
        EXPECT_EQ(d.lblZoom().caption(), "3");
    });
}

TEST(SettingsPanel, CloseOnlyHidesAndTheCloseBoxWritesTheFile) {
    SettingsFolder folder;
    folder.write(startFile);
    onSpectrumPanel(
        [&](SettingsPanel& panel, HeadlessImGui& ui, const Screen& screen) {
            // Everything at twice its size; the zoom label as wide as its caption.
            const Box outline = screen.box("shpVisual", 1);
            EXPECT_EQ(std::vector<float>({outline.width(), outline.height()}),
                      std::vector<float>({802, 402}));
            const Box zoom = screen.box("lblZoom");
            const ImVec2 text =
                ImGui::GetFont()->CalcTextSizeA(2 * ImGui::GetFontSize(), 1e9f, 0, "3");
            EXPECT_EQ(std::vector<float>({zoom.width(), zoom.height()}),
                      std::vector<float>({text.x, text.y}));

            screen.click("optFillMode", 1);
            screen.click("cmdOk");
            EXPECT_FALSE(panel.visible());
            EXPECT_EQ(folder.lines()[3], "FillMode=0");

            panel.open();
            ui.frames(3);
            EXPECT_TRUE(panel.visible());
            panel.close();
            EXPECT_FALSE(panel.visible());
            EXPECT_EQ(folder.lines()[3], "FillMode=1");
        },
        2);
}

TEST(SettingsPanel, ABarEngineHasNoDialogAndThePanelSaysSo) {
    const host::PluginLibrary& bars = host::PluginLibrary::load(BARS_LIBRARY);
    zv_object* engine = nullptr;
    ASSERT_EQ(bars.api().create("Bars.PlainBars", &engine), 0);
    {
        SettingsPanel panel(bars.api(), engine);
        HeadlessImGui ui([&] { panel.draw(); });
        panel.open();
        ui.frames(3);
        EXPECT_TRUE(panel.visible());
        EXPECT_EQ(panel.failure(), "");
        const ImGuiWindow* note = HeadlessImGui::window("Settings###zymvis-settings");
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->Active);
        ui.click(closeBoxOf("Settings"));
        EXPECT_FALSE(panel.visible());
    }
    bars.api().release(engine);
}

}  // namespace
}  // namespace zv::panel
