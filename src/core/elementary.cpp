#include "core/elementary.h"

#include <cmath>

// Placeholder until the correctly rounded implementation lands.
namespace zv::elementary {

double sin(double x) { return std::sin(x); }
double cos(double x) { return std::cos(x); }
double log(double x) { return std::log(x); }

}  // namespace zv::elementary
