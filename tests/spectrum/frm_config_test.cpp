/*
 * Works the settings dialog through simulated user actions and checks its controls, the settings,
 * the strip images and the settings file. withDialog writes a file, creates a Spectrum that loads
 * it on a separate thread, and hands the test the dialog. OffscreenUser then clicks, types and
 * drags, and the test reads back both what a control shows and what the setting holds, since the
 * two can differ. Controls of one kind are addressed by index, and texts and boxSettings list the
 * five boxes in the same order so that they can be compared side by side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/offscreen/offscreen_toolkit.h"
#include "platform/offscreen/offscreen_user.h"
#include "platform/offscreen/offscreen_window.h"
#include "shared/setting_text.h"
#include "spectrum_harness.h"

namespace zv {
namespace {

using spectrum::frmConfig;
using Lines = std::vector<std::string>;
using User = OffscreenUser;

// Keys must be spelled exactly as in the lines the tests pass, PeakInteval included, or
// factoryWith would add a second line instead of replacing one.
const Lines factory{"Zoom=3",         "DrawStyle=0",        "FillMode=0",         "PosX=0",
                    "PosY=0",         "ShowBar=True",       "BarNumber=32",       "ScaleW=1",
                    "LowColor=65280", "MidColor=65535",     "HightColor=255",     "ShowPeak=True",
                    "PeakHeight=1",   "PeakColor=16777215", "PeakGradient=False", "PeakInteval=25",
                    "PeakDrop=4",     "PeakDraw=0"};

// The factory settings with `lines` in place of the keys they name.
Lines factoryWith(const Lines& lines) {
    Lines file = factory;
    for (const std::string& line : lines) {
        // The '=' belongs to the key, so a key cannot match a longer one that starts alike. A line
        // without it would yield an empty key, since npos + 1 is 0, and erase every line.
        const std::string key = line.substr(0, line.find('=') + 1);
        std::erase_if(file, [&](const std::string& l) { return l.rfind(key, 0) == 0; });
        file.push_back(line);
    }
    return file;
}

// Runs body(dialog, folder) on a thread of its own, with one object created from a file
// holding factoryWith(lines).
template <class F>
void withDialog(const Lines& lines, F body) {
    // The folder outlives the object, and the file is in place before the Spectrum is created,
    // which is when it is read.
    SettingsFolder folder;
    folder.write(factoryWith(lines));
    onOwnThread([&] {
        Spectrum object;
        body(SpectrumDialog::touch(), folder);
    });
}

const SpectrumSettings& settings() {
    return spectrumModule().settings;
}

// The boxes stand for BarNumber, ScaleW, PeakHeight, PeakInteval and PeakDrop.
std::vector<std::string> texts(frmConfig& d) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < 5; ++i) {
        out.push_back(d.txtSpectrum(i).text());
    }
    return out;
}

std::vector<int32_t> boxSettings() {
    const SpectrumSettings& s = settings();
    return {s.BarNumber, s.ScaleW, s.PeakHeight, s.PeakInteval, s.PeakDrop};
}

// Typing over a selection avoids emptying the box first, which would set off the reset for an
// empty box.
void retype(TextBox& box, const std::string& text) {
    User::selectAll(box);
    User::type(box, text);
}

TEST(SpectrumDialog, LoadPutsTheSettingsIntoTheControls) {
    withDialog({"DrawStyle=2", "PeakDraw=1", "PosX=2", "PosY=1", "FillMode=2", "ShowPeak=False",
                "PeakGradient=True", "BarNumber=40", "ScaleW=2", "PeakHeight=3", "PeakInteval=30",
                "PeakDrop=5", "Zoom=2.75", "PeakColor=255"},
               [](frmConfig& d, SettingsFolder&) {
                   EXPECT_FALSE(d.visible());
                   const WindowDesign& w = d.window().design();
                   EXPECT_EQ(w.caption, "Zym_Spectrum Plugin");
                   EXPECT_EQ(std::vector<int32_t>({w.clientWidth, w.clientHeight}),
                             std::vector<int32_t>({542, 352}));
                   EXPECT_TRUE(w.toolWindow);

                   // The lists show DrawStyle, PeakDraw, PosX and PosY, the check boxes ShowBar,
                   // ShowPeak and PeakGradient. A checked box has the value 1 although the setting
                   // stores True as -1.
                   std::vector<int32_t> lists, checks;
                   for (int32_t i = 0; i < 4; ++i) {
                       lists.push_back(d.cboSpec(i).listIndex());
                   }
                   for (int32_t i = 0; i < 3; ++i) {
                       checks.push_back(d.chkSpectrum(i).value());
                   }
                   EXPECT_EQ(lists, (std::vector<int32_t>{2, 1, 2, 1}));
                   EXPECT_TRUE(d.optFillMode(2).value());
                   EXPECT_EQ(checks, (std::vector<int32_t>{1, 0, 1}));
                   EXPECT_EQ(texts(d), (Lines{"40", "2", "3", "30", "5"}));
                   for (int32_t i = 0; i < 5; ++i) {
                       // ES_NUMBER makes the edit control take digits only, so no minus sign can
                       // be typed.
                       EXPECT_NE(d.txtSpectrum(i).getWindowLong(GWL_STYLE) & ES_NUMBER, 0);
                   }
                   std::vector<Colour> colours;
                   for (int32_t i = 0; i < 4; ++i) {
                       colours.push_back(d.lblSpectrum(i).backColor());
                   }
                   EXPECT_EQ(colours, (std::vector<Colour>{65280, 65535, 255, 255}));
                   EXPECT_EQ(d.strips().picPeak.backColor(), 255u);

                   // The thumb stands at round(27.5), the label and the setting keep 2.75.
                   EXPECT_EQ(d.hscZoom().value(), 28);
                   EXPECT_EQ(d.lblZoom().caption(), "2.75");
                   EXPECT_EQ(settings().Zoom, 2.75);
                   // (121 - 2 x 40) / 40 with picTop as created.
                   EXPECT_EQ(spectrumModule().BarWidth, 1);
               });
}

TEST(SpectrumDialog, CaptionsAndListsAreTheDialogsOwn) {
    withDialog({}, [](frmConfig& d, SettingsFolder&) {
        std::vector<std::vector<std::string>> lists;
        for (int32_t i = 0; i < 4; ++i) {
            std::vector<std::string> items;
            for (int32_t k = 0; k < d.cboSpec(i).listCount(); ++k) {
                items.push_back(d.cboSpec(i).list(k));
            }
            lists.push_back(items);
        }
        // An item's position is the stored value, so reordering a list would change what existing
        // settings files mean.
        EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{{"Bars", "Line", "Led"},
                                                                {"Drop", "Fly", "Loop"},
                                                                {"Left", "Middle", "Right"},
                                                                {"Top", "Middle", "Bottom"}}));
        std::vector<std::string> captions;
        for (int32_t i = 0; i < 3; ++i) {
            captions.push_back(d.optFillMode(i).caption());
        }
        for (int32_t i = 0; i < 3; ++i) {
            captions.push_back(d.chkSpectrum(i).caption());
        }
        for (int32_t i = 0; i < 4; ++i) {
            captions.push_back(d.lblSpectrum(i).caption());
        }
        captions.push_back(d.cmdOk().caption());
        EXPECT_EQ(captions,
                  (Lines{"Normal", "Fire", "Column", "Show bar", "Show peak", "Peak gradient",
                         "LowColor", "MidColor", "HightColor", "PeakColor", "Close"}));
        std::vector<int32_t> lengths;
        for (int32_t i = 0; i < 5; ++i) {
            lengths.push_back(d.txtSpectrum(i).maxLength());
        }
        // Three digits let 255 to 999 be typed as a bar count, which the dialog then has to
        // handle; the spacing stops at 99, so a value such as 1024 can come only from the file.
        EXPECT_EQ(lengths, (std::vector<int32_t>{3, 2, 1, 3, 2}));
    });
}

struct LoadCase {
    const char* line;
    std::optional<int32_t> error;
};

class SpectrumDialogLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(SpectrumDialogLoad, FailsTheCreationForAValueItsControlRefuses) {
    const LoadCase& c = GetParam();
    SettingsFolder folder;
    folder.write(factoryWith({c.line}));
    onOwnThread([&] {
        // withDialog would not do here, as the creation itself may fail. The pointer lives outside
        // errorOf so that a successful object still exists when loaded() is asked.
        std::unique_ptr<Spectrum> object;
        EXPECT_EQ(errorOf([&] { object = std::make_unique<Spectrum>(); }), c.error) << c.line;
        EXPECT_EQ(SpectrumDialog::loaded(), !c.error);
    });
}

// Zoom stands on the scroll bar times 10, from 5 to 50, so 0.4 and 6 fall outside and 5 is the
// last that fits. A list takes -1, which selects nothing, but neither -2 nor an index past its
// three items. FillMode 3 has no option button. 16777216 is one above the largest 24-bit colour.
INSTANTIATE_TEST_SUITE_P(Cases, SpectrumDialogLoad,
                         testing::Values(LoadCase{"Zoom=6", 380}, LoadCase{"Zoom=0.4", 380},
                                         LoadCase{"Zoom=5", std::nullopt},
                                         LoadCase{"DrawStyle=3", 380}, LoadCase{"PeakDraw=-2", 380},
                                         LoadCase{"PosY=-1", std::nullopt},
                                         LoadCase{"FillMode=3", 340}, LoadCase{"LowColor=-1", 380},
                                         LoadCase{"PeakColor=16777216", 380}));

TEST(SpectrumDialog, BarCountTypedAt128OrMoreBecomes32OnlyWhenPlacedInTheMiddle) {
    withDialog({"PosX=1"}, [](frmConfig& d, SettingsFolder&) {
        retype(d.txtSpectrum(0), "200");
        EXPECT_EQ(d.txtSpectrum(0).text(), "32");
        EXPECT_EQ(settings().BarNumber, 32);

        User::pick(d.cboSpec(2), 0);
        retype(d.txtSpectrum(0), "200");
        EXPECT_EQ(d.txtSpectrum(0).text(), "200");
        EXPECT_EQ(settings().BarNumber, 200);
        // The rule runs when the box changes, not the list.
        User::pick(d.cboSpec(2), 1);
        EXPECT_EQ(settings().BarNumber, 200);
        EXPECT_EQ(settings().PosX, 1);
    });
}

TEST(SpectrumDialog, BarCountOutside1To254Stores32AndKeepsTheText) {
    withDialog({"BarNumber=40"}, [](frmConfig& d, SettingsFolder&) {
        for (const char* typed : {"0", "255", "999"}) {
            // Going back to 7 first makes sure that the 32 is stored anew each time and is not
            // left from the case before.
            retype(d.txtSpectrum(0), "7");
            ASSERT_EQ(settings().BarNumber, 7);
            retype(d.txtSpectrum(0), typed);
            EXPECT_EQ(d.txtSpectrum(0).text(), typed);
            EXPECT_EQ(settings().BarNumber, 32) << typed;
        }
    });
}

class SpectrumDialogEmptyBox : public testing::TestWithParam<int32_t> {};

TEST_P(SpectrumDialogEmptyBox, ResetsAllFiveBoxesOrForThePausePutsSixInIt) {
    const int32_t box = GetParam();
    withDialog({"BarNumber=40", "ScaleW=2", "PeakHeight=3", "PeakInteval=30", "PeakDrop=5"},
               [&](frmConfig& d, SettingsFolder&) {
                   // The number of presses is taken once at the start: the last one refills the
                   // box, so a loop that waited for an empty box would go on for ever.
                   for (size_t n = d.txtSpectrum(box).text().size(); n > 0; --n) {
                       User::backspace(d.txtSpectrum(box));
                   }
                   if (box == 3) {
                       EXPECT_EQ(texts(d), (Lines{"40", "2", "3", "6", "5"}));
                       EXPECT_EQ(boxSettings(), (std::vector<int32_t>{40, 2, 3, 6, 5}));
                   } else {
                       // The reset has values of its own; its pause of 50 and drop of 6 differ
                       // from the 25 and 4 of the factory lines.
                       EXPECT_EQ(texts(d), (Lines{"32", "1", "1", "50", "6"}));
                       EXPECT_EQ(boxSettings(), (std::vector<int32_t>{32, 1, 1, 50, 6}));
                       // Box 0 is reset first, while ScaleW still holds 2.
                       EXPECT_EQ(spectrumModule().BarWidth, (121 - 2 * 32) / 32);
                   }
               });
}

INSTANTIATE_TEST_SUITE_P(Boxes, SpectrumDialogEmptyBox, testing::Values(0, 1, 2, 3, 4));

TEST(SpectrumDialog, BarWidthFollowsTheBarCountButNotTheSpacing) {
    withDialog({}, [](frmConfig& d, SettingsFolder&) {
        // With 320 pixels the width is (320 - 32) / 32 = 9. A spacing of 2 would make it (320 -
        // 64) / 32 = 8, so the second 9 shows that it was not worked out again.
        d.strips().picTop.setWidth(320);
        retype(d.txtSpectrum(0), "32");
        EXPECT_EQ(spectrumModule().BarWidth, 9);
        retype(d.txtSpectrum(1), "2");
        EXPECT_EQ(settings().ScaleW, 2);
        EXPECT_EQ(spectrumModule().BarWidth, 9);
        retype(d.txtSpectrum(2), "4");
        retype(d.txtSpectrum(4), "12");
        EXPECT_EQ(boxSettings(), (std::vector<int32_t>{32, 2, 4, 25, 12}));
    });
}

// A loaded ScaleW too large for 32 bars fails the bar count's rule inside the reset itself;
// that must not start the reset again.
TEST(SpectrumDialog, AResetWhoseBarCountFailsEnds) {
    withDialog({"ScaleW=1024"}, [](frmConfig& d, SettingsFolder&) {
        // Loading alone sets the reset off, before anything is typed: 32 x 1024 = 32768 is one
        // more than a 16-bit integer holds.
        EXPECT_EQ(texts(d), (Lines{"32", "1", "1", "50", "6"}));
        EXPECT_EQ(boxSettings(), (std::vector<int32_t>{32, 1, 1, 50, 6}));
    });
}

TEST(SpectrumDialog, OnlyDraggingTheThumbChangesZoom) {
    withDialog({"Zoom=2.75"}, [](frmConfig& d, SettingsFolder&) {
        ScrollBar& bar = d.hscZoom();
        // The arrow and the track together move the thumb from 28 to 30, but setting and label
        // keep the loaded zoom.
        User::clickArrow(bar, Towards::Max);
        User::clickTrack(bar, Towards::Max);
        EXPECT_EQ(bar.value(), 30);
        EXPECT_EQ(settings().Zoom, 2.75);
        EXPECT_EQ(d.lblZoom().caption(), "2.75");

        // The drag goes past the low end; the thumb stops at 5, which is a zoom of 0.5.
        const int32_t toTheLeft[] = {20, 3};
        User::dragThumb(bar, toTheLeft);
        EXPECT_EQ(settings().Zoom, 0.5);
        EXPECT_EQ(d.lblZoom().caption(), "0.5");
        const int32_t toTheRight[] = {50};
        User::dragThumb(bar, toTheRight);
        EXPECT_EQ(settings().Zoom, 5);
        EXPECT_EQ(d.lblZoom().caption(), "5");
    });
}

TEST(SpectrumDialog, ListsAndOptionsStoreTheirPosition) {
    withDialog({}, [](frmConfig& d, SettingsFolder&) {
        User::pick(d.cboSpec(0), 2);
        User::pick(d.cboSpec(1), 2);
        User::pick(d.cboSpec(3), 2);
        User::click(d.optFillMode(1));
        const SpectrumSettings& s = settings();
        EXPECT_EQ((std::vector<int32_t>{s.DrawStyle, s.PeakDraw, s.PosX, s.PosY, s.FillMode}),
                  (std::vector<int32_t>{2, 2, 0, 2, 1}));
    });
}

TEST(SpectrumDialog, CheckBoxesStoreTheirStateOnlyOnAMouseRelease) {
    withDialog({}, [](frmConfig& d, SettingsFolder&) {
        CheckBox& showPeak = d.chkSpectrum(1);
        // The space bar toggles the box without a mouse release, so box and setting disagree from
        // here until the next release.
        User::pressSpace(showPeak);
        EXPECT_EQ(showPeak.value(), checkClear);
        EXPECT_EQ(settings().ShowPeak, -1);
        // A right release does not toggle, but stores what the box shows.
        User::releaseMouse(showPeak, rightButton);
        EXPECT_EQ(settings().ShowPeak, 0);
        User::releaseMouse(showPeak, leftButton);
        EXPECT_EQ(settings().ShowPeak, -1);
        User::releaseMouse(d.chkSpectrum(0), leftButton);
        User::releaseMouse(d.chkSpectrum(2), leftButton);
        EXPECT_EQ((std::vector<int16_t>{settings().ShowBar, settings().PeakGradient}),
                  (std::vector<int16_t>{0, -1}));
    });
}

// Answers the colour pickers of every thread while it lives; every question is noted.
class ColourAnswers {
  public:
    // Answers are used up from the front, one for each question, and nullopt stands for a
    // cancelled picker. Give at least as many answers as pickers will open, since front() needs a
    // vector that is not empty. The handler holds this, so the object must stay in place while it
    // is installed.
    explicit ColourAnswers(std::vector<std::optional<Colour>> answers)
        : answers_(std::move(answers)) {
        offscreenToolkit().answerColourPickers([this](const ColourRequest& request) {
            requests.push_back(request);
            const std::optional<Colour> answer = answers_.front();
            answers_.erase(answers_.begin());
            return answer;
        });
    }
    ~ColourAnswers() { offscreenToolkit().answerColourPickers({}); }

    std::vector<ColourRequest> requests;

  private:
    std::vector<std::optional<Colour>> answers_;
};

// Returns the pixels by value in the order picTop, picMiddle, picBottom, picPeak, so images taken
// earlier stay as they were when the strips are repainted.
std::vector<std::vector<std::vector<uint32_t>>> stripImages(frmConfig& d) {
    const SpectrumStrips s = d.strips();
    return {rowsOf(rasterOf(s.picTop)), rowsOf(rasterOf(s.picMiddle)),
            rowsOf(rasterOf(s.picBottom)), rowsOf(rasterOf(s.picPeak))};
}

TEST(SpectrumDialog, ACancelledOrRefusedColourChangesNothing) {
    withDialog({}, [](frmConfig& d, SettingsFolder&) {
        const auto before = stripImages(d);
        // The first answer is a cancel; the second is 16777216, the number that is also refused as
        // a PeakColor in the file.
        ColourAnswers answers({std::nullopt, 0x01000000});
        User::click(d.lblSpectrum(1));
        User::click(d.lblSpectrum(1));
        EXPECT_EQ(d.lblSpectrum(1).backColor(), 65535u);
        EXPECT_EQ(settings().MidColor, 65535);
        EXPECT_EQ(stripImages(d), before);
        ASSERT_EQ(answers.requests.size(), 2u);
        EXPECT_EQ(answers.requests[0].title, "Orvanta : Choice Color");
        EXPECT_EQ(answers.requests[0].flags, CC_RGBINIT);
        EXPECT_EQ(answers.requests[0].start, 0u);
    });
}

TEST(SpectrumDialog, AGradientColourRepaintsTheStripsAndThePeakColourOnlyThePeakBox) {
    withDialog({}, [](frmConfig& d, SettingsFolder&) {
        // A Colour has blue in its top colour byte while the images have red there, hence
        // swapRedBlue below; grey is the same both ways.
        constexpr Colour grey = 0x00808080, blue = 0x00FF0000;
        ColourAnswers answers({grey, blue});
        User::click(d.lblSpectrum(1));
        EXPECT_EQ(settings().MidColor, static_cast<int32_t>(grey));
        EXPECT_EQ(d.lblSpectrum(1).backColor(), grey);
        // The middle of the halves and the quarter points of picMiddle show MidColor.
        const auto images = stripImages(d);
        // The strips are 121 wide and 89 high, so row 44 is the middle and row 22 a quarter of the
        // way down.
        const std::vector<uint32_t> greyRow(121, grey);
        EXPECT_EQ(images[0][44], greyRow);
        EXPECT_EQ(images[2][44], greyRow);
        EXPECT_EQ(images[1][22], greyRow);

        User::click(d.lblSpectrum(3));
        // The chooser starts from the colour it gave last.
        EXPECT_EQ(answers.requests[1].start, grey);
        EXPECT_EQ(settings().PeakColor, static_cast<int32_t>(blue));
        const auto after = stripImages(d);
        EXPECT_EQ(std::vector(after.begin(), after.begin() + 3),
                  std::vector(images.begin(), images.begin() + 3));
        EXPECT_EQ(after[3], std::vector(89, std::vector<uint32_t>(121, swapRedBlue(blue))));
    });
}

TEST(SpectrumDialog, CloseHidesAndSavesNothingTheCloseBoxSavesAtOnce) {
    withDialog({"BarNumber=40"}, [](frmConfig& d, SettingsFolder& folder) {
        const Lines before = folder.lines();
        d.show();
        // The 50 stays in the settings while the dialog is hidden, and it is what the close box
        // writes later.
        retype(d.txtSpectrum(0), "50");
        User::click(d.cmdOk());
        EXPECT_FALSE(d.visible());
        EXPECT_TRUE(d.loaded());
        EXPECT_EQ(folder.lines(), before);

        d.show();
        User::closeBox(d.window());
        EXPECT_FALSE(d.loaded());
        // Read while the object still lives, so it is the close box and not the object's end that
        // must have written the file.
        const Lines after = folder.lines();
        EXPECT_NE(std::find(after.begin(), after.end(), "BarNumber=50"), after.end());
    });
}

}  // namespace
}  // namespace zv
