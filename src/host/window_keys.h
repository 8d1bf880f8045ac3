#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>

namespace zv::host {

// What a key does in the window.
enum class WindowAction {
    None,
    NextVisualisation,
    PreviousVisualisation,
    JumpToVisualisation,  // with an index, 0 for key 1
    TogglePause,
    ToggleFullScreen,
    NextFile,
    PreviousFile,
    VolumeUp,
    VolumeDown,
    BiggerPixels,
    SmallerPixels,
    Settings,
    Quit,
};

struct KeyAction {
    WindowAction action = WindowAction::None;
    int32_t index = 0;

    bool operator==(const KeyAction&) const = default;
};

KeyAction actionForKey(SDL_Keycode key);

}  // namespace zv::host
