/*
 * Turns the words of a command line into one Arguments value, or throws UsageError with a message
 * for the user. CLI11 sorts the words into commands and options. Values that need checks of their
 * own land as plain strings in Texts, and the small parse and check functions then convert them,
 * while flags and simple values go straight into Arguments. The order of the conversions matters:
 * the picture size has to be settled before the video names are checked, and the default class is
 * filled in last. Help and version requests come back as text in the result, so nothing is printed
 * here.
 */
#include "host/arguments.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <string>

#include "host/video_format.h"
#include "hosting/host_errors.h"
#include "hosting/prog_id.h"
#include "hosting/suggestion.h"

namespace zv::host {
namespace {

// Plain text that nothing ties to the commands set up in parseArguments, so a renamed command or
// option has to be changed here by hand as well.
constexpr std::string_view footer = R"(
Which command do I want?
  zymvis play song.flac       watch a visualisation while the files play
  zymvis live                 watch whatever the computer is playing
  zymvis render --plugin all  turn audio into PNG frames, one folder per class
  zymvis render --plugin Spectrum --input song.flac --video clip.mp4
                              a video of the song with its sound
  zymvis settings             see and change the plug-ins' settings
  zymvis list                 see the nine classes

Exit status: 0 on success, 1 when something fails while running (an unreadable file, a
missing library, an error from the plug-in, no display or sound server), 2 for a bad
command line.)";

std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Succeeds when the whole text is one number that fits T. Empty text, a leading space or plus
// sign, and a value too large for T all fail. After a failure value must not be used, because
// "12abc" has already stored 12 in it.
template <class T>
bool parseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars is content with a leading number, so the comparison with end is what rejects
    // trailing characters.
    return error == std::errc() && stop == end;
}

// Splits at the first x: "640x360" has it at index 3, giving "640" and "360". In "640x360x2" the
// second part is "360x2", which parseNumber refuses. Both sides are stored after all checks have
// passed, so a throw leaves arguments as it was.
void parseSize(std::string_view text, Arguments& arguments) {
    const size_t x = text.find('x');
    int32_t width = 0;
    int32_t height = 0;
    // The npos test has to come first: npos + 1 wraps to 0, so without it a text lacking an x
    // would be read whole as both width and height, and "640" would pass as 640x640.
    if (x == std::string_view::npos || !parseNumber(text.substr(0, x), width) ||
        !parseNumber(text.substr(x + 1), height)) {
        throw UsageError("--size wants WIDTHxHEIGHT, e.g. 640x360, not " + inQuotes(text));
    }
    // A separate test from the one above so that a well-formed size such as 0x360 gets a message
    // about the range, not about the form.
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
        throw UsageError("--size " + std::string(text) +
                         " is out of range: each side must be 1 to " + std::to_string(maxSide));
    }
    arguments.width = width;
    arguments.height = height;
}

// The upper limit is the one bound tested here; every other refusal rests on parseFrameRate
// returning no value.
void parseFps(std::string_view text, Arguments& arguments) {
    const std::optional<feed::FrameRate> fps = feed::parseFrameRate(text);
    if (!fps || fps->perSecond() > maxFps) {
        throw UsageError("--fps wants a rate above 0 and up to " + std::to_string(maxFps) +
                         " (30, 29.97 or 30000/1001), not " + inQuotes(text));
    }
    arguments.fps = fps;
}

// Both limits are included. The isfinite test is needed for nan, which compares false with either
// limit and would pass the range test. The message prints the limits cut to whole numbers, so
// callers should pass whole ones: a limit of 0.5 would be shown as 0.
double parseBounded(std::string_view option, std::string_view text, double least, double most) {
    double value = 0;
    // from_chars takes "inf" and "nan" too; neither is a length or a gain.
    if (!parseNumber(text, value) || !std::isfinite(value) || value < least || value > most) {
        throw UsageError(std::string(option) + " wants a number from " +
                         std::to_string(static_cast<int64_t>(least)) + " to " +
                         std::to_string(static_cast<int64_t>(most)) + ", not " + inQuotes(text));
    }
    return value;
}

