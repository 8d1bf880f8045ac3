// Rendering audio files: where the render starts, what it leaves in the frame folder, and the
// memory a long file takes.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "scratch_folder.h"

namespace zv::host {
namespace {

const std::string fakeFolder = FAKE_PLUGIN_FOLDER;

std::vector<std::string> renderEcho(const ScratchFolder& scratch, const std::string& input,
                                    const std::string& out) {
    return {"render",
            "--plugin",
            "FakeVis.Echo",
            "--input",
            input,
            "--size",
            "1024x1",
            "--fps",
            "10",
            "--out",
            out,
            "--plugin-dir",
            fakeFolder,
            "--settings-folder",
            (scratch / "conf").string()};
}

std::vector<int16_t> ramp(size_t count) {
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(static_cast<int>(i * 7 % 60000) - 30000);
    }
    return samples;
}

TEST(ZymvisRenderFiles, StartsLaterInTheFileWithTheSameFramesAsAWholeRender) {
    ScratchFolder scratch;
    writeMonoWav(scratch / "ramp.wav", 44100, ramp(4 * 44100));
    const std::string input = (scratch / "ramp.wav").string();
    ASSERT_EQ(runZymvis(renderEcho(scratch, input, (scratch / "whole").string())).exitCode, 0);
    ASSERT_EQ(countFrames(scratch / "whole"), 40);
    // 0.5 s lies before the first whole second the file is moved on by; 2.5 s after it.
    for (const auto& [start, skipped] : {std::pair{"0.5", 5}, {"2.5", 25}}) {
        std::vector<std::string> words = renderEcho(scratch, input, (scratch / start).string());
        words.insert(words.end(), {"--start", start});
        const ProgramRun run = runZymvis(words);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(countFrames(scratch / start), 40 - skipped) << start;
        for (int k : {0, 1, 14}) {
            EXPECT_EQ(readPng(scratch / start / frame(k)).pixels,
                      readPng(scratch / "whole" / frame(k + skipped)).pixels)
                << "--start " << start << " frame " << k;
        }
    }
}

TEST(ZymvisRenderFiles, RemovesOnlyTheFramesOfAnEarlierRender) {
    ScratchFolder scratch;
    writeMonoWav(scratch / "short.wav", 44100, ramp(4410 * 2));
    const std::filesystem::path out = scratch / "out";
    std::filesystem::create_directories(out);
    for (const char* name : {"frame_00007.png", "frame_123456.png", "frame_7.png",
                             "frame_00001.png.txt", "notes.txt"}) {
        std::ofstream(out / name) << "from before\n";
    }
    const ProgramRun run =
        runZymvis(renderEcho(scratch, (scratch / "short.wav").string(), out.string()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"frame_00000.png", "frame_00001.png",
                                              "frame_00001.png.txt", "frame_7.png", "notes.txt"}));
}

// Half an hour at 8 kHz: 58 MB as floats at its own rate, 317 MB at the feed's.
void writeLongWav(const std::filesystem::path& file, int seconds) {
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
    const std::vector<int16_t> second = ramp(8000);
    for (int s = 0; s < seconds; ++s) {
        sf_write_short(sound, second.data(), static_cast<sf_count_t>(second.size()));
    }
    sf_close(sound);
}

TEST(ZymvisRenderFiles, ALongFileTakesNoMoreMemoryThanAShortOne) {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer keeps the shadow of every large block a frame let go resident,
    // so its resident size grows with the frames whatever the program holds.
    GTEST_SKIP() << "resident size is the sanitizer's";
#endif
    ScratchFolder scratch;
    writeLongWav(scratch / "short.wav", 10);
    writeLongWav(scratch / "long.wav", 30 * 60);
    long peak[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const std::string input = (scratch / (i == 0 ? "short.wav" : "long.wav")).string();
        std::vector<std::string> words = renderEcho(scratch, input, (scratch / "out").string());
        // One frame every 10 s: 180 frames for the long file, every one of them needing the
        // sound up to its block.
        words.insert(words.end(), {"--fps", "1/10", "--size", "8x2"});
        const ProgramRun run = runZymvis(words);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        peak[i] = run.maxResidentKb;
    }
    EXPECT_EQ(countFrames(scratch / "out"), 180);
    EXPECT_LT(peak[1] - peak[0], 16 * 1024)
        << "short " << peak[0] << " kB, long " << peak[1] << " kB";
}

}  // namespace
}  // namespace zv::host
