#pragma once

// Settings as they are written in the settings file, and back. Numbers always use '.' as the
// decimal separator, whatever the user's locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace zv {

// A number: blanks around it, an optional sign, decimal digits with an optional '.' fraction
// and an optional exponent, rounded half to even into the type's range. TypeMismatch for a
// text that is no number, Overflow for one out of range.
int16_t int16FromText(std::string_view text);
int32_t int32FromText(std::string_view text);
double doubleFromText(std::string_view text);
// "True" or "False" in any letter case, or a number (0 is false): TypeMismatch otherwise.
bool booleanFromText(std::string_view text);

// Decimal digits with a leading minus sign when negative.
std::string textOf(int32_t value);
// "True" or "False".
std::string booleanText(bool value);
// At most 15 significant digits and no trailing zeros: 3 is "3", 2.5 is "2.5".
std::string doubleText(double value);

}  // namespace zv
