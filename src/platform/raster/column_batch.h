#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/raster/column_rows.h"
#include "platform/raster/narrow_copy.h"
#include "platform/raster/pixel_box.h"

namespace zv {

// The narrow copies (columns, thin bars) a surface has put off, from one other surface. A
// column copied on its own touches a new cache line at every row, and rows a surface's width
// apart share few cache sets; written out band by band instead, the rows of a band stay in
// the cache for every column that crosses them.
//
// Each surface holds a batch. A batch knows the batch of the surface it copies from, and that
// surface's batch knows its reader, so that whichever of the two is about to change can have
// the copies written out first. Both must be told through beforeRead()/beforeWrite() of every
// use of their pixels; a batch that is moved or destroyed writes its copies out and lets its
// reader write out too.
class ColumnBatch {
  public:
    ColumnBatch() = default;
    ColumnBatch(ColumnBatch&& other) noexcept;
    ColumnBatch(const ColumnBatch&) = delete;
    ColumnBatch& operator=(const ColumnBatch&) = delete;
    ColumnBatch& operator=(ColumnBatch&&) = delete;
    ~ColumnBatch();

    // Puts off copying `box` of the surface at `target` (rows `targetStride` pixels apart)
    // from the pixels of the surface holding `source` (`fromRows` rows `fromStride` pixels
    // apart at `from`), from column `fromLeft` and row `fromTop` on. The copies land in the
    // order they were put off.
    void add(ColumnBatch& source, uint32_t* target, ptrdiff_t targetStride, const PixelBox& box,
             const uint32_t* from, ptrdiff_t fromStride, int64_t fromRows, int64_t fromLeft,
             int64_t fromTop);

    // Whether copies from `source` are put off now.
    bool holdsCopiesFrom(const ColumnBatch& source) const {
        return !copies_.empty() && source_ == &source;
    }

    // Before the surface's pixels are read: its own copies land.
    void beforeRead() {
        if (!copies_.empty()) {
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
    void writeOut();
    // Copy by copy in bands of rows, for copies the rows cannot take.
    void writeOutByBands() const;

    std::vector<NarrowCopy> copies_;
    ColumnRows rows_;
    uint32_t* target_ = nullptr;
    const uint32_t* from_ = nullptr;
    ptrdiff_t toStride_ = 0;
    ptrdiff_t fromStride_ = 0;
    int64_t top_ = 0;  // the rows all copies together cover
    int64_t bottom_ = 0;
    ColumnBatch* source_ = nullptr;  // while copies are put off
    ColumnBatch* reader_ = nullptr;  // the batch putting off copies from this surface
};

}  // namespace zv
