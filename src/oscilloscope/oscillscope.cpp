#include "oscilloscope/oscillscope.h"

#include <optional>

#include "core/numeric.h"
#include "oscilloscope/frm_config.h"
#include "oscilloscope/oscilloscope_thread_state.h"
#include "platform/toolkit/picture_fit.h"
#include "shared/ini_store.h"

namespace zv {
const ClassInfo& Oscillscope::classInfo() {
    static const ClassInfo info{
        "Oscillscope",
        "Zym_visOscillscope.Oscillscope",
        "_Oscillscope",
        "{80040677-392F-4028-A369-E843B15FCCE7}",
        "{CB2755BD-80D7-4339-8E26-1601D8DF95EF}",
        &create<Oscillscope>,
        {
            method<&Oscillscope::drawVis>("drawVis", 0x60030000,
                                          {"hDc", "Indata", "Height", "Width"}),
            method<&Oscillscope::doConfig>("doConfig", 0x60030002),
            method<&Oscillscope::OTrim>("OTrim", 0x60030004, {"num"}),
        },
        &loadedOscilloscopeDialog};
    return info;
}

Oscillscope::Oscillscope() {
    OscilloscopeThreadState& state = oscilloscopeThreadState();
    state.iniFile = settingsFile();
    LoadOscilloscopeSettings(state.settings, state.iniFile);
    oscilloscopeDialog().hide();
}

Oscillscope::~Oscillscope() {
    unloadOscilloscopeDialog();
}

// No handler here: the first failure ends the frame with what was painted so far.
void Oscillscope::drawVis(DeviceContext& hDc, ArrayView<int16_t>& Indata, float& Height,
                          float& Width) {
    // Touching the strip loads the dialog again if the user or a terminator unloaded it.
    PictureSurface& pic = oscilloscopeDialog().pic();
    const auto differing = [](int32_t side, float wanted) {
        return side != double{wanted} ? std::optional<double>(wanted) : std::nullopt;
    };
    fitPicture(pic, differing(pic.scaleHeight(), Height), differing(pic.scaleWidth(), Width));

    const OscilloscopeSettings& settings = oscilloscopeThreadState().settings;
    switch (settings.Data) {
        case 0:
            DrawSize = 500;
            break;
        case 1:
            DrawSize = 1000;
            break;
        case 2:
            DrawSize = 2000;
            break;
        case 3:
            DrawSize = 4000;
            break;
        default:
            break;
    }

    DeviceContext& strip = pic.deviceContext();
    // The strip's rows lie at the marks' own heights: a mark takes the colour of the strip's
    // row it lands on, copied across or read at column 1.
    const auto copy = [&](int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t stripRow) {
        hDc.BitBlt(x, y, cx, cy, &strip, 0, stripRow, SRCCOPY);
    };
    const double height = Height;
    const double width = Width;
    // The steps past a quarter of DrawSize land right of the area and are clipped there.
    for (int32_t i = 0; i <= DrawSize / 2; ++i) {
        const double y1 = (Indata[i] + 32768) / 65535.0 * height;
        // A DrawSize of 0 (no valid Data yet) fails here, before the first mark.
        const double x = divide(divide(i * width * 256, DrawSize / 256.0 * 2048), 8);
        const double y2 = (Indata[2 * i] + 32768) / 65535.0 * height + 1;
        // Only a mark rounds its column: an unknown style paints nothing, so a step right of
        // the 32-bit range cannot fail it.
        const auto column = [x] { return toInt32(x); };
        const bool doubled = settings.Double != 0;
        switch (settings.Style) {
            case 0:
                markColour_ = strip.GetPixel(1, toInt32(y1));
                if (doubled) {
                    hDc.SetPixel(column(), toInt32(height - y1), markColour_);
                    hDc.SetPixel(column(), toInt32(y2), markColour_);
                } else {
                    hDc.SetPixel(column(), toInt32(y1), markColour_);
                }
                break;
            case 1:
                if (doubled) {
                    // The mirror is taken of the rounded row here, of the exact one for dots.
                    copy(column(), toInt32(height - toInt32(y1)), 3, 3, toInt32(y1));
                    copy(column(), toInt32(y2), 3, 3, toInt32(y2));
                } else {
                    copy(column(), toInt32(y1), 3, 3, toInt32(y1));
                }
                break;
            case 2: {
                // A mark below the centre line has a negative height, which copies the rows
                // above it: every bar reaches from its mark to the centre line. Both bars of
                // a doubled step take the first trace's length.
                const int32_t length = toInt32(height / 2 - y1);
                if (doubled) {
                    copy(column(), toInt32(height - toInt32(y1)), 2, length, toInt32(y1));
                    copy(column(), toInt32(y2), 2, length, toInt32(y2));
                } else {
                    copy(column(), toInt32(y1), 2, length, toInt32(y1));
                }
                break;
            }
            default:
                break;
        }
    }
}

void Oscillscope::doConfig() {
    oscilloscopeDialog().show();
}

Value Oscillscope::OTrim(int32_t& num) {
    return num >= 0 ? Value::ofInt32(num) : Value::ofInt16(0);
}

}  // namespace zv
