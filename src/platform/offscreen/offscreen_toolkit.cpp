#include "platform/offscreen/offscreen_toolkit.h"

#include "platform/offscreen/offscreen_window.h"

namespace zv {

std::unique_ptr<DialogWindow> OffscreenToolkit::createWindow(const WindowDesign& design) {
    return std::make_unique<OffscreenWindow>(*this, design);
}

std::optional<Colour> OffscreenToolkit::askColour(const ColourRequest& request) const {
    if (!answer_) {
        return std::nullopt;
    }
    return answer_(request);
}

OffscreenToolkit& offscreenToolkit() {
    // Never destroyed: dialogs of the main thread are destroyed at process exit, possibly
    // after static objects.
    static OffscreenToolkit& toolkit = *new OffscreenToolkit;
    return toolkit;
}

}  // namespace zv
