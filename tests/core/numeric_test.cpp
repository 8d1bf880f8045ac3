#include "core/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zv {
namespace {

TEST(Placeholder, Builds) { EXPECT_EQ(toInt16(2.5), 2); }

}  // namespace
}  // namespace zv
