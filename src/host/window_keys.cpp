/*
 * Translates a key code into the window's action with one stateless function; the number keys also
 * carry an index.
 */
#include "host/window_keys.h"

namespace zv::host {

KeyAction actionForKey(SDL_Keycode key) {
    // SDL's codes for the digits are consecutive, so 1 gives index 0 and 9 gives index 8; 0 lies
    // outside the range and has no action of its own.
    if (key >= SDLK_1 && key <= SDLK_9) {
        return {WindowAction::JumpToVisualisation, static_cast<int32_t>(key - SDLK_1)};
    }
    // Key codes follow the keyboard layout, not the key's place. These cases name only the action
    // and leave the index at its default.
    switch (key) {
        case SDLK_RIGHT:
            return {WindowAction::NextVisualisation};
        case SDLK_LEFT:
            return {WindowAction::PreviousVisualisation};
        case SDLK_SPACE:
            return {WindowAction::TogglePause};
        case SDLK_f:
        case SDLK_F11:
            return {WindowAction::ToggleFullScreen};
        case SDLK_n:
            return {WindowAction::NextFile};
        case SDLK_p:
            return {WindowAction::PreviousFile};
        case SDLK_UP:
            return {WindowAction::VolumeUp};
        case SDLK_DOWN:
            return {WindowAction::VolumeDown};
        case SDLK_PLUS:
        case SDLK_EQUALS:  // + without shift on most layouts
        case SDLK_KP_PLUS:
            return {WindowAction::BiggerPixels};
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return {WindowAction::SmallerPixels};
        case SDLK_c:
            return {WindowAction::Settings};
        case SDLK_q:
        case SDLK_ESCAPE:
            return {WindowAction::Quit};
        default:
            return {};
    }
}

}  // namespace zv::host
