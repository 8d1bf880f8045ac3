#include "platform/raster/column_batch.h"

#include <algorithm>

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

void copyRows(uint32_t* to, ptrdiff_t toStride, const uint32_t* from, ptrdiff_t fromStride,
              int64_t width, int64_t rows) {
    // Columns and the oscilloscope's two-pixel bars are the common widths.
    if (width == 1) {
        copyRowsOf<1>(to, toStride, from, fromStride, width, rows);
    } else if (width == 2) {
        copyRowsOf<2>(to, toStride, from, fromStride, width, rows);
    } else {
        copyRowsOf<0>(to, toStride, from, fromStride, width, rows);
    }
}

}  // namespace

ColumnBatch::ColumnBatch(ColumnBatch&& other) noexcept {
    other.beforeWrite();
}

ColumnBatch::~ColumnBatch() {
    beforeWrite();
}

void ColumnBatch::add(ColumnBatch& source, uint32_t* target, ptrdiff_t targetStride,
                      const PixelBox& box, const uint32_t* from, ptrdiff_t fromStride,
                      int64_t fromRows, int64_t fromLeft, int64_t fromTop) {
    if (source_ != &source) {
        beforeRead();
    }
    if (reader_ != nullptr) {
        reader_->writeOut();
    }
    source.beforeRead();
    if (source.reader_ != nullptr && source.reader_ != this) {
        source.reader_->writeOut();
    }
    if (copies_.size() == maxCopies) {
        writeOut();
    }
    if (copies_.empty()) {
        copies_.reserve(maxCopies);
        source_ = &source;
        source.reader_ = this;
        rows_.fit(targetStride, fromRows);
        target_ = target;
        from_ = from;
        toStride_ = targetStride;
        fromStride_ = fromStride;
        top_ = box.top;
        bottom_ = box.bottom;
    }
    top_ = std::min(top_, box.top);
    bottom_ = std::max(bottom_, box.bottom);
    copies_.push_back({box.top, box.bottom, box.left, box.width(), fromLeft, fromTop,
                       target + box.top * targetStride + box.left,
                       from + fromTop * fromStride + fromLeft});
}

void ColumnBatch::writeOut() {
    if (ColumnRows::available() && rows_.layOut(copies_, target_, toStride_, from_, fromStride_)) {
        rows_.writeOut(top_, bottom_);
    } else {
        writeOutByBands();
    }
    copies_.clear();
    if (source_ != nullptr) {
        source_->reader_ = nullptr;
        source_ = nullptr;
    }
}

void ColumnBatch::writeOutByBands() const {
    for (int64_t band = top_; band < bottom_; band += bandRows) {
        const int64_t bandEnd = std::min(band + bandRows, bottom_);
        for (const NarrowCopy& c : copies_) {
            const int64_t first = std::max(c.top, band);
            const int64_t end = std::min(c.bottom, bandEnd);
            if (first < end) {
                const int64_t skipped = first - c.top;
                copyRows(c.to + skipped * toStride_, toStride_, c.from + skipped * fromStride_,
                         fromStride_, c.width, end - first);
            }
        }
    }
}

}  // namespace zv
