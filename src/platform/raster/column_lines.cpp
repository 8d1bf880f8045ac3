#include "platform/raster/column_lines.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/raster/line_spans.h"

namespace zv {

namespace {

constexpr int64_t lanes = 16;

// The rows either span holds, when they meet or touch, as they do where a column's lines
// join.
Span joined(const Span& a, const Span& b) {
    if (a.first >= a.end) {
        return b;
    }
    if (b.first >= b.end) {
        return a;
    }
    return {std::min(a.first, b.first), std::max(a.end, b.end)};
}

// The pixels of the line from (x - 1, from) to (x, to), one column across, in each of its
// two columns. The line walks rows and steps across once, its balance starting at the rows
// less twice the one column (no bias: it runs forward across).
struct StepAcross {
    StepAcross(int64_t from, int64_t to) {
        const int64_t rows = std::llabs(to - from);
        const int64_t before = pixelsBeforeStep(rows - 2);
        const int64_t turn = to > from ? from + before : from - before;
        left = to > from ? Span{from, turn} : Span{turn + 1, from + 1};
        right = to > from ? Span{turn, to} : Span{to + 1, turn + 1};
    }

    Span left;
    Span right;
};

Span clipped(const Span& span, int64_t height) {
    return {std::max<int64_t>(span.first, 0), std::min(span.end, height)};
}

void paintEach(uint32_t* pixels, int32_t width, int32_t height, int64_t count, uint32_t pixel,
               const auto& spanOf) {
    for (int64_t x = 0; x < count; ++x) {
        const Span span = clipped(spanOf(x), height);
        if (span.first < span.end) {
            fillRun(pixels + span.first * width + x, span.end - span.first, width, pixel);
        }
    }
}

template <class SpanOf>
__attribute__((target("avx512f"))) void paintSixteenWide(uint32_t* pixels, int32_t width,
                                                         int32_t height, int64_t count,
                                                         uint32_t pixel, const SpanOf& spanOf) {
    const __m512i colour = _mm512_set1_epi32(static_cast<int32_t>(pixel));
    for (int64_t left = 0; left < count; left += lanes) {
        // The rows of each column of the sixteen, and the rows any of them reaches; columns
        // past the last hold none.
        std::array<int32_t, lanes> firsts{}, ends{};
        int64_t top = height, bottom = 0;
        for (int64_t lane = 0; lane < std::min(lanes, count - left); ++lane) {
            const Span span = clipped(spanOf(left + lane), height);
            if (span.first < span.end) {
                firsts[lane] = static_cast<int32_t>(span.first);
                ends[lane] = static_cast<int32_t>(span.end);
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

// Paints columns 0 to count - 1, those left of `width`, each over the rows spanOf(x) gives.
template <class SpanOf>
void paintColumns(uint32_t* pixels, int32_t width, int32_t height, int64_t count, uint32_t pixel,
                  SimdLevel level, const SpanOf& spanOf) {
    count = std::min<int64_t>(count, width);
    if (level == SimdLevel::Avx512) {
        paintSixteenWide(pixels, width, height, count, pixel, spanOf);
    } else {
        paintEach(pixels, width, height, count, pixel, spanOf);
    }
}

}  // namespace

void drawColumnLines(uint32_t* pixels, int32_t width, int32_t height, int64_t fromY,
                     const int16_t* toY, int64_t count, uint32_t pixel, SimdLevel level) {
    paintColumns(pixels, width, height, count, pixel, level,
                 [&](int64_t x) { return spanAlong(fromY, toY[x], INT64_MAX); });
}

void drawColumnTrace(uint32_t* pixels, int32_t width, int32_t height, int64_t fromY,
                     const int16_t* toY, int64_t count, uint32_t pixel, SimdLevel level) {
    // A column holds the end of the line into it, or the first line down it, and the start
    // of the line out of it; both reach its point, so they join.
    paintColumns(pixels, width, height, count, pixel, level, [&](int64_t x) {
        const Span in =
            x == 0 ? spanAlong(fromY, toY[0], INT64_MAX) : StepAcross(toY[x - 1], toY[x]).right;
        return x + 1 < count ? joined(in, StepAcross(toY[x], toY[x + 1]).left) : in;
    });
}

}  // namespace zv
