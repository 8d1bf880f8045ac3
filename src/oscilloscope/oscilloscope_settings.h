#pragma once

#include <cstdint>
#include <string>

namespace zv {

// What the user chose for the oscilloscope, one field per key of the "visOscillscope"
// section. Colours are kept as the signed values the file holds; the booleans as -1 and 0.
struct OscilloscopeSettings {
    int32_t Color1 = 0;  // "LowColor", the middle of the strip
    int32_t Color2 = 0;  // "MidColor"
    int32_t Color3 = 0;  // "HightColor", the top and bottom edges
    int16_t Double = 0;
    int16_t Style = 0;  // 0 "Dot", 1 "Line", 2 "Solid"
    int16_t Data = 0;   // 0 "500", 1 "1000", 2 "2000", 3 "4000" samples a frame
};

// Reads the six keys from `file` in their fixed order, storing each field as soon as its
// text is converted: a text that is no fitting number fails (TypeMismatch, Overflow) with the
// fields read before it already replaced.
void LoadOscilloscopeSettings(OscilloscopeSettings& settings, const std::string& file);

// Writes the six keys in the same order; a write that fails is not noticed.
void SaveOscilloscopeSettings(const OscilloscopeSettings& settings, const std::string& file);

}  // namespace zv
