#pragma once

// Failures of the form toolkit that the core's error numbers do not cover.

#include <cstdint>
#include <string>

#include "core/errors.h"

namespace zv {

constexpr int32_t cancelErrorNumber = 32755;
constexpr int32_t missingArrayElementNumber = 340;

// A colour picker cancelled with cancel reporting on.
[[noreturn]] inline void raiseCancel() {
    throw RuntimeError(cancelErrorNumber, "Cancel was selected.");
}

[[noreturn]] inline void raiseMissingArrayElement(int32_t index) {
    throw RuntimeError(missingArrayElementNumber,
                       "Control array element '" + std::to_string(index) + "' doesn't exist");
}

}  // namespace zv
