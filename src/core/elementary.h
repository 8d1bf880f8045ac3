#pragma once

// Correctly rounded sine, cosine and natural logarithm. The platforms' math libraries
// disagree in the last bit on some arguments; these give the same bits on every build.

namespace zv::elementary {

double sin(double x);
double cos(double x);
double log(double x);

}  // namespace zv::elementary
