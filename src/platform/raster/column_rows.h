#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/raster/narrow_copy.h"

namespace zv {

// Put-off copies written out row by row, sixteen pixels a store.
//
// A target column often takes its pixels from one source column through one row mapping,
// whichever copies cover it (an analyser's columns, an oscilloscope's bars): every copy then
// writes the same value at a given row, and the order they were asked for cannot matter.
// Laid out by target column, each column holds at most two such runs of rows, each with its
// own mapping, the second written after the first: it takes the copies that land over rows
// of the first with another mapping. The few source columns read are first gathered side by
// side into rows of their own. Sixteen target columns whose pixels of a row lie among sixteen
// gathered pixels in a row form a window; a row of a window is then a compare of the row
// against the runs' ends (none on the rows all its columns cover) and a masked store of
// pixels picked out of those sixteen. Columns whose row mappings lie further apart fall in
// several windows, each written on its own.
class ColumnRows {
  public:
    // Whether the processor has the instructions the write-out needs.
    static bool available();

    // Makes room for a target `width` pixels wide and copies from the source's first
    // `sourceRows` rows, so that laying out allocates nothing.
    void fit(int64_t width, int64_t sourceRows);

    // Lays `copies` out by target column and gathers the source columns they read: the columns of
    // the surface at `target` (rows `toStride` pixels apart), taking pixels from `from` (rows
    // `fromStride` apart). False where the copies do not fit: a copy wider than a column, a column
    // wanting more than two runs, or a copy landing under the second run, source columns too far
    // apart, sizes beyond those fitted, or columns too sparse for rows of sixteen to be worth it.
    bool layOut(const std::vector<NarrowCopy>& copies, uint32_t* target, ptrdiff_t toStride,
                const uint32_t* from, ptrdiff_t fromStride);

    // Writes rows [top, bottom) of the copies laid out last, which span a band at most, so
    // that the rows stay in the cache across the two runs.
    void writeOut(int64_t top, int64_t bottom);

  private:
    static constexpr int runsPerColumn = 2;
    static constexpr int64_t lanes = 16;

    // Some of sixteen columns of one run, whose pixels of a row lie among the sixteen gathered
    // pixels from `offset + row * nearWidth_` on.
    struct Window {
        int32_t pick[lanes] = {};  // each column's pixel among them
        int32_t top = 0;           // the rows any of the columns covers
        int32_t bottom = 0;
        int32_t fullTop = 0;  // the rows all of them cover, none when not above fullTop
        int32_t fullBottom = 0;
        int32_t offset = 0;
        uint16_t columns = 0;  // a bit per column
    };

    // Sixteen columns of one run each.
    struct Group {
        uint32_t firstWindow = 0;
        uint32_t endWindow = 0;
    };

    bool place(int64_t x, int32_t offset, int32_t top, int32_t bottom);
    // Lays out the groups of the runs placed; returns the rows the write-out steps through.
    int64_t layOutGroups();
    Group layOutGroup(int run, int64_t firstColumn, uint32_t& windows);
    void gatherSourceColumns();

    // Per run, per column: rows [top, bottom), read at `near_[offset + row * nearWidth_]`.
    std::vector<int32_t> tops_[runsPerColumn];
    std::vector<int32_t> bottoms_[runsPerColumn];
    std::vector<int32_t> offsets_[runsPerColumn];
    std::vector<Group> groups_[runsPerColumn];
    std::vector<Window> windows_;
    int64_t firstGroup_ = 0;
    int64_t endGroup_ = 0;
    uint32_t* target_ = nullptr;
    ptrdiff_t toStride_ = 0;
    // The source columns [fromLeft_, fromLeft_ + nearWidth_) of rows [fromTop_, fromBottom_),
    // side by side in `near_`, after room for the loads of sixteen that reach past them.
    const uint32_t* from_ = nullptr;
    ptrdiff_t fromStride_ = 0;
    int64_t fromLeft_ = 0;
    int64_t fromTop_ = 0;
    int64_t fromBottom_ = 0;
    int64_t nearWidth_ = 0;
    std::vector<uint32_t> near_;
};

}  // namespace zv
