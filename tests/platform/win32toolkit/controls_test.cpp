/*
 * Drives the toolkit's controls through Win32 messages and through their own setters, and checks
 * what their handlers are told. Handlers add a line to `events` through note(), often with the
 * control's current value, so one comparison checks both the order of events and the state each
 * handler saw. A setter given a value out of range raises error 380, which errorOf turns into
 * something to compare. The last test makes its own windows instead of using the fixture's.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/toolkit/control_array.h"
#include "support/error_of.h"
#include "win32_toolkit_test_support.h"

namespace zv {
namespace {

using ControlsTest = Win32ToolkitTest;

TEST_F(ControlsTest, CheckBoxMouseUpFollowsTheToggleAndTheKeyboardRaisesNothing) {
    CheckBox& chk = window->addCheckBox(
        {.name = "chkConfig", .index = 1, .width = 80, .height = 20, .caption = "Double"});
    // The handler reads value() when it is called, so the noted number shows that the toggle came
    // before the event.
    chk.onMouseUp([&](int32_t index, int32_t button) {
        note(std::to_string(index) + " button " + std::to_string(button) + ": " +
             std::to_string(chk.value()));
    });
    HWND box = handleOf(chk);
    ::SendMessageA(box, BM_CLICK, 0, 0);
    ::SendMessageA(box, WM_RBUTTONDOWN, MK_RBUTTON, 0);
    ::SendMessageA(box, WM_RBUTTONUP, 0, 0);
    // Space takes the tick away, 1 back to 0, without a mouse event; the setter below raises none
    // either.
    pressKey(box, VK_SPACE);
    EXPECT_EQ(chk.value(), checkClear);
    chk.setValue(checkGreyed);
    EXPECT_EQ(::SendMessageA(box, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
    ::SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    // The last entry comes from the click on the greyed box, which goes to ticked rather than
    // clear.
    EXPECT_EQ(events, (Events{"1 button 1: 1", "1 button 2: 1", "1 button 1: 1"}));
    EXPECT_EQ(errorOf([&] { chk.setValue(3); }), 380);
    EXPECT_EQ(chk.value(), checkTicked);
}

TEST_F(ControlsTest, ComboBoxClicksOnEverySettingAndEveryPick) {
    ComboBox& cbo = window->addComboBox(
        {.name = "cboConfig", .index = 2, .width = 80, .height = 21}, {"Left", "Middle", "Right"});
    cbo.onClick([&](int32_t index) {
        note(std::to_string(index) + ": " + std::to_string(cbo.listIndex()));
    });
    EXPECT_EQ(cbo.listCount(), 3);
    EXPECT_EQ(cbo.list(1), "Middle");
    EXPECT_EQ(cbo.listIndex(), -1);
    // Setting the index raises a click each time, even for the index already set and for -1, which
    // clears the selection.
    cbo.setListIndex(1);
    cbo.setListIndex(1);
    cbo.setListIndex(-1);
    cbo.setListIndex(1);
    HWND list = handleOf(cbo);
    // Down goes from entry 1 to 2, then stays at 2 but still counts as a pick; Home goes to 0.
    pressKey(list, VK_DOWN);
    pressKey(list, VK_DOWN);  // the last entry, picked again
    pressKey(list, VK_HOME);
    EXPECT_EQ(events, (Events{"2: 1", "2: 1", "2: -1", "2: 1", "2: 2", "2: 2", "2: 0"}));
    EXPECT_EQ(::SendMessageA(list, CB_GETCURSEL, 0, 0), 0);

    // Three entries allow an index from -1 to 2. A refused one leaves the selection alone and
    // raises no click.
    EXPECT_EQ(errorOf([&] { cbo.setListIndex(3); }), 380);
    EXPECT_EQ(errorOf([&] { cbo.setListIndex(-2); }), 380);
    EXPECT_EQ(errorOf([&] { cbo.list(3); }), 380);
    EXPECT_EQ(cbo.listIndex(), 0);
    EXPECT_EQ(events.size(), 7u);
}

TEST_F(ControlsTest, TextBoxTakesTypedDigitsOnlyWithTheStyleBitAndChangesOnEverySetting) {
    TextBox& txt =
        window->addTextBox({.name = "txtNumber", .index = 0, .width = 60, .height = 21}, 3);
    txt.onChange([&](int32_t) { note(txt.text()); });
    HWND box = handleOf(txt);
    const int32_t style = txt.getWindowLong(GWL_STYLE);
    EXPECT_EQ(style & ES_NUMBER, 0);
    EXPECT_EQ(txt.setWindowLong(GWL_STYLE, style | ES_NUMBER), style);
    EXPECT_EQ(::GetWindowLongA(box, GWL_STYLE), style | ES_NUMBER);
    txt.refresh();

    typeInto(box, "1a2");
    typeInto(box, "34");  // the 4 is beyond the maximum length
    typeInto(box, "\b");
    ::SendMessageA(box, EM_SETSEL, 0, -1);
    // The whole text 12 is selected. The refused x leaves that selection in place, so 7 replaces
    // it and the result is 7, not 127.
    typeInto(box, "x7");
    EXPECT_EQ(events, (Events{"1", "12", "123", "12", "7"}));

    events.clear();
    txt.setWindowLong(GWL_STYLE, txt.getWindowLong(GWL_STYLE) & ~ES_NUMBER);
    EXPECT_EQ(txt.getWindowLong(GWL_STYLE), style);
    typeInto(box, "x");
    // The program is not held to the maximum length, and the same text changes again.
    txt.setText("abcd");
    txt.setText("abcd");
    ::SendMessageA(box, EM_SETSEL, 0, -1);
    typeInto(box, "\b");
    // The first backspace empties the selected text; this one finds nothing to delete and raises
    // no change.
    typeInto(box, "\b");
    EXPECT_EQ(events, (Events{"7x", "abcd", "abcd", ""}));
    EXPECT_EQ(txt.maxLength(), 3);
}

TEST_F(ControlsTest, ScrollBarScrollsWhileDraggedAndChangesOtherwise) {
    ScrollBar& hsc =
        window->addScrollBar({.name = "hscZoom", .width = 200, .height = 21},
                             {.min = 5, .max = 50, .smallChange = 1, .largeChange = 4});
    hsc.onScroll([&](int32_t) { note("scroll " + std::to_string(hsc.value())); });
    hsc.onChange([&](int32_t) { note("change " + std::to_string(hsc.value())); });
    // The position travels in the high word of wParam; only the thumb requests below pass one.
    const auto send = [&](WORD request, int16_t position = 0) {
        notifyParent(hsc, WM_HSCROLL, MAKEWPARAM(request, static_cast<WORD>(position)));
    };

    for (const int16_t position : {5, 20, 60}) {
        send(SB_THUMBTRACK, position);
    }
    // Letting go raises one change for the whole drag, with 60 held to the maximum of 50 as it was
    // while tracking. The end of scrolling and the step right from 50 add nothing.
    send(SB_THUMBPOSITION, 60);
    send(SB_ENDSCROLL);
    send(SB_LINERIGHT);
    send(SB_LINELEFT);
    // A page is largeChange, so 49 goes to 45, and setting 45 right after raises nothing.
    send(SB_PAGELEFT);
    hsc.setValue(45);
    hsc.setValue(30);
    for (const int16_t position : {10, 30}) {
        send(SB_THUMBTRACK, position);
    }
    // This drag began at 30 and ends there, so no change is raised although the value went to 10
    // on the way.
    send(SB_THUMBPOSITION, 30);
    send(SB_LEFT);
    EXPECT_EQ(events, (Events{"scroll 5", "scroll 20", "scroll 50", "change 50", "change 49",
                              "change 45", "change 30", "scroll 10", "scroll 30", "change 5"}));
    EXPECT_EQ(::GetScrollPos(handleOf(hsc), SB_CTL), 5);
    EXPECT_EQ(errorOf([&] { hsc.setValue(51); }), 380);
    EXPECT_EQ(errorOf([&] { hsc.setValue(4); }), 380);
}

TEST_F(ControlsTest, ABackwardScrollBarShowsItsValueMirrored) {
    ScrollBar& hsc =
        window->addScrollBar({.name = "hscBack", .width = 200, .height = 21},
                             {.min = 10, .max = 0, .smallChange = 2, .largeChange = 5});
    HWND bar = handleOf(hsc);
    EXPECT_EQ(hsc.value(), 10);
    // The native bar runs upward, so it shows min minus value: 10 is at position 0, 8 at 2 and 1
    // at 9. Read the other way, a thumb at 7 means 10 - 7 = 3.
    EXPECT_EQ(::GetScrollPos(bar, SB_CTL), 0);
    notifyParent(hsc, WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0));
    EXPECT_EQ(hsc.value(), 8);
    EXPECT_EQ(::GetScrollPos(bar, SB_CTL), 2);
    notifyParent(hsc, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7));
    EXPECT_EQ(hsc.value(), 3);
    hsc.setValue(1);
    EXPECT_EQ(::GetScrollPos(bar, SB_CTL), 9);
}

TEST_F(ControlsTest, OptionButtonsOfOneContainerFormAGroup) {
    PictureSurface& panel =
        window->addPicture({.name = "picOption", .width = 200, .height = 100}, 0xF0F0F0);
    ControlArray<OptionButton> opt;
    for (int32_t i = 0; i < 3; ++i) {
        opt.add(window->addOptionButton({.name = "optFillMode",
                                         .index = i,
                                         .top = 20 * i,
                                         .width = 80,
                                         .height = 17,
                                         .caption = "Option",
                                         .container = &panel}));
        opt[i].onClick([&](int32_t index) { note("click " + std::to_string(index)); });
    }
    // This button sits directly in the window, not in the panel, so it belongs to another group
    // and keeps its value while the three change.
    OptionButton& elsewhere =
        window->addOptionButton({.name = "optOther", .top = 120, .width = 80, .height = 17});
    elsewhere.setValue(true);
    EXPECT_EQ(::GetParent(handleOf(opt[0])), handleOf(panel));

    ::SendMessageA(handleOf(opt[1]), BM_CLICK, 0, 0);
    ::SendMessageA(handleOf(opt[1]), BM_CLICK, 0, 0);
    opt[2].setValue(true);
    // The second click on the chosen button raises nothing, whereas choosing a button from the
    // program raises a click just as the mouse does.
    EXPECT_EQ(events, (Events{"click 1", "click 2"}));
    EXPECT_EQ(
        (std::vector<bool>{opt[0].value(), opt[1].value(), opt[2].value(), elsewhere.value()}),
        (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(::SendMessageA(handleOf(opt[1]), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    opt[2].setValue(false);
    EXPECT_FALSE(opt[2].value());
}

TEST_F(ControlsTest, LabelsAndButtonsClickAndLabelsPaintOnTheirColour) {
    Label& lbl = window->addLabel({.name = "lblOscilliscope",
                                   .index = 2,
                                   .width = 120,
                                   .height = 25,
                                   .caption = "HightColor"});
    lbl.onClick([&](int32_t index) { note("label " + std::to_string(index)); });
    Button& cmd = window->addButton(
        {.name = "cmdOk", .top = 40, .width = 65, .height = 25, .caption = "Close"});
    // The button was given no index and so reports -1.
    cmd.onClick([&](int32_t index) { note("button " + std::to_string(index)); });

    ::SendMessageA(handleOf(lbl), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ::SendMessageA(handleOf(lbl), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    ::SendMessageA(handleOf(cmd), BM_CLICK, 0, 0);
    EXPECT_EQ(events, (Events{"label 2", "button -1"}));

    lbl.setBackColor(0x0000FF);
    lbl.setCaption("MidColor");
    char caption[32] = {};
    ::GetWindowTextA(handleOf(lbl), caption, sizeof caption);
    EXPECT_STREQ(caption, "MidColor");
    HDC dc = ::CreateCompatibleDC(nullptr);
    // A static control sends this message to its parent before painting and fills its background
    // with the brush it gets back. The test asks in the label's place, so that the brush and the
    // background colour set in dc can both be read.
    const auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageA(handleOf(*window), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(handleOf(lbl))));
    LOGBRUSH painted{};
    ASSERT_EQ(::GetObjectA(brush, sizeof painted, &painted), static_cast<int>(sizeof painted));
    EXPECT_EQ(painted.lbColor, 0x0000FFu);
    EXPECT_EQ(::GetBkColor(dc), 0x0000FFu);
    ::DeleteDC(dc);
    EXPECT_EQ(errorOf([&] { lbl.setBackColor(0xFFFFFFFF); }), 380);
    EXPECT_EQ(lbl.backColor(), 0x0000FFu);
}

TEST_F(ControlsTest, TheCloseBoxRaisesCloseBoxAndTheWindowShowsWithoutBlocking) {
    window->onCloseBox([&] { note("close box"); });
    HWND frame = handleOf(*window);
    // show() returns with the window up, so the test itself can send the close message. By default
    // Win32 destroys a window on WM_CLOSE, so its survival shows that the toolkit took the message
    // over.
    window->show();
    EXPECT_TRUE(window->visible());
    ::SendMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(events, (Events{"close box"}));
    // Closing is the handler's business: the window is still there.
    EXPECT_TRUE(::IsWindow(frame));
    window->hide();
    EXPECT_FALSE(window->visible());
    EXPECT_FALSE(::IsWindowVisible(frame));
}

TEST(Win32WindowTest, TheFrameHoldsTheDesignedClientAreaAndCaption) {
    // One design with a tool window frame and one without, since the client area must come out as
    // designed whatever the frame around it takes up.
    const WindowDesign designs[] = {
        {.caption = "Zym_Scope", .clientWidth = 335, .clientHeight = 204, .toolWindow = true},
        {.caption = "Plain", .clientWidth = 120, .clientHeight = 80, .toolWindow = false},
    };
    for (const WindowDesign& design : designs) {
        SCOPED_TRACE(design.caption);
        const std::unique_ptr<DialogWindow> window = win32Toolkit().createWindow(design);
        HWND frame = handleOf(*window);
        RECT client{};
        ::GetClientRect(frame, &client);
        EXPECT_EQ(client.right, design.clientWidth);
        EXPECT_EQ(client.bottom, design.clientHeight);
        char caption[32] = {};
        ::GetWindowTextA(frame, caption, sizeof caption);
        EXPECT_EQ(caption, design.caption);
        EXPECT_EQ((::GetWindowLongA(frame, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0,
                  design.toolWindow);
        // Both kinds need WS_SYSMENU, as without it the caption has no close box.
        EXPECT_NE(::GetWindowLongA(frame, GWL_STYLE) & WS_SYSMENU, 0);
        EXPECT_FALSE(window->visible());
    }
}

}  // namespace
}  // namespace zv
