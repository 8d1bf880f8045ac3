#include <optional>
#include <string>
#include <vector>

#include "platform/toolkit/toolkit_errors.h"
#include "support/error_of.h"
#include "win32_toolkit_test_support.h"

namespace zv {
namespace {

// The user's answer to the next chooser that opens on this thread: its button, and the
// title it showed.
struct Answer {
    int button = IDOK;
    HWND chooser = nullptr;
    std::optional<std::string> title;
};
thread_local Answer answer;

// Presses the answer's button as soon as the chooser comes up, which the chooser's own loop
// takes from the queue, and notes its title as it goes.
LRESULT CALLBACK answerChooser(int code, WPARAM wParam, LPARAM lParam) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && answer.chooser == nullptr) {
        answer.chooser = window;
        ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(answer.button, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(window, answer.button)));
    } else if (code == HCBT_DESTROYWND && window == answer.chooser) {
        char title[128] = {};
        ::GetWindowTextA(window, title, sizeof title);
        answer.title = title;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class ColourPickerTest : public Win32ToolkitTest {
  protected:
    ColourPickerTest()
        : hook(::SetWindowsHookExA(WH_CBT, answerChooser, nullptr, ::GetCurrentThreadId())) {}
    ~ColourPickerTest() override { ::UnhookWindowsHookEx(hook); }

    HHOOK hook;
};

TEST_F(ColourPickerTest, TheChooserStartsFromTheColourAskedForAndCancelsAsToldTo) {
    ColourPicker& cdlo = window->addColourPicker({.name = "cdloColor"});
    cdlo.setDialogTitle("Zym_Scope : Choice Color");
    const struct {
        int32_t flags;
        bool cancelError;
        int button;
        Colour colour;
        std::optional<int32_t> error;
    } cases[] = {
        {CC_RGBINIT, false, IDOK, 0x00FF00, std::nullopt},
        {0, false, IDOK, 0x000000, std::nullopt},
        {CC_RGBINIT, false, IDCANCEL, 0x00FF00, std::nullopt},
        {CC_RGBINIT, true, IDCANCEL, 0x00FF00, cancelErrorNumber},
        {CC_RGBINIT, true, IDOK, 0x00FF00, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " " << c.cancelError << " " << c.button);
        cdlo.setColor(0x00FF00);
        cdlo.setFlags(c.flags);
        cdlo.setCancelError(c.cancelError);
        answer = Answer{};
        answer.button = c.button;
        EXPECT_EQ(errorOf([&] { cdlo.showColor(); }), c.error);
        EXPECT_EQ(answer.title, "Zym_Scope : Choice Color");
        EXPECT_EQ(cdlo.color(), c.colour);
    }
    EXPECT_EQ(cdlo.flags(), CC_RGBINIT);
    EXPECT_TRUE(cdlo.cancelError());
}

}  // namespace
}  // namespace zv
