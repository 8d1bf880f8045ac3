// GStreamer's own programs with the elements of the build tree: what they list, an MP4 file
// with the picture and the sound, and an element without its plug-in libraries.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "gst_support.h"
#include "program_run.h"
#include "scratch_folder.h"

namespace zv::gstreamer {
namespace {

// Runs a GStreamer tool in the shared test environment. Tests that need a different plug-in path
// or registry call host::runProgram themselves with an altered copy of that environment.
host::ProgramRun gst(const std::string& program, const std::vector<std::string>& args) {
    return host::runProgram(program, args, gstreamerEnvironment());
}

TEST(GstInspect, ListsTheNineAsVisualisationsWithTheirProperties) {
    const host::ProgramRun plugin = gst("gst-inspect-1.0", {"zymvis"});
    ASSERT_EQ(plugin.exitCode, 0) << plugin.err;
    EXPECT_NE(plugin.out.find("9 elements"), std::string::npos) << plugin.out;
    for (const ElementName& e : ourElements) {
        // Without a version --exists asks for GStreamer's own, which ours is not.
        EXPECT_EQ(
            gst("gst-inspect-1.0", {"--exists", "--atleast-version=" ZYMVIS_VERSION, e.element})
                .exitCode,
            0)
            << e.element;
        // The plain listing is fetched per element, since class and properties are printed for one
        // element at a time.
        const host::ProgramRun run = gst("gst-inspect-1.0", {e.element});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(std::regex_search(run.out, std::regex("Klass +Visualization"))) << run.out;
        // The two blanks before and the one after tie the match to a whole name in the property
        // list, so "shader" is not found inside a longer word.
        for (const char* property : {"settings-folder", "trails", "shader", "shade-amount"}) {
            EXPECT_NE(run.out.find(std::string("  ") + property + " "), std::string::npos)
                << e.element << " has no " << property;
        }
    }
    // The counter-check: an unknown name must give a non-zero code, or the zeros expected above
    // would prove nothing.
    EXPECT_NE(
        gst("gst-inspect-1.0", {"--exists", "--atleast-version=" ZYMVIS_VERSION, "zymvisnothing"})
            .exitCode,
        0);
}

// Encodes a two-second song along two branches into one file, then lets a second program report
// what the file holds, so the muxer's result is judged independently of the pipeline that wrote
// it.
TEST(Mp4, HoldsTheVisualisationAndTheSoundForTheSongsLength) {
    const host::ScratchFolder scratch;
    writeDemoWav(scratch / "song.wav", 44100, 2, 2.0);
    const std::string mp4 = (scratch / "song.mp4").string();
    // No shell is involved, so every word of the pipeline is its own argument. The tee feeds a
    // sound and a picture branch that meet in mux. Each branch starts with a queue, which gives it
    // its own thread; without them the muxer, waiting for one branch, could block the tee that has
    // to feed the other. The zerolatency tuning keeps x264enc from holding frames back, which
    // would make the sound pile up in its queues meanwhile.
    const host::ProgramRun encode =
        gst("gst-launch-1.0", {"-q",
                               "filesrc",
                               "location=" + (scratch / "song.wav").string(),
                               "!",
                               "wavparse",
                               "!",
                               "tee",
                               "name=t",
                               "t.",
                               "!",
                               "queue",
                               "!",
                               "audioconvert",
                               "!",
                               "voaacenc",
                               "!",
                               "queue",
                               "!",
                               "mux.",
                               "t.",
                               "!",
                               "queue",
                               "!",
                               "zymvisspectrum",
                               "settings-folder=" + (scratch / "settings").string(),
                               "!",
                               "video/x-raw,width=320,height=200",
                               "!",
                               "videoconvert",
                               "!",
                               "x264enc",
                               "speed-preset=ultrafast",
                               "tune=zerolatency",
                               "!",
                               "queue",
                               "!",
                               "mp4mux",
                               "name=mux",
                               "!",
                               "filesink",
                               "location=" + mp4});
    // Nothing below makes sense without a finished file: mp4mux normally writes its index only
    // when the stream ends.
    ASSERT_EQ(encode.exitCode, 0) << encode.out << encode.err;

    const host::ProgramRun discovered = gst("gst-discoverer-1.0", {mp4});
    ASSERT_EQ(discovered.exitCode, 0) << discovered.err;
    EXPECT_NE(discovered.out.find("video #"), std::string::npos) << discovered.out;
    EXPECT_NE(discovered.out.find("audio #"), std::string::npos) << discovered.out;
    std::smatch duration;
    // The pattern captures the seconds with their fraction and accepts only durations under a
    // minute. The match points into discovered.out, which therefore has to stay alive and
    // unchanged until the capture is read.
    ASSERT_TRUE(
        std::regex_search(discovered.out, duration, std::regex(R"(Duration: 0:00:(\d+\.\d+))")))
        << discovered.out;
    // An exact length can't be expected. AAC packs 1024 samples to a packet, so the song's 88200
    // samples need 87 packets, which hold 2.02 s.
    EXPECT_NEAR(std::stod(duration[1]), 2.0, 0.05) << discovered.out;
}

TEST(MissingLibraries, AnElementWithoutThemFailsToStartNamingWhereItLooked) {
    const host::ScratchFolder scratch;
    std::filesystem::create_directories(scratch / "elements");
    // Only the element library is copied. The folder it searches, plugins beside elements, is
    // never made in the scratch folder, and that is the path the message must name.
    std::filesystem::copy_file(std::filesystem::path(ELEMENT_FOLDER) / "libgstzymvis.so",
                               scratch / "elements/libgstzymvis.so");
    std::map<std::string, std::string> environment = gstreamerEnvironment();
    environment["GST_PLUGIN_PATH"] = (scratch / "elements").string();
    // GStreamer caches what it finds in its registry. A file of its own makes this run scan the
    // copy and leaves the registry of the other tests alone.
    environment["GST_REGISTRY"] = (scratch / "registry.bin").string();
    const host::ProgramRun run = host::runProgram(
        "gst-launch-1.0", {"audiotestsrc", "num-buffers=3", "!", "zymvisspectrum", "!", "fakesink"},
        environment);
    EXPECT_NE(run.exitCode, 0);
    // The two streams are joined so that the test does not depend on which one carries the
    // message.
    const std::string said = run.out + run.err;
    EXPECT_NE(said.find("no plug-in folder in " + (scratch / "plugins").string()),
              std::string::npos)
        << said;
}

TEST(Installation, PutsTheElementsWhereGStreamerLooksAndTheLibrariesWhereTheyFindThem) {
    const host::ScratchFolder scratch;
    // Installs from the finished build tree into a scratch prefix, so the system's own folders
    // stay untouched.
    const host::ProgramRun install = host::runProgram(
        CMAKE_COMMAND, {"--install", PROJECT_BINARY_DIR, "--prefix", (scratch / "usr").string()});
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    std::map<std::string, std::string> environment = gstreamerEnvironment();
    // GSTREAMER_INSTALL_DIR has to be relative to the prefix: joining an absolute path with /
    // would discard the scratch folder.
    environment["GST_PLUGIN_PATH"] = (scratch / "usr" / GSTREAMER_INSTALL_DIR).string();
    environment["GST_REGISTRY"] = (scratch / "registry.bin").string();
    const host::ProgramRun run =
        host::runProgram("gst-launch-1.0",
                         {"audiotestsrc", "num-buffers=5", "!", "zymvisoscilloscope",
                          "settings-folder=" + (scratch / "settings").string(), "!", "fakesink"},
                         environment);
    // Success here means that the installed element also found its libraries, as the test above
    // shows that it fails to start without them.
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(host::runProgram((scratch / "usr/bin/zymvis").string(), {"list"}).exitCode, 0);
}

}  // namespace
}  // namespace zv::gstreamer
