#pragma once

#include <memory>

#include "platform/toolkit/dialog_window.h"
#include "platform/toolkit/thread_state.h"

namespace zv {

// One dialog of class D per thread, as the plug-ins keep their module state. D derives from
// Dialog and is default-constructible. The dialog is created by the first touch on a thread
// and destroyed when the thread's state goes away (thread exit, or process exit for the main
// thread), which runs its final-destruction handler.
template <class D>
class PerThreadDialog {
  public:
    // The thread's dialog, loaded (hidden when it had to be loaded). If the load that
    // creates the dialog fails, the dialog is not created at all and the failure reaches
    // the caller; a failing reload leaves the dialog unloaded.
    static D& touch() {
        Slot& slot = thisThread();
        if (!slot.dialog) {
            // Filed before loading, so that handlers touching the dialog during its first
            // Load reach this one.
            slot.dialog = std::make_unique<D>();
            try {
                slot.dialog->load();
            } catch (...) {
                slot.dialog.reset();
                throw;
            }
        } else {
            slot.dialog->load();
        }
        return *slot.dialog;
    }

    // Whether the thread's dialog is loaded; touches nothing.
    static bool loaded() {
        const Slot& slot = thisThread();
        return slot.dialog && slot.dialog->loaded();
    }

    // The window of the thread's dialog while it is loaded, null otherwise; touches nothing.
    static DialogWindow* loadedWindow() {
        const Slot& slot = thisThread();
        return slot.dialog && slot.dialog->loaded() ? &slot.dialog->window() : nullptr;
    }

    // Unloads the thread's dialog if it is loaded.
    static void unload() {
        Slot& slot = thisThread();
        if (slot.dialog) {
            slot.dialog->unload();
        }
    }

  private:
    struct Slot {
        std::unique_ptr<D> dialog;
        ~Slot() {
            if (dialog) {
                // Nobody is left to hear of a failure when the thread's state goes away.
                try {
                    dialog->finalDestruction();
                } catch (...) {
                }
            }
        }
    };

    static Slot& thisThread() { return PerThread<Slot>::get(); }
};

}  // namespace zv
