// The controls of the settings dialog, where they stand and which handler each one calls.

#include <string>
#include <vector>

#include "spectrum/frm_config.h"

namespace zv::spectrum {
namespace {

// The panel behind the option controls; any picture or colour serves there.
constexpr Colour panelColour = 0x00F0F0F0;

// The indexes are not in table order and leave gaps (2, 4, 8 and 10 to 12 are absent), so a
// caption has to be addressed by its index, not by its row here.
struct Caption {
    int32_t index;
    int32_t left, top, width;
    const char* text;
};

// The captions beside the controls, with their place in the group of caption labels.
constexpr Caption captions[] = {
    {1, 8, 12, 51, "Draw Style"}, {5, 104, 44, 21, "Bars"},      {13, 199, 44, 48, "PeakStyle"},
    {6, 104, 69, 27, "Scale"},    {3, 199, 69, 55, "PeakPause"}, {14, 104, 92, 25, "PosX"},
    {9, 199, 93, 48, "PeakDrop"}, {15, 104, 116, 25, "PosY"},    {7, 199, 118, 56, "PeakHeight"},
    {0, 8, 172, 27, "Zoom"},
};

// The order of `items` carries meaning: a choice is known by its position, so in the third list
// "Middle" is 1, the value applyBarCount compares listIndex() with.
struct List {
    int32_t left, top, width;
    std::vector<std::string> items;
};

struct Box {
    int32_t left, top, width, height;
    const char* caption;
};

// Size is left out because every number box shares 49 by 21; maxLength counts characters and does
// not limit the value.
struct TextField {
    int32_t left, top, maxLength;
};

// Element `index` of the control group `name`, at `box` on the option panel.
ControlDesign inPanel(const char* name, int32_t index, const Box& box, const Control* panel) {
    return {.name = name,
            .index = index,
            .left = box.left,
            .top = box.top,
            .width = box.width,
            .height = box.height,
            .caption = box.caption,
            .container = panel};
}

}  // namespace

// Creates the controls and keeps pointers to those the form uses later. The handlers capture
// `this`, so the form must stay at its address for as long as the window can raise events.
void frmConfig::build(DialogWindow& window) {
    // Made first, because its address is the container of the controls on the option panel.
    picSpectrum_ = &window.addPicture(
        {.name = "picSpectrum", .left = 10, .top = 20, .width = 448, .height = 336}, panelColour);
    const Control* panel = picSpectrum_;
    window.addShape({.name = "shpVisual",
                     .index = 1,
                     .left = 2,
                     .top = 12,
                     .width = 401,
                     .height = 201,
                     .container = panel});

    for (const Caption& c : captions) {
        window.addLabel({.name = "lblCaptionOpt6",
                         .index = c.index,
                         .left = c.left,
                         .top = c.top,
                         .width = c.width,
                         .height = 13,
                         .caption = c.text,
                         .container = panel});
    }

    const List lists[] = {{64, 8, 121, {"Bars", "Line", "Led"}},
                          {256, 40, 49, {"Drop", "Fly", "Loop"}},
                          {136, 88, 49, {"Left", "Middle", "Right"}},
                          {136, 112, 49, {"Top", "Middle", "Bottom"}}};
    for (int32_t i = 0; i < 4; ++i) {
        const List& l = lists[i];
        ComboBox& combo = window.addComboBox({.name = "cboSpec",
                                              .index = i,
                                              .left = l.left,
                                              .top = l.top,
                                              .width = l.width,
                                              .height = 21,
                                              .container = panel},
                                             l.items);
        combo.onClick([this](int32_t index) { cboSpecClick(index); });
        // Added in index order, so that cboSpec_[2] is the control created with index 2.
        cboSpec_.add(combo);
    }

    constexpr Box options[] = {
        {200, 10, 57, 17, "Normal"}, {276, 10, 41, 17, "Fire"}, {336, 10, 57, 17, "Column"}};
    for (int32_t i = 0; i < 3; ++i) {
        OptionButton& option = window.addOptionButton(inPanel("optFillMode", i, options[i], panel));
        // The button's index is stored as the fill mode itself, so the rows of `options` must keep
        // the order of SpectrumFill: Normal 0, Fire 1, Column 2.
        option.onClick([this](int32_t index) { settings_.FillMode = static_cast<int16_t>(index); });
        optFillMode_.add(option);
    }

    constexpr Box checks[] = {{8, 42, 73, 17, "Show bar"},
                              {8, 67, 75, 17, "Show peak"},
                              {8, 91, 89, 17, "Peak gradient"}};
    for (int32_t i = 0; i < 3; ++i) {
        CheckBox& check = window.addCheckBox(inPanel("chkSpectrum", i, checks[i], panel));
        check.onMouseUp([this](int32_t index, int32_t) { chkSpectrumMouseUp(index); });
        chkSpectrum_.add(check);
    }

    // applyTextRule switches on the row number: bar count, ScaleW, PeakHeight, PeakInteval,
    // PeakDrop. The last figure is the maximum length; three characters still admit 999 as a bar
    // count, which applyBarCount replaces with 32.
    constexpr TextField fields[] = {
        {136, 40, 3}, {136, 65, 2}, {256, 114, 1}, {256, 65, 3}, {256, 89, 2}};
    for (int32_t i = 0; i < 5; ++i) {
        const TextField& f = fields[i];
        TextBox& box = window.addTextBox({.name = "txtSpectrum",
                                          .index = i,
                                          .left = f.left,
                                          .top = f.top,
                                          .width = 49,
                                          .height = 21,
                                          .container = panel},
                                         f.maxLength);
        // Texts set by code arrive here too, so a rule that calls setText re-enters this handler.
        // The rule for box 0 also needs cboSpec_[2] and picTop_, and the latter is created only at
        // the end of build, so no text should be set before then.
        box.onChange([this](int32_t index) { txtSpectrumChange(index); });
        txtSpectrum_.add(box);
    }

    // Listed from the bottom row upwards: index 0 is the low colour at top 112, index 3 the peak
    // colour at top 40.
    constexpr Box colours[] = {{312, 112, 81, 25, "LowColor"},
                               {312, 88, 81, 25, "MidColor"},
                               {312, 64, 81, 25, "HightColor"},
                               {312, 40, 81, 25, "PeakColor"}};
    for (int32_t i = 0; i < 4; ++i) {
        Label& label = window.addLabel(inPanel("lblSpectrum", i, colours[i], panel));
        label.onClick([this](int32_t index) { lblSpectrumClick(index); });
        lblSpectrum_.add(label);
    }

    hscZoom_ = &window.addScrollBar(
        {.name = "hscZoom", .left = 40, .top = 168, .width = 353, .height = 21, .container = panel},
        {.min = 5, .max = 50, .smallChange = 1, .largeChange = 1});
    // The bar holds tenths, so its range of 5 to 50 means a zoom of 0.5 to 5.0; at 23 the division
    // by 10.0 gives 2.3. Frames read the setting at each use, so a drag shows from the next one.
    hscZoom_->onScroll([this](int32_t) {
        settings_.Zoom = hscZoom_->value() / 10.0;
        showZoom();
    });
    hscZoom_->onChange([this](int32_t) { showZoom(); });
    lblZoom_ = &window.addLabel(
        {.name = "lblZoom", .left = 388, .top = 144, .container = panel, .autoSize = true});

    cmdOk_ = &window.addButton(
        {.name = "cmdOk", .left = 336, .top = 224, .width = 73, .height = 25, .caption = "Close"});
    // Hiding keeps the dialog and its strips alive, as drawVis still copies from them; doConfig
    // can show it again.
    cmdOk_->onClick([this](int32_t) { hide(); });

    cdloColor_ = &window.addColourPicker({.name = "cdloColor"});

    // Below the client area, where the user never sees them.
    const auto strip = [&](const char* name, int32_t left, Colour background) {
        // The lefts step by the width of 121, so the four strips stand side by side without
        // overlapping. The size is only a start, since drawVis fits picTop to the host area.
        return &window.addPicture(
            {.name = name, .left = left, .top = 360, .width = 121, .height = 89}, background);
    };
    picTop_ = strip("picTop", 0, stripBackground);
    picMiddle_ = strip("picMiddle", 121, stripBackground);
    picBottom_ = strip("picBottom", 242, stripBackground);
    picPeak_ = strip("picPeak", 363, stripBackground);
    // Attached once all four strips are stored, because strips() hands them over together. drawVis
    // resizes picTop alone and relies on this handler to bring the others along before it copies
    // rows from them.
    picTop_->onResize([this] { followTopStrip(strips(), settings_); });
}

}  // namespace zv::spectrum
