#include "host/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_errors.h"

namespace zv::host {
namespace {

Arguments parse(std::vector<std::string_view> args) {
    return parseArguments(args);
}

TEST(ParseArguments, RenderDefaults) {
    const Arguments a = parse({"render", "--plugin", "Bars.PlainBars"});
    EXPECT_EQ(a.command, Command::Render);
    EXPECT_EQ(a.plugin, "Bars.PlainBars");
    EXPECT_FALSE(a.input);
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 360);
    EXPECT_EQ(a.fps, 30);
    EXPECT_EQ(a.seconds, 5.0);
    EXPECT_EQ(a.out, "zymvis-frames");
    EXPECT_FALSE(a.pluginFolder);
    EXPECT_FALSE(a.settingsFolder);
}

TEST(ParseArguments, RenderWithEveryOption) {
    const Arguments a = parse({"render", "--plugin", "Bars.Fire", "--input", "song.flac", "--size",
                               "1x16384", "--fps", "1000", "--seconds", "0.5", "--out", "frames",
                               "--plugin-dir", "libs", "--settings-folder", "conf", "--trails"});
    EXPECT_EQ(a.plugin, "Bars.Fire");
    EXPECT_EQ(a.input, "song.flac");
    EXPECT_EQ(a.width, 1);
    EXPECT_EQ(a.height, 16384);
    EXPECT_EQ(a.fps, 1000);
    EXPECT_EQ(a.seconds, 0.5);
    EXPECT_EQ(a.out, "frames");
    EXPECT_EQ(a.pluginFolder, "libs");
    EXPECT_EQ(a.settingsFolder, "conf");
    EXPECT_TRUE(a.trails);
}

// Scripts append their callers' options to their own, so the last word counts.
TEST(ParseArguments, LaterOptionsWin) {
    const Arguments a = parse({"render", "--plugin", "Bars.PlainBars", "--demo", "--size", "10x10",
                               "--input", "a.wav", "--plugin", "Bars.Peaks", "--size", "20x30"});
    EXPECT_EQ(a.plugin, "Bars.Peaks");
    EXPECT_EQ(a.input, "a.wav");
    EXPECT_EQ(a.width, 20);
    EXPECT_EQ(a.height, 30);
    EXPECT_FALSE(parse({"render", "--plugin", "A.B", "--input", "a.wav", "--demo"}).input);
}

TEST(ParseArguments, CommandsAndHelp) {
    const struct {
        std::vector<std::string_view> args;
        Command command;
    } cases[] = {
        {{}, Command::Help},
        {{"--help"}, Command::Help},
        {{"-h"}, Command::Help},
        {{"help"}, Command::Help},
        {{"render", "--plugin", "Bars.Fire", "--help"}, Command::Help},
        {{"list"}, Command::List},
        {{"list", "--plugin-dir", "x"}, Command::List},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseArguments(c.args).command, c.command) << ::testing::PrintToString(c.args);
    }
}

TEST(ParseArguments, RejectsBadCommandLines) {
    const struct {
        std::vector<std::string_view> args;
        std::string message;
    } cases[] = {
        {{"draw"}, "unknown command 'draw'"},
        {{"--plugin", "Bars.Fire"}, "unknown command '--plugin'"},
        {{"render"}, "render needs --plugin"},
        {{"render", "--plugin"}, "--plugin needs a value"},
        {{"render", "--plugin", ""}, "--plugin needs a value"},
        {{"render", "--plugin", "A.B", "--frobnicate"}, "unknown option '--frobnicate'"},
        {{"render", "--plugin", "A.B", "extra"}, "unknown option 'extra'"},
        {{"list", "--size", "10x10"}, "unknown option '--size' for list"},
        {{"list", "--demo"}, "unknown option '--demo' for list"},
        {{"render", "--plugin", "PlainBars"}, "--plugin wants a name like"},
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
        {{"render", "--plugin", "A.B", "--fps", "29.97"}, "--fps wants"},
        {{"render", "--plugin", "A.B", "--fps", "abc"}, "--fps wants"},
        {{"render", "--plugin", "A.B", "--seconds", "-1"}, "--seconds wants"},
        {{"render", "--plugin", "A.B", "--seconds", "inf"}, "--seconds wants"},
        {{"render", "--plugin", "A.B", "--seconds", "nan"}, "--seconds wants"},
        {{"render", "--plugin", "A.B", "--seconds", "1e9"}, "--seconds wants"},
        {{"render", "--plugin", "A.B", "--seconds", "5s"}, "--seconds wants"},
        {{"render", "--plugin", "A.B", "--out"}, "--out needs a value"},
    };
    for (const auto& c : cases) {
        try {
            parseArguments(c.args);
            ADD_FAILURE() << "accepted " << ::testing::PrintToString(c.args);
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << ::testing::PrintToString(c.args) << " said: " << e.what();
        }
    }
}

TEST(HelpText, NamesEveryCommandAndOption) {
    const std::string_view help = helpText();
    for (const char* word :
         {"list", "render", "--plugin ", "--input", "--demo", "--size", "--fps", "--seconds",
          "--out", "--plugin-dir", "--settings-folder", "--trails", "--help"}) {
        EXPECT_NE(help.find(word), std::string_view::npos) << word;
    }
}

}  // namespace
}  // namespace zv::host
