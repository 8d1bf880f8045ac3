#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "core/errors.h"

namespace zv {

// Values of items 0 to `last` worked out in one pass ahead of the drawing that
// uses them, so that their arithmetic overlaps instead of each waiting for the drawing before
// it. The pass ends at the first item that fails and keeps its error; reading that item
// raises it, so the frame still ends after the items before it, with the same error, as
// working each out in its turn would. An item from N on must fail, as one past the end of
// an array of N values does.
template <class T, size_t N>
class WorkedOutAhead {
  public:
    template <class Value>
    WorkedOutAhead(int32_t last, const Value& value) {
        try {
            for (; count_ <= last; ++count_) {
                values_[static_cast<size_t>(count_)] = value(count_);
            }
        } catch (const RuntimeError&) {
            failure_ = std::current_exception();
        }
    }

    // Item i's value, or the error of the item that ended the pass when i is that one or later.
    T at(int32_t i) const {
        if (i >= count_) {
            std::rethrow_exception(failure_);
        }
        return values_[static_cast<size_t>(i)];
    }

  private:
    std::array<T, N> values_;
    int32_t count_ = 0;
    std::exception_ptr failure_;
};

}  // namespace zv
