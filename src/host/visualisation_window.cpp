/*
 * Opens an SDL window, draws an enlarged pixel picture in it and lays ImGui text on top. The
 * constructor builds the video subsystem, window, renderer and ImGui with its two backends, each
 * needing the ones before; the destructor takes them down in reverse. overlayTakes keeps ImGui's
 * input state current between frames. show uploads a picture to the streaming texture and presents
 * it, while showAgain presents the kept texture without an upload.
 */
#include "host/visualisation_window.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <cstdlib>
#include <filesystem>

#include "hosting/host_errors.h"

namespace zv::host {
namespace {

constexpr const char* dialogFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Draws one line in a small window of its own. The pivot is the point of that window placed at
// `where`: {0.5, 1} puts the middle of its bottom edge there. ImGui tells windows apart by id, so
// lines shown in the same frame need different ids.
void text(const char* id, ImVec2 where, ImVec2 pivot, const std::string& line, float size,
          ImU32 colour) {
    // Position and background apply to the next Begin, so they must be set before it.
    ImGui::SetNextWindowPos(where, ImGuiCond_Always, pivot);
    ImGui::SetNextWindowBgAlpha(0.55f);
    ImGui::Begin(id, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetWindowFontScale(size);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    // Takes the line as plain text, so a percent sign in it is not read as a format.
    ImGui::TextUnformatted(line.c_str());
    ImGui::PopStyleColor();
    ImGui::End();
}

}  // namespace

VisualisationWindow::VisualisationWindow(int32_t width, int32_t height, bool fullScreen) {
    // Without a display SDL would fall back to drawing off screen, where nobody sees the
    // window; a user who wants another video driver names it in SDL_VIDEODRIVER.
    const auto unset = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset.
        return value == nullptr || *value == '\0';
    };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
        throw RuntimeFailure(
            "cannot open a window: no display (neither DISPLAY nor "
            "WAYLAND_DISPLAY is set)");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw RuntimeFailure(std::string("cannot open a window: ") + SDL_GetError());
    }
    // Crisp enlarged pixels, never smoothed.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Hidden until the renderer is made: a renderer that needs another kind of window makes
    // it anew, and the user would see the first one come and go.
    window_ =
        SDL_CreateWindow("zymvis", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (window_ == nullptr) {
        throw RuntimeFailure(std::string("cannot open a window: ") + SDL_GetError());
    }
    // With vsync, SDL_RenderPresent waits for the display. The software fallback does not ask for
    // it, so presenting may return at once there.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        SDL_DestroyWindow(window_);
        throw RuntimeFailure(std::string("cannot draw in a window: ") + SDL_GetError());
    }
    SDL_ShowWindow(window_);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from writing its imgui.ini into the working directory.
    io.IniFilename = nullptr;
    ImGui::StyleColorsDark();
    // The dialogs were laid out for a narrow 11-pixel face; ImGui's own is wider and would
    // cut their captions short.
    if (std::filesystem::exists(dialogFontFile)) {
        // The first font added becomes the default, so ImGui's own goes in first and the dialog
        // font is used only where it is chosen. Without the file, dialogFont_ stays null.
        io.Fonts->AddFontDefault();
        dialogFont_ = io.Fonts->AddFontFromFileTTF(dialogFontFile, 11.0f);
    }
    ImGui_ImplSDL2_InitForSDLRenderer(window_);
    ImGui_ImplSDLRenderer_Init(renderer_);
}

VisualisationWindow::~VisualisationWindow() {
    // The backends keep their state in the ImGui context and use the renderer, so they go before
    // both. The texture goes before the renderer, which would otherwise free it first.
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void VisualisationWindow::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void VisualisationWindow::toggleFullScreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the plain full-screen bit, so the test holds in
    // either full-screen mode.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int32_t VisualisationWindow::areaWidth() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Never below 1, so a caller may divide by the result.
    return w > 0 ? w : 1;
}

int32_t VisualisationWindow::areaHeight() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h > 0 ? h : 1;
}

double VisualisationWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Asks the display the window is on now, so the answer can change when the window moves. SDL
    // reports a rate of 0 when it does not know it.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

bool VisualisationWindow::overlayTakes(const SDL_Event& event) {
    // ImGui sees each event passed in, even those for which the result is false; without the
    // releases it would think a button or key was still held.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                       event.type == SDL_MOUSEWHEEL;
    const bool keys =
        event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void VisualisationWindow::show(const uint32_t* pixels, int32_t width, int32_t height, int32_t scale,
                               const Overlay& overlay, const Drawing& more) {
    // The texture is reused while the picture keeps its size and made anew when either side
    // changes.
    if (texture_ == nullptr || width != textureWidth_ || height != textureHeight_) {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        // 0x00RRGGBB in a 32-bit word, as the plug-ins' surfaces hold them.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     width, height);
        if (texture_ == nullptr) {
            throw RuntimeFailure(std::string("cannot show a picture of ") + std::to_string(width) +
                                 "x" + std::to_string(height) + ": " + SDL_GetError());
        }
        textureWidth_ = width;
        textureHeight_ = height;
    }
    // The pitch is the bytes in a row: 320 pixels make 1280, so rows must follow each other
    // without padding.
    SDL_UpdateTexture(texture_, nullptr, pixels, width * 4);
    scale_ = scale;
    present(overlay, more);
}

void VisualisationWindow::showAgain(const Overlay& overlay, const Drawing& more) {
    present(overlay, more);
}

void VisualisationWindow::present(const Overlay& overlay, const Drawing& more) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Before the first show() there is no texture, and the overlay stands on plain black.
    if (texture_ != nullptr) {
        const int32_t w = textureWidth_ * scale_;
        const int32_t h = textureHeight_ * scale_;
        // In a 1000 x 700 area, a 320 x 240 picture at scale 2 is 640 x 480 and lands at x 180, y
        // 220. A picture larger than the area gets negative offsets and loses its top and sides.
        const SDL_Rect where{(areaWidth() - w) / 2, areaHeight() - h, w, h};
        SDL_RenderCopy(renderer_, texture_, nullptr, &where);
    }

    // The backends go first: ImGui::NewFrame reads the display size, time and input they provide.
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const ImVec2 area = ImGui::GetIO().DisplaySize;
    if (!overlay.flash.empty()) {
        text("flash", {area.x / 2, area.y / 3}, {0.5f, 0.5f}, overlay.flash, 2.0f,
             IM_COL32(255, 255, 255, 255));
    }
    if (!overlay.problem.empty()) {
        text("problem", {8, 8}, {0, 0}, overlay.problem, 1.2f, IM_COL32(255, 120, 100, 255));
    }
    if (!overlay.notice.empty()) {
        text("notice", {area.x / 2, area.y - 8}, {0.5f, 1}, overlay.notice, 1.2f,
             IM_COL32(230, 230, 230, 255));
    }
    if (overlay.paused) {
        text("paused", {area.x - 8, 8}, {1, 0}, "paused", 1.5f, IM_COL32(255, 255, 255, 255));
    }
    // Calling an empty std::function would throw, so the check lets a caller pass none. The call
    // must stay between NewFrame and Render, where ImGui accepts drawing.
    if (more) {
        more();
    }
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    SDL_RenderPresent(renderer_);
}

}  // namespace zv::host
