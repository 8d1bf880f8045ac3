/*
 * Carries the oscilloscope's settings between their struct and one section of an ini file. Loading
 * turns each text into a number or a -1/0 boolean, and saving turns the fields back into text
 * under the same keys, so a key renamed on one side must be renamed on the other.
 */
#include "oscilloscope/oscilloscope_settings.h"

#include <string_view>

#include "shared/ini_store.h"
#include "shared/setting_text.h"

namespace zv {
namespace {

constexpr std::string_view section = "visOscillscope";

// The fallbacks only serve a read that fails: an absent key already reads as "1".
std::string read(const std::string& file, std::string_view key, std::string_view fallback) {
    return ReadIniValue(section, key, file, fallback);
}

int16_t boolean(std::string_view text) {
    return booleanFromText(text) ? -1 : 0;
}

}  // namespace

void LoadOscilloscopeSettings(OscilloscopeSettings& settings, const std::string& file) {
    // With the key absent this stores 1, not 65280; the fallback is for a failed read.
    settings.Color1 = int32FromText(read(file, "Color1", "65280"));
    settings.Color2 = int32FromText(read(file, "Color2", "65535"));
    settings.Color3 = int32FromText(read(file, "Color3", "255"));
    settings.Double = boolean(read(file, "Double", "False"));
    settings.Style = int16FromText(read(file, "Style", "3"));
    settings.Data = int16FromText(read(file, "Data", "4"));
}

void SaveOscilloscopeSettings(const OscilloscopeSettings& settings, const std::string& file) {
    WriteIniValue(section, "Color1", textOf(settings.Color1), file);
    WriteIniValue(section, "Color2", textOf(settings.Color2), file);
    WriteIniValue(section, "Color3", textOf(settings.Color3), file);
    // Anything but 0 is written as true, so a stray 1 comes back as -1 on the next load.
    WriteIniValue(section, "Double", booleanText(settings.Double != 0), file);
    WriteIniValue(section, "Style", textOf(settings.Style), file);
    WriteIniValue(section, "Data", textOf(settings.Data), file);
}

}  // namespace zv
