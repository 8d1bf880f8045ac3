#pragma once

#include <cstdint>

#include "platform/device_context.h"
#include "spectrum/spectrum_bands.h"
#include "spectrum/spectrum_settings.h"
#include "spectrum/spectrum_strips.h"

namespace zv {

enum SpectrumStyle : int16_t { StyleBars = 0, StyleLine = 1, StyleLed = 2 };
enum SpectrumFill : int16_t { FillNormal = 0, FillFire = 1, FillColumn = 2 };
enum SpectrumAnchor : int16_t { AnchorTop = 0, AnchorMiddle = 1, AnchorBottom = 2 };
enum SpectrumPlace : int16_t { PlaceLeft = 0, PlaceMiddle = 1, PlaceRight = 2 };

// What the drawing of one frame works with. The settings and the bar width are read at each
// use, as the dialog may change them between frames.
struct SpectrumFrame {
    DeviceContext& hDc;
    float H;
    float W;
    const SpectrumModule& module;
    SpectrumStrips strips;

    const SpectrumSettings& settings() const { return module.settings; }
    // The strip of the chosen anchoring, or null for an anchoring that draws nothing.
    DeviceContext* strip() const;
};

// The left edges of the horizontal copies of an element drawn at offset `barPos`: one for
// "Left" and "Right", two growing apart from the centre for "Middle", none otherwise.
struct Copies {
    int32_t count = 0;
    int32_t left[2] = {0, 0};
};
Copies placeCopies(const SpectrumFrame& frame, int32_t barPos);

// One element of the frame, every piece a rectangle copied from a strip.
void drawColumn(const SpectrumFrame& frame, int32_t h, int32_t barPos);
void drawBar(const SpectrumFrame& frame, int32_t L, int32_t barPos);
void drawLeds(const SpectrumFrame& frame, int32_t L, int32_t barPos);

// Moves the peak of band i by PeakDraw in a frame of height H, then lifts it onto the bar's
// level L.
void advancePeak(SpectrumBands& bands, int32_t i, int32_t L, float H, const SpectrumSettings& s);
// The peak block of band i, solid PeakColor or a slice of the bar's strip.
void drawPeak(const SpectrumFrame& frame, const SpectrumBands& bands, int32_t i, int32_t L,
              int32_t barPos);

}  // namespace zv
