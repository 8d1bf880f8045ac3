/*
 * Drives the offscreen controls both as a program would, through their setters, and as a user
 * would, through OffscreenUser. Handlers write the control's state at the moment of the event into
 * one shared list. Comparing that list checks which actions raise events, in what order, and that
 * the new value is already in place when a handler runs. Refused values are checked by error
 * number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/offscreen/offscreen_toolkit.h"
#include "platform/offscreen/offscreen_user.h"
#include "platform/toolkit/control_array.h"
#include "platform/toolkit/toolkit_errors.h"
#include "support/error_of.h"

namespace zv {
namespace {

using Events = std::vector<std::string>;

// One window to put controls on, and the events they raised, each noted with what the
// handler found at that moment.
class ControlsTest : public ::testing::Test {
  protected:
    void note(std::string event) { events.push_back(std::move(event)); }

    // Declared before the window, so that it is destroyed after it.
    OffscreenToolkit toolkit;
    std::unique_ptr<DialogWindow> window = toolkit.createWindow({.caption = "Controls"});
    Events events;
};

TEST_F(ControlsTest, ComboBoxClicksOnEverySelectionAndRefusesPositionsBeyondTheList) {
    ComboBox& cbo = window->addComboBox({.name = "cboConfig", .index = 2}, {"Left", "Middle"});
    cbo.onClick([&](int32_t index) {
        note(std::to_string(index) + ": " + std::to_string(cbo.listIndex()));
    });
    // Setting the same index again still clicks, and so does clearing the selection with -1.
    cbo.setListIndex(1);
    cbo.setListIndex(1);
    cbo.setListIndex(-1);
    OffscreenUser::pick(cbo, 0);
    EXPECT_EQ(events, (Events{"2: 1", "2: 1", "2: -1", "2: 0"}));

    // With two entries the valid indices are -1 to 1. A refused one changes nothing and raises no
    // event.
    EXPECT_EQ(errorOf([&] { cbo.setListIndex(2); }), 380);
    EXPECT_EQ(errorOf([&] { cbo.setListIndex(-2); }), 380);
    EXPECT_EQ(cbo.listIndex(), 0);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(ControlsTest, CheckBoxMouseUpFollowsTheToggleAndTheKeyboardRaisesNothing) {
    CheckBox& chk = window->addCheckBox({.name = "chkConfig", .index = 1});
    chk.onMouseUp([&](int32_t index, int32_t button) {
        note(std::to_string(index) + " button " + std::to_string(button) + ": " +
             std::to_string(chk.value()));
    });
    // The left button toggles 0 to 1 before the event. The right button raises it too but leaves
    // the value at 1, and the space bar then clears the box silently.
    OffscreenUser::releaseMouse(chk, leftButton);
    OffscreenUser::releaseMouse(chk, rightButton);
    OffscreenUser::pressSpace(chk);
    EXPECT_EQ(chk.value(), checkClear);
    // From the greyed state a left click is expected to land on 1.
    chk.setValue(checkGreyed);
    OffscreenUser::releaseMouse(chk, leftButton);
    EXPECT_EQ(events, (Events{"1 button 1: 1", "1 button 2: 1", "1 button 1: 1"}));
    EXPECT_EQ(errorOf([&] { chk.setValue(3); }), 380);
}

TEST_F(ControlsTest, TextBoxTakesTypedDigitsOnlyWithTheStyleBitAndChangesOnEverySetting) {
    TextBox& txt = window->addTextBox({.name = "txtNumber", .index = 0}, 3);
    txt.onChange([&](int32_t) { note(txt.text()); });
    const int32_t style = txt.getWindowLong(GWL_STYLE);
    // Returns the style from before the call, as the Win32 function does.
    EXPECT_EQ(txt.setWindowLong(GWL_STYLE, style | ES_NUMBER), style);

    OffscreenUser::type(txt, "1a2");
    OffscreenUser::type(txt, "34");  // the 4 is beyond the maximum length
    OffscreenUser::backspace(txt);
    OffscreenUser::selectAll(txt);
    // The refused x must leave the selected text alone: an event with an empty text would
    // otherwise come before the 7, which replaces the selection.
    OffscreenUser::type(txt, "x7");
    EXPECT_EQ(events, (Events{"1", "12", "123", "12", "7"}));

    events.clear();
    txt.setWindowLong(GWL_STYLE, txt.getWindowLong(GWL_STYLE) & ~ES_NUMBER);
    EXPECT_EQ(txt.getWindowLong(GWL_STYLE), style);
    OffscreenUser::type(txt, "x");
    // Four characters pass although the maximum is 3: the limit holds for typing, not for setText.
    // Setting the same text again still raises Change.
    txt.setText("abcd");
    txt.setText("abcd");
    OffscreenUser::selectAll(txt);
    OffscreenUser::backspace(txt);
    // The box is already empty, so this raises nothing.
    OffscreenUser::backspace(txt);
    EXPECT_EQ(events, (Events{"7x", "abcd", "abcd", ""}));
}

TEST_F(ControlsTest, ScrollBarScrollsWhileDraggedAndChangesOtherwise) {
    ScrollBar& hsc = window->addScrollBar({.name = "hscZoom"}, {.min = 5, .max = 50});
    hsc.onScroll([&](int32_t) { note("scroll " + std::to_string(hsc.value())); });
    hsc.onChange([&](int32_t) { note("change " + std::to_string(hsc.value())); });

    // Positions outside 5 to 50 are clamped while dragging: 0 becomes 5 and 60 becomes 50. One
    // Change follows at the end.
    const int32_t drag[] = {0, 20, 60};
    OffscreenUser::dragThumb(hsc, drag);
    // Already at the maximum, so no event. The next two clicks go down one step each, to 49 and
    // 48.
    OffscreenUser::clickArrow(hsc, Towards::Max);
    OffscreenUser::clickArrow(hsc, Towards::Min);
    OffscreenUser::clickTrack(hsc, Towards::Min);
    // Equal to the current value, so no Change, unlike the combo box and text box.
    hsc.setValue(48);
    hsc.setValue(30);
    const int32_t dragBack[] = {10, 30};
    // Passes 10 but ends at 30, where it began, so there are two Scrolls and no Change.
    OffscreenUser::dragThumb(hsc, dragBack);
    EXPECT_EQ(events, (Events{"scroll 5", "scroll 20", "scroll 50", "change 50", "change 49",
                              "change 48", "change 30", "scroll 10", "scroll 30"}));
    // A setter refuses what a drag would clamp.
    EXPECT_EQ(errorOf([&] { hsc.setValue(51); }), 380);
    EXPECT_EQ(errorOf([&] { hsc.setValue(4); }), 380);
}

TEST_F(ControlsTest, ADragReportedPositionByPositionChangesWhenLetGo) {
    ScrollBar& hsc = window->addScrollBar({.name = "hscZoom"}, {.min = 5, .max = 50});
    hsc.onScroll([&](int32_t) { note("scroll " + std::to_string(hsc.value())); });
    hsc.onChange([&](int32_t) { note("change " + std::to_string(hsc.value())); });

    // The drag stays open between calls, and Change waits for the release. The 99 is clamped to
    // 50.
    OffscreenUser::trackThumb(hsc, 12);
    OffscreenUser::trackThumb(hsc, 99);
    OffscreenUser::releaseThumb(hsc);
    // Let go where it began: no Change; let go with no drag: nothing at all.
    OffscreenUser::trackThumb(hsc, 20);
    OffscreenUser::trackThumb(hsc, 50);
    OffscreenUser::releaseThumb(hsc);
    OffscreenUser::releaseThumb(hsc);
    EXPECT_EQ(events, (Events{"scroll 12", "scroll 50", "change 50", "scroll 20", "scroll 50"}));
}

TEST_F(ControlsTest, ShapesAndLabelsSizedToTheirTextKeepTheirDesign) {
    PictureSurface& panel = window->addPicture({.name = "picOption", .width = 9, .height = 9}, 0);
    // Far larger than its 9x9 container, yet its size must not be cut down to fit.
    Shape& outline = window->addShape(
        {.name = "shpOption", .left = 2, .width = 297, .height = 97, .container = &panel});
    EXPECT_EQ(
        std::vector<int32_t>({outline.left(), outline.top(), outline.width(), outline.height()}),
        std::vector<int32_t>({2, 0, 297, 97}));
    EXPECT_EQ(outline.container(), &panel);
    Label& zoom = window->addLabel({.name = "lblZoom", .left = 388, .top = 144, .autoSize = true});
    zoom.setCaption("2.75");
    EXPECT_TRUE(zoom.autoSize());
    // Setting a caption does not measure the text, even with autoSize on: the size stays at the 0
    // by 0 it was created with.
    EXPECT_EQ(std::vector<int32_t>({zoom.width(), zoom.height()}), std::vector<int32_t>({0, 0}));
}

TEST_F(ControlsTest, OptionButtonsOfOneContainerFormAGroup) {
    PictureSurface& panel = window->addPicture({.name = "picOption"}, 0);
    ControlArray<OptionButton> opt;
    for (int32_t i = 0; i < 3; ++i) {
        opt.add(window->addOptionButton({.name = "optFillMode", .index = i, .container = &panel}));
        opt[i].onClick([&](int32_t index) { note("click " + std::to_string(index)); });
    }
    OptionButton& elsewhere = window->addOptionButton({.name = "optOther"});
    // Sits on the window and not on the panel, so choosing a button in the panel must not clear
    // it.
    elsewhere.setValue(true);

    OffscreenUser::click(opt[1]);
    // Already chosen, so no second click event.
    OffscreenUser::click(opt[1]);
    // Setting the value from code raises Click as well, and clears button 1 without an event for
    // it.
    opt[2].setValue(true);
    EXPECT_EQ(events, (Events{"click 1", "click 2"}));
    EXPECT_EQ(
        (std::vector<bool>{opt[0].value(), opt[1].value(), opt[2].value(), elsewhere.value()}),
        (std::vector<bool>{false, false, true, true}));
}

TEST_F(ControlsTest, ControlArrayFindsElementsByIndexAndFailsOnGaps) {
    ControlArray<Label> lbl;
    for (const int32_t i : {0, 2}) {
        lbl.add(window->addLabel({.name = "lblOscilliscope", .index = i}));
        lbl[i].onClick([&](int32_t index) { note("click " + std::to_string(index)); });
    }
    OffscreenUser::click(lbl[2]);
    EXPECT_EQ(events, (Events{"click 2"}));
    // Index 1 is a gap and 3 is past the end; both fail alike and no element is created.
    EXPECT_EQ(errorOf([&] { lbl[1]; }), missingArrayElementNumber);
    EXPECT_EQ(errorOf([&] { lbl[3]; }), missingArrayElementNumber);
    EXPECT_EQ(errorOf([&] { lbl[0].setBackColor(0xFFFFFFFF); }), 380);
}

TEST_F(ControlsTest, ColourPickerConfirmsOrCancelsAsTheUserAnswers) {
    ColourPicker& cdlo = window->addColourPicker({.name = "cdloColor"});
    cdlo.setDialogTitle("Choice Color");
    cdlo.setColor(0x123456);
    // Used up from the front, one per dialog shown. There are exactly three for the three
    // showColor calls below; a fourth would read an empty vector.
    std::vector<std::optional<Colour>> answers = {std::nullopt, std::nullopt, 0x00FF00};
    std::vector<ColourRequest> requests;
    toolkit.answerColourPickers([&](const ColourRequest& request) {
        requests.push_back(request);
        const std::optional<Colour> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });

    // Cancel reporting is still off, so this cancel returns normally and keeps the colour.
    cdlo.showColor();
    EXPECT_EQ(cdlo.color(), 0x123456u);
    cdlo.setCancelError(true);
    // Without this flag the dialog starts from 0; with it, from the current colour. That is why
    // the first request starts at 0 and the later ones at 0x123456.
    cdlo.setFlags(CC_RGBINIT);
    try {
        cdlo.showColor();
        ADD_FAILURE() << "a cancel with cancel reporting on must fail";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), cancelErrorNumber);
        EXPECT_EQ(e.description(), "Cancel was selected.");
    }
    EXPECT_EQ(cdlo.color(), 0x123456u);
    cdlo.showColor();
    EXPECT_EQ(cdlo.color(), 0x00FF00u);

    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].title, "Choice Color");
    EXPECT_EQ((std::vector<Colour>{requests[0].start, requests[1].start, requests[2].start}),
              (std::vector<Colour>{0, 0x123456, 0x123456}));
}

}  // namespace
}  // namespace zv
