/*
 * Resolves an object handle to its dialog in two steps: whether the class supplies a dialog
 * function, then which window that function returns.
 */
#include "capi/dialog_access.h"

#include <stdexcept>

namespace zv::capi {

bool hasDialog(const zv_object* object) {
    if (object == nullptr) {
        raise(ErrorNumber::InvalidArgument);
    }
    return object->info->loadedDialog != nullptr;
}

OffscreenWindow* loadedWindow(const zv_object* object) {
    // This call also raises for a null object, so the dereference below is never reached with one.
    if (!hasDialog(object)) {
        return nullptr;
    }
    DialogWindow* window = object->info->loadedDialog();
    if (window == nullptr) {
        return nullptr;
    }
    auto* offscreen = dynamic_cast<OffscreenWindow*>(window);
    if (offscreen == nullptr) {
        throw std::logic_error("the dialog is not a window-less one");
    }
    return offscreen;
}

}  // namespace zv::capi
