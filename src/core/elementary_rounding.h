#pragma once

// The quick paths evaluate in plain doubles with a proven bound on their error and keep the
// answer only when every value that close rounds to the same double.

#include <optional>

#include "core/elementary_double_double.h"

namespace zv::elementary::detail {

// The double nearest to the exact value, given y = hi + lo (|lo| <= 2^-12 |hi|) within
// `error` of it; nothing when a rounding boundary lies that close. Rounding is monotonic, so
// when y + error and y - error round alike, so does everything between them. lo +- error
// itself rounds by up to 2^-53 (|lo| + error): the bounds passed here exceed the errors they
// bound by more than that.
inline std::optional<double> roundedIfUnambiguous(DoubleDouble y, double error) {
    double up = y.hi + (y.lo + error);
    double down = y.hi + (y.lo - error);
    if (up == down) {
        return up;
    }
    return std::nullopt;
}

}  // namespace zv::elementary::detail
