#pragma once

#include <array>
#include <cstdint>
#include <exception>

#include "bars/fft_core.h"
#include "core/array_view.h"
#include "core/processor.h"

namespace zv {

// The rows the lines of bins 0 to `last` reach: the root of each value's magnitude over
// `divisor`, up from `height`. They are worked out in one pass ahead of the drawing, so that
// the roots overlap one another instead of each waiting for the line before. The pass ends
// at the first bin that fails, keeping its error for when the bins before it are drawn; the
// values' own bounds end it before the rows run out.
struct BinRows {
    std::array<int16_t, FftCore::size> rows;
    int16_t count = 0;
    std::exception_ptr failure;

    // Groups of four bins are worked out together, in the same operations, in the widest
    // registers `level` allows.
    BinRows(const ArrayView<float>& values, double divisor, float height, int16_t last,
            SimdLevel level = widestSimdLevel());

    // Fails the frame with the error of the bin that ended the pass, if one did.
    void failIfCut() const {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
};

}  // namespace zv
