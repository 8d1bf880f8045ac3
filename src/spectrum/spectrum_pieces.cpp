// The vertical pieces of one column, bar or LED stack, and which strip rows each one shows.

#include "core/numeric.h"
#include "spectrum/spectrum_frame.h"

namespace zv {
namespace {

struct Piece {
    int32_t y = 0;
    int32_t height = 0;
    int32_t row = 0;  // the strip row copied to row y
};

struct Pieces {
    int32_t count = 0;
    Piece piece[2];
};

// A "Line" column or a "Bars" bar of height h. Under "Normal" a colour belongs to a height,
// under "Fire" every tip shows the strip's far end, "Column" lies half-way between. The two
// styles part only for "Column" at the middle anchoring.
Pieces piecesOf(const SpectrumFrame& f, int32_t h, bool line) {
    const double H = f.H;
    const int16_t fill = f.settings().FillMode;
    if (fill < FillNormal || fill > FillColumn) {
        return {};
    }
    const auto pick = [fill](auto normal, auto fire, auto column) {
        return fill == FillNormal ? normal() : fill == FillFire ? fire() : column();
    };
    switch (f.settings().PosY) {
        case AnchorTop:
            return {1,
                    {{0, h,
                      pick([] { return 0; }, [&] { return toInt32(H - h); },
                           [&] { return toInt32((H - h) / 2); })}}};
        case AnchorBottom: {
            const int32_t y = toInt32(H - h);
            return {1,
                    {{y, h,
                      pick([&] { return y; }, [] { return 0; },
                           [&] { return toInt32((H - h) / 2); })}}};
        }
        case AnchorMiddle: {
            const int32_t half = toInt32(h / 2.0);
            const int32_t upperY = toInt32((H - h) / 2);
            const Piece upper{upperY, half,
                              pick([&] { return upperY; }, [] { return 0; },
                                   [&] { return line ? toInt32((H - h) / 4) : toInt32(h / 2.0); })};
            // One row above the middle, drawn after the upper piece, so it wins that row.
            const Piece lower{
                toInt32(H / 2 - 1), half,
                pick([&] { return toInt32(H / 2); }, [&] { return toInt32(H - h / 2.0); },
                     [&] { return line ? toInt32((H - h) / 4 + H / 2) : toInt32(H - h); })};
            return {2, {upper, lower}};
        }
        default:
            return {};
    }
}

}  // namespace

void drawColumn(const SpectrumFrame& f, int32_t h, int32_t barPos) {
    const Copies copies = placeCopies(f, barPos);
    const Pieces pieces = piecesOf(f, h, true);
    DeviceContext* strip = f.strip();
    const auto copy = [&](int32_t left, const Piece& p) {
        f.hDc.BitBlt(left, p.y, 1, p.height, strip, 0, p.row, SRCCOPY);
    };
    // "Column" at the middle goes piece by piece, the others copy by copy; as all strip
    // columns are alike, the order leaves the same picture.
    const bool pieceByPiece =
        f.settings().PosY == AnchorMiddle && f.settings().FillMode == FillColumn;
    for (int32_t outer = 0; outer < (pieceByPiece ? pieces.count : copies.count); ++outer) {
        for (int32_t inner = 0; inner < (pieceByPiece ? copies.count : pieces.count); ++inner) {
            copy(copies.left[pieceByPiece ? inner : outer],
                 pieces.piece[pieceByPiece ? outer : inner]);
        }
    }
}

void drawBar(const SpectrumFrame& f, int32_t L, int32_t barPos) {
    const Copies copies = placeCopies(f, barPos);
    const Pieces pieces = piecesOf(f, L, false);
    DeviceContext* strip = f.strip();
    for (int32_t c = 0; c < copies.count; ++c) {
        for (int32_t k = 0; k < pieces.count; ++k) {
            const Piece& p = pieces.piece[k];
            const int32_t width = f.module.BarWidth;
            f.hDc.StretchBlt(copies.left[c], p.y, width, p.height, strip, 0, p.row, width, p.height,
                             SRCCOPY);
        }
    }
}

void drawLeds(const SpectrumFrame& f, int32_t L, int32_t barPos) {
    DeviceContext* strip = f.strip();
    if (strip == nullptr) {
        return;
    }
    const Copies copies = placeCopies(f, barPos);
    const double H = f.H;
    // One strip row stretched to two pixel rows, at the row's own place.
    const auto led = [&](int32_t left, int32_t y) {
        const int32_t width = f.module.BarWidth;
        f.hDc.StretchBlt(left, y, width, 2, strip, 0, y, width, 1, SRCCOPY);
    };
    // The rows run as a 16-bit loop, as the LED counter always has: a bound or a step
    // beyond its range is an overflow.
    switch (f.settings().PosY) {
        case AnchorTop: {
            const int16_t last = toInt16(L);
            for (int16_t y = 0; y <= last; y = add16(y, 4)) {
                for (int32_t c = 0; c < copies.count; ++c) {
                    led(copies.left[c], y);
                }
            }
            break;
        }
        case AnchorBottom: {
            // The first LED lies just below the area.
            const int16_t first = toInt16(H);
            const int16_t last = toInt16(H - L);
            for (int16_t y = first; y >= last; y = sub16(y, 4)) {
                for (int32_t c = 0; c < copies.count; ++c) {
                    led(copies.left[c], y);
                }
            }
            break;
        }
        case AnchorMiddle: {
            const int16_t first = toInt16(H / 2);
            const int16_t last = toInt16(H / 2 - L / 2.0);
            for (int16_t y = first; y >= last; y = sub16(y, 4)) {
                const int32_t mirrored = toInt32(H + 1 - y);
                for (int32_t c = 0; c < copies.count; ++c) {
                    led(copies.left[c], y);
                    led(copies.left[c], mirrored);
                }
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace zv
