#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zv::host {

enum class Command { Help, List, Render };

// Everything the command line says, checked for form; whether the named files, folders and
// plug-ins exist is found out when the command runs.
struct Arguments {
    Command command = Command::Help;
    std::string plugin;
    // No input file means the built-in demo signal.
    std::optional<std::filesystem::path> input;
    int32_t width = 640;
    int32_t height = 360;
    int32_t fps = 30;
    double seconds = 5;
    std::filesystem::path out = "zymvis-frames";
    std::optional<std::filesystem::path> pluginFolder;
    std::optional<std::filesystem::path> settingsFolder;
    // Paint each frame over the last instead of on a freshly blackened area.
    bool trails = false;
};

// The --plugin value that renders every class.
constexpr std::string_view allPlugins = "all";

// The largest width and height we make a surface for.
constexpr int32_t maxSide = 16384;
constexpr int32_t maxFps = 1000;
constexpr double maxSeconds = 24 * 60 * 60;

// Parses the arguments after the program name; throws UsageError on anything malformed.
// An option given twice takes its last value, and the later of --input and --demo wins,
// so a script can append its caller's options to its own.
Arguments parseArguments(std::span<const std::string_view> args);

// The text of `zymvis --help`.
std::string_view helpText();

}  // namespace zv::host
