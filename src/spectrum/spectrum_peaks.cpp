// The peak markers of the "Bars" and "Led" styles: how each one moves, and where its block
// is drawn from.

#include "core/numeric.h"
#include "spectrum/spectrum_frame.h"

namespace zv {
namespace {

enum PeakBehaviour : int16_t { PeakDropping = 0, PeakFlying = 1, PeakLooping = 2 };

constexpr int16_t yes = -1;
constexpr int16_t no = 0;

}  // namespace

void advancePeak(SpectrumBands& bands, int32_t i, int32_t L, float H, const SpectrumSettings& s) {
    float& P = bands.PeakPos.at(static_cast<size_t>(i));
    int16_t& M = bands.PeakMoving.at(static_cast<size_t>(i));
    float& T = bands.PeakTimer.at(static_cast<size_t>(i));
    const double level = L;
    const auto caught = [&] {
        if (P == level) {
            T = 0;
            M = no;
        }
    };
    // Hold for PeakInteval frames after the last catch, then move by PeakDrop tenths of a
    // pixel per frame; while the peak is away from the bar the timer stays at the hold time.
    const auto holdThenMove = [&](double direction) {
        // Compared as the numbers they are: the timer stops counting at 2^24, where a float
        // would round a longer pause onto it.
        if (static_cast<double>(T) == s.PeakInteval) {
            P = toFloat(P + direction * s.PeakDrop / 10.0);
            M = yes;
        }
        T = toFloat(T + 1.0);
        caught();
        if (P > level && M != no) {
            T = toFloat(s.PeakInteval);
        }
    };
    switch (s.PeakDraw) {
        case PeakDropping:
            holdThenMove(-1);
            break;
        case PeakFlying:
            holdThenMove(+1);
            if (P >= H) {
                P = toFloat(level);
            }
            caught();
            break;
        case PeakLooping:
            if (!(P > H) && M == no) {
                P = toFloat(P + 0.5);
                if (P == H) {
                    M = yes;
                }
            }
            if (M != no) {
                P = toFloat(P - 0.5);
            }
            if (P == level) {
                M = no;
            }
            break;
        default:
            break;
    }
    if (P < level) {
        P = toFloat(level);
    }
}

void drawPeak(const SpectrumFrame& f, const SpectrumBands& bands, int32_t i, int32_t L,
              int32_t barPos) {
    const SpectrumSettings& s = f.settings();
    const double H = f.H;
    const double P = bands.PeakPos.at(static_cast<size_t>(i));

    int32_t rows[2] = {0, 0};
    int32_t blocks = 0;
    switch (s.PosY) {
        case AnchorTop:
            rows[blocks++] = toInt32(P);
            break;
        case AnchorMiddle:
            rows[blocks++] = toInt32((H - P) / 2);
            rows[blocks++] = toInt32((P + H) / 2);
            break;
        case AnchorBottom:
            rows[blocks++] = toInt32(H - P);
            break;
        default:
            return;
    }

    DeviceContext* source = &f.strips.picPeak.deviceContext();
    int32_t sourceRow = 0;
    if (s.DrawStyle == StyleBars && s.PeakGradient != 0) {
        // A slice of the bar's own strip: at the bar's end (or start, for "Column") for the
        // outer anchorings, at the peak itself for the middle one.
        source = f.strip();
        const int32_t fill = s.FillMode;
        if (fill < FillNormal || fill > FillColumn) {
            return;
        }
        switch (s.PosY) {
            case AnchorTop:
                sourceRow = fill == FillNormal ? L
                            : fill == FillFire ? toInt32(H - 1)
                                               : toInt32((H - L) / 2);
                break;
            case AnchorBottom:
                sourceRow = fill == FillNormal ? toInt32(H - L)
                            : fill == FillFire ? 0
                                               : toInt32((H - L) / 2);
                break;
            default:
                sourceRow = fill == FillNormal ? toInt32((H - P) / 2)
                            : fill == FillFire ? toInt32(H - P / 2)
                                               : toInt32(H - P);
                break;
        }
    }

    const Copies copies = placeCopies(f, barPos);
    for (int32_t c = 0; c < copies.count; ++c) {
        for (int32_t b = 0; b < blocks; ++b) {
            f.hDc.BitBlt(copies.left[c], rows[b], f.module.BarWidth, s.PeakHeight, source, 0,
                         sourceRow, SRCCOPY);
        }
    }
}

}  // namespace zv
