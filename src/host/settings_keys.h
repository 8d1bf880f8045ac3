#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zv::host {

enum class SettingKind {
    // 0x00BBGGRR in the file; #rrggbb for people.
    Colour,
    Boolean,
    // A position in a list of names.
    Choice,
    Whole,
    Decimal,
};

// One key of Zym_vis.ini: what it means, what a user may set and what the plug-in reading it
// accepts. The one description behind `zymvis settings`, its README table and the messages
// about a settings file a plug-in refuses.
struct SettingKey {
    std::string_view section;
    std::string_view key;
    SettingKind kind;
    std::string_view meaning;
    // Choice: the names, in the order of their numbers.
    std::vector<std::string_view> names;
    // Whole and Decimal: the values a user may set.
    double least = 0;
    double most = 0;
    // Whole: a 32-bit number in the file rather than a 16-bit one.
    bool wide = false;

    std::string name() const;
};

// Both sections, each in the order its plug-in reads it.
std::span<const SettingKey> settingKeys();

// A setting checked and written as the plug-ins write it.
struct SettingChange {
    std::string section;
    std::string key;
    std::string text;
};

// "visSpectrum.DrawStyle" (any letter case) and "Led" or "2": the change. Throws UsageError
// naming what the key allows.
SettingChange settingChange(std::string_view key, std::string_view value);

// What the user may give the key, e.g. "Bars, Line or Led (or 0 to 2)".
std::string allowedValues(const SettingKey& key);

// The text of the file as a person reads it: "Led (2)", "#00ff00", "True"; "abc (refused by
// the plug-in)" for a value the plug-in will not load.
std::string shownValue(const SettingKey& key, std::string_view text);

// Whether the plug-in loads `text` for the key without failing (some values it loads, such
// as a bar count of 300, it then replaces: they are not what a user may set).
bool pluginAccepts(const SettingKey& key, std::string_view text);

// Writes the changes into the Zym_vis.ini of `folder`, which gets the starter file first
// when it has none. Throws RuntimeFailure when the folder cannot be made.
void applySettingChanges(const std::filesystem::path& folder,
                         const std::vector<SettingChange>& changes);

// Why the plug-in of `section` refuses the Zym_vis.ini of `folder`: the file, the first key
// it cannot load, its value and what is allowed; nothing when every key loads.
std::optional<std::string> settingsFault(const std::filesystem::path& folder,
                                         std::string_view section);

}  // namespace zv::host
