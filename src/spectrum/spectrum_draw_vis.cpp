// One frame of the analyser, painted straight onto the host's device context.

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/numeric.h"
#include "core/worked_out_ahead.h"
#include "platform/toolkit/picture_fit.h"
#include "spectrum/frm_config.h"
#include "spectrum/spectrum.h"
#include "spectrum/spectrum_frame.h"

namespace zv {
namespace {

// The bands a "Bars" or "Led" frame skips after each bar: K / BarNumber of them, K being
// the bands a side spans.
int32_t bandStep(const SpectrumSettings& s) {
    double bands = 0;
    switch (s.PosX) {
        case PlaceMiddle:
            bands = 128;
            break;
        case PlaceLeft:
        case PlaceRight:
            bands = 256;
            break;
        default:
            return 1;
    }
    const double step = std::floor(divide(bands, s.BarNumber)) + 1;
    // A negative BarNumber (a hand-edited file) would send the band index backwards or hold
    // it still for ever; the frame ends as with any band outside the table.
    if (step < 1) {
        raise(ErrorNumber::SubscriptOutOfRange);
    }
    return static_cast<int32_t>(step);
}

// The side a picture is to take, when the host's differs from it as a float.
std::optional<double> differing(int32_t side, float wanted) {
    return static_cast<float>(side) != wanted ? std::optional<double>(wanted) : std::nullopt;
}

// The black ground of the frame. It always covers 1000 x 3000 pixels from the origin, and
// the whole host area when that is larger, so wide areas do not keep old bars.
void clearHostArea(DeviceContext& hDc, PictureSurface& picSpectrum, float H, float W) {
    const int32_t width = std::max(1000, toInt32(std::ceil(W)));
    const int32_t height = std::max(3000, toInt32(std::ceil(H)));
    hDc.BitBlt(0, 0, width, height, &picSpectrum.deviceContext(), 0, 39, 0);
}

}  // namespace

void Spectrum::drawVis(DeviceContext& hDc, ArrayView<float>& Indata, float& Height, float& Width) {
    const float H = Height;
    const float W = Width;
    // The record before the dialog, as the dialog saves it when it is finally destroyed.
    SpectrumModule& module = spectrumModule();
    spectrum::frmConfig& dialog = SpectrumDialog::touch();
    const SpectrumSettings& s = module.settings;

    // The surfaces refuse a size the machine cannot hold (out of memory) or one that is no
    // 32-bit number (overflow), which ends the frame where it stands.
    PictureSurface& picSpectrum = dialog.picSpectrum();
    fitPicture(picSpectrum, differing(picSpectrum.scaleHeight(), H),
               differing(picSpectrum.scaleWidth(), W));
    clearHostArea(hDc, picSpectrum, H, W);

    // Resizing picTop makes the dialog resize and repaint the other strips, so strip row y
    // stands for host row y.
    const SpectrumStrips strips = dialog.strips();
    const std::optional<double> newWidth = differing(strips.picTop.scaleWidth(), W);
    fitPicture(strips.picTop, differing(strips.picTop.scaleHeight(), H), newWidth);
    if (newWidth) {
        if (s.BarNumber > 0) {
            const int16_t gaps = mul16(s.BarNumber, s.ScaleW);
            module.BarWidth = div32(toInt32(W - static_cast<double>(gaps)), s.BarNumber);
        }
    }

    bands_.smooth(Indata);

    const SpectrumFrame frame{hDc, H, W, module, strips};
    switch (s.DrawStyle) {
        case StyleLine:
            drawColumns(frame, Indata);
            break;
        case StyleBars:
        case StyleLed:
            drawBars(frame);
            break;
        default:
            break;
    }
}

void Spectrum::drawColumns(const SpectrumFrame& frame, const ArrayView<float>& Indata) {
    const SpectrumSettings& s = frame.settings();
    const int32_t limit = frame.W < 1023 ? toInt32(frame.W) : 1023;
    // The heights first, their square roots overlapping one another.
    const WorkedOutAhead<int32_t, 1024> heights(limit, [&](int32_t x) {
        const double v = Indata[x + 1];
        int32_t h = toInt32(frame.H * Sqrt(v) * s.Zoom);
        if (h > static_cast<double>(frame.H)) {
            h = toInt32(frame.H);
        }
        return h;
    });
    int32_t barPos = 1;
    for (int32_t x = 0; x <= limit; ++x) {
        const int32_t h = heights.at(x);
        barPos = add32(barPos, 1);
        drawColumn(frame, h, barPos);
    }
}

void Spectrum::drawBars(const SpectrumFrame& frame) {
    const SpectrumSettings& s = frame.settings();
    int32_t barPos = 1;
    for (int32_t i = 0; i <= 248;) {
        const int32_t L = bands_.barLevel(i, s.Zoom, frame.H);
        if (s.ShowBar != 0) {
            if (s.DrawStyle == StyleBars) {
                drawBar(frame, L, barPos);
            } else {
                drawLeds(frame, L, barPos);
            }
        }
        advancePeak(bands_, i, L, frame.H, s);
        if (s.ShowPeak != 0) {
            drawPeak(frame, bands_, i, L, barPos);
        }
        i += bandStep(s);
        barPos = add32(barPos, add32(frame.module.BarWidth, s.ScaleW));
    }
}

}  // namespace zv
