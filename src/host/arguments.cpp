#include "host/arguments.h"

#include <charconv>
#include <cmath>
#include <string>

#include "host/host_errors.h"
#include "host/prog_id.h"

namespace zv::host {
namespace {

constexpr std::string_view help =
    R"(zymvis: renders the zymvis visualisation plug-ins to PNG frames.

Usage:
  zymvis list [--plugin-dir DIR]
  zymvis render --plugin NAME [options]
  zymvis --help

Commands:
  list    Prints the programmatic identifier of every class the plug-in libraries
          offer, one per line.
  render  Feeds audio to one plug-in frame by frame and writes the frames as
          DIR/frame_00000.png, frame_00001.png, ...

Options of render:
  --plugin NAME          The class to render, as Library.Class (e.g. Bars.PlainBars),
                         loaded from libLibrary.so in the plug-in folder; or "all" for
                         every class of the three libraries, each into
                         DIR/Library.Class/.
  --input FILE           Audio to render: WAV, FLAC, Ogg or anything else libsndfile
                         reads, any rate and channel count, mixed down to mono 16-bit.
                         Past its end the plug-in hears silence.
  --demo                 Renders the built-in demo signal instead, looped for as long
                         as the render lasts (the default when there is no --input).
  --size WxH             Size of the picture in pixels, each side 1 to 16384
                         (default 640x360).
  --fps N                Frames per second, 1 to 1000 (default 30). Frame k hears the
                         audio from sample floor(k * rate / N) on.
  --seconds S            Length of the render (default 5): floor(S * N) frames.
  --out DIR              Folder for the frames, created if missing
                         (default ./zymvis-frames).
  --settings-folder DIR  Folder where the plug-ins keep their settings file, created if
                         missing (default $XDG_CONFIG_HOME/zymvis or ~/.config/zymvis).
                         A folder without Zym_vis.ini gets a starter file with visible
                         colours; the plug-ins' own first-run colours are all but black.
  --trails               Paints every frame over the previous one, so whatever a
                         plug-in does not paint over stays visible.

Options of list and render:
  --plugin-dir DIR       Folder holding the plug-in libraries. By default the first of
                         these that exists: <exe dir>/../../plugins (a build tree),
                         <exe dir>/../lib/zymvis (an installation), <exe dir>/plugins.
  -h, --help             Prints this text.

Like a music player's visualisation window, the area is black when each frame begins
(unless --trails is given); the plug-ins paint on it without clearing it themselves.

Exit status: 0 on success, 1 when something fails while running (an unreadable file, a
missing library, an error from the plug-in), 2 for a bad command line.
)";

std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

template <class T>
bool parseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

void parseSize(std::string_view text, Arguments& arguments) {
    const size_t x = text.find('x');
    int32_t width = 0;
    int32_t height = 0;
    if (x == std::string_view::npos || !parseNumber(text.substr(0, x), width) ||
        !parseNumber(text.substr(x + 1), height)) {
        throw UsageError("--size wants WIDTHxHEIGHT, e.g. 640x360, not " + inQuotes(text));
    }
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
        throw UsageError("--size " + std::string(text) +
                         " is out of range: each side must be 1 to " + std::to_string(maxSide));
    }
    arguments.width = width;
    arguments.height = height;
}

void parseFps(std::string_view text, Arguments& arguments) {
    int32_t fps = 0;
    if (!parseNumber(text, fps) || fps < 1 || fps > maxFps) {
        throw UsageError("--fps wants a whole number from 1 to " + std::to_string(maxFps) +
                         ", not " + inQuotes(text));
    }
    arguments.fps = fps;
}

void parseSeconds(std::string_view text, Arguments& arguments) {
    double seconds = 0;
    // from_chars takes "inf" and "nan" too; neither is a length.
    if (!parseNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0 ||
        seconds > maxSeconds) {
        throw UsageError("--seconds wants a number from 0 to " +
                         std::to_string(static_cast<int>(maxSeconds)) + ", not " + inQuotes(text));
    }
    arguments.seconds = seconds;
}

void parsePlugin(std::string_view text, Arguments& arguments) {
    if (text != allPlugins && !isWellFormedProgId(text)) {
        throw UsageError("--plugin wants a name like Bars.PlainBars, not " + inQuotes(text));
    }
    arguments.plugin = text;
}

}  // namespace

Arguments parseArguments(std::span<const std::string_view> args) {
    Arguments arguments;
    if (args.empty()) {
        return arguments;
    }
    const std::string_view command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        return arguments;
    }
    if (command == "list") {
        arguments.command = Command::List;
    } else if (command == "render") {
        arguments.command = Command::Render;
    } else {
        throw UsageError("unknown command " + inQuotes(command) + " (try 'zymvis --help')");
    }
    const bool render = arguments.command == Command::Render;

    for (size_t i = 1; i < args.size(); ++i) {
        const std::string_view option = args[i];
        if (option == "--help" || option == "-h") {
            return Arguments{};
        }
        if (option == "--demo" && render) {
            arguments.input.reset();
            continue;
        }
        if (option == "--trails" && render) {
            arguments.trails = true;
            continue;
        }
        const bool takesValue =
            option == "--plugin-dir" ||
            (render && (option == "--plugin" || option == "--input" || option == "--size" ||
                        option == "--fps" || option == "--seconds" || option == "--out" ||
                        option == "--settings-folder"));
        if (!takesValue) {
            throw UsageError("unknown option " + inQuotes(option) + " for " + std::string(command) +
                             " (try 'zymvis --help')");
        }
        if (i + 1 == args.size()) {
            throw UsageError(std::string(option) + " needs a value");
        }
        const std::string_view value = args[++i];
        if (value.empty()) {
            throw UsageError(std::string(option) + " needs a value");
        }
        if (option == "--plugin-dir") {
            arguments.pluginFolder = value;
        } else if (option == "--plugin") {
            parsePlugin(value, arguments);
        } else if (option == "--input") {
            arguments.input = value;
        } else if (option == "--size") {
            parseSize(value, arguments);
        } else if (option == "--fps") {
            parseFps(value, arguments);
        } else if (option == "--seconds") {
            parseSeconds(value, arguments);
        } else if (option == "--out") {
            arguments.out = value;
        } else {
            arguments.settingsFolder = value;
        }
    }
    if (render && arguments.plugin.empty()) {
        throw UsageError("render needs --plugin NAME (see 'zymvis list')");
    }
    return arguments;
}

std::string_view helpText() {
    return help;
}

}  // namespace zv::host
