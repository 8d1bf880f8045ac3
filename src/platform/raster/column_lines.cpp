#include "platform/raster/column_lines.h"

#include <immintrin.h>

#include <algorithm>
#include <array>

#include "platform/raster/line_spans.h"

namespace zv {

namespace {

constexpr int64_t lanes = 16;

void drawEach(uint32_t* pixels, int32_t width, int32_t height, int64_t fromY, const int16_t* toY,
              int64_t count, uint32_t pixel) {
    for (int64_t x = 0; x < count; ++x) {
        const Span span = spanAlong(fromY, toY[x], height);
        if (span.first < span.end) {
            fillRun(pixels + span.first * width + x, span.end - span.first, width, pixel);
        }
    }
}

__attribute__((target("avx512f"))) void drawSixteenWide(uint32_t* pixels, int32_t width,
                                                        int32_t height, int64_t fromY,
                                                        const int16_t* toY, int64_t count,
                                                        uint32_t pixel) {
    const __m512i colour = _mm512_set1_epi32(static_cast<int32_t>(pixel));
    for (int64_t left = 0; left < count; left += lanes) {
        // The rows of each column of the sixteen, and the rows any of them reaches; columns
        // past the last hold none.
        std::array<int32_t, lanes> firsts{}, ends{};
        int64_t top = height, bottom = 0;
        for (int64_t lane = 0; lane < std::min(lanes, count - left); ++lane) {
            const Span span = spanAlong(fromY, toY[left + lane], height);
            firsts[lane] = static_cast<int32_t>(span.first);
            ends[lane] = static_cast<int32_t>(span.end);
            if (span.first < span.end) {
                top = std::min(top, span.first);
                bottom = std::max(bottom, span.end);
            }
        }
        if (top >= bottom) {
            continue;
        }
        const __m512i first = _mm512_loadu_si512(firsts.data());
        const __m512i end = _mm512_loadu_si512(ends.data());
        uint32_t* row = pixels + top * width + left;
        for (int64_t y = top; y < bottom; ++y, row += width) {
            const __m512i at = _mm512_set1_epi32(static_cast<int32_t>(y));
            const __mmask16 held =
                _mm512_mask_cmpgt_epi32_mask(_mm512_cmple_epi32_mask(first, at), end, at);
            _mm512_mask_storeu_epi32(row, held, colour);
        }
    }
}

}  // namespace

void drawColumnLines(uint32_t* pixels, int32_t width, int32_t height, int64_t fromY,
                     const int16_t* toY, int64_t count, uint32_t pixel, SimdLevel level) {
    count = std::min<int64_t>(count, width);
    if (level == SimdLevel::Avx512) {
        drawSixteenWide(pixels, width, height, fromY, toY, count, pixel);
    } else {
        drawEach(pixels, width, height, fromY, toY, count, pixel);
    }
}

}  // namespace zv
