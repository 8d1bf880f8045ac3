#pragma once

#include <cstdint>

#include "core/errors.h"

namespace zv {

// A bounds-checked view of a one-dimensional array that someone else owns (the host's
// sample block, an object's own table), addressed by absolute index from its own lower
// bound. An index outside the array is a SubscriptOutOfRange failure.
template <class T>
class ArrayView {
  public:
    ArrayView() = default;
    ArrayView(T* data, int32_t lowerBound, int32_t count)
        : data_(data), lowerBound_(lowerBound), count_(count < 0 ? 0 : count) {}
    template <class Container>
    explicit ArrayView(Container& c) : ArrayView(c.data(), 0, static_cast<int32_t>(c.size())) {}

    int32_t lowerBound() const { return lowerBound_; }
    // lowerBound + count - 1, formed without wrapping; a view of nothing has
    // upperBound() == lowerBound() - 1.
    int32_t upperBound() const { return static_cast<int32_t>(int64_t{lowerBound_} + count_ - 1); }
    int32_t count() const { return count_; }
    T* data() const { return data_; }

    bool contains(int32_t index) const {
        return int64_t{index} >= lowerBound_ && int64_t{index} < int64_t{lowerBound_} + count_;
    }
    T& operator[](int32_t index) const {
        if (!contains(index)) {
            raise(ErrorNumber::SubscriptOutOfRange);
        }
        return data_[int64_t{index} - lowerBound_];
    }

  private:
    T* data_ = nullptr;
    int32_t lowerBound_ = 0;
    int32_t count_ = 0;
};

}  // namespace zv
