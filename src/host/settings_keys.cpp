/*
 * Describes the keys of the plug-ins' settings file in one table and does the checking, converting
 * and wording from it. A user's key and value go through settingChange, which finds the table
 * entry and turns the value into the file's text; applySettingChanges then writes that text and
 * reads it back. In the other direction, pluginAccepts judges text found in the file, and
 * shownValue and settingsFault build on its verdict. What a user may set is narrower than what a
 * plug-in loads, so fileText and pluginAccepts apply separate rules.
 */
#include "host/settings_keys.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/errors.h"
#include "core/numeric.h"
#include "hosting/host_errors.h"
#include "hosting/settings_folder.h"
#include "hosting/starter_settings.h"
#include "hosting/suggestion.h"
#include "shared/ini_store.h"
#include "shared/setting_text.h"

namespace zv::host {
namespace {

constexpr std::string_view scope = "visOscillscope";
constexpr std::string_view spectrum = "visSpectrum";
// Three channels of 8 bits. The 16777215 in the text of allowedValues is this number and has to
// change with it.
constexpr int32_t largestColour = 0xFFFFFF;

SettingKey colour(std::string_view section, std::string_view key, std::string_view meaning) {
    return {section, key, SettingKind::Colour, meaning, {}, 0, largestColour, true};
}

SettingKey boolean(std::string_view section, std::string_view key, std::string_view meaning) {
    return {section, key, SettingKind::Boolean, meaning, {}, 0, 0, false};
}

// `lowest` is the least number the plug-in loads: -1 (no entry selected) for a list.
SettingKey choice(std::string_view section, std::string_view key, std::string_view meaning,
                  std::vector<std::string_view> names, double lowest = -1) {
    // `lowest` serves pluginAccepts only: a file may hold -1, but fileText takes positions from 0
    // up.
    return {section, key, SettingKind::Choice, meaning, std::move(names), lowest, 0, false};
}

SettingKey whole(std::string_view section, std::string_view key, std::string_view meaning,
                 double least, double most, bool wide = false) {
    // `least` and `most` bind what a user sets; pluginAccepts looks only at `wide`, which picks
    // the size of number the text must convert to.
    return {section, key, SettingKind::Whole, meaning, {}, least, most, wide};
}

// The order counts: settingsFault reports the first refused key it meets, and the listing starts a
// heading whenever the section changes. Section and key are the names looked up in the file, so
// their spelling must match it. The place of a name in a choice is the number stored, so
// reordering names changes the meaning of existing files.
const std::vector<SettingKey> keys{
    colour(scope, "Color1", "colour of the trace in the middle"),
    colour(scope, "Color2", "colour of the trace between the middle and the edges"),
    colour(scope, "Color3", "colour of the trace at the top and bottom edges"),
    boolean(scope, "Double", "also draw the mirrored trace and the every-other-sample trace"),
    choice(scope, "Style", "how the trace is drawn", {"Dot", "Line", "Solid"}),
    choice(scope, "Data", "samples shown in each frame", {"500", "1000", "2000", "4000"}),
    {spectrum,
     "Zoom",
     SettingKind::Decimal,
     "how tall a band's level makes its bar",
     {},
     0.5,
     5,
     false},
    choice(spectrum, "DrawStyle", "how the spectrum is drawn", {"Bars", "Line", "Led"}),
    choice(spectrum, "FillMode", "which part of the colour gradient a bar shows",
           {"Normal", "Fire", "Column"}, 0),
    choice(spectrum, "PosX", "where the row of bars starts", {"Left", "Middle", "Right"}),
    choice(spectrum, "PosY", "where the bars grow from", {"Top", "Middle", "Bottom"}),
    boolean(spectrum, "ShowBar", "draw the bars"),
    whole(spectrum, "BarNumber", "number of bars (with PosX Middle, 128 or more gives 32)", 1, 254),
    whole(spectrum, "ScaleW", "gap between neighbouring bars, in pixels", 0, 99),
    colour(spectrum, "LowColor", "gradient colour at the foot of a bar"),
    colour(spectrum, "MidColor", "gradient colour half-way up a bar"),
    colour(spectrum, "HightColor", "gradient colour at the tip of a bar"),
    boolean(spectrum, "ShowPeak", "draw a peak marker over each bar"),
    whole(spectrum, "PeakHeight", "height of a peak marker, in pixels", 0, 9),
    colour(spectrum, "PeakColor", "colour of the peak markers"),
    boolean(spectrum, "PeakGradient", "peak markers take their colour from the gradient"),
    whole(spectrum, "PeakInteval", "frames a peak is held before it moves", 0, 999, true),
    whole(spectrum, "PeakDrop", "speed of a moving peak, in tenths of a pixel per frame", 0, 99),
    choice(spectrum, "PeakDraw", "how the peak markers move", {"Drop", "Fly", "Loop"}),
};

bool sameText(std::string_view a, std::string_view b) {
    // Texts of different length compare unequal, because both ends are given. The casts are needed
    // as tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<double> number(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "1.5x" is refused. from_chars also reads "inf" and
    // "nan", which the finite check turns away.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int32_t> wholeNumber(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "1.5" stops at the point and is refused, as is a number too large for 32 bits.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string numberText(double value) {
    char text[32];
    // %g drops trailing zeros, so the bounds read "0.5" and "254".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string colourText(int32_t value) {
    char text[16];
    // Red sits in the lowest byte, so 255 gives "#ff0000" and 65280 gives "#00ff00". Bits above
    // the lowest 24 are dropped.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", value & 0xFF, (value >> 8) & 0xFF,
                  (value >> 16) & 0xFF);
    return text;
}

// #rrggbb as the file's 0x00BBGGRR.
std::optional<int32_t> colourFromHex(std::string_view text) {
    // The length check also keeps the fixed end at `data() + 7` inside the text.
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    uint32_t rgb = 0;
    const auto [stop, error] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
    // Fewer than six hex digits, as in "#12x456", stop the conversion early and are refused.
    if (error != std::errc() || stop != text.data() + 7) {
        return std::nullopt;
    }
    // Red and blue change places and green stays: "#ff8000" is read as 0xFF8000 and becomes
    // 0x0080FF, or 33023.
    return static_cast<int32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16));
}

