#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "feed/feed_pipeline.h"
#include "feed/frame_rate.h"
#include "host/settings_keys.h"

namespace zv::host {

enum class Command { Help, List, Render, Play, Live, Settings };

// Everything the command line says, checked for form; whether the named files, folders and
// plug-ins exist is found out when the command runs.
struct Arguments {
    Command command = Command::Help;
    // What `Help` prints: the help of the command that was asked about, or the version.
    std::string helpText;
    // The plug-in as the user typed it; see resolvePlugIn for the forms it may take.
    std::string plugin;
    // render: no input file means the built-in demo signal.
    std::optional<std::filesystem::path> input;
    // play: the files in playing order.
    std::vector<std::filesystem::path> files;
    int32_t width = 640;
    int32_t height = 360;
    // render: 30 when not given; the window: the display's refresh rate when not given.
    std::optional<feed::FrameRate> fps;
    // render: nothing means 5 s of the demo or the whole input file.
    std::optional<double> seconds;
    // render: the folder for PNG frames; nothing when only a video or preview is asked for.
    std::optional<std::filesystem::path> out;
    // render: a video file, or a folder (ending in '/') for one video per class.
    std::optional<std::filesystem::path> video;
    std::vector<std::string> videoArguments;
    // render: an animated GIF or PNG, or a folder (ending in '/') for one per class.
    std::optional<std::filesystem::path> preview;
    // render: where in the input the render begins, in seconds.
    double start = 0;
    // render: no progress.
    bool quiet = false;
    // render: zlib's compression level for PNG frames, 0 (none) to 9 (smallest, slowest).
    int32_t pngLevel = 1;
    // Settings to write before the command runs (--set and `settings set`).
    std::vector<SettingChange> settingChanges;
    // settings: the table of keys as Markdown, for the README.
    bool markdown = false;
    std::optional<std::filesystem::path> pluginFolder;
    std::optional<std::filesystem::path> settingsFolder;
    // Paint each frame over the last instead of on a freshly blackened area.
    bool trails = false;
    feed::GainSettings gain;
    // How many screen pixels a plug-in pixel takes; nothing means the largest that fits
    // (the window's default; render draws at 1 unless asked).
    std::optional<int32_t> pixelScale;
    bool fullscreen = false;
    bool loop = false;
    // live: the capture source by name, none for the default output's monitor.
    std::optional<std::string> source;
    bool listSources = false;
    int32_t latencyMs = 10;
    // The window: a line for every frame shown (its number, the wall-clock time in ms, the
    // feed position its block ends at, a checksum of its picture, the class).
    std::optional<std::filesystem::path> frameLog;
    // Things the user should know but that do not stop the command.
    std::vector<std::string> warnings;
};

// The --plugin value that renders every class.
constexpr std::string_view allPlugins = "all";

// The largest width and height we make a surface for.
constexpr int32_t maxSide = 16384;
constexpr int32_t maxFps = 1000;
constexpr double maxSeconds = 24 * 60 * 60;
constexpr int32_t maxPixelScale = 64;

// Whether a --video or --gif name stands for a folder: it ends in '/'.
bool isFolderName(const std::filesystem::path& file);

// Parses the arguments after the program name; throws UsageError on anything malformed.
// An option given twice takes its last value, so a script can append its caller's options
// to its own.
Arguments parseArguments(std::span<const std::string_view> args);

// The text of `zymvis --help`.
std::string helpText();

}  // namespace zv::host
