#pragma once

#include <memory>

#include "platform/toolkit/dialog_window.h"
#include "platform/toolkit/toolkit.h"

namespace zv {

// A settings dialog: the object lives on while its window is loaded and unloaded. A dialog
// class derives from it, creates its controls in `build` and reacts in the handlers.
class Dialog {
  public:
    Dialog(Toolkit& toolkit, WindowDesign design);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    bool loaded() const { return window_ != nullptr; }
    // Creates the window hidden, builds its controls, lets the picture surfaces raise their
    // first Resize and runs the Load handler. Loading a loaded dialog does nothing. When a
    // step fails the window goes again, without the Unload handler, and the failure reaches
    // the caller.
    void load();
    // Runs the Unload handler, then destroys the window with its controls and surfaces. The
    // window goes even when the handler fails. Nothing happens when not loaded.
    void unload();
    // Runs the final-destruction handler and destroys the window, if any, without the Unload
    // handler. For the owner of the dialog, just before it destroys the object.
    void finalDestruction();

    // Loads the dialog when needed, then shows it without blocking or hides it.
    void show();
    void hide();
    bool visible() const { return window_ != nullptr && window_->visible(); }

    // The loaded window; loads the dialog when needed.
    DialogWindow& window();
    Toolkit& toolkit() const { return toolkit_; }

  protected:
    // Creates the controls and connects their handlers. The window is hidden.
    virtual void build(DialogWindow& window) = 0;
    virtual void onLoad() {}
    virtual void onUnload() {}
    virtual void onFinalDestruction() {}

  private:
    Toolkit& toolkit_;
    WindowDesign design_;
    std::unique_ptr<DialogWindow> window_;
    bool unloading_ = false;
};

}  // namespace zv
