// zv_dialog_act: the user's actions on a dialog, taken as the window-less toolkit takes them
// from its tests, so they raise the events the same actions raise on Windows.

#include <optional>
#include <string>

#include "capi/dialog_access.h"
#include "platform/offscreen/offscreen_toolkit.h"
#include "platform/offscreen/offscreen_user.h"

namespace zv::capi {
namespace {

using User = OffscreenUser;

// The action running on this thread, which answers the colour chooser it opens, and what
// the chooser asked.
struct Running {
    // Borrowed from the caller of zv_dialog_act, so a Running must not outlive that call.
    const zv_action& action;
    bool asked = false;
    ColourRequest request{};
};

// Points at a local of zv_dialog_act while an action runs and is null otherwise. Being per thread,
// it lets actions on different threads run without seeing each other.
thread_local Running* running = nullptr;
// Holds the title that zv_colour_question points into after the call returns. The next action on
// this thread that opens a chooser overwrites it.
thread_local std::string questionTitle;

// Every chooser of this library asks the action running on its thread; one opened by no
// action (none is, in this library) is cancelled.
void answerChoosersFromActions() {
    // A function-local static is initialised once even when threads race here, so the handler is
    // installed a single time. It looks up the thread's own running pointer at each call, which is
    // why one handler serves every thread.
    static const bool installed = [] {
        offscreenToolkit().answerColourPickers(
            [](const ColourRequest& request) -> std::optional<Colour> {
                if (running == nullptr) {
                    return std::nullopt;
                }
                // Recorded before confirm is looked at, so a cancelled chooser still reports its
                // title and start colour to the host.
                running->asked = true;
                running->request = request;
                if (running->action.confirm == 0) {
                    return std::nullopt;
                }
                return running->action.colour;
            });
        return true;
    }();
    static_cast<void>(installed);
}

[[noreturn]] void refuse() {
    raise(ErrorNumber::InvalidArgument);
}

// Turns a control of the wrong kind into an invalid argument, so act() can name the type each
// action needs without checking it first.
template <class C>
C& as(Control& control) {
    auto* wanted = dynamic_cast<C*>(&control);
    if (wanted == nullptr) {
        refuse();
    }
    return *wanted;
}

// Positions count from 0 in the order zv_dialog_view lists them: with 3 controls, 0 to 2 are
// accepted while -1 and 3 are refused.
Control& controlAt(const OffscreenWindow& window, int32_t position) {
    const auto& controls = window.controls();
    if (position < 0 || static_cast<size_t>(position) >= controls.size()) {
        refuse();
    }
    return *controls[static_cast<size_t>(position)];
}

// Zero counts as towards the minimum, as do negative values.
Towards towards(int32_t value) {
    return value > 0 ? Towards::Max : Towards::Min;
}

// Tries labels and buttons first; whatever is left must be an option button, or as() refuses it.
void click(Control& control) {
    if (auto* label = dynamic_cast<Label*>(&control)) {
        User::click(*label);
    } else if (auto* button = dynamic_cast<Button*>(&control)) {
        User::click(*button);
    } else {
        User::click(as<OptionButton>(control));
    }
}

void pick(ComboBox& combo, int32_t position) {
    if (position < 0 || position >= combo.listCount()) {
        refuse();
    }
    User::pick(combo, position);
}

void releaseMouse(CheckBox& box, int32_t button) {
    if (button != leftButton && button != rightButton) {
        refuse();
    }
    User::releaseMouse(box, button);
}

void type(TextBox& box, const char* text) {
    if (text == nullptr) {
        refuse();
    }
    User::type(box, text);
}

// Handles the close box before looking up a control, because that action ignores the control field
// and must work whatever number it holds. Unknown action codes are refused, but only after the
// control position has been checked.
void act(OffscreenWindow& window, const zv_action& action) {
    if (action.action == ZV_ACT_CLOSE_BOX) {
        User::closeBox(window);
        return;
    }
    Control& control = controlAt(window, action.control);
    switch (action.action) {
        case ZV_ACT_CLICK:
            return click(control);
        case ZV_ACT_PICK:
            return pick(as<ComboBox>(control), action.value);
        case ZV_ACT_MOUSE_UP:
            return releaseMouse(as<CheckBox>(control), action.value);
        case ZV_ACT_SPACE:
            return User::pressSpace(as<CheckBox>(control));
        case ZV_ACT_SELECT_ALL:
            return User::selectAll(as<TextBox>(control));
        case ZV_ACT_TYPE:
            return type(as<TextBox>(control), action.text);
        case ZV_ACT_BACKSPACE:
            return User::backspace(as<TextBox>(control));
        case ZV_ACT_THUMB_TRACK:
            return User::trackThumb(as<ScrollBar>(control), action.value);
        case ZV_ACT_THUMB_RELEASE:
            return User::releaseThumb(as<ScrollBar>(control));
        case ZV_ACT_ARROW:
            return User::clickArrow(as<ScrollBar>(control), towards(action.value));
        case ZV_ACT_TRACK:
            return User::clickTrack(as<ScrollBar>(control), towards(action.value));
        default:
            refuse();
    }
}

}  // namespace
}  // namespace zv::capi

extern "C" int32_t zv_dialog_act(zv_object* object, const zv_action* action,
                                 zv_colour_question* question) {
    using namespace zv::capi;
    // Cleared outside guarded(), so a call that is refused early still leaves the caller with
    // asked at 0 and no stale title.
    if (question != nullptr) {
        *question = {0, "", 0};
    }
    return guarded([&] {
        if (action == nullptr) {
            refuse();
        }
        zv::OffscreenWindow* window = loadedWindow(object);
        if (window == nullptr) {
            refuse();
        }
        answerChoosersFromActions();
        Running now{*action};
        // The destructor does the clean-up because a dialog handler may throw out of act(). The
        // running pointer is then still reset before `now` goes away, and the question is still
        // filled in if a chooser had opened.
        struct Finish {
            Running& now;
            zv_colour_question* question;
            ~Finish() {
                running = nullptr;
                if (question != nullptr && now.asked) {
                    // Copied to thread storage first, since the request dies with `now` at the end
                    // of the lambda.
                    questionTitle = now.request.title;
                    *question = {1, questionTitle.c_str(), now.request.start};
                }
            }
        } finish{now, question};
        running = &now;
        act(*window, *action);
    });
}