// The value a user gives, as the file's text; nothing when the key does not allow it.
std::optional<std::string> fileText(const SettingKey& key, std::string_view value) {
    switch (key.kind) {
        case SettingKind::Colour: {
            const std::optional<int32_t> hex = colourFromHex(value);
            // The file's own decimal form is accepted as well; the two cannot be confused, since a
            // whole number has no '#'.
            const std::optional<int32_t> plain = hex ? hex : wholeNumber(value);
            if (plain && *plain >= 0 && *plain <= largestColour) {
                return textOf(*plain);
            }
            return std::nullopt;
        }
        case SettingKind::Boolean:
            for (std::string_view yes : {"true", "yes", "on", "1"}) {
                if (sameText(value, yes)) {
                    return booleanText(true);
                }
            }
            for (std::string_view no : {"false", "no", "off", "0"}) {
                if (sameText(value, no)) {
                    return booleanText(false);
                }
            }
            return std::nullopt;
        case SettingKind::Choice: {
            // Names are tried before positions because the names of Data are numbers themselves:
            // "1000" matches a name and gives position 1, while "2" matches none and is taken as
            // the position of "2000".
            for (size_t i = 0; i < key.names.size(); ++i) {
                if (sameText(value, key.names[i])) {
                    return textOf(static_cast<int32_t>(i));
                }
            }
            const std::optional<int32_t> position = wholeNumber(value);
            // Position -1, no entry selected, is not offered to a user even where the plug-in
            // loads it.
            if (position && *position >= 0 && *position < static_cast<int32_t>(key.names.size())) {
                return textOf(*position);
            }
            return std::nullopt;
        }
        case SettingKind::Whole: {
            const std::optional<int32_t> n = wholeNumber(value);
            // Both bounds are allowed values. They are doubles, which hold any 32-bit whole number
            // exactly.
            if (n && *n >= key.least && *n <= key.most) {
                return textOf(*n);
            }
            return std::nullopt;
        }
        case SettingKind::Decimal: {
            const std::optional<double> n = number(value);
            // Checked on the exact number, without the rounding to tenths in pluginAccepts: 0.46
            // is refused here for a least value of 0.5.
            if (n && *n >= key.least && *n <= key.most) {
                return doubleText(*n);
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string joinedNames(const std::vector<std::string_view>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        // The first name gets no separator and the last gets " or ", giving "Bars, Line or Led"; a
        // single name stands alone.
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
    }
    return text;
}

const SettingKey* findKey(std::string_view section, std::string_view key) {
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const SettingKey& k) {
        return sameText(k.section, section) && sameText(k.key, key);
    });
    // Points into the constant table, so the result stays valid while the program runs; null when
    // no key matches.
    return found == keys.end() ? nullptr : &*found;
}

std::filesystem::path settingsFileIn(const std::filesystem::path& folder) {
    return folder / "Zym_vis.ini";
}

}  // namespace

std::string SettingKey::name() const {
    return std::string(section) + "." + std::string(key);
}

std::span<const SettingKey> settingKeys() {
    // A view of the table, not a copy; its texts are literals and outlive any caller.
    return keys;
}

std::string allowedValues(const SettingKey& key) {
    switch (key.kind) {
        case SettingKind::Colour:
            return "#rrggbb, or the file's number 0x00BBGGRR (0 to 16777215)";
        case SettingKind::Boolean:
            return "True or False";
        case SettingKind::Choice:
            // Needs at least one name, since the last position is the size less 1. Where -1 loads,
            // it is left out, as a user cannot set it.
            return joinedNames(key.names) + " (or 0 to " + std::to_string(key.names.size() - 1) +
                   ")";
        case SettingKind::Whole:
            return "a whole number from " + numberText(key.least) + " to " + numberText(key.most);
        case SettingKind::Decimal:
            return "a number from " + numberText(key.least) + " to " + numberText(key.most);
    }
    return "";
}