// An empty pixelScale in Arguments stands for "auto"; otherwise it holds a whole number from 1 to
// maxPixelScale. A fraction such as "1.5" is refused because the integer parse stops at the point.
void parsePixelScale(std::string_view text, Arguments& arguments) {
    int32_t scale = 0;
    if (text == "auto") {
        arguments.pixelScale.reset();
    } else if (parseNumber(text, scale) && scale >= 1 && scale <= maxPixelScale) {
        arguments.pixelScale = scale;
    } else {
        throw UsageError("--pixel-scale wants 'auto' or a whole number from 1 to " +
                         std::to_string(maxPixelScale) + ", not " + inQuotes(text));
    }
}

// Looks at the form of the name alone and accepts three: the word for all classes, Library.Class,
// or a bare class name. A well-formed name of a class that does not exist passes.
void checkPlugin(std::string_view text) {
    if (text.empty()) {
        throw UsageError("--plugin needs a value");
    }
    if (text != allPlugins && !isWellFormedProgId(text) && !isIdentifier(text)) {
        throw UsageError("--plugin wants a name like Bars.PlainBars or PlainBars, not " +
                         inQuotes(text));
    }
}

// The texts of options as given, checked and converted once CLI11 has sorted them out.
struct Texts {
    // In all of these strings, empty means "not given": parseArguments and parseRenderOutputs test
    // with empty(), so an option given with an empty value is treated as if it had been left out.
    std::string size;
    std::string fps;
    std::string seconds;
    std::string gain;
    std::string pixelScale;
    std::string latency;
    std::string input;
    std::string out;
    std::string pluginFolder;
    std::string settingsFolder;
    std::string frameLog;
    std::string video;
    std::string videoArguments;
    // Holds the value of --gif, which may also name an animated PNG.
    std::string preview;
    std::string start;
    // One KEY=VALUE word for each --set, still unsplit.
    std::vector<std::string> settingChanges;
    // The two words after "settings set", the key first.
    std::vector<std::string> keyAndValue;
};

// Adds the options that render, play and live share. The window flag changes help texts and
// nothing else; the defaults those texts promise are applied in parseArguments, so the two places
// have to be kept in step.
void addPlugInOptions(CLI::App& command, Arguments& a, Texts& t, bool window) {
    command.add_option("--plugin", a.plugin,
                       window ? "The visualisation to start with (default Spectrum): a class of "
                                "'zymvis list', as Library.Class or just Class, in any case"
                              : "The class to render, as Library.Class or just Class (any case), "
                                "or 'all' for every class, each into OUT/Library.Class/");
    command.add_option("--size", t.size,
                       window ? "Initial size of the window's drawing area (default 1280x720)"
                              : "Size of the picture in pixels, each side 1 to 16384 "
                                "(default 640x360)");
    command.add_option("--fps", t.fps,
                       window ? "Frames per second (default: the display's refresh rate); "
                                "fractions like 29.97 or 30000/1001 work"
                              : "Frames per second, up to 1000 (default 30); 29.97 and "
                                "30000/1001 work. Frame n hears the samples up to the end of "
                                "its period, (n + 1) / fps");
    command.add_option("--settings-folder", t.settingsFolder,
                       "Where the plug-ins keep Zym_vis.ini (default $XDG_CONFIG_HOME/zymvis "
                       "or ~/.config/zymvis); a folder without one gets a starter file with "
                       "visible colours");
    // TakeAll departs from the TakeLast default that parseArguments sets for options, since each
    // --set is a change of its own and does not replace the one before.
    command
        .add_option("--set", t.settingChanges,
                    "KEY=VALUE: write a setting of Zym_vis.ini first, e.g. "
                    "visSpectrum.DrawStyle=Led (see 'zymvis settings'); may be repeated")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    command.add_option("--plugin-dir", t.pluginFolder,
                       "Folder of the plug-in libraries (default: the build tree's, then "
                       "<exe dir>/../lib/<multiarch>/zymvis, then <exe dir>/plugins)");
    command.add_flag("--trails", a.trails,
                     "Paint every frame over the previous one instead of on a black area");
    command.add_option("--gain", t.gain,
                       "Gain in dB applied to the sound before the plug-ins see it, -60 to 60");
    command.add_flag("--auto-gain", a.gain.automatic,
                     "A slow automatic gain that brings quiet and loud music to the same level");
    command.add_option("--pixel-scale", t.pixelScale,
                       window ? "auto (default) or N: draw on a surface N times smaller and "
                                "enlarge it with crisp pixels; auto fits the engine's block"
                              : "N: draw N times smaller and enlarge (default 1)");
}

