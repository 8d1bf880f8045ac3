// Runs the built program against a fake plug-in library whose pictures show what it was fed,
// and against our real libraries.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "host/demo_signal.h"
#include "program_run.h"
#include "scratch_folder.h"

namespace zv::host {
namespace {

// Holds libFakeVis.so, which offers the classes FakeVis.Echo and FakeVis.Failing that the tests
// below name.
const std::string fakeFolder = FAKE_PLUGIN_FOLDER;

// What FakeVis.Echo paints in row 0 for a sample.
uint32_t echo(int16_t sample) {
    // The cast to 16 bits keeps a negative sample from spilling into the upper bits: -1 gives
    // 0xAAFFFF. The 0xAA mark makes a painted zero sample, 0xAA0000, differ from a pixel that was
    // never painted.
    return 0xAA0000u | static_cast<uint16_t>(sample);
}

// Reads the samples back from the pictures, which proves exactly which stretch of sound each frame
// was given.
TEST(ZymvisRender, FeedsEachFrameTheBlockEndingWithItsPeriodOnOneSurface) {
    ScratchFolder scratch;
    // Fewer than the 44100 samples that one second needs, so the last frame lies past the end of
    // the file.
    std::vector<int16_t> samples(40000);
    for (size_t i = 0; i < samples.size(); ++i) {
        // 7 and 60000 share no factor, so no value repeats within the 40000 samples and a block
        // shifted by even one sample is noticed. The remainder becomes an int before the
        // subtraction, as unsigned numbers would wrap below zero.
        samples[i] = static_cast<int16_t>(static_cast<int>(i * 7 % 60000) - 30000);
    }
    writeMonoWav(scratch / "ramp.wav", 44100, samples);

    // The width of 1100 exceeds the 1024 samples of a block, so the picture also shows where the
    // block ends. --trails keeps the surface from frame to frame, which the counter in row 1
    // depends on.
    const ProgramRun run = runZymvis(
        {"render", "--plugin", "FakeVis.Echo", "--input", (scratch / "ramp.wav").string(), "--size",
         "1100x3", "--fps", "4", "--seconds", "1", "--out", (scratch / "out").string(),
         "--plugin-dir", fakeFolder, "--settings-folder", (scratch / "conf").string(), "--trails"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Standard error is no terminal here: one line at the end, no bar.
    EXPECT_EQ(run.err.rfind("FakeVis.Echo: 4 frames in ", 0), 0u) << run.err;
    // A progress bar would redraw its line with carriage returns.
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("wrote 4 frames of FakeVis.Echo to " + (scratch / "out").string()),
              std::string::npos)
        << run.out;
    // The settings file takes the library's name and not the class's.
    EXPECT_TRUE(std::filesystem::exists(scratch / "conf/FakeVis.ini"));
    ASSERT_EQ(countFrames(scratch / "out"), 4);

    for (int k = 0; k < 4; ++k) {
        const Picture picture = readPng(scratch / "out" / frame(k));
        ASSERT_EQ(picture.width, 1100);
        ASSERT_EQ(picture.height, 3);
        // Frame k hears the 1024 samples before (k + 1) * 44100 / 4; past the file's end
        // comes silence.
        for (int x = 0; x < 1100; ++x) {
            // Frame 0 starts at sample 11025 - 1024 = 10001. Frame 3 starts at 43076, beyond the
            // last sample 39999, so it is silent throughout.
            const size_t index = static_cast<size_t>((k + 1) * 11025 - 1024 + x);
            // Columns from 1024 on have no sample and stay plain black, while silence inside the
            // block is still painted as 0xAA0000.
            const uint32_t expected =
                x >= 1024 ? 0 : echo(index < samples.size() ? samples[index] : int16_t{0});
            ASSERT_EQ(picture.at(x, 0), expected) << "frame " << k << " x " << x;
        }
        // The frame counter climbs only if the surface persists; the rest stays black.
        EXPECT_EQ(picture.at(0, 1), static_cast<uint32_t>(k + 1));
        // Rows are 1100 pixels wide, so index 1100 is the counter at (0, 1) and 1101 the first
        // pixel after it. Row 0 was checked above.
        EXPECT_TRUE(std::all_of(picture.pixels.begin() + 1101, picture.pixels.end(),
                                [](uint32_t p) { return p == 0; }));
    }
}

TEST(ZymvisRender, RendersTheWholeInputWhenNoLengthIsGiven) {
    ScratchFolder scratch;
    // 11025 samples at 22050 Hz last half a second, which makes 5 frames at 10 per second. Taking
    // the file for 44100 Hz would give fewer. The run also names the class just "echo", so the
    // short name must be found in any case.
    writeMonoWav(scratch / "half.wav", 22050, std::vector<int16_t>(11025, 1000));
    const ProgramRun run =
        runZymvis({"render", "--plugin", "echo", "--input", (scratch / "half.wav").string(),
                   "--size", "8x2", "--fps", "10", "--out", (scratch / "out").string(),
                   "--plugin-dir", fakeFolder, "--settings-folder", (scratch / "conf").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(countFrames(scratch / "out"), 5);
}

TEST(ZymvisRender, PlaysTheDemoAndKeepsSettingsInTheConfigFolder) {
    ScratchFolder scratch;
    // With neither --input nor --settings-folder the program falls back on its demo and on a
    // zymvis folder below XDG_CONFIG_HOME.
    const ProgramRun run = runZymvis(
        {"render", "--plugin", "FakeVis.Echo", "--size", "64x2", "--fps", "10", "--seconds", "10.5",
         "--out", (scratch / "out").string(), "--plugin-dir", fakeFolder},
        {{"XDG_CONFIG_HOME", (scratch / "conf").string()}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(scratch / "conf/zymvis/FakeVis.ini"));
    ASSERT_EQ(countFrames(scratch / "out"), 105);
    // The demo loops, so frames past its end still hear music.
    const AudioClip demo = demoSignal();
    // The first frame, one from the middle and the last. Frame 104 starts at 105 * 4410 - 1024 =
    // 462026, more than 10 s into the sound.
    for (int k : {0, 37, 104}) {
        const Picture picture = readPng(scratch / "out" / frame(k));
        ASSERT_EQ(picture.width, 64);
        for (int x = 0; x < 64; ++x) {
            // 4410 samples make one frame at 10 per second, and the block is again the 1024
            // samples before the frame's end.
            ASSERT_EQ(picture.at(x, 0), echo(demo.sampleAt((k + 1) * 4410 - 1024 + x)))
                << "frame " << k << " x " << x;
        }
        // Without --trails every frame starts on a black area.
        EXPECT_EQ(picture.at(0, 1), 1u) << "frame " << k;
    }
}

TEST(ZymvisRender, StopsAtAFailingDraw) {
    ScratchFolder scratch;
    const ProgramRun run =
        runZymvis({"render", "--plugin", "FakeVis.Failing", "--out", (scratch / "out").string(),
                   "--plugin-dir", fakeFolder, "--settings-folder", scratch.path().string()});
    EXPECT_EQ(run.exitCode, 1);
    // Frames count from 0, so frames 0 and 1 were drawn before the failure. The whole of standard
    // error is compared, which rules out a summary line after the message.
    EXPECT_EQ(run.err, "zymvis: FakeVis.Failing failed to draw frame 2: error 6: Overflow\n");
    // The frames finished before the failure stay on disk.
    EXPECT_EQ(countFrames(scratch / "out"), 2);
}

TEST(Zymvis, ExplainsItself) {
    // No arguments at all count as a request for help: exit code 0, text on standard output and
    // nothing on standard error.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"--help"}}) {
        const ProgramRun run = runZymvis(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find("zymvis play song.flac"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

TEST(Zymvis, RefusesWithOneLine) {
    ScratchFolder scratch;
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // program reads it.
    std::ofstream(scratch / "libBroken.so") << "not a library\n";
    // One plain file serves three cases: as a plug-in folder that is none, as an obstacle where
    // the frame folder should go, and as a sound file that cannot be read.
    std::ofstream(scratch / "file") << "in the way\n";
    const std::string notes = (scratch / "file").string();
    // A readable sound, so that "play" gets past the file and fails at the window or the plug-in
    // name instead.
    writeMonoWav(scratch / "tone.wav", 44100, std::vector<int16_t>(4410, 100));
    const std::string tone = (scratch / "tone.wav").string();
    // Exit code 2 is for a command that is wrong in itself, such as an unknown option, name or
    // folder. Exit code 1 is for a sound command that could not be carried out. The message needs
    // to be only a part of what is printed.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    } cases[] = {
        {{"render", "--plugin", "FakeVis.Echo", "--colour", "red"}, 2, "unknown option '--colour'"},
        {{"render", "--plugin", "Ecko", "--plugin-dir", fakeFolder},
         2,
         "unknown plug-in 'Ecko' (did you mean 'Echo'?)"},
        {{"render", "--plugin", "FakeVis.Echo", "--size", "640x"}, 2, "--size wants"},
        {{"render", "--plugin", "FakeVis.Echo", "--plugin-dir", notes}, 2, "is no folder"},
        {{"render", "--plugin", "FakeVis.Nope", "--plugin-dir", fakeFolder},
         2,
         "unknown plug-in 'FakeVis.Nope': libFakeVis.so offers FakeVis.Echo, FakeVis.Failing"},
        {{"render", "--plugin", "Nope.Nope", "--plugin-dir", fakeFolder},
         2,
         "unknown plug-in 'Nope.Nope': there is no libNope.so in " + fakeFolder},
        {{"render", "--plugin", "Bars.PlainBars", "--plugin-dir", fakeFolder},
         1,
         "cannot load " + fakeFolder + "/libBars.so"},
        {{"render", "--plugin", "Broken.Thing", "--plugin-dir", scratch.path().string()},
         1,
         "cannot load " + (scratch / "libBroken.so").string()},
        {{"render", "--plugin", "FakeVis.Echo", "--plugin-dir", fakeFolder, "--input",
          (scratch / "none.flac").string()},
         1,
         "cannot read " + (scratch / "none.flac").string()},
        {{"render", "--plugin", "FakeVis.Echo", "--plugin-dir", fakeFolder, "--settings-folder",
          scratch.path().string(), "--out", notes + "/frames"},
         1,
         "cannot create the frame folder"},
        {{"list", "--plugin-dir", fakeFolder}, 1, "cannot load " + fakeFolder + "/libZym_vis"},
        {{"play", tone}, 1, "cannot open a window: no display"},
        {{"play", notes}, 1, "cannot read " + notes},
        {{"play", tone, "--plugin", "Nope"}, 2, "unknown plug-in 'Nope'"},
        {{"live", "--list-sources"}, 1, "no sound server"},
    };
    for (const auto& c : cases) {
        // The environment is fixed so that the outcome does not depend on the machine: no display
        // of either kind, a dummy sound driver, a sound server address where nothing listens, and
        // a settings folder apart from the user's own.
        const ProgramRun run = runZymvis(c.args, {{"XDG_CONFIG_HOME", (scratch / "conf").string()},
                                                  {"DISPLAY", ""},
                                                  {"WAYLAND_DISPLAY", ""},
                                                  {"SDL_VIDEODRIVER", ""},
                                                  {"SDL_AUDIODRIVER", "dummy"},
                                                  {"PULSE_SERVER", scratch / "no-server"}});
        const std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << what << "\n" << run.err;
        EXPECT_EQ(run.err.rfind("zymvis: ", 0), 0u) << what << "\n" << run.err;
        // Exactly one line break, so even a failure deep in a library is told in a single line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << what << "\n" << run.err;
    }
}

// Without --plugin-dir the program finds the libraries of its own build tree.
TEST(ZymvisWithOurLibraries, ListsEveryClass) {
    const ProgramRun run = runZymvis({"list"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The whole output is compared, so the order of the classes counts as well as their names.
    EXPECT_EQ(run.out,
              "Zym_visOscillscope.Oscillscope\nZym_visSpectrum.Spectrum\nBars.LEDBars\n"
              "Bars.Fire\nBars.Peaks\nBars.Scope\nBars.PlainBars\nBars.FrequencyWaves\n"
              "Bars.Bars2\n");
}

TEST(ZymvisWithOurLibraries, RendersEveryPlugInIntoItsOwnFolder) {
    ScratchFolder scratch;
    // 0.2 s at 10 frames per second gives 2 frames for each class. With "all" they go into
    // subfolders named after the ProgIDs, so the classes do not overwrite each other's frames.
    const ProgramRun run = runZymvis({"render", "--plugin", "all", "--seconds", "0.2", "--fps",
                                      "10", "--size", "320x200", "--out", scratch.path().string(),
                                      "--settings-folder", scratch.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* engine :
         {"LEDBars", "Fire", "Peaks", "Scope", "PlainBars", "FrequencyWaves", "Bars2"}) {
        const std::filesystem::path folder = scratch / (std::string("Bars.") + engine);
        ASSERT_EQ(countFrames(folder), 2) << engine;
        // The second and last frame, by which time the engine has been given sound twice.
        const Picture picture = readPng(folder / frame(1));
        EXPECT_TRUE(std::any_of(picture.pixels.begin(), picture.pixels.end(),
                                [](uint32_t p) { return p != 0; }))
            << engine << " drew nothing";
    }
}

TEST(ZymvisWithOurLibraries, RendersPlainBars) {
    ScratchFolder scratch;
    const ProgramRun run =
        runZymvis({"render", "--plugin", "Bars.PlainBars", "--seconds", "0.2", "--fps", "10",
                   "--out", scratch.path().string(), "--settings-folder", scratch.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // For a single class the frames lie directly in the folder given, without a subfolder.
    ASSERT_EQ(countFrames(scratch.path()), 2);
    const Picture picture = readPng(scratch / frame(1));
    // No --size was given, so these are the default width and height.
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 360);
    EXPECT_TRUE(std::any_of(picture.pixels.begin(), picture.pixels.end(),
                            [](uint32_t p) { return p != 0; }));
}

TEST(ZymvisWithOurLibraries, RendersTheOscilloscopeWithAStarterSettingsFile) {
    ScratchFolder scratch;
    const std::filesystem::path conf = scratch / "conf";
    const ProgramRun run =
        runZymvis({"render", "--plugin", "Zym_visOscillscope.Oscillscope", "--seconds", "0.2",
                   "--fps", "10", "--size", "320x200", "--out", (scratch / "out").string(),
                   "--settings-folder", conf.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(countFrames(scratch / "out"), 2);
    const Picture picture = readPng(scratch / "out" / frame(1));
    EXPECT_TRUE(std::any_of(picture.pixels.begin(), picture.pixels.end(),
                            [](uint32_t p) { return p != 0; }));
    // Binary mode, so that the \r\n line ends arrive as they were written.
    std::ifstream written(conf / "Zym_vis.ini", std::ios::binary);
    // The empty braces make the end iterator, so the string takes the whole file.
    const std::string text{std::istreambuf_iterator<char>(written), {}};
    // The run began without a settings file, so this text is the starter file. 65280 is 0x00FF00,
    // pure green.
    EXPECT_NE(text.find("[visOscillscope]\r\nColor1=65280\r\n"), std::string::npos) << text;

    // A file of the user's own is left as it is.
    std::ofstream(conf / "Zym_vis.ini", std::ios::binary)
        << "[visOscillscope]\r\nColor1=255\r\nColor2=255\r\nColor3=255\r\nDouble=False\r\n"
           "Style=0\r\nData=0\r\n";
    // Runs on the same folder, where the user's file now stands. Its stream was a temporary and is
    // already closed, so the program sees the full content.
    ASSERT_EQ(runZymvis({"render", "--plugin", "Zym_visOscillscope.Oscillscope", "--seconds", "0.1",
                         "--fps", "10", "--out", (scratch / "out").string(), "--settings-folder",
                         conf.string()})
                  .exitCode,
              0);
    std::ifstream kept(conf / "Zym_vis.ini", std::ios::binary);
    const std::string after{std::istreambuf_iterator<char>(kept), {}};
    EXPECT_NE(after.find("Color1=255\r\n"), std::string::npos) << after;
    // A starter file would bring this section too. Its absence shows that nothing was merged into
    // the user's file.
    EXPECT_EQ(after.find("[visSpectrum]"), std::string::npos) << after;
}

TEST(ZymvisWithOurLibraries, SettingsAreListedSetAndTheirFaultsNamed) {
    ScratchFolder scratch;
    const std::string conf = (scratch / "conf").string();
    const std::string file = (scratch / "conf/Zym_vis.ini").string();
    // Here the file lies in conf/zymvis, below XDG_CONFIG_HOME. The later runs pass
    // --settings-folder and use conf itself, so the two files are separate and this listing does
    // not prepare the ones that follow.
    const ProgramRun listed = runZymvis({"settings"}, {{"XDG_CONFIG_HOME", conf}});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    // The starter file's values, every key with its allowed values.
    EXPECT_NE(listed.out.find((scratch / "conf/zymvis/Zym_vis.ini").string()), std::string::npos);
    // Values are shown as names with the stored number behind them, and colours as red, green and
    // blue in hexadecimal.
    for (const char* line :
         {"  visOscillscope.Color1 = #00ff00 (65280)\n", "  visSpectrum.DrawStyle = Bars (0)\n",
          "  visSpectrum.PosY = Bottom (2)\n", "Bars, Line or Led (or 0 to 2)",
          "  visSpectrum.PeakDraw = Drop (0)\n"}) {
        EXPECT_NE(listed.out.find(line), std::string::npos) << line << "\n" << listed.out;
    }

    // The value may be given by name: Led is the third of Bars, Line and Led, so 2 is stored.
    const ProgramRun set =
        runZymvis({"settings", "set", "visSpectrum.DrawStyle", "Led", "--settings-folder", conf});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(set.out, "visSpectrum.DrawStyle = Led (2) in " + file + "\n");

    // A value the plug-in cannot load: the render says where and what.
    const std::vector<std::string> render{"render",
                                          "--plugin",
                                          "Spectrum",
                                          "--seconds",
                                          "0.1",
                                          "--out",
                                          (scratch / "out").string(),
                                          "--quiet",
                                          "--settings-folder",
                                          conf};
    {
        // The block ends the stream's life, which writes the file out before the render reads it.
        // PosX=Wide is the value at fault, as PosX takes a name from its list or a number from 0
        // to 2.
        std::ofstream broken(file, std::ios::binary);
        broken << "[visSpectrum]\r\nZoom=3\r\nDrawStyle=2\r\nFillMode=0\r\nPosX=Wide\r\n";
    }
    const ProgramRun refused = runZymvis(render);
    EXPECT_EQ(refused.exitCode, 1);
    // The full text is compared: the plug-in's own error comes first, then the file, key and
    // section that caused it, the allowed values and the command that mends it.
    EXPECT_EQ(refused.err,
              "zymvis: cannot create Zym_visSpectrum.Spectrum: error 13: Type "
              "mismatch: " +
                  file +
                  " holds PosX=Wide in [visSpectrum], which the plug-in cannot "
                  "load: PosX takes Left, Middle or Right (or 0 to 2) (zymvis "
                  "settings set visSpectrum.PosX VALUE)\n");

    // --set mends it before the plug-in reads the file, and the plug-in keeps it.
    std::vector<std::string> mended = render;
    // Only this option differs from the refused run, so the success below is due to it alone.
    mended.insert(mended.end(), {"--set", "visSpectrum.PosX=Middle"});
    const ProgramRun run = runZymvis(mended);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream kept(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(kept), {}};
    // Middle is stored as its number, 1. The line breaks in the pattern make sure that the whole
    // line matches and not just its beginning.
    EXPECT_NE(text.find("\r\nPosX=1\r\n"), std::string::npos) << text;
    // The value from the broken file is still there, so --set changed its one key and kept the
    // others.
    EXPECT_NE(text.find("\r\nDrawStyle=2\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace zv::host
