/*
 * Holds back copies onto a surface, and a fill beneath them, then lands them together one band of
 * rows at a time. add() and addFill() only record the work; writeOut() does it, through the row
 * layout when that accepts the copies, otherwise copy by copy through writeOutBand() and
 * copyRows(). While copies wait, sources_ names the batches read from and each one's reader_
 * points back, so a surface has at most one waiting reader. The copies keep raw pixel pointers, so
 * the pixels on both sides must stay in place until writeOut() has run and cut those links.
 */
#include "platform/raster/column_batch.h"

#include <algorithm>
#include <cstring>

#include <immintrin.h>

#include "core/processor.h"
#include "platform/raster/box_fill.h"

namespace zv {

namespace {

// Copies held at most: room for those of a frame, made once, so that later frames allocate
// nothing; a batch that fills up is written out.
constexpr size_t maxCopies = 4096;

// Plain stores, as a call per row of a few pixels costs more than the pixels. With the
// width known to the compiler (`fixedWidth` other than 0) each row is a few moves.
template <int64_t fixedWidth>
void copyRowsOf(uint32_t* to, ptrdiff_t toStride, const uint32_t* from, ptrdiff_t fromStride,
                int64_t width, int64_t rows) {
    const int64_t w = fixedWidth != 0 ? fixedWidth : width;
    for (int64_t r = 0; r < rows; ++r) {
        for (int64_t c = 0; c < w; ++c) {
            to[c] = from[c];
        }
        to += toStride;
        from += fromStride;
    }
}

// Rows of a bar wider than a narrow copy, sixteen pixels a move and a masked move for the
// rest: a call of memcpy per row would cost as much as the row.
__attribute__((target("avx512f"))) void copyWideRows(uint32_t* to, ptrdiff_t toStride,
                                                     const uint32_t* from, ptrdiff_t fromStride,
                                                     int64_t width, int64_t rows) {
    const int64_t whole = width / 16 * 16;
    // Width 37 gives whole = 32 and rest = 0x1F, the five pixels left over. At a multiple of 16
    // the mask is 0 and the masked load and store touch no memory.
    const auto rest = static_cast<__mmask16>((1u << (width - whole)) - 1);
    for (int64_t r = 0; r < rows; ++r) {
        for (int64_t c = 0; c < whole; c += 16) {
            _mm512_storeu_si512(to + c, _mm512_loadu_si512(from + c));
        }
        _mm512_mask_storeu_epi32(to + whole, rest, _mm512_maskz_loadu_epi32(rest, from + whole));
        to += toStride;
        from += fromStride;
    }
}

void copyRows(uint32_t* to, ptrdiff_t toStride, const uint32_t* from, ptrdiff_t fromStride,
              int64_t width, int64_t rows) {
    // Columns and the oscilloscope's two-pixel bars are the common widths; bars wider than
    // narrow ones go row by row as a whole.
    if (width == 1) {
        copyRowsOf<1>(to, toStride, from, fromStride, width, rows);
    } else if (width == 2) {
        copyRowsOf<2>(to, toStride, from, fromStride, width, rows);
    } else if (width <= maxNarrowWidth) {
        copyRowsOf<0>(to, toStride, from, fromStride, width, rows);
    } else if (processorHasAvx512()) {
        // copyWideRows is compiled for AVX-512 whatever the rest of the build targets, so it may
        // run only behind this check.
        copyWideRows(to, toStride, from, fromStride, width, rows);
    } else {
        for (int64_t r = 0; r < rows; ++r) {
            std::memcpy(to + r * toStride, from + r * fromStride,
                        static_cast<size_t>(width) * sizeof(uint32_t));
        }
    }
}

}  // namespace

// Nothing is carried over: the new batch starts empty, as other batches hold the address of
// `other` and would not follow a move.
ColumnBatch::ColumnBatch(ColumnBatch&& other) noexcept {
    other.beforeWrite();
}

// Pending copies go through raw pointers, so the pixels must still exist here.
ColumnBatch::~ColumnBatch() {
    beforeWrite();
}

// The order matters: readers of this surface take the old pixels first, then the source's own
// pending work lands, so that its pixels are final when they are read later.
void ColumnBatch::add(ColumnBatch& source, uint32_t* target, ptrdiff_t targetStride,
                      const PixelBox& box, const uint32_t* from, ptrdiff_t fromStride,
                      int64_t fromRows, int64_t fromLeft, int64_t fromTop) {
    if (reader_ != nullptr) {
        reader_->writeOut();
    }
    source.beforeRead();
    // reader_ has room for one batch, so another reader finishes before this one takes its place.
    if (source.reader_ != nullptr && source.reader_ != this) {
        source.reader_->writeOut();
    }
    if (copies_.size() == maxCopies || (!readsFrom(source) && sourceCount_ == maxSources)) {
        writeOut();
    }
    if (copies_.empty()) {
        copies_.reserve(maxCopies);
        bands_.reserve();
        packed_.reserve();
        rows_.fit(targetStride, fromRows);
        target_ = target;
        from_ = from;
        toStride_ = targetStride;
        fromStride_ = fromStride;
        top_ = box.top;
        bottom_ = box.bottom;
    }
    // Asked again because a writeOut() above empties sources_, and the source must then be linked
    // anew.
    if (!readsFrom(source)) {
        sources_[sourceCount_++] = &source;
        source.reader_ = this;
    }
    top_ = std::min(top_, box.top);
    bottom_ = std::max(bottom_, box.bottom);
    copies_.push_back({box.top, box.bottom, box.left, box.width(), fromLeft, fromTop, fromStride,
                       target + box.top * targetStride + box.left,
                       from + fromTop * fromStride + fromLeft});
}

// Unlike add(), this leaves reader_ alone, so beforeWrite() has to come first.
void ColumnBatch::addFill(uint32_t* target, ptrdiff_t targetStride, const PixelBox& box,
                          uint32_t pixel) {
    if (box.empty()) {
        return;
    }
    target_ = target;
    toStride_ = targetStride;
    fill_ = box;
    fillPixel_ = pixel;
}

void ColumnBatch::writeOut() {
    if (copies_.empty()) {
        fillBoxOf(target_, toStride_, fill_, fillPixel_);
        fill_ = {};
        return;
    }
    const bool byRows = sourceCount_ == 1 && ColumnRows::available() &&
                        rows_.layOut(copies_, target_, toStride_, from_, fromStride_);
    // An empty fill must not stretch the range. Bands are counted from this same top in the index
    // and in the loop.
    const int64_t top = fill_.empty() ? top_ : std::min(top_, fill_.top);
    const int64_t bottom = fill_.empty() ? bottom_ : std::max(bottom_, fill_.bottom);
    const bool indexed = !byRows && bands_.build(copies_, top, bottom);
    if (!byRows && sourceCount_ == 1) {
        // from_ and fromStride_ describe the first source only, hence the single-source condition.
        packed_.pack(copies_, from_, fromStride_);
    }
    for (int64_t band = top; band < bottom; band += bandRows) {
        const int64_t bandEnd = std::min(band + bandRows, bottom);
        fillBoxOf(target_, toStride_, intersect(fill_, {fill_.left, band, fill_.right, bandEnd}),
                  fillPixel_);
        const int64_t first = std::max(band, top_);
        const int64_t end = std::min(bandEnd, bottom_);
        if (first < end) {
            if (byRows) {
                rows_.writeOut(first, end);
            } else {
                writeOutBand((band - top) / bandRows, first, end, indexed);
            }
        }
    }
    fill_ = {};
    copies_.clear();
    for (int k = 0; k < sourceCount_; ++k) {
        sources_[k]->reader_ = nullptr;
    }
    sourceCount_ = 0;
}

void ColumnBatch::writeOutBand(int64_t band, int64_t first, int64_t end, bool indexed) const {
    const auto write = [&](const NarrowCopy& c) {
        const int64_t from = std::max(c.top, first);
        const int64_t to = std::min(c.bottom, end);
        if (from < to) {
            // A copy of rows 10 to 50 in a band of 32 to 64 skips 22 rows and writes 18.
            const int64_t skipped = from - c.top;
            copyRows(c.to + skipped * toStride_, toStride_, c.from + skipped * c.fromStride,
                     c.fromStride, c.width, to - from);
        }
    };
    if (indexed) {
        for (const uint32_t* i = bands_.begin(band); i != bands_.end(band); ++i) {
            write(copies_[*i]);
        }
    } else {
        for (const NarrowCopy& c : copies_) {
            write(c);
        }
    }
}

}  // namespace zv
