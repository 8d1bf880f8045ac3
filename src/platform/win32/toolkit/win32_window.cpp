/*
 * Builds a top-level dialog window, creates controls in it or in its pictures, and routes its
 * messages. Each control is owned by controls_, while pictures_, options_ and the outline lists
 * hold plain pointers to the same objects. The object's address travels through CreateWindowExA
 * into the window's user data, where windowProcedure finds it again. Once the controls are added,
 * finishCreation raises the pictures' first Resize events, and a handler may destroy the window
 * during that.
 */
#include "platform/win32/toolkit/win32_window.h"

#include <stdexcept>
#include <utility>

#include "platform/win32/toolkit/win32_button.h"
#include "platform/win32/toolkit/win32_check_box.h"
#include "platform/win32/toolkit/win32_colour_picker.h"
#include "platform/win32/toolkit/win32_combo_box.h"
#include "platform/win32/toolkit/win32_label.h"
#include "platform/win32/toolkit/win32_module.h"
#include "platform/win32/toolkit/win32_scroll_bar.h"
#include "platform/win32/toolkit/win32_text_box.h"

namespace zv {
namespace {

constexpr const char* windowClass = "zymvis.dialog";

struct Frame {
    DWORD style;
    DWORD extendedStyle;
};

// The style pair is used twice, to compute the outer size and to create the window; the two must
// agree or the client area comes out the wrong size.
Frame frameOf(const WindowDesign& design) {
    constexpr DWORD fixed = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (design.toolWindow) {
        return {fixed, WS_EX_TOOLWINDOW};
    }
    return {fixed | WS_MINIMIZEBOX, 0};
}

HWND newWindow(const WindowDesign& design, Win32Window* owner, WNDPROC procedure) {
    // Registration happens once per process, with the procedure passed by the first window.
    static const bool registered =
        (registerWindowClass(windowClass, procedure, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
         true);
    static_cast<void>(registered);
    const Frame frame = frameOf(design);
    // The design gives the size of the client area, so the rectangle is grown by caption and
    // borders before its width and height are passed on.
    RECT outer{0, 0, design.clientWidth, design.clientHeight};
    ::AdjustWindowRectEx(&outer, frame.style, FALSE, frame.extendedStyle);
    HWND window =
        ::CreateWindowExA(frame.extendedStyle, windowClass, design.caption.c_str(), frame.style,
                          CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                          outer.bottom - outer.top, nullptr, nullptr, thisModule(), owner);
    if (window == nullptr) {
        throw std::runtime_error("cannot create the dialog window");
    }
    return window;
}

}  // namespace

// design_ is declared before window_, so it is already filled when newWindow reads it.
Win32Window::Win32Window(WindowDesign design)
    : design_(std::move(design)), window_(newWindow(design_, this, windowProcedure)) {}

// Controls are popped one at a time because a vector does not promise the order in which it
// destroys its elements. This also happens while fonts_ and options_, which controls were built
// with, still exist. The user data is cleared before DestroyWindow, so messages sent during
// destruction find no object.
Win32Window::~Win32Window() {
    // The front ones first, so every control goes before the container it stands in.
    while (!controls_.empty()) {
        controls_.pop_back();
    }
    ::SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
}

void Win32Window::show() {
    ::ShowWindow(window_, SW_SHOWNORMAL);
}

void Win32Window::hide() {
    ::ShowWindow(window_, SW_HIDE);
}

bool Win32Window::visible() const {
    return ::IsWindowVisible(window_) != FALSE;
}

// Room is reserved before the control is built, so storing it afterwards cannot fail for lack of
// memory. The returned reference outlives later growth of the vector, because only the owning
// pointers move.
template <class C, class... Args>
C& Win32Window::add(Args&&... args) {
    controls_.reserve(controls_.size() + 1);
    auto control = std::make_unique<C>(std::forward<Args>(args)...);
    C& added = *control;
    controls_.push_back(std::move(control));
    return added;
}

Win32Picture* Win32Window::containerOf(const ControlDesign& design) const {
    if (design.container == nullptr) {
        return nullptr;
    }
    // Matching by address yields the Win32Picture without a cast and refuses a picture that
    // belongs to another window.
    for (Win32Picture* picture : pictures_) {
        if (picture == design.container) {
            return picture;
        }
    }
    throw std::invalid_argument("a container must be a picture of this window");
}

HWND Win32Window::parentFor(const ControlDesign& design) const {
    const Win32Picture* container = containerOf(design);
    return container != nullptr ? container->handle() : window_;
}

PictureSurface& Win32Window::addPicture(const ControlDesign& design, Colour backColor) {
    // Reserved first, so that a failure cannot leave a surface the window does not list.
    pictures_.reserve(pictures_.size() + 1);
    Win32Picture& picture = add<Win32Picture>(design, parentFor(design), backColor);
    pictures_.push_back(&picture);
    return picture;
}

Label& Win32Window::addLabel(const ControlDesign& design) {
    return add<Win32Label>(design, parentFor(design), fonts_.fontFor(design.font));
}

ComboBox& Win32Window::addComboBox(const ControlDesign& design, std::vector<std::string> items) {
    return add<Win32ComboBox>(design, parentFor(design), fonts_.fontFor(design.font), items);
}

CheckBox& Win32Window::addCheckBox(const ControlDesign& design) {
    return add<Win32CheckBox>(design, parentFor(design), fonts_.fontFor(design.font));
}

// The button receives options_ itself by reference, not a copy, so buttons added later also join
// the group of earlier ones. It is listed only after its construction has succeeded.
OptionButton& Win32Window::addOptionButton(const ControlDesign& design) {
    options_.reserve(options_.size() + 1);
    Win32OptionButton& option =
        add<Win32OptionButton>(design, parentFor(design), fonts_.fontFor(design.font), options_);
    options_.push_back(&option);
    return option;
}

ScrollBar& Win32Window::addScrollBar(const ControlDesign& design, const ScrollRange& range) {
    return add<Win32ScrollBar>(design, parentFor(design), range);
}

TextBox& Win32Window::addTextBox(const ControlDesign& design, int32_t maxLength) {
    return add<Win32TextBox>(design, parentFor(design), fonts_.fontFor(design.font), maxLength);
}

Button& Win32Window::addButton(const ControlDesign& design) {
    return add<Win32Button>(design, parentFor(design), fonts_.fontFor(design.font));
}

ColourPicker& Win32Window::addColourPicker(const ControlDesign& design) {
    // The picker is given this window directly, so a container named in the design has no effect
    // on that argument.
    return add<Win32ColourPicker>(design, window_);
}

Shape& Win32Window::addShape(const ControlDesign& design) {
    // The container is resolved before the shape is made, so a foreign one throws with nothing
    // added. The outline list keeps only a pointer; controls_ owns the shape.
    Win32Picture* container = containerOf(design);
    Win32Outlines& outlines = container != nullptr ? container->outlines() : outlines_;
    Win32Shape& shape = add<Win32Shape>(design);
    outlines.add(shape);
    return shape;
}

void Win32Window::finishCreation() {
    // A Resize handler may destroy this window, and pictures_ with it, so the watch is tested
    // after each call before any member is touched again. Looping by index also survives a handler
    // that adds a picture: the size is read afresh, and the new picture gets its turn.
    const auto alive = lifetime_.watch();
    for (size_t i = 0; i < pictures_.size(); ++i) {
        pictures_[i]->raiseCreationResize();
        if (alive.expired()) {
            return;
        }
    }
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    // The user data is null until this message stores the owner, which is why later uses test the
    // pointer. The message then goes on to DefWindowProcA, whose answer lets creation continue.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    LRESULT result = 0;
    if (forwardToChild(message, wParam, lParam, result)) {
        return result;
    }
    if (message == WM_PAINT || message == WM_PRINTCLIENT) {
        // The client area is the face colour with the outlines standing on it.
        PAINTSTRUCT paint;
        // BeginPaint has the background erased with the class brush, but a WM_PRINTCLIENT caller
        // brings its own device context, so the face colour is filled in by hand there.
        const bool printing = message == WM_PRINTCLIENT;
        HDC dc = printing ? reinterpret_cast<HDC>(wParam) : ::BeginPaint(window, &paint);
        if (printing) {
            RECT client{};
            ::GetClientRect(window, &client);
            ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
        }
        if (const auto* self =
                reinterpret_cast<Win32Window*>(::GetWindowLongPtrA(window, GWLP_USERDATA))) {
            self->outlines_.paint(dc);
        }
        if (!printing) {
            ::EndPaint(window, &paint);
        }
        return 0;
    }
    if (message == WM_CLOSE) {
        // The close box unloads the dialog, which destroys this window; nothing of it may be
        // touched once the handler is done.
        if (auto* self =
                reinterpret_cast<Win32Window*>(::GetWindowLongPtrA(window, GWLP_USERDATA))) {
            fromMessage([self] { self->closeBox_(); });
        }
        // DefWindowProcA would answer WM_CLOSE by destroying the window, so the message ends here
        // and the handler decides.
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace zv
