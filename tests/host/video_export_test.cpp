// Videos and animated previews, checked with the ffmpeg and ffprobe programs a user has.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "scratch_folder.h"

namespace zv::host {
namespace {

// The tests pass this folder as --plugin-dir, so FakeVis classes are loaded from there and not
// from the program's own libraries.
const std::string fakeFolder = FAKE_PLUGIN_FOLDER;

// 3 s at 44.1 kHz: half a second of silence, then a loud tone.
void writeSong(const std::filesystem::path& file) {
    // 132300 zeros. The loop below overwrites everything from sample 22050 on, which leaves
    // exactly 0.5 s of silence in front.
    std::vector<int16_t> samples(3 * 44100, 0);
    for (size_t i = 22050; i < samples.size(); ++i) {
        // A square wave with a period of 100 samples, or 441 Hz. Its absolute value is 20000 at
        // each sample, so loudness() of the tone stays far above the limits used below, even after
        // lossy coding and resampling.
        samples[i] = static_cast<int16_t>(i % 100 < 50 ? 20000 : -20000);
    }
    writeMonoWav(file, 44100, samples);
}

// ffprobe's view of each stream: "codec_type" to its fields.
std::map<std::string, std::map<std::string, std::string>> probe(const std::filesystem::path& file) {
    // -count_frames makes ffprobe decode the streams and fill nb_read_frames, so the count is of
    // frames really present and not one claimed by the header. noprint_wrappers=0 keeps the
    // [STREAM] and [/STREAM] lines that the loop below needs to tell the streams apart.
    const ProgramRun run =
        runProgram({"ffprobe", "-v", "error", "-count_frames", "-show_entries",
                    "stream=codec_type,codec_name,width,height,r_frame_rate,nb_read_frames", "-of",
                    "default=noprint_wrappers=0", file.string()});
    // EXPECT and not ASSERT, because gtest's fatal assertions work only in functions that return
    // void. After a failure the function goes on with whatever was printed.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, std::map<std::string, std::string>> streams;
    std::map<std::string, std::string> fields;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line == "[/STREAM]") {
            // The closing line ends one stream. A second stream of the same type would replace the
            // first, and without the clear() fields such as width would leak from the video into
            // the sound.
            streams[fields["codec_type"]] = fields;
            fields.clear();
        } else if (const size_t equals = line.find('='); equals != std::string::npos) {
            // Splits at the first equals sign, so a value may contain more of them. Lines without
            // one, such as [STREAM], are skipped.
            fields[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return streams;
}

// The sound of a file as 8 kHz mono samples.
std::vector<int16_t> decodedSound(const std::filesystem::path& file) {
    // -map 0:a drops the pictures, and "-" sends bare samples with no header to standard output.
    // The fixed rate lets the tests turn time into an index: 0.5 s is sample 4000, whatever rate
    // the codec uses.
    const ProgramRun run = runProgram({"ffmpeg", "-v", "error", "-i", file.string(), "-map", "0:a",
                                       "-ac", "1", "-ar", "8000", "-f", "s16le", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Two bytes make one sample, so 1.5 s arrives as 24000 bytes and gives 12000 samples. The copy
    // takes the bytes as they are, which fits s16le on a little-endian machine.
    std::vector<int16_t> samples(run.out.size() / 2);
    std::memcpy(samples.data(), run.out.data(), samples.size() * 2);
    return samples;
}

// The mean absolute value of count samples. The sum stops at the end of the data but is still
// divided by the full count, so missing samples weigh as silence. count must be above zero: 0/0
// gives NaN, which fails any EXPECT_GT or EXPECT_LT.
double loudness(const std::vector<int16_t>& samples, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count && i < samples.size(); ++i) {
        sum += std::abs(samples[i]);
    }
    return sum / static_cast<double>(count);
}

// Each clip is checked in two ways: ffprobe reports codecs, size and frame count, and the decoded
// sound shows that the audio was cut at the same start as the pictures.
TEST(ZymvisVideo, EachContainerHoldsTheFramesAndTheSoundFromTheStart) {
    ScratchFolder scratch;
    writeSong(scratch / "song.wav");
    // The extension alone selects the codecs, as no run here passes encoder options.
    const struct {
        const char* name;
        const char* video;
        const char* audio;
    } kinds[] = {{"clip.mp4", "h264", "aac"},
                 {"clip.mov", "h264", "aac"},
                 {"clip.webm", "vp9", "opus"},
                 {"clip.mkv", "ffv1", "flac"}};
    for (const auto& kind : kinds) {
        // In a folder made for it.
        const std::filesystem::path clip = scratch / "new folder" / kind.name;
        // 1.5 s from 0.4 s: the sound turns loud 0.1 s in.
        const ProgramRun run =
            runZymvis({"render", "--plugin", "FakeVis.Echo", "--input",
                       (scratch / "song.wav").string(), "--size", "64x36", "--fps", "10", "--start",
                       "0.4", "--seconds", "1.5", "--video", clip.string(), "--plugin-dir",
                       fakeFolder, "--settings-folder", (scratch / "conf").string()});
        // Fatal, since everything below reads the clip.
        ASSERT_EQ(run.exitCode, 0) << kind.name << "\n" << run.err;
        EXPECT_NE(run.out.find("wrote 15 frames of FakeVis.Echo to " + clip.string() +
                               " with the sound of"),
                  std::string::npos)
            << run.out;
        // A relative path, so this looks in the test's working directory.
        EXPECT_FALSE(std::filesystem::exists("zymvis-frames")) << "a video alone writes no PNGs";

        // Not const, because operator[] on a map inserts what is missing. An absent stream
        // therefore reads as an empty string and fails the comparison instead of crashing.
        auto streams = probe(clip);
        EXPECT_EQ(streams["video"]["codec_name"], kind.video) << kind.name;
        EXPECT_EQ(streams["video"]["width"], "64") << kind.name;
        EXPECT_EQ(streams["video"]["height"], "36") << kind.name;
        EXPECT_EQ(streams["video"]["r_frame_rate"], "10/1") << kind.name;
        // 1.5 s at 10 frames per second.
        EXPECT_EQ(streams["video"]["nb_read_frames"], "15") << kind.name;
        EXPECT_EQ(streams["audio"]["codec_name"], kind.audio) << kind.name;

        const std::vector<int16_t> sound = decodedSound(clip);
        // Encoders pad the last audio packet a little.
        EXPECT_NEAR(static_cast<double>(sound.size()) / 8000, 1.5, 0.03) << kind.name;
        // The tone starts at 0.1 s, which is sample 800. Stopping at 600 leaves 25 ms for a lossy
        // codec to smear the onset backwards, and the limit of 200 leaves room for coding noise.
        EXPECT_LT(loudness(sound, 0, 600), 200) << kind.name << ": the silence before 0.5 s";
        // Samples 1000 to 4999, or 0.125 s to 0.625 s, lie well inside the tone. Sound taken from
        // the start of the file instead of 0.4 s would still be silent for most of this range.
        EXPECT_GT(loudness(sound, 1000, 4000), 5000) << kind.name << ": the tone after 0.5 s";
    }
}

// The song lasts 3 s, so a clip from 2.5 s has 0.5 s of tone and then 1 s with no input left. The
// sound must be filled up with silence and not end early.
TEST(ZymvisVideo, SoundEndsWithThePicturesPastTheEndOfTheFile) {
    ScratchFolder scratch;
    writeSong(scratch / "song.wav");
    const std::filesystem::path clip = scratch / "clip.mkv";
    const ProgramRun run = runZymvis(
        {"render", "--plugin", "FakeVis.Echo", "--input", (scratch / "song.wav").string(), "--size",
         "16x16", "--start", "2.5", "--seconds", "1.5", "--video", clip.string(), "--plugin-dir",
         fakeFolder, "--settings-folder", (scratch / "conf").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<int16_t> samples = decodedSound(clip);
    EXPECT_NEAR(static_cast<double>(samples.size()) / 8000, 1.5, 0.03);
    // The input ends at sample 4000. This range stops at 0.45 s and the next one starts at 0.55 s,
    // so resampling ripples around the edge touch neither.
    EXPECT_GT(loudness(samples, 0, 3600), 5000);
    // Exactly zero can be demanded because the .mkv sound is lossless FLAC. The range ends at
    // sample 11400, inside the 12000 expected.
    EXPECT_EQ(loudness(samples, 4400, 7000), 0);
}

// One run writes both the video and the PNGs, so any difference comes from the way through ffmpeg.
// Both sides of 97x55 are odd, which a pixel format with halved colour planes could not reproduce
// exactly.
TEST(ZymvisVideo, LosslessFramesEqualThePngFramesOfTheSameRender) {
    ScratchFolder scratch;
    writeSong(scratch / "song.wav");
    const ProgramRun run = runZymvis(
        {"render", "--plugin", "Spectrum", "--input", (scratch / "song.wav").string(), "--size",
         "97x55", "--fps", "10", "--seconds", "1", "--video", (scratch / "clip.mkv").string(),
         "--out", (scratch / "frames").string(), "--settings-folder", (scratch / "conf").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Standard output receives the frames back to back, three bytes per pixel, with no header and
    // no padding between rows.
    const ProgramRun decoded =
        runProgram({"ffmpeg", "-v", "error", "-i", (scratch / "clip.mkv").string(), "-f",
                    "rawvideo", "-pix_fmt", "rgb24", "-"});
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
    const size_t frameBytes = 97 * 55 * 3;
    // 10 frames of 16005 bytes. Fatal, because the loop below indexes into this data without
    // further checks.
    ASSERT_EQ(decoded.out.size(), 10 * frameBytes);
    // Two all-black renders would also be equal, so at least one pixel somewhere must be lit.
    bool drewSomething = false;
    for (int k = 0; k < 10; ++k) {
        const Picture png = readPng(scratch / "frames" / frame(k));
        std::vector<uint32_t> video;
        for (size_t i = 0; i < frameBytes; i += 3) {
            const auto byte = [&](size_t j) {
                // char may be signed. Without the step through uint8_t a byte of 0xFF would widen
                // to 0xFFFFFFFF and spoil the other colours when combined.
                return static_cast<uint32_t>(static_cast<uint8_t>(decoded.out[k * frameBytes + j]));
            };
            // Packs red, green and blue as 0xRRGGBB, the layout the PNG pixels are compared in.
            video.push_back(byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2));
        }
        ASSERT_EQ(video, png.pixels) << "frame " << k;
        drewSomething |= std::any_of(video.begin(), video.end(), [](uint32_t p) { return p != 0; });
    }
    EXPECT_TRUE(drewSomething);
}

// With "all", the trailing slash names a folder, and each class gets a file there named after its
// ProgID, .mp4 for the video and .gif for the preview.
TEST(ZymvisVideo, EveryClassGetsItsOwnVideoAndPreview) {
    ScratchFolder scratch;
    // The folder has to exist before the run so that temporary files can go there, and is_empty()
    // throws if it is missing afterwards.
    std::filesystem::create_directory(scratch / "tmp");
    const ProgramRun run = runZymvis(
        {"render", "--plugin", "all", "--seconds", "0.5", "--fps", "10", "--size", "64x36",
         "--video", (scratch / "clips").string() + "/", "--gif",
         (scratch / "previews").string() + "/", "--settings-folder", scratch.path().string()},
        {{"TMPDIR", (scratch / "tmp").string()}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The demo's sound went through a temporary file, which is gone.
    EXPECT_TRUE(std::filesystem::is_empty(scratch / "tmp"));
    for (const char* progId :
         {"Zym_visOscillscope.Oscillscope", "Zym_visSpectrum.Spectrum", "Bars.LEDBars", "Bars.Fire",
          "Bars.Peaks", "Bars.Scope", "Bars.PlainBars", "Bars.FrequencyWaves", "Bars.Bars2"}) {
        const std::filesystem::path clip = scratch / "clips" / (std::string(progId) + ".mp4");
        const std::filesystem::path preview = scratch / "previews" / (std::string(progId) + ".gif");
        auto streams = probe(clip);
        EXPECT_EQ(streams["video"]["nb_read_frames"], "5") << progId;
        const std::vector<int16_t> sound = decodedSound(clip);
        EXPECT_NEAR(static_cast<double>(sound.size()) / 8000, 0.5, 0.03) << progId;
        EXPECT_GT(loudness(sound, 0, sound.size()), 100) << progId << ": the demo is music";
        // The assignment replaces the clip's streams, so the audio count below speaks of the
        // preview alone.
        streams = probe(preview);
        EXPECT_EQ(streams["video"]["codec_name"], "gif") << progId;
        EXPECT_EQ(streams["video"]["nb_read_frames"], "5") << progId;
        // count() and not operator[], which would insert the entry it is asked about.
        EXPECT_EQ(streams.count("audio"), 0u) << progId;
    }
}

// Each case starts from the same command with one thing spoilt. All must exit with 1, and those
// that name the clip must leave no file behind.
TEST(ZymvisVideo, RefusesWithoutFfmpegOrWhenTheEncoderFails) {
    ScratchFolder scratch;
    const std::filesystem::path clip = scratch / "clip.mp4";
    const std::vector<std::string> render{"render",
                                          "--plugin",
                                          "FakeVis.Echo",
                                          "--seconds",
                                          "0.5",
                                          "--size",
                                          "16x16",
                                          "--video",
                                          clip.string(),
                                          "--plugin-dir",
                                          fakeFolder,
                                          "--settings-folder",
                                          (scratch / "conf").string()};
    // Nothing creates this folder, so a search along PATH finds no ffmpeg.
    const ProgramRun missing = runZymvis(render, {{"PATH", (scratch / "nowhere").string()}});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "zymvis: cannot write " + clip.string() +
                               ": videos are made by the ffmpeg program, which is missing (on "
                               "Debian: sudo apt install ffmpeg)\n");

    // The first is a known option with a bad value, the second an encoder that ffmpeg does not
    // have.
    for (const char* options : {"-crf nonsense", "-c:v no-such-encoder"}) {
        std::vector<std::string> words = render;
        // The options travel as one argument with a space inside, and the program splits them
        // itself.
        words.insert(words.end(), {"--video-args", options});
        const ProgramRun failed = runZymvis(words);
        EXPECT_EQ(failed.exitCode, 1) << options;
        // rfind() with position 0 can only match at the start, so this is a prefix test. What
        // follows is ffmpeg's own text.
        EXPECT_EQ(failed.err.rfind("zymvis: ffmpeg could not write " + clip.string() + ": ", 0), 0u)
            << failed.err;
        EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
        EXPECT_FALSE(std::filesystem::exists(clip)) << options;
    }

    // A full disk, as a device that is always full.
    const std::filesystem::path full = scratch / "full.mkv";
    // Each write to /dev/full fails with "No space left on device". The link gives the device a
    // name ending in .mkv, from which the container is chosen.
    std::filesystem::create_symlink("/dev/full", full);
    std::vector<std::string> onFullDisk = render;
    // Word 8 is the value of --video and word 2 below is the value of --plugin, so the order of
    // words in render must not change.
    onFullDisk[8] = full.string();
    const ProgramRun noSpace = runZymvis(onFullDisk);
    EXPECT_EQ(noSpace.exitCode, 1);
    EXPECT_NE(noSpace.err.find("No space left on device"), std::string::npos) << noSpace.err;
    // Tidying up after a failure may concern the link, but the device behind it must remain.
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));

    // A plug-in that stops the render leaves no half-written video either.
    std::vector<std::string> words = render;
    words[2] = "FakeVis.Failing";
    const ProgramRun stopped = runZymvis(words);
    EXPECT_EQ(stopped.exitCode, 1) << stopped.err;
    EXPECT_FALSE(std::filesystem::exists(clip));
}

}  // namespace
}  // namespace zv::host
