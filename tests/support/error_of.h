#pragma once

#include <cstdint>
#include <optional>

#include "core/errors.h"

namespace zv {

// The error number a call raises, or nothing when it succeeds.
template <class F>
std::optional<int32_t> errorOf(F call) {
    try {
        call();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return std::nullopt;
}

}  // namespace zv
