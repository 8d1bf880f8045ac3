// The settings dialogs as a host that shows them itself reads them and acts on them, through
// the C interface of the libraries loaded as a host loads them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "loaded_library.h"

namespace {

using zv::Library;
using Lines = std::vector<std::string>;

// A settings folder of its own holding `lines` as the section `section`, removed afterwards.
class Folder {
  public:
    // The text may still sit in the stream's buffer until the constructor ends and `out` closes,
    // so an object that is to read these settings is created after the Folder, as the tests do.
    Folder(const Library& library, const char* section, const Lines& lines) : library_(library) {
        // mkdtemp writes the unique name over the X's, so the pattern is a writable array and
        // path_ is taken from it only after the call.
        char pattern[] = "/tmp/zymvis-dialog-XXXXXX";
        EXPECT_NE(mkdtemp(pattern), nullptr);
        path_ = pattern;
        std::ofstream out(file(), std::ios::binary);
        out << '[' << section << "]\r\n";
        for (const std::string& line : lines) {
            out << line << "\r\n";
        }
        EXPECT_EQ(library.setSettingsFolder(path_.c_str()), 0);
    }
    // The tests declare Library, Folder and Dialog in this order, so they are destroyed in
    // reverse: the object is released while its settings folder still exists, then the library is
    // pointed elsewhere before the folder goes. Another order would let a save on release land in
    // a removed folder.
    ~Folder() {
        library_.setSettingsFolder(::testing::TempDir().c_str());
        std::filesystem::remove_all(path_);
    }

    std::filesystem::path file() const { return path_ / "Zym_vis.ini"; }
    // Reads the file afresh at each call, without its line ends. The section header is element 0,
    // so the first key is element 1; a file that cannot be opened gives an empty list.
    Lines lines() const {
        std::ifstream in(file(), std::ios::binary);
        Lines out;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            out.push_back(line);
        }
        return out;
    }

  private:
    // Kept for the destructor, so the Library has to outlive the Folder.
    const Library& library_;
    std::filesystem::path path_;
};

// One object of `progId` and its dialog as the C interface shows it.
struct Dialog {
    const Library& library;
    zv_object* object = nullptr;

    // A failed create is recorded but does not end the test: the fatal assertions of GoogleTest
    // return from the function and cannot be used in a constructor.
    Dialog(const Library& l, const char* progId) : library(l) {
        EXPECT_EQ(library.create(progId, &object), 0) << library.errorDescription();
    }
    ~Dialog() { library.release(object); }

