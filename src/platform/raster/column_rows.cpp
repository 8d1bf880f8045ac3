#include "platform/raster/column_rows.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>

#include "core/processor.h"

namespace zv {

namespace {

// Room before and after the gathered pixels: a window's sixteen of a row start and end at most
// fifteen pixels past those its columns read.
constexpr int64_t nearMargin = 16;

// A row of sixteen columns, or of a window, costs about as much as a row of a copy written
// on its own: sparse columns go copy by copy.
constexpr int64_t stepsPerCopyRow = 4;

// The columns of sixteen whose rows [top, bottom) hold row `r`.
__attribute__((target("avx512f"))) inline __mmask16 covering(__m512i tops, __m512i bottoms,
                                                             int32_t r) {
    const __m512i row = _mm512_set1_epi32(r);
    return _mm512_mask_cmpgt_epi32_mask(_mm512_cmple_epi32_mask(tops, row), bottoms, row);
}

// The rows of a window, each a load, a permute and a masked store.
struct WindowRows {
    __m512i pick;
    __m512i tops;
    __m512i bottoms;
    __mmask16 columns;
    ptrdiff_t toStride;
    int64_t fromStride;

    // Rows [from, to), `out` and `in` at the first of them and left past the last; with
    // `partly`, only the columns covering each row, else all the window's.
    template <bool partly>
    __attribute__((target("avx512f"))) void write(uint32_t*& out, const uint32_t*& in, int32_t from,
                                                  int32_t to) const {
        for (int32_t r = from; r < to; ++r, out += toStride, in += fromStride) {
            const __mmask16 held = partly ? covering(tops, bottoms, r) & columns : columns;
            _mm512_mask_storeu_epi32(
                out, held, _mm512_maskz_permutexvar_epi32(0xFFFF, pick, _mm512_loadu_si512(in)));
        }
    }
};

bool holds(const std::vector<int32_t>& tops, const std::vector<int32_t>& bottoms, int64_t x) {
    return tops[x] < bottoms[x];
}

}  // namespace

bool ColumnRows::available() {
    return processorHasAvx512();
}

void ColumnRows::fit(int64_t width, int64_t sourceRows) {
    const size_t columns = static_cast<size_t>((width + lanes - 1) / lanes * lanes);
    for (int run = 0; run < runsPerColumn; ++run) {
        if (tops_[run].size() < columns) {
            tops_[run].resize(columns);
            bottoms_[run].resize(columns);
            offsets_[run].resize(columns);
            groups_[run].resize(columns / lanes);
        }
    }
    if (windows_.size() < columns * runsPerColumn) {
        windows_.resize(columns * runsPerColumn);
    }
    const size_t nearSize = static_cast<size_t>(sourceRows * lanes + 2 * nearMargin);
    if (near_.size() < nearSize) {
        near_.resize(nearSize);
    }
}

bool ColumnRows::layOut(const std::vector<NarrowCopy>& copies, uint32_t* target, ptrdiff_t toStride,
                        const uint32_t* from, ptrdiff_t fromStride) {
    if (copies.empty()) {
        return false;
    }
    int64_t left = copies.front().left;
    int64_t right = left;
    fromLeft_ = copies.front().fromLeft;
    int64_t fromRight = fromLeft_;
    fromTop_ = copies.front().fromTop;
    fromBottom_ = fromTop_;
    for (const NarrowCopy& c : copies) {
        // Bars side by side a column apart want more runs than a column holds once they
        // overlap, and are too few a row apart to gain by rows otherwise: columns only.
        if (c.width != 1 || c.fromStride != fromStride) {
            return false;
        }
        left = std::min(left, c.left);
        right = std::max(right, c.left + c.width);
        fromLeft_ = std::min(fromLeft_, c.fromLeft);
        fromRight = std::max(fromRight, c.fromLeft + c.width);
        fromTop_ = std::min(fromTop_, c.fromTop);
        fromBottom_ = std::max(fromBottom_, c.fromTop + c.bottom - c.top);
    }
    nearWidth_ = fromRight - fromLeft_;
    firstGroup_ = left / lanes;
    endGroup_ = (right + lanes - 1) / lanes;
    if (nearWidth_ > lanes || static_cast<size_t>(endGroup_ * lanes) > tops_[0].size() ||
        static_cast<size_t>(fromBottom_ * lanes + 2 * nearMargin) > near_.size()) {
        return false;
    }
    target_ = target;
    toStride_ = toStride;
    from_ = from;
    fromStride_ = fromStride;
    for (int run = 0; run < runsPerColumn; ++run) {
        std::fill(tops_[run].begin() + firstGroup_ * lanes, tops_[run].begin() + endGroup_ * lanes,
                  0);
        std::fill(bottoms_[run].begin() + firstGroup_ * lanes,
                  bottoms_[run].begin() + endGroup_ * lanes, 0);
    }
    // Sizes were fitted to a surface, whose pixels a 32-bit offset reaches.
    for (const NarrowCopy& c : copies) {
        const int64_t offset = (c.fromTop - c.top) * nearWidth_ + c.fromLeft - fromLeft_;
        for (int64_t x = c.left; x < c.left + c.width; ++x) {
            if (!place(x, static_cast<int32_t>(offset + x - c.left), static_cast<int32_t>(c.top),
                       static_cast<int32_t>(c.bottom))) {
                return false;
            }
        }
    }
    int64_t copyRows = 0;
    for (const NarrowCopy& c : copies) {
        copyRows += c.bottom - c.top;
    }
    if (layOutGroups() * stepsPerCopyRow >= copyRows) {
        return false;
    }
    gatherSourceColumns();
    return true;
}

bool ColumnRows::place(int64_t x, int32_t offset, int32_t top, int32_t bottom) {
    // The second run is written after the first and wins the rows both hold: a copy may go
    // there over the first, but nothing may go under it. Rows of one mapping meeting a run of
    // the same mapping join it, as both write the same pixels there.
    const auto joins = [&](int run) {
        if (offsets_[run][x] != offset || bottom < tops_[run][x] || bottoms_[run][x] < top) {
            return false;
        }
        tops_[run][x] = std::min(tops_[run][x], top);
        bottoms_[run][x] = std::max(bottoms_[run][x], bottom);
        return true;
    };
    const auto start = [&](int run) {
        tops_[run][x] = top;
        bottoms_[run][x] = bottom;
        offsets_[run][x] = offset;
        return true;
    };
    if (!holds(tops_[0], bottoms_[0], x)) {
        return start(0);
    }
    if (!holds(tops_[1], bottoms_[1], x)) {
        return joins(0) || start(1);
    }
    if (joins(1)) {
        return true;
    }
    const bool underSecond = top < bottoms_[1][x] && tops_[1][x] < bottom;
    return !underSecond && joins(0);
}

int64_t ColumnRows::layOutGroups() {
    uint32_t windows = 0;
    int64_t steps = 0;
    for (int run = 0; run < runsPerColumn; ++run) {
        for (int64_t g = firstGroup_; g < endGroup_; ++g) {
            const Group& group = groups_[run][g] = layOutGroup(run, g * lanes, windows);
            for (uint32_t i = group.firstWindow; i < group.endWindow; ++i) {
                steps += windows_[i].bottom - windows_[i].top;
            }
        }
    }
    return steps;
}

ColumnRows::Group ColumnRows::layOutGroup(int run, int64_t firstColumn, uint32_t& windows) {
    // The columns holding a run, by their offset.
    int lane[lanes];
    int count = 0;
    for (int l = 0; l < lanes; ++l) {
        if (holds(tops_[run], bottoms_[run], firstColumn + l)) {
            int at = count++;
            for (; at > 0 &&
                   offsets_[run][firstColumn + lane[at - 1]] > offsets_[run][firstColumn + l];
                 --at) {
                lane[at] = lane[at - 1];
            }
            lane[at] = l;
        }
    }
    Group group{windows, windows};
    for (int i = 0; i < count;) {
        Window& w = windows_[group.endWindow++];
        w = Window{};
        w.offset = offsets_[run][firstColumn + lane[i]];
        w.top = INT32_MAX;
        w.fullBottom = INT32_MAX;
        for (; i < count && offsets_[run][firstColumn + lane[i]] < w.offset + lanes; ++i) {
            const int64_t x = firstColumn + lane[i];
            w.pick[lane[i]] = offsets_[run][x] - w.offset;
            w.top = std::min(w.top, tops_[run][x]);
            w.bottom = std::max(w.bottom, bottoms_[run][x]);
            w.fullTop = std::max(w.fullTop, tops_[run][x]);
            w.fullBottom = std::min(w.fullBottom, bottoms_[run][x]);
            w.columns = static_cast<uint16_t>(w.columns | 1u << lane[i]);
        }
    }
    windows = group.endWindow;
    return group;
}

void ColumnRows::gatherSourceColumns() {
    for (int64_t row = fromTop_; row < fromBottom_; ++row) {
        const uint32_t* const in = from_ + row * fromStride_ + fromLeft_;
        uint32_t* const out = near_.data() + nearMargin + row * nearWidth_;
        for (int64_t c = 0; c < nearWidth_; ++c) {
            out[c] = in[c];
        }
    }
}

__attribute__((target("avx512f"))) void ColumnRows::writeOut(int64_t top, int64_t bottom) {
    // Locals throughout: the stores go through 32-bit pointers, which might otherwise alias
    // the layout and make every row read it again.
    const int64_t stride = nearWidth_;
    const uint32_t* const near = near_.data() + nearMargin;
    uint32_t* const target = target_;
    const ptrdiff_t toStride = toStride_;
    const Window* const windows = windows_.data();
    for (int run = 0; run < runsPerColumn; ++run) {
        for (int64_t g = firstGroup_; g < endGroup_; ++g) {
            const Group group = groups_[run][g];
            const int64_t x = g * lanes;
            const __m512i tops = _mm512_loadu_si512(tops_[run].data() + x);
            const __m512i bottoms = _mm512_loadu_si512(bottoms_[run].data() + x);
            // The windows of a group hold columns of their own, so each goes on its own: a
            // load, a permute and a store of its columns a row.
            for (uint32_t i = group.firstWindow; i < group.endWindow; ++i) {
                const Window& w = windows[i];
                const auto from = static_cast<int32_t>(std::max<int64_t>(top, w.top));
                const auto to = static_cast<int32_t>(std::min<int64_t>(bottom, w.bottom));
                if (from >= to) {
                    continue;
                }
                const __m512i pick = _mm512_loadu_si512(w.pick);
                uint32_t* out = target + from * toStride + x;
                const uint32_t* in = near + w.offset + from * stride;
                // Between the rows where its columns start and end, every column of the window
                // is covered: those rows need no compare.
                const int32_t fullFrom = std::clamp(w.fullTop, from, to);
                const int32_t fullTo = std::clamp(w.fullBottom, fullFrom, to);
                const WindowRows rows{pick, tops, bottoms, w.columns, toStride, stride};
                rows.write<true>(out, in, from, fullFrom);
                rows.write<false>(out, in, fullFrom, fullTo);
                rows.write<true>(out, in, fullTo, to);
            }
        }
    }
}

}  // namespace zv
