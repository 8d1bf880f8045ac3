#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <string>

struct ImFont;

namespace zv::host {

// What the window says over the picture.
struct Overlay {
    // Shown big for a moment: the visualisation's name after a switch, the volume.
    std::string flash;
    // Shown until it goes away: a failing plug-in, a lost sound server.
    std::string problem;
    // A note the user asked for (the settings).
    std::string notice;
    bool paused = false;

    bool operator==(const Overlay&) const = default;
};

// The zymvis window: an SDL window whose drawing area shows the plug-in's surface through a
// streaming texture, enlarged with crisp pixels, and a few lines of text over it.
class VisualisationWindow {
  public:
    // Throws RuntimeFailure when there is no display.
    VisualisationWindow(int32_t width, int32_t height, bool fullScreen);
    ~VisualisationWindow();
    VisualisationWindow(const VisualisationWindow&) = delete;
    VisualisationWindow& operator=(const VisualisationWindow&) = delete;

    void setTitle(const std::string& title);
    void toggleFullScreen();
    // The drawing area in pixels.
    int32_t areaWidth() const;
    int32_t areaHeight() const;
    // The display's refresh rate, 60 when it does not say.
    double refreshRate() const;

    // Hands an event to the overlay's toolkit; true when the overlay used it.
    bool overlayTakes(const SDL_Event& event);
    // What else is drawn over the picture with the overlay's toolkit (Dear ImGui), between
    // the start and the end of its frame.
    using Drawing = std::function<void()>;

    // Shows a `width` x `height` picture `scale` times enlarged, its bottom edge on the
    // area's and centred across it, with the overlay.
    void show(const uint32_t* pixels, int32_t width, int32_t height, int32_t scale,
              const Overlay& overlay, const Drawing& more);
    // Shows the last picture again with a new overlay.
    void showAgain(const Overlay& overlay, const Drawing& more);

    // The font the settings dialogs' captions fit in, or none when it is not installed.
    ImFont* dialogFont() const { return dialogFont_; }

  private:
    void present(const Overlay& overlay, const Drawing& more);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int32_t textureWidth_ = 0;
    int32_t textureHeight_ = 0;
    int32_t scale_ = 1;
    ImFont* dialogFont_ = nullptr;
};

}  // namespace zv::host