    // Asks the library again at each call, so that what is read after an action shows the effect
    // of that action.
    const zv_dialog& view() const {
        const zv_dialog* dialog = nullptr;
        EXPECT_EQ(library.dialogView(object, &dialog), 0) << library.errorDescription();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Finds a control by its name and its index in a control array, -1 standing for a control
    // outside any array. The result is the place in the view's list, which is also the number that
    // actions and the `container` field use. A control that is not found fails the test and gives
    // -1.
    int32_t position(std::string_view name, int32_t index = -1) const {
        const zv_dialog& d = view();
        for (int32_t i = 0; i < d.control_count; ++i) {
            // `name` is a string_view, so this compares the text and not two pointers.
            if (d.controls[i].name == name && d.controls[i].index == index) {
                return i;
            }
        }
        ADD_FAILURE() << "no control " << name << "(" << index << ")";
        return -1;
    }
    // The struct is returned by value: numbers read before an action stay as they were, while its
    // strings, items and pixels still point at the library's memory.
    zv_control control(std::string_view name, int32_t index = -1) const {
        return view().controls[position(name, index)];
    }
    // Returns the library's code, 0 for an action taken and 5 for one refused. The two closing
    // zeros mean that no colour has been chosen, so a click that needs one reports that through
    // `question`.
    int32_t act(int32_t action, std::string_view name, int32_t index = -1, int32_t value = 0,
                const char* text = nullptr, zv_colour_question* question = nullptr) const {
        const zv_action a{action, position(name, index), value, text, 0, 0};
        return library.dialogAct(object, &a, question);
    }
    // The same click with the answer already in it: the 1 says that `colour` was chosen, so the
    // handler runs through at once and no question is passed.
    int32_t chooseColour(std::string_view name, int32_t index, uint32_t colour) const {
        const zv_action a{ZV_ACT_CLICK, position(name, index), 0, nullptr, 1, colour};
        return library.dialogAct(object, &a, nullptr);
    }
    // The close box belongs to the dialog and not to a control, hence position -1.
    int32_t closeBox() const {
        const zv_action a{ZV_ACT_CLOSE_BOX, -1, 0, nullptr, 0, 0};
        return library.dialogAct(object, &a, nullptr);
    }
};

// The bar keys stand before the colours and PeakColor before PeakGradient, unlike the order the
// library gives a file it writes from nothing. A save that reordered the keys would therefore
// show.
const Lines spectrumFile{"Zoom=2.75",      "DrawStyle=1",    "FillMode=0",         "PosX=0",
                         "PosY=0",         "ShowBar=True",   "BarNumber=32",       "ScaleW=1",
                         "LowColor=65280", "MidColor=65535", "HightColor=255",     "ShowPeak=True",
                         "PeakHeight=1",   "PeakColor=255",  "PeakGradient=False", "PeakInteval=25",
                         "PeakDrop=4",     "PeakDraw=0"};

TEST(CDialogInterface, ClassesWithoutADialogReadAsNone) {
    Library bars(BARS_LIBRARY);
    zv_object* engine = nullptr;
    ASSERT_EQ(bars.create("Bars.PlainBars", &engine), 0);
    // Starts as a pointer that is not null, so that the null read below proves the call wrote it.
    const zv_dialog* dialog = reinterpret_cast<const zv_dialog*>(1);
    EXPECT_EQ(bars.dialogView(engine, &dialog), 0);
    EXPECT_EQ(dialog, nullptr);
    const zv_action close{ZV_ACT_CLOSE_BOX, -1, 0, nullptr, 0, 0};
    // Having no dialog is no error when reading, but acting on one that is not there is refused
    // with 5, as is a null object.
    EXPECT_EQ(bars.dialogAct(engine, &close, nullptr), 5);
    EXPECT_EQ(bars.dialogView(nullptr, &dialog), 5);
    bars.release(engine);
}

TEST(CDialogInterface, TheSpectrumDialogReadsAsItsControlsShowIt) {
    Library spectrum(SPECTRUM_LIBRARY);
    Folder folder(spectrum, "visSpectrum", spectrumFile);
    Dialog d(spectrum, "Zym_visSpectrum.Spectrum");

    const zv_dialog& view = d.view();
    EXPECT_STREQ(view.caption, "Zym_Spectrum Plugin");
    EXPECT_EQ(std::vector<int32_t>({view.client_width, view.client_height}),
              std::vector<int32_t>({542, 352}));
    // The controls can be read before the dialog has been shown; only doConfig below makes it
    // visible.
    EXPECT_EQ(view.visible, 0);

    const zv_control list = d.control("cboSpec", 0);
    EXPECT_EQ(list.kind, ZV_CONTROL_COMBO_BOX);
    EXPECT_EQ(Lines(list.items, list.items + list.item_count), (Lines{"Bars", "Line", "Led"}));
    // The value of a list is the place of the chosen item, counted from 0: DrawStyle=1 is "Line".
    EXPECT_EQ(list.value, 1);

    const int32_t panel = d.position("picSpectrum");
    const zv_control outline = d.control("shpVisual", 1);
    EXPECT_EQ(outline.kind, ZV_CONTROL_SHAPE);
    // A container is given as a position in the same list of controls, so it compares directly
    // with the panel's.
    EXPECT_EQ(outline.container, panel);
    EXPECT_EQ(std::vector<int32_t>({outline.left, outline.top, outline.width, outline.height}),
              std::vector<int32_t>({2, 12, 401, 201}));
    // Behind everything else on the panel.
    EXPECT_EQ(d.position("shpVisual", 1), panel + 1);

    const zv_control zoom = d.control("lblZoom");
    EXPECT_EQ(zoom.auto_size, 1);
    EXPECT_STREQ(zoom.caption, "2.75");
    // The bar counts tenths, from 0.5 to 5.0. The file's 2.75 would be 27.5, which the thumb shows
    // as 28, while the label above keeps the exact 2.75.
    const zv_control bar = d.control("hscZoom");
    EXPECT_EQ(std::vector<int32_t>({bar.kind, bar.value, bar.min, bar.max}),
              std::vector<int32_t>({ZV_CONTROL_SCROLL_BAR, 28, 5, 50}));
    const zv_control box = d.control("txtSpectrum", 3);
    EXPECT_EQ(box.kind, ZV_CONTROL_TEXT_BOX);
    EXPECT_STREQ(box.text, "25");
    EXPECT_EQ(std::vector<int32_t>({box.max_length, box.digits_only, box.text_selected}),
              std::vector<int32_t>({3, 1, 0}));
    const zv_control colour = d.control("lblSpectrum", 1);
    EXPECT_EQ(colour.kind, ZV_CONTROL_LABEL);
    EXPECT_STREQ(colour.caption, "MidColor");
    // Colours carry red in the lowest byte: 65535 is 0x00FFFF, full red and green, which is
    // yellow.
    EXPECT_EQ(colour.back_color, 65535u);
    EXPECT_EQ(d.control("chkSpectrum", 2).value, 0);
    // FillMode=0 selects the option button with index 0.
    EXPECT_EQ(d.control("optFillMode", 0).value, 1);
    EXPECT_EQ(d.control("cdloColor").kind, ZV_CONTROL_COLOUR_CHOOSER);

    // picPeak holds PeakColor, red: 0x000000FF as a colour, 0x00FF0000 as a pixel.
    const zv_control peak = d.control("picPeak");
    EXPECT_EQ(peak.kind, ZV_CONTROL_PICTURE);
    EXPECT_EQ(peak.back_color, 255u);
    ASSERT_NE(peak.pixels, nullptr);
    EXPECT_EQ(peak.pixels[0], 0x00FF0000u);

    ASSERT_EQ(spectrum.doConfig(d.object), 0);
    EXPECT_EQ(d.view().visible, 1);
}

TEST(CDialogInterface, ActionsRunTheDialogsOwnHandlers) {
    Library spectrum(SPECTRUM_LIBRARY);
    Folder folder(spectrum, "visSpectrum", spectrumFile);
    Dialog d(spectrum, "Zym_visSpectrum.Spectrum");
    ASSERT_EQ(spectrum.doConfig(d.object), 0);

    // Item 2 is "Led", the last of the three; it comes back below as DrawStyle=2.
    EXPECT_EQ(d.act(ZV_ACT_PICK, "cboSpec", 0, 2), 0);
    EXPECT_EQ(d.control("cboSpec", 0).value, 2);

    // A drag reports its positions; the arrow after it moves only the thumb.
    for (const int32_t position : {20, 21}) {
        EXPECT_EQ(d.act(ZV_ACT_THUMB_TRACK, "hscZoom", -1, position), 0);
    }
    EXPECT_EQ(d.act(ZV_ACT_THUMB_RELEASE, "hscZoom"), 0);
    // The last tracked position was 21, and 21 tenths read as 2.1.
    EXPECT_STREQ(d.control("lblZoom").caption, "2.1");
    EXPECT_EQ(d.act(ZV_ACT_ARROW, "hscZoom", -1, 1), 0);
    // The thumb is now at 22 but the label stays at 2.1, and 2.1 is also what the close box saves
    // below.
    EXPECT_EQ(d.control("hscZoom").value, 22);
    EXPECT_STREQ(d.control("lblZoom").caption, "2.1");

    EXPECT_EQ(d.act(ZV_ACT_SELECT_ALL, "txtSpectrum", 0), 0);
    EXPECT_EQ(d.control("txtSpectrum", 0).text_selected, 1);
    // The selected "32" is replaced by what is typed, and the box takes digits only, so the "x" of
    // "4x0" is dropped and "40" remains.
    EXPECT_EQ(d.act(ZV_ACT_TYPE, "txtSpectrum", 0, 0, "4x0"), 0);
    EXPECT_STREQ(d.control("txtSpectrum", 0).text, "40");

    // The left button toggles the box before the release reaches the dialog; the space bar
    // toggles it without a word to the dialog.
    EXPECT_EQ(d.act(ZV_ACT_MOUSE_UP, "chkSpectrum", 1, 1), 0);
    EXPECT_EQ(d.act(ZV_ACT_SPACE, "chkSpectrum", 2), 0);
    EXPECT_EQ(d.control("chkSpectrum", 1).value, 0);
    EXPECT_EQ(d.control("chkSpectrum", 2).value, 1);

    // A click asks the chooser; cancelled, it changes nothing.
    zv_colour_question question{};
    EXPECT_EQ(d.act(ZV_ACT_CLICK, "lblSpectrum", 1, 0, nullptr, &question), 0);
    EXPECT_EQ(question.asked, 1);
    EXPECT_STREQ(question.title, "Orvanta : Choice Color");
    // No colour has been chosen yet, so the chooser starts at 0 and not at the label's own 65535.
    EXPECT_EQ(question.start, 0u);
    EXPECT_EQ(d.control("lblSpectrum", 1).back_color, 65535u);
    EXPECT_EQ(d.chooseColour("lblSpectrum", 1, 0x123456), 0);
    EXPECT_EQ(d.control("lblSpectrum", 1).back_color, 0x123456u);
    EXPECT_EQ(d.act(ZV_ACT_CLICK, "lblSpectrum", 3, 0, nullptr, &question), 0);
    // The chooser starts from the last colour chosen, even though that was for another label.
    EXPECT_EQ(question.start, 0x123456u);

    // "Close" hides the dialog and writes nothing; the close box writes the file.
    EXPECT_EQ(d.act(ZV_ACT_CLICK, "cmdOk"), 0);
    EXPECT_EQ(d.view().visible, 0);
    // Read after "Close" and before the close box: the list is 2 in the dialog, yet the file still
    // says 1.
    const Lines before = folder.lines();
    EXPECT_EQ(before[2], "DrawStyle=1");
    EXPECT_EQ(d.closeBox(), 0);
    const Lines after = folder.lines();
    // The keys stay where the file had them.
    const Lines expected{
        "[visSpectrum]",  "Zoom=2.1",       "DrawStyle=2",      "FillMode=0",
        "PosX=0",         "PosY=0",         "ShowBar=True",     "BarNumber=40",
        "ScaleW=1",       "LowColor=65280", "MidColor=1193046", "HightColor=255",
        "ShowPeak=False", "PeakHeight=1",   "PeakColor=255",    "PeakGradient=False",
        "PeakInteval=25", "PeakDrop=4",     "PeakDraw=0"};
    // Only the settings acted on differ from the start: Zoom, DrawStyle, BarNumber, MidColor
    // (0x123456 is 1193046) and ShowPeak. Box 2, toggled by the space bar, reads 1 in the dialog
    // but changes no key.
    EXPECT_EQ(after, expected);

    // The unloaded dialog shows nothing and takes no action until it is loaded again.
    const zv_dialog& gone = d.view();
    EXPECT_EQ(std::vector<int32_t>({gone.visible, gone.control_count}),
              std::vector<int32_t>({0, 0}));
    // The position is written out, since d.position would find no control in the empty view and
    // fail the test.
    const zv_action pick{ZV_ACT_PICK, 1, 0, nullptr, 0, 0};
    EXPECT_EQ(spectrum.dialogAct(d.object, &pick, nullptr), 5);
}

TEST(CDialogInterface, ActionsTheControlCannotTakeAreRefused) {
    Library spectrum(SPECTRUM_LIBRARY);
    Folder folder(spectrum, "visSpectrum", spectrumFile);
    Dialog d(spectrum, "Zym_visSpectrum.Spectrum");
    // Positions run from 0 to count - 1, so `count` itself is the first one past the end.
    const int32_t count = d.view().control_count;
    // Each row breaks one rule: a position outside the list, an action of another kind of control,
    // item 3 of a list of three, a button value the box does not take, typing without text, or an
    // unknown action.
    const struct {
        int32_t action;
        int32_t control;
        int32_t value;
        const char* text;
    } refused[] = {
        {ZV_ACT_CLICK, count, 0, nullptr},
        {ZV_ACT_CLICK, -1, 0, nullptr},
        {ZV_ACT_PICK, d.position("lblZoom"), 0, nullptr},
        {ZV_ACT_PICK, d.position("cboSpec", 0), 3, nullptr},
        {ZV_ACT_MOUSE_UP, d.position("chkSpectrum", 0), 3, nullptr},
        {ZV_ACT_TYPE, d.position("txtSpectrum", 0), 0, nullptr},
        {ZV_ACT_THUMB_TRACK, d.position("cmdOk"), 10, nullptr},
        {99, d.position("cmdOk"), 0, nullptr},
    };
    for (const auto& r : refused) {
        const zv_action a{r.action, r.control, r.value, r.text, 0, 0};
        EXPECT_EQ(spectrum.dialogAct(d.object, &a, nullptr), 5) << r.action << " " << r.control;
    }
    EXPECT_EQ(spectrum.dialogAct(d.object, nullptr, nullptr), 5);
    // The refused picks left the selection where the file had put it.
    EXPECT_EQ(d.control("cboSpec", 0).value, 1);
}

TEST(CDialogInterface, TheOscilloscopeDialogHasItsOutline) {
    Library oscilloscope(OSCILLOSCOPE_LIBRARY);
    Folder folder(
        oscilloscope, "visOscillscope",
        {"Color1=255", "Color2=65280", "Color3=16711680", "Double=False", "Style=1", "Data=1"});
    Dialog d(oscilloscope, "Zym_visOscillscope.Oscillscope");
    EXPECT_STREQ(d.view().caption, "Zym_Scope");
    const zv_control outline = d.control("shpOption");
    EXPECT_EQ(outline.kind, ZV_CONTROL_SHAPE);
    EXPECT_EQ(outline.container, d.position("picOption"));
    EXPECT_EQ(std::vector<int32_t>({outline.left, outline.top, outline.width, outline.height}),
              std::vector<int32_t>({2, 0, 297, 97}));
    // The box starts cleared by Double=False, so one release of the left button sets it.
    EXPECT_EQ(d.act(ZV_ACT_MOUSE_UP, "chkConfig", -1, 1), 0);
    EXPECT_EQ(d.closeBox(), 0);
    // Element 0 is the header and 1 to 3 are the colours, so Double is element 4.
    EXPECT_EQ(folder.lines()[4], "Double=True");
}

}  // namespace
