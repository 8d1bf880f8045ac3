// zv_dialog_view: what a dialog shows, read through the toolkit's interfaces into a view
// that stays put until the thread's next view.

#include <deque>
#include <string>
#include <vector>

#include "capi/dialog_access.h"
#include "platform/offscreen/offscreen_text_box.h"
#include "platform/raster/raster_surface.h"

namespace zv::capi {
namespace {

// The last view of the thread, with the texts its pointers lead to. Deques keep the texts
// where they are while more are added.
struct View {
    // Its pointers lead into the members below, so all of them must be kept and cleared together.
    zv_dialog dialog{};
    std::string caption;
    std::vector<zv_control> controls;
    std::deque<std::string> texts;
    // Each combo box gets its own inner vector. Adding another list at the end of the deque does
    // not move the earlier ones, so their items pointers hold.
    std::deque<std::vector<const char*>> itemLists;

    // The pointer stays good until clear(). A short string may keep its characters inside the
    // string object itself, so moving the object, as a growing vector would, could leave the
    // pointer dangling.
    const char* keep(std::string text) { return texts.emplace_back(std::move(text)).c_str(); }

    void clear() {
        dialog = {};
        caption.clear();
        controls.clear();
        texts.clear();
        itemLists.clear();
    }
};

// One view per thread, reused by each zv_dialog_view call, so a new call ends the life of the
// previous result.
thread_local View view;

// Compares addresses, not names. A container that is not in the list, including a null one, gives
// -1, which the interface reads as the client area.
int32_t positionOf(const std::vector<std::unique_ptr<Control>>& controls, const Control* wanted) {
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].get() == wanted) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// What the kind of `control` adds to what every control says.
void describeKind(Control& control, zv_control& out) {
    if (auto* picture = dynamic_cast<PictureSurface*>(&control)) {
        out.kind = ZV_CONTROL_PICTURE;
        out.back_color = picture->backColor();
        // The pixels are borrowed from the picture, not copied. If the picture draws on another
        // kind of surface, the reference cast throws and guarded() reports it as an internal
        // error.
        out.pixels = dynamic_cast<RasterSurface&>(picture->deviceContext()).pixels();
    } else if (const auto* label = dynamic_cast<const Label*>(&control)) {
        out.kind = ZV_CONTROL_LABEL;
        out.back_color = label->backColor();
        out.auto_size = label->autoSize() ? 1 : 0;
    } else if (const auto* combo = dynamic_cast<const ComboBox*>(&control)) {
        out.kind = ZV_CONTROL_COMBO_BOX;
        out.value = combo->listIndex();
        std::vector<const char*>& items = view.itemLists.emplace_back();
        for (int32_t i = 0; i < combo->listCount(); ++i) {
            items.push_back(view.keep(combo->list(i)));
        }
        out.item_count = combo->listCount();
        // Taken only after the loop, because push_back may move the array while it grows. An empty
        // list gives a count of 0, and the pointer must then not be read.
        out.items = items.data();
    } else if (const auto* check = dynamic_cast<const CheckBox*>(&control)) {
        out.kind = ZV_CONTROL_CHECK_BOX;
        out.value = check->value();
    } else if (const auto* option = dynamic_cast<const OptionButton*>(&control)) {
        out.kind = ZV_CONTROL_OPTION_BUTTON;
        out.value = option->value() ? 1 : 0;
    } else if (const auto* bar = dynamic_cast<const ScrollBar*>(&control)) {
        out.kind = ZV_CONTROL_SCROLL_BAR;
        out.value = bar->value();
        out.min = bar->min();
        out.max = bar->max();
    } else if (const auto* box = dynamic_cast<const OffscreenTextBox*>(&control)) {
        out.kind = ZV_CONTROL_TEXT_BOX;
        out.text = view.keep(box->text());
        out.max_length = box->maxLength();
        // The digits-only rule is read from the window style bits, and any non-zero result of the
        // mask becomes 1.
        out.digits_only = (box->getWindowLong(GWL_STYLE) & ES_NUMBER) != 0 ? 1 : 0;
        out.text_selected = box->selected() ? 1 : 0;
    } else if (dynamic_cast<const Button*>(&control) != nullptr) {
        out.kind = ZV_CONTROL_BUTTON;
    } else if (dynamic_cast<const ColourPicker*>(&control) != nullptr) {
        out.kind = ZV_CONTROL_COLOUR_CHOOSER;
    } else if (dynamic_cast<const Shape*>(&control) != nullptr) {
        out.kind = ZV_CONTROL_SHAPE;
    }
}

// Fills the thread's view and expects it to be freshly cleared, since controls are appended to
// what is there.
void describe(const OffscreenWindow& window) {
    const auto& controls = window.controls();
    view.caption = window.design().caption;
    view.dialog.caption = view.caption.c_str();
    view.dialog.client_width = window.design().clientWidth;
    view.dialog.client_height = window.design().clientHeight;
    view.dialog.visible = window.visible() ? 1 : 0;
    view.controls.reserve(controls.size());
    for (const auto& control : controls) {
        zv_control out{};
        out.name = view.keep(control->name());
        out.index = control->index();
        // Searches the whole list for every control, so a container is found whether it comes
        // before or after its contents.
        out.container = positionOf(controls, control->container());
        out.left = control->left();
        out.top = control->top();
        out.width = control->width();
        out.height = control->height();
        out.caption = view.keep(control->caption());
        describeKind(*control, out);
        // Copying `out` is fine because its pointers aim at the view's deques or the picture's
        // pixels, never at `out` itself.
        view.controls.push_back(out);
    }
    view.dialog.control_count = static_cast<int32_t>(view.controls.size());
    // Set after the last push_back, when the array no longer moves.
    view.dialog.controls = view.controls.data();
}

}  // namespace
}  // namespace zv::capi

extern "C" int32_t zv_dialog_view(zv_object* object, const zv_dialog** out) {
    using namespace zv::capi;
    if (out == nullptr) {
        // Checked before guarded() because the next statement already writes through the pointer.
        return fail(zv::ErrorNumber::InvalidArgument);
    }
    *out = nullptr;
    return guarded([&] {
        // Happens before the object is checked, so even a failing call invalidates the texts of
        // the thread's previous view.
        view.clear();
        if (!hasDialog(object)) {
            return;
        }
        // Replaces the null caption that clear() left, for the case where no window is loaded and
        // describe() does not run.
        view.dialog.caption = "";
        // If describe() throws, the assignment of *out below is skipped and the caller keeps null
        // instead of a half-filled view.
        if (const zv::OffscreenWindow* window = loadedWindow(object)) {
            describe(*window);
        }
        *out = &view.dialog;
    });
}