// Answers by trying the conversion: a RuntimeError from it means refusal and ends at the final
// return, while other exceptions pass on to the caller.
bool pluginAccepts(const SettingKey& key, std::string_view text) {
    try {
        switch (key.kind) {
            case SettingKind::Colour:
                // Only the conversion counts, so a number above 0xFFFFFF is accepted here although
                // fileText would refuse it.
                int32FromText(text);
                return true;
            case SettingKind::Boolean:
                booleanFromText(text);
                return true;
            case SettingKind::Choice: {
                const int16_t position = int16FromText(text);
                // `least` is -1 for most lists and 0 for FillMode. The upper bound also protects
                // the lookup in shownValue, which uses the position as an index.
                return position >= key.least && position < static_cast<int>(key.names.size());
            }
            case SettingKind::Whole:
                key.wide ? int32FromText(text) : int16FromText(text);
                return true;
            case SettingKind::Decimal: {
                // The dialog's scroll bar holds the value in tenths.
                const double tenths = roundHalfEven(doubleFromText(text) * 10);
                // With bounds of 0.5 and 5 the tenths must lie from 5 to 50: 0.46 rounds to 5 and
                // loads, 0.44 rounds to 4 and does not.
                return tenths >= key.least * 10 && tenths <= key.most * 10;
            }
        }
    } catch (const RuntimeError&) {
    }
    return false;
}

std::string shownValue(const SettingKey& key, std::string_view text) {
    // Must come first: the conversions below repeat ones that have just succeeded, and the
    // position is known to be in range.
    if (!pluginAccepts(key, text)) {
        return std::string(text) + " (refused by the plug-in)";
    }
    switch (key.kind) {
        case SettingKind::Colour:
            return colourText(int32FromText(text)) + " (" + std::string(text) + ")";
        case SettingKind::Boolean:
            return booleanText(booleanFromText(text));
        case SettingKind::Choice: {
            const int16_t position = int16FromText(text);
            // A negative position has no name, so it must not reach the index.
            return position < 0 ? "none (-1)"
                                : std::string(key.names[static_cast<size_t>(position)]) + " (" +
                                      std::to_string(position) + ")";
        }
        case SettingKind::Whole:
        case SettingKind::Decimal:
            return std::string(text);
    }
    return std::string(text);
}

SettingChange settingChange(std::string_view key, std::string_view value) {
    const size_t dot = key.find('.');
    const SettingKey* found =
        dot == std::string_view::npos ? nullptr : findKey(key.substr(0, dot), key.substr(dot + 1));
    if (found == nullptr) {
        std::vector<std::string> names;
        for (const SettingKey& k : keys) {
            names.push_back(k.name());
        }
        throw UsageError("unknown setting '" + std::string(key) + "'" + didYouMean(key, names) +
                         " (see 'zymvis settings')");
    }
    const std::optional<std::string> text = fileText(*found, value);
    if (!text) {
        throw UsageError(found->name() + " takes " + allowedValues(*found) + ", not '" +
                         std::string(value) + "'");
    }
    // Section and key come from the table, not from the user's typing, so any letter case ends in
    // the file's spelling: "visspectrum.drawstyle" becomes visSpectrum and DrawStyle. Code that
    // compares changes with the table exactly depends on this.
    return {std::string(found->section), std::string(found->key), *text};
}

void applySettingChanges(const std::filesystem::path& folder,
                         const std::vector<SettingChange>& changes) {
    // The folder has to exist before a file can be put into it, and the starter settings go in
    // before the changes so that these have the last word. With no changes, this preparation is
    // all that happens.
    createFolder(folder, "settings folder");
    writeStarterSettings(folder);
    const std::string file = settingsFileIn(folder).string();
    // Changes are written one by one and not undone: if one fails, those before it stay in the
    // file. When a key is given twice, the later value remains.
    for (const SettingChange& change : changes) {
        WriteIniValue(change.section, change.key, change.text, file);
        // The store reports nothing, so read back whether the write took.
        if (ReadIniValue(change.section, change.key, file, "") != change.text) {
            throw RuntimeFailure("cannot write " + change.section + "." + change.key + " into " +
                                 file);
        }
    }
}

std::optional<std::string> settingsFault(const std::filesystem::path& folder,
                                         std::string_view section) {
    const std::string file = settingsFileIn(folder).string();
    for (const SettingKey& key : keys) {
        // An exact comparison, so the caller must use the table's spelling; a section that matches
        // no key yields no fault.
        if (key.section != section) {
            continue;
        }
        const std::string text = ReadIniValue(key.section, key.key, file, "");
        if (!pluginAccepts(key, text)) {
            return file + " holds " + std::string(key.key) + "=" + text + " in [" +
                   std::string(section) +
                   "], which the plug-in cannot load: " + std::string(key.key) + " takes " +
                   allowedValues(key) + " (zymvis settings set " + key.name() + " VALUE)";
        }
    }
    return std::nullopt;
}

}  // namespace zv::host