// Added to play and live alone, so "render --fullscreen" ends up in unknownOption.
void addWindowOptions(CLI::App& command, Arguments& a, Texts& t) {
    command.add_flag("--fullscreen", a.fullscreen, "Start in full screen");
    command.add_option(
        "--frame-log", t.frameLog,
        "Write a line for every frame shown: its number, the time in milliseconds "
        "since 1970, the feed sample its block ends at (44100 a second), a checksum of "
        "its picture and the class; for checking sync and smoothness");
}

// Help text shown below the options of play and live. It binds no keys, so it has to be edited by
// hand when the keys change.
constexpr std::string_view windowKeys = R"(
Keys in the window:
  Left/Right   previous/next visualisation     1-9    jump to one
  Space        pause and resume                f, F11 or a double click: full screen
  Up/Down      volume (play)                   n/p    next/previous file (play)
  +/-          bigger/smaller pixels           c      the plug-in's settings
  q, Esc       quit)";

// Reports a word that CLI11 could not place, suggesting a similar option of the given command. For
// "render --sizes" the message reads "unknown option '--sizes' for render", then any suggestion,
// then a pointer to 'zymvis render --help'. The top-level app has no parent and so gets the
// shorter wording.
[[noreturn]] void unknownOption(const CLI::App& command, const std::string& word) {
    std::vector<std::string> names;
    // get_lnames returns long names without their dashes, so these are put back to compare like
    // with like against the word as typed.
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            names.push_back("--" + name);
        }
    }
    const std::string where = command.get_parent() == nullptr ? "" : " for " + command.get_name();
    const std::string help = command.get_parent() == nullptr
                                 ? "zymvis --help"
                                 : "zymvis " + command.get_name() + " --help";
    throw UsageError("unknown option " + inQuotes(word) + where + didYouMean(word, names) +
                     " (try '" + help + "')");
}

// Serves both --video (preview false) and --gif (preview true), and refuses a name of the other
// sort, such as --video clip.gif. It reads a.width and a.height, so the size must already be
// final.
void checkVideoName(std::string_view option, const std::filesystem::path& file, bool preview,
                    const Arguments& a) {
    // A folder name has no ending to judge by, so it counts as the kind of file that will be put
    // in it: .gif for previews, .mp4 for videos. A video folder therefore has to meet the
    // even-sides rule too.
    const std::optional<VideoKind> kind =
        isFolderName(file) ? (preview ? VideoKind::Gif : VideoKind::Mp4) : videoKindOf(file);
    if (!kind || isPreview(*kind) != preview) {
        throw UsageError(std::string(option) +
                         (preview ? " wants a name ending in .gif, .png or .apng"
                                  : " wants a name ending in .mp4, .mov, .webm or .mkv") +
                         ", or a folder ending in /, not " + inQuotes(file.string()));
    }
    // With 641x360, clip.mp4 is refused here because 641 is odd, while clip.mkv goes through.
    if (needsEvenSides(*kind) && (a.width % 2 != 0 || a.height % 2 != 0)) {
        throw UsageError(file.string() + " needs even sides for its H.264 or VP9 picture, not " +
                         std::to_string(a.width) + "x" + std::to_string(a.height) +
                         " (.mkv takes any size)");
    }
}

// Settles what render writes. The default frame folder applies when neither a video nor a preview
// is asked for: "--video clip.mp4" alone gives no PNG frames, and adding "--out frames" gives
// both.
void parseRenderOutputs(const Texts& t, Arguments& a) {
    if (!t.video.empty()) {
        a.video = t.video;
        checkVideoName("--video", *a.video, false, a);
    }
    if (!t.preview.empty()) {
        a.preview = t.preview;
        checkVideoName("--gif", *a.preview, true, a);
    }
    // Comes after a.video has been filled, which is what it tests. A preview does not count, so
    // --video-args with --gif alone is an error.
    if (!t.videoArguments.empty()) {
        if (!a.video) {
            throw UsageError("--video-args needs --video");
        }
        a.videoArguments = splitWords(t.videoArguments);
    }
    if (!t.out.empty()) {
        a.out = t.out;
    } else if (!a.video && !a.preview) {
        a.out = "zymvis-frames";
    }
}

}  // namespace

