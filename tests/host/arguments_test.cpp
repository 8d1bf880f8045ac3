/*
 * Pins down how a command line becomes an Arguments value: defaults, limits, spellings, precedence
 * and error messages. Each case hands parseArguments the words after the program's name. Accepted
 * lines are checked field by field, and refused ones by a part of the UsageError text. The tests
 * share no state and only look at the parsed result, so none of them needs a plug-in, a sound file
 * or a window.
 */
#include "host/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosting/host_errors.h"

namespace zv::host {
namespace {

// Takes the vector by value so that a test can pass a braced list. The vector is gone by the time
// the result is read, and the views in it own no text, so callers pass words that outlive the
// call, such as literals.
Arguments parse(std::vector<std::string_view> args) {
    return parseArguments(args);
}

TEST(ParseArguments, RenderDefaults) {
    const Arguments a = parse({"render", "--plugin", "Bars.PlainBars"});
    EXPECT_EQ(a.command, Command::Render);
    EXPECT_EQ(a.plugin, "Bars.PlainBars");
    // Options without a default stay empty, which lets the caller tell "not given" from any given
    // value.
    EXPECT_FALSE(a.input);
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 360);
    // Rates are fractions, numerator first. The extra parentheses are needed because the
    // preprocessor would otherwise split the macro's arguments at the comma inside the braces.
    EXPECT_EQ(a.fps, (feed::FrameRate{30, 1}));
    EXPECT_FALSE(a.seconds);
    EXPECT_EQ(a.pixelScale, 1);
    // This default holds when no other output is asked for; a video or a preview leaves out empty.
    EXPECT_EQ(a.out, "zymvis-frames");
    EXPECT_FALSE(a.pluginFolder);
    EXPECT_FALSE(a.settingsFolder);
}

// The values sit on the edges of what is accepted: sides of 1 and 16384 and a rate of 1000. The
// table of rejected lines has the neighbours 16385 and 1001.
TEST(ParseArguments, RenderWithEveryOption) {
    const Arguments a = parse({"render", "--plugin", "Bars.Fire", "--input", "song.flac", "--size",
                               "1x16384", "--fps", "1000", "--seconds", "0.5", "--out", "frames",
                               "--plugin-dir", "libs", "--settings-folder", "conf", "--trails"});
    EXPECT_EQ(a.plugin, "Bars.Fire");
    EXPECT_EQ(a.input, "song.flac");
    EXPECT_EQ(a.width, 1);
    EXPECT_EQ(a.height, 16384);
    EXPECT_EQ(a.fps, (feed::FrameRate{1000, 1}));
    EXPECT_EQ(a.seconds, 0.5);
    EXPECT_EQ(a.out, "frames");
    EXPECT_EQ(a.pluginFolder, "libs");
    EXPECT_EQ(a.settingsFolder, "conf");
    EXPECT_TRUE(a.trails);
}

// Covers the outputs besides PNG frames. The last case also shows that file endings match in
// either letter case, as c.MKV is taken like c.mkv.
TEST(ParseArguments, VideosPreviewsAndWhereTheRenderStarts) {
    const Arguments video =
        parse({"render", "--plugin", "Spectrum", "--input", "s.flac", "--video", "clip.webm",
               "--video-args", "-crf 20 -metadata 'title=A song'", "--start", "12.5", "--quiet"});
    EXPECT_EQ(video.video, "clip.webm");
    // The one string is split at blanks much as a shell would do it: the single quotes keep
    // "title=A song" together and are dropped themselves.
    EXPECT_EQ(video.videoArguments,
              (std::vector<std::string>{"-crf", "20", "-metadata", "title=A song"}));
    EXPECT_EQ(video.start, 12.5);
    EXPECT_TRUE(video.quiet);
    // A video alone writes no PNG frames; --out asks for them as well.
    EXPECT_FALSE(video.out);
    EXPECT_EQ(parse({"render", "--plugin", "A.B", "--gif", "p.gif", "--out", "f"}).out, "f");
    // With "all" there is one output per plug-in, so the names must be folders, marked by the
    // trailing slash. The same options with plain file names are refused further down.
    const Arguments all =
        parse({"render", "--plugin", "all", "--video", "clips/", "--gif", "previews/"});
    EXPECT_EQ(all.video, "clips/");
    EXPECT_EQ(all.preview, "previews/");
    // Lossless video and previews take odd sizes.
    EXPECT_EQ(parse({"render", "--plugin", "A.B", "--video", "c.MKV", "--gif", "p.apng", "--size",
                     "33x17"})
                  .width,
              33);
}

TEST(ParseArguments, SettingsChangesOnEveryCommand) {
    // Section and key are found whatever their letter case and come back in their proper spelling.
    // The value is translated as well: of Bars, Line and Led, counted from 0, "led" is number 2.
    const Arguments set =
        parse({"settings", "set", "visspectrum.drawstyle", "led", "--settings-folder", "conf"});
    EXPECT_EQ(set.command, Command::Settings);
    EXPECT_EQ(set.settingsFolder, "conf");
    // Stops the test here if the count is wrong, since the lines below index into the vector.
    ASSERT_EQ(set.settingChanges.size(), 1u);
    EXPECT_EQ(set.settingChanges[0].section, "visSpectrum");
    EXPECT_EQ(set.settingChanges[0].key, "DrawStyle");
    EXPECT_EQ(set.settingChanges[0].text, "2");
    EXPECT_TRUE(parse({"settings"}).settingChanges.empty());
    EXPECT_TRUE(parse({"settings", "--markdown"}).markdown);
    // Each command is written as one string and cut into words below, so the same two --set
    // options can be appended to all three.
    for (const std::string_view command : {"render --plugin A.B", "live", "play x.flac"}) {
        std::vector<std::string_view> args;
        for (size_t at = 0; at < command.size();) {
            // find gives npos after the last word, and min turns that into the string's length.
            // For "play x.flac" the blanks are at 4 and then 11, giving "play" and "x.flac", and
            // at becomes 12, which ends the loop.
            const size_t blank = std::min(command.find(' ', at), command.size());
            args.push_back(command.substr(at, blank - at));
            at = blank + 1;
        }
        args.insert(args.end(), {"--set", "visSpectrum.PeakColor=#ff8000", "--set",
                                 "visOscillscope.Double=yes"});
        const Arguments a = parse(args);
        ASSERT_EQ(a.settingChanges.size(), 2u) << command;
        // The colour is stored as a decimal number with red in the lowest byte: #ff8000 is 255 +
        // 128 * 256 + 0 * 65536 = 33023.
        EXPECT_EQ(a.settingChanges[0].text, "33023") << command;
        // Yes-or-no settings are normalised too, so "yes" is stored as "True".
        EXPECT_EQ(a.settingChanges[1].text, "True") << command;
    }
}

// Scripts append their callers' options to their own, so the last word counts.
TEST(ParseArguments, LaterOptionsWin) {
    const Arguments a = parse({"render", "--plugin", "Bars.PlainBars", "--demo", "--size", "10x10",
                               "--input", "a.wav", "--plugin", "Bars.Peaks", "--size", "20x30"});
    EXPECT_EQ(a.plugin, "Bars.Peaks");
    EXPECT_EQ(a.input, "a.wav");
    EXPECT_EQ(a.width, 20);
    EXPECT_EQ(a.height, 30);
    // Demo and input do not follow the rule of the last word: a file wins even when --demo comes
    // after it.
    EXPECT_TRUE(parse({"render", "--plugin", "A.B", "--input", "a.wav", "--demo"}).input);
}

TEST(ParseArguments, TakesValuesAfterAnEqualsSignAndWarnsOfDemoWithInput) {
    const Arguments a = parse({"render", "--plugin=PlainBars", "--fps=29.97", "--demo",
                               "--input=a.wav", "--gain=-6", "--auto-gain", "--pixel-scale=3"});
    EXPECT_EQ(a.plugin, "PlainBars");
    // The decimal is kept exactly as written, 2997/100, and is not turned into the broadcast rate
    // 30000/1001.
    EXPECT_EQ(a.fps, (feed::FrameRate{2997, 100}));
    EXPECT_EQ(a.input, "a.wav");
    EXPECT_EQ(a.gain.db, -6);
    EXPECT_TRUE(a.gain.automatic);
    EXPECT_EQ(a.pixelScale, 3);
    // A contradiction that can be settled is a warning and not an error, and its text names the
    // file that wins.
    ASSERT_EQ(a.warnings.size(), 1u);
    EXPECT_EQ(a.warnings[0], "both --demo and --input given: rendering a.wav");
}

TEST(ParseArguments, WindowCommands) {
    const Arguments play = parse({"play", "a.flac", "b.ogg", "--loop", "--fullscreen"});
    EXPECT_EQ(play.command, Command::Play);
    EXPECT_EQ(play.files, (std::vector<std::filesystem::path>{"a.flac", "b.ogg"}));
    EXPECT_TRUE(play.loop);
    EXPECT_TRUE(play.fullscreen);
    // Unlike render, play has a default plug-in, and its default picture is larger, 1280x720
    // against 640x360.
    EXPECT_EQ(play.plugin, "Zym_visSpectrum.Spectrum");
    EXPECT_EQ(play.width, 1280);
    EXPECT_EQ(play.height, 720);
    EXPECT_FALSE(play.fps);         // the display's rate
    EXPECT_FALSE(play.pixelScale);  // auto

    const Arguments live = parse({"live", "--source", "mic", "--latency", "25", "--plugin", "fire",
                                  "--fps", "60", "--pixel-scale", "auto"});
    EXPECT_EQ(live.command, Command::Live);
    EXPECT_EQ(live.source, "mic");
    EXPECT_EQ(live.latencyMs, 25);
    // A bare name passes through as typed; the parser does not complete it to a full Library.Class
    // name.
    EXPECT_EQ(live.plugin, "fire");
    EXPECT_EQ(live.fps, (feed::FrameRate{60, 1}));
    EXPECT_TRUE(parse({"live", "--list-sources"}).listSources);
}

// An empty line and --version both count as Help. "play --help" passes although play requires a
// file, so a request for help has to be honoured before required arguments are checked.
TEST(ParseArguments, CommandsAndHelp) {
    const struct {
        std::vector<std::string_view> args;
        Command command;
    } cases[] = {
        {{}, Command::Help},
        {{"--help"}, Command::Help},
        {{"-h"}, Command::Help},
        {{"--version"}, Command::Help},
        {{"play", "--help"}, Command::Help},
        {{"render", "--plugin", "Bars.Fire", "--help"}, Command::Help},
        {{"list"}, Command::List},
        {{"list", "--plugin-dir", "x"}, Command::List},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseArguments(c.args).command, c.command) << ::testing::PrintToString(c.args);
    }
}

