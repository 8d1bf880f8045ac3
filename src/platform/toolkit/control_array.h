#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/toolkit/control.h"
#include "platform/toolkit/toolkit_errors.h"

namespace zv {

// The controls of one name, by their index from 0; indices may have gaps. The array does
// not own its elements: they live as long as the window that created them.
template <class C>
class ControlArray {
  public:
    // Files `control` under its own index, replacing what a previous load filed there.
    void add(C& control) {
        const int32_t index = control.index();
        if (index < 0) {
            throw std::invalid_argument("a control array element needs an index");
        }
        if (static_cast<size_t>(index) >= elements_.size()) {
            elements_.resize(static_cast<size_t>(index) + 1, nullptr);
        }
        elements_[static_cast<size_t>(index)] = &control;
    }

    // A missing element is the run-time failure 340.
    C& operator[](int32_t index) const {
        if (index < 0 || static_cast<size_t>(index) >= elements_.size() ||
            elements_[static_cast<size_t>(index)] == nullptr) {
            raiseMissingArrayElement(index);
        }
        return *elements_[static_cast<size_t>(index)];
    }

  private:
    std::vector<C*> elements_;
};

}  // namespace zv
