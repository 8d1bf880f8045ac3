#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/raster/band_index.h"
#include "platform/raster/column_rows.h"
#include "platform/raster/narrow_copy.h"
#include "platform/raster/packed_source.h"
#include "platform/raster/pixel_box.h"

namespace zv {

// Fills of whole rows at least this many are put off (ColumnBatch::addFill).
constexpr int64_t minPutOffFillRows = 2 * bandRows;
// Copies at most this wide are narrow: they are put off on their own account, columns at
// least this tall starting a batch, as they are what leaves the cache behind, and shorter
// ones joining a batch under way, in their turn.
constexpr int64_t maxNarrowWidth = 8;
constexpr int64_t minBatchStartHeight = 16;

// The copies a surface has put off: narrow ones (columns, thin bars) from up to four other
// surfaces, and, over a clear put off, copies of any width. A column copied on its own
// touches a new cache line at every row, and rows a surface's width apart share few cache
// sets; written out band by band instead, the rows of a band stay in the cache for every
// column that crosses them. A clear of whole rows put off first lands band by band just
// before the copies over it, so that they find its rows in the cache.
//
// Each surface holds a batch. A batch knows the batches of the surfaces it copies from, and
// each of those knows its reader, so that whichever surface is about to change can have the
// copies written out first. All must be told through beforeRead()/beforeWrite() of every use
// of their pixels; a batch that is moved or destroyed writes its copies out and lets its
// reader write out too.
class ColumnBatch {
  public:
    ColumnBatch() = default;
    ColumnBatch(ColumnBatch&& other) noexcept;
    ColumnBatch(const ColumnBatch&) = delete;
    ColumnBatch& operator=(const ColumnBatch&) = delete;
    ColumnBatch& operator=(ColumnBatch&&) = delete;
    ~ColumnBatch();

    // Whether an unscaled copy onto `box` from `source` is worth putting off: a column tall
    // enough to start a batch, a shorter one joining copies from the same source, or any
    // copy over a clear put off.
    bool takes(const ColumnBatch& source, const PixelBox& box) const {
        if (box.width() <= maxNarrowWidth) {
            return box.height() >= minBatchStartHeight || readsFrom(source);
        }
        return !fill_.empty() && (readsFrom(source) || sourceCount_ < maxSources);
    }

    // Puts off copying `box` of the surface at `target` (rows `targetStride` pixels apart)
    // from the pixels of the surface holding `source` (`fromRows` rows `fromStride` pixels
    // apart at `from`), from column `fromLeft` and row `fromTop` on. The copies land in the
    // order they were put off.
    void add(ColumnBatch& source, uint32_t* target, ptrdiff_t targetStride, const PixelBox& box,
             const uint32_t* from, ptrdiff_t fromStride, int64_t fromRows, int64_t fromLeft,
             int64_t fromTop);

    // Puts off filling `box`, whole rows of the surface at `target` (rows `targetStride`
    // pixels apart), with `pixel`, ahead of the copies put off next. Nothing may be put off
    // yet.
    void addFill(uint32_t* target, ptrdiff_t targetStride, const PixelBox& box, uint32_t pixel);

    // Before the surface's pixels are read: its own copies land.
    void beforeRead() {
        if (!copies_.empty() || !fill_.empty()) {
            writeOut();
        }
    }
    // Before they change: a surface reading them takes its copies first, too.
    void beforeWrite() {
        beforeRead();
        if (reader_ != nullptr) {
            reader_->writeOut();
        }
    }

  private:
    static constexpr int maxSources = 4;

    bool readsFrom(const ColumnBatch& source) const {
        for (int k = 0; k < sourceCount_; ++k) {
            if (sources_[k] == &source) {
                return true;
            }
        }
        return false;
    }
    void writeOut();
    // Copy by copy, rows [first, end) of band `band`, for copies the rows cannot take: those
    // the index lists for the band, or with no index every copy.
    void writeOutBand(int64_t band, int64_t first, int64_t end, bool indexed) const;

    std::vector<NarrowCopy> copies_;
    ColumnRows rows_;
    BandIndex bands_;
    PackedSource packed_;
    uint32_t* target_ = nullptr;
    ptrdiff_t toStride_ = 0;
    const uint32_t* from_ = nullptr;  // the first source's pixels
    ptrdiff_t fromStride_ = 0;
    int64_t top_ = 0;  // the rows all copies together cover
    int64_t bottom_ = 0;
    PixelBox fill_;  // empty when no fill is put off
    uint32_t fillPixel_ = 0;
    ColumnBatch* sources_[maxSources] = {};  // while copies are put off
    int sourceCount_ = 0;
    ColumnBatch* reader_ = nullptr;  // the batch putting off copies from this surface
};

}  // namespace zv