// Lists lines that must be refused, each with a part of the message the user should see.
TEST(ParseArguments, RejectsBadCommandLines) {
    // Neighbouring cases separate two kinds of error. A size that can't be read, like 640X360 with
    // a capital X or a number too big for 32 bits, is told the expected form. A readable one
    // outside 1 to 16384, like -5x10, is called out of range. Misspelt words close to a known one
    // get a suggestion, while "draw" and "--frobnicate" get none.
    const struct {
        std::vector<std::string_view> args;
        std::string message;
    } cases[] = {
        {{"draw"}, "unknown command 'draw'"},
        {{"rendr"}, "unknown command 'rendr' (did you mean 'render'?)"},
        {{"--plugin", "Bars.Fire"}, "unknown option '--plugin'"},
        {{"render", "--plugin", "A.B", "--sise", "1x1"}, "(did you mean '--size'?)"},
        {{"play"}, "FILE is required"},
        {{"live", "--latency", "0"}, "--latency wants"},
        {{"render", "--plugin", "A.B", "--gain", "100"}, "--gain wants"},
        {{"render", "--plugin", "A.B", "--pixel-scale", "0"}, "--pixel-scale wants"},
        {{"render", "--plugin", "A.B", "--pixel-scale", "big"}, "--pixel-scale wants"},
        {{"render"}, "render needs --plugin"},
        {{"render", "--plugin"}, "--plugin"},
        {{"render", "--plugin", ""}, "--plugin needs a value"},
        {{"render", "--plugin", "A.B", "--frobnicate"}, "unknown option '--frobnicate'"},
        {{"render", "--plugin", "A.B", "extra"}, "unknown option 'extra'"},
        {{"list", "--size", "10x10"}, "unknown option '--size' for list"},
        {{"list", "--demo"}, "unknown option '--demo' for list"},
        {{"render", "--plugin", "Bars."}, "--plugin wants a name like"},
        {{"render", "--plugin", ".PlainBars"}, "--plugin wants a name like"},
        {{"render", "--plugin", "../x.y"}, "--plugin wants a name like"},
        {{"render", "--plugin", "A.B.C"}, "--plugin wants a name like"},
        {{"render", "--plugin", "A.B", "--size", "640x"}, "--size wants WIDTHxHEIGHT"},
        {{"render", "--plugin", "A.B", "--size", "x360"}, "--size wants WIDTHxHEIGHT"},
        {{"render", "--plugin", "A.B", "--size", "640"}, "--size wants WIDTHxHEIGHT"},
        {{"render", "--plugin", "A.B", "--size", "640X360"}, "--size wants WIDTHxHEIGHT"},
        {{"render", "--plugin", "A.B", "--size", "6.5x3"}, "--size wants WIDTHxHEIGHT"},
        {{"render", "--plugin", "A.B", "--size", "99999999999x1"}, "--size wants WIDTHxHEIGHT"},
        {{"render", "--plugin", "A.B", "--size", "0x0"}, "out of range"},
        {{"render", "--plugin", "A.B", "--size", "-5x10"}, "out of range"},
        {{"render", "--plugin", "A.B", "--size", "100000x100000"}, "out of range"},
        {{"render", "--plugin", "A.B", "--size", "16385x1"}, "out of range"},
        {{"render", "--plugin", "A.B", "--fps", "0"}, "--fps wants"},
        {{"render", "--plugin", "A.B", "--fps", "-30"}, "--fps wants"},
        {{"render", "--plugin", "A.B", "--fps", "1001"}, "--fps wants"},
        {{"render", "--plugin", "A.B", "--fps", "abc"}, "--fps wants"},
        {{"render", "--plugin", "A.B", "--seconds", "-1"}, "--seconds wants"},
        {{"render", "--plugin", "A.B", "--seconds", "inf"}, "--seconds wants"},
        {{"render", "--plugin", "A.B", "--seconds", "nan"}, "--seconds wants"},
        {{"render", "--plugin", "A.B", "--seconds", "1e9"}, "--seconds wants"},
        {{"render", "--plugin", "A.B", "--seconds", "5s"}, "--seconds wants"},
        {{"render", "--plugin", "A.B", "--out"}, "--out"},
        {{"render", "--plugin", "A.B", "--start", "-2"}, "--start wants"},
        {{"render", "--plugin", "A.B", "--video", "clip.avi"}, "--video wants a name ending in"},
        {{"render", "--plugin", "A.B", "--video", "clip.gif"}, "--video wants a name ending in"},
        {{"render", "--plugin", "A.B", "--gif", "p.mp4"}, "--gif wants a name ending in .gif"},
        {{"render", "--plugin", "A.B", "--video", "c.mp4", "--size", "641x360"},
         "c.mp4 needs even sides"},
        {{"render", "--plugin", "all", "--video", "c.mp4"}, "give --video a folder ending in /"},
        {{"render", "--plugin", "all", "--gif", "p.gif"}, "give --gif a folder ending in /"},
        {{"render", "--plugin", "A.B", "--video-args", "-crf 1"}, "--video-args needs --video"},
        {{"render", "--plugin", "A.B", "--video", "c.mp4", "--video-args", "-x 'y"},
         "unclosed ' quote"},
        {{"render", "--plugin", "A.B", "--set", "DrawStyle"}, "--set wants KEY=VALUE"},
        {{"play", "a.flac", "--set", "visSpectrum.DrawStyle=Wavy"},
         "visSpectrum.DrawStyle takes Bars, Line or Led (or 0 to 2), not 'Wavy'"},
        {{"settings", "set", "visSpectrum.DrawStyle"}, "KEY VALUE"},
        {{"settings", "set", "Spectrum.Zoom", "2"},
         "unknown setting 'Spectrum.Zoom' (did you mean 'visSpectrum.Zoom'?)"},
        {{"settings", "--plugin", "A.B"}, "unknown option '--plugin' for settings"},
    };
    // Only UsageError counts as a refusal; an exception of another type escapes and fails the
    // test. ADD_FAILURE does not return, so one wrongly accepted line doesn't hide the results of
    // those after it.
    for (const auto& c : cases) {
        try {
            parseArguments(c.args);
            ADD_FAILURE() << "accepted " << ::testing::PrintToString(c.args);
        } catch (const UsageError& e) {
            // Searches for a part of the message, so the wording around it may change without
            // touching the table.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << ::testing::PrintToString(c.args) << " said: " << e.what();
        }
    }
}

// Guards against options that work but are not documented. The lists are kept by hand, so a new
// option has to be added here to be covered.
TEST(HelpText, NamesEveryCommandAndOption) {
    const std::string help = helpText();
    for (const char* word : {"list", "render", "play", "live", "settings", "--help", "--version",
                             "Which command do I want?"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
    // Help for one command arrives in the parsed result, unlike the general text, which has a
    // function of its own.
    const std::string render = parse({"render", "--help"}).helpText;
    for (const char* word :
         {"--plugin", "--input", "--demo", "--size", "--fps", "--seconds", "--out", "--plugin-dir",
          "--settings-folder", "--trails", "--gain", "--auto-gain", "--pixel-scale", "--video",
          "--video-args", "--gif", "--start", "--quiet", "--set"}) {
        EXPECT_NE(render.find(word), std::string::npos) << word;
    }
    const std::string live = parse({"live", "--help"}).helpText;
    for (const char* word : {"--source", "--list-sources", "--latency", "--fullscreen", "Keys"}) {
        EXPECT_NE(live.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace zv::host