// Judges by the text and does not look at the disk: "clips/" is a folder name, "clips" is not,
// even if a folder of that name exists. The empty test guards back(), which is undefined on an
// empty string.
bool isFolderName(const std::filesystem::path& file) {
    const std::string text = file.string();
    return !text.empty() && text.back() == '/';
}

// Expects the words after the program name. Returns a filled Arguments, or one with helpText set
// when help or the version was asked for or no words were given. Throws UsageError for a bad
// command line.
Arguments parseArguments(std::span<const std::string_view> args) {
    Arguments a;
    Texts t;
    CLI::App app{"zymvis: music visualisation plug-ins, in a window and rendered to pictures.",
                 "zymvis"};
    app.set_version_flag("--version", "zymvis " ZYMVIS_VERSION);
    app.set_help_flag("-h,--help", "Print this text, or with a command the command's");
    // Zero commands are allowed so that a bare "zymvis" can be answered with the help text further
    // down instead of an error.
    app.require_subcommand(0, 1);
    // Makes CLI11 keep words it does not know instead of throwing, so that they can be reported
    // below with a suggestion.
    app.allow_extras();
    app.footer(std::string(footer));
    // Scripts append their callers' options to their own, so the last word counts.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    // A subcommand copies the help flag and the option defaults of its parent when it is created,
    // so both have to be set before this point.
    CLI::App* list = app.add_subcommand("list", "Print the class of every plug-in, one per line");
    list->add_option("--plugin-dir", t.pluginFolder, "Folder of the plug-in libraries");

    CLI::App* render =
        app.add_subcommand("render",
                           "Feed audio to a plug-in frame by frame and write the frames as "
                           "OUT/frame_00000.png, frame_00001.png, ...");
    addPlugInOptions(*render, a, t, false);
    render->add_option("--input", t.input,
                       "Audio to render: WAV, FLAC, Ogg Vorbis, Opus, MP3 or anything else "
                       "libsndfile reads, any rate and channel count. Past its end the "
                       "plug-in hears silence");
    // Needed just for the warning about --input further down; without --input the result is the
    // same whether or not --demo was given.
    bool demo = false;
    render->add_flag("--demo", demo,
                     "Render the built-in demo signal (the default without --input)");
    render->add_option("--seconds", t.seconds,
                       "Length of the render: floor(S * fps) frames (default: the whole "
                       "--input, or 5 s of the demo)");
    render->add_option("--start", t.start,
                       "Begin S seconds into the input (or the demo); frame 0 hears the block "
                       "ending 1/fps later");
    render->add_option("--out", t.out,
                       "Folder for the PNG frames, created if missing; frames of an earlier "
                       "render there are removed first (default ./zymvis-frames, or no frames "
                       "when --video or --gif is given)");
    render->add_option("--video", t.video,
                       "Also write a video with the input's sound through ffmpeg: .mp4 or "
                       ".mov (H.264, AAC), .webm (VP9, Opus), .mkv (lossless FFV1, FLAC); a "
                       "folder ending in / gets one Library.Class.mp4 per class");
    render->add_option("--video-args", t.videoArguments,
                       "Encoder options for ffmpeg, e.g. \"-crf 18 -preset slow\"");
    render->add_option("--gif", t.preview,
                       "Also write an animated preview without sound: .gif, or .png/.apng for "
                       "an animated PNG; a folder ending in / gets one Library.Class.gif per "
                       "class");
    render->add_flag("--quiet", a.quiet, "Show no progress");
    // CLI11 converts and checks this one itself; a value outside 0 to 9 comes out of parse as a
    // ParseError and is turned into a UsageError.
    render
        ->add_option("--png-level", a.pngLevel,
                     "zlib level of the PNG frames, 0 (fastest, largest) to 9 (smallest); "
                     "default 1")
        ->check(CLI::Range(0, 9));

    CLI::App* play = app.add_subcommand(
        "play", "Play audio files in a window, showing a visualisation in sync with the sound");
    addPlugInOptions(*play, a, t, true);
    addWindowOptions(*play, a, t);
    play->add_flag("--loop", a.loop, "Start again from the first file after the last");
    play->add_option("FILE", a.files,
                     "Files to play in order: WAV, FLAC, Ogg Vorbis, Opus, MP3, any rate and "
                     "channel count")
        ->required();
    play->footer(std::string(windowKeys));

    CLI::App* live = app.add_subcommand(
        "live",
        "Show a visualisation of whatever the computer is playing (PulseAudio or "
        "PipeWire), with no configuration");
    addPlugInOptions(*live, a, t, true);
    addWindowOptions(*live, a, t);
    live->add_option("--source", a.source,
                     "Capture from this source instead of the default output's monitor");
    live->add_flag("--list-sources", a.listSources,
                   "List the capture sources with their descriptions, marking the default "
                   "output's monitor, and exit");
    live->add_option("--latency", t.latency,
                     "Capture fragment length in ms, 1 to 1000 "
                     "(default 10)");
    live->footer(std::string(windowKeys));

    CLI::App* settings = app.add_subcommand(
        "settings",
        "List every key of Zym_vis.ini with its meaning, its allowed values and its value in "
        "the settings folder");
    settings->add_option("--settings-folder", t.settingsFolder,
                         "The settings folder (default $XDG_CONFIG_HOME/zymvis or "
                         "~/.config/zymvis)");
    settings->add_flag("--markdown", a.markdown, "Print the keys as a Markdown table");
    CLI::App* set = settings->add_subcommand(
        "set", "Write one setting: zymvis settings set visSpectrum.DrawStyle Led");
    set->add_option("KEY VALUE", t.keyAndValue,
                    "The key as Section.Key and its value: a name, a number, or for colours "
                    "#rrggbb")
        ->expected(2)
        ->required();
    // Bound to the same string as the option of settings, so the folder can be given before or
    // after the word set.
    set->add_option("--settings-folder", t.settingsFolder, "The settings folder");

    for (CLI::App* command : {list, render, play, live, settings, set}) {
        command->allow_extras();
    }
    // CLI11 takes the first entry of argv as the program name and skips it, so one has to be put
    // in front.
    std::vector<std::string> argv{"zymvis"};
    argv.insert(argv.end(), args.begin(), args.end());
    // The views in args need not end in a null character, hence the copies in argv. The pointers
    // refer into those strings, so argv must not change from here until parse has returned.
    std::vector<const char*> pointers;
    for (const std::string& arg : argv) {
        pointers.push_back(arg.c_str());
    }
    // The help and version exceptions derive from ParseError, so their handlers must stay ahead of
    // the general one, or both requests would end as usage errors.
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::CallForHelp&) {
        a.command = Command::Help;
        // When a command was named before the help flag, app.help() passes on to it, so "zymvis
        // play --help" gives the text of play.
        a.helpText = app.help();
        return a;
    } catch (const CLI::CallForVersion& version) {
        a.command = Command::Help;
        a.helpText = std::string(version.what()) + "\n";
        return a;
    } catch (const CLI::ParseError& e) {
        throw UsageError(e.what());
    }

    // Collects the unplaced words of the app and its subcommands; the first one is reported.
    if (const std::vector<std::string> remaining = app.remaining(true); !remaining.empty()) {
        const std::string& word = remaining.front();
        // Without a command, a word that does not start with a dash is taken for a mistyped
        // command: "zymvis rendr" is reported as an unknown command, "zymvis --foo" as an unknown
        // option.
        if (app.get_subcommands().empty() && word.rfind('-', 0) != 0) {
            throw UsageError("unknown command " + inQuotes(word) +
                             didYouMean(word, {"list", "render", "play", "live", "settings"}) +
                             " (try 'zymvis --help')");
        }
        // The app lists settings, not set, among its own subcommands, so set has to be asked for
        // first to get the options of the deeper command.
        const CLI::App& innermost = app.get_subcommands().empty() ? app
                                    : set->parsed()               ? *set
                                                                  : *app.get_subcommands().front();
        unknownOption(innermost, word);
    }
    // Has to follow the check for leftover words, or a mistyped command would be answered with
    // plain help, and to precede front() below, which needs a non-empty list.
    if (app.get_subcommands().empty()) {
        a.helpText = app.help();
        return a;
    }
    CLI::App* command = app.get_subcommands().front();
    // "settings set" also ends up as Settings, since set is a child of settings; its change is
    // added to settingChanges below.
    a.command = command == list     ? Command::List
                : command == render ? Command::Render
                : command == play   ? Command::Play
                : command == live   ? Command::Live
                                    : Command::Settings;
    const bool window = a.command == Command::Play || a.command == Command::Live;
    // Set before --size is read, so that a given size replaces these values.
    if (window) {
        a.width = 1280;
        a.height = 720;
    }
    if (!t.size.empty()) {
        parseSize(t.size, a);
    }
    // For play and live a missing --fps leaves a.fps untouched, which the help describes as the
    // display's refresh rate. The other commands get FrameRate's default, which has to match the
    // 30 in the help of render.
    if (!t.fps.empty()) {
        parseFps(t.fps, a);
    } else if (!window) {
        a.fps = feed::FrameRate{};
    }
    if (!t.seconds.empty()) {
        a.seconds = parseBounded("--seconds", t.seconds, 0, maxSeconds);
    }
    if (!t.gain.empty()) {
        a.gain.db = parseBounded("--gain", t.gain, -60, 60);
    }
    if (!t.latency.empty()) {
        // The cast drops the fraction, so 10.9 becomes 10. The lower limit of 1 keeps the result
        // from becoming 0.
        a.latencyMs = static_cast<int32_t>(parseBounded("--latency", t.latency, 1, 1000));
    }
    // With no --pixel-scale, a window keeps the value Arguments starts with, while the other
    // commands draw at full size.
    if (!t.pixelScale.empty()) {
        parsePixelScale(t.pixelScale, a);
    } else if (!window) {
        a.pixelScale = 1;
    }
    if (!t.pluginFolder.empty()) {
        a.pluginFolder = t.pluginFolder;
    }
    if (!t.settingsFolder.empty()) {
        a.settingsFolder = t.settingsFolder;
    }
    if (!t.frameLog.empty()) {
        a.frameLog = t.frameLog;
    }
    if (!t.start.empty()) {
        a.start = parseBounded("--start", t.start, 0, maxSeconds);
    }
    // Runs after the size has been parsed, because the even-sides check needs it. The condition
    // also keeps the default frame folder from being set for other commands.
    if (a.command == Command::Render) {
        parseRenderOutputs(t, a);
    }
    // Splits at the first equals sign, so a value may contain more of them: "A=b=c" gives the key
    // A and the value "b=c".
    for (const std::string& change : t.settingChanges) {
        const size_t equals = change.find('=');
        if (equals == std::string::npos) {
            throw UsageError("--set wants KEY=VALUE, e.g. visSpectrum.DrawStyle=Led, not " +
                             inQuotes(change));
        }
        a.settingChanges.push_back(settingChange(std::string_view(change).substr(0, equals),
                                                 std::string_view(change).substr(equals + 1)));
    }
    if (set->parsed()) {
        if (t.keyAndValue.size() != 2) {
            throw UsageError("settings set wants KEY VALUE, e.g. visSpectrum.DrawStyle Led");
        }
        a.settingChanges.push_back(settingChange(t.keyAndValue.at(0), t.keyAndValue.at(1)));
    }
    // Giving both is no error: the input wins and the user gets a warning.
    if (!t.input.empty()) {
        a.input = t.input;
        if (demo) {
            a.warnings.push_back("both --demo and --input given: rendering " + t.input);
        }
    }
    // list and settings have no --plugin option, and count() throws for an option a command does
    // not have, so they must be ruled out first. Testing the count, not the text, lets an empty
    // value reach checkPlugin and be refused there.
    if (command != list && command != settings && command->count("--plugin") > 0) {
        checkPlugin(a.plugin);
    }
    if (a.command == Command::Render && a.plugin.empty()) {
        throw UsageError("render needs --plugin NAME (see 'zymvis list')");
    }
    // With every class rendered, one file name cannot serve them all. "--video clip.mp4" has
    // passed checkVideoName by now but is refused here, while "--video clips/" is accepted.
    if (a.plugin == allPlugins) {
        for (const auto& [option, file] : {std::pair{"--video", a.video}, {"--gif", a.preview}}) {
            if (file && !isFolderName(*file)) {
                throw UsageError("--plugin all makes one file per class: give " +
                                 std::string(option) + " a folder ending in /, not " +
                                 inQuotes(file->string()));
            }
        }
    }
    // Only the window commands have a default class; render has already thrown above if none was
    // named.
    if (window && a.plugin.empty()) {
        a.plugin = "Zym_visSpectrum.Spectrum";
    }
    return a;
}

// With no words parseArguments returns early with the top-level help, the same text that "zymvis
// --help" gives.
std::string helpText() {
    return parseArguments({}).helpText;
}

}  // namespace zv::host
