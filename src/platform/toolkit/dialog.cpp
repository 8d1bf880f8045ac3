#include "platform/toolkit/dialog.h"

#include <utility>

namespace zv {

Dialog::Dialog(Toolkit& toolkit, WindowDesign design)
    : toolkit_(toolkit), design_(std::move(design)) {}

Dialog::~Dialog() = default;

void Dialog::load() {
    if (window_) {
        return;
    }
    // The window counts as loaded from here on, so handlers that touch the dialog while it
    // loads reach this window instead of loading a second one.
    window_ = toolkit_.createWindow(design_);
    try {
        window_->onCloseBox([this] { unload(); });
        build(*window_);
        window_->finishCreation();
        onLoad();
    } catch (...) {
        window_.reset();
        throw;
    }
}

void Dialog::unload() {
    if (!window_ || unloading_) {
        return;
    }
    unloading_ = true;
    struct DestroyWindow {
        Dialog& dialog;
        ~DestroyWindow() {
            dialog.window_.reset();
            dialog.unloading_ = false;
        }
    } destroy{*this};
    onUnload();
}

void Dialog::finalDestruction() {
    struct DestroyWindow {
        Dialog& dialog;
        ~DestroyWindow() { dialog.window_.reset(); }
    } destroy{*this};
    onFinalDestruction();
}

void Dialog::show() {
    window().show();
}

void Dialog::hide() {
    window().hide();
}

DialogWindow& Dialog::window() {
    load();
    return *window_;
}

}  // namespace zv
