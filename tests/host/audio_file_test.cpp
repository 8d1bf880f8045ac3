/*
 * Writes sound files with libsndfile into a scratch folder and reads them back through AudioFile,
 * comparing rate, channels, length and samples. writeSound makes the files, readAll drains them in
 * small chunks, and fileText fetches raw bytes so that a test can damage them. Problems show up in
 * two ways, both checked here: a RuntimeFailure naming the file, or a line in the warnings stream
 * given to the constructor.
 */
#include "host/audio_file.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "hosting/host_errors.h"
#include "scratch_folder.h"

namespace zv::host {
namespace {

// Writes interleaved frames to a new sound file of the given format: sample values for
// integer formats, levels of full scale 1 for float ones.
void writeSound(const std::filesystem::path& file, int format, int rate, int channels,
                const std::vector<double>& frames) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    // ASSERT only leaves this helper, not the test that called it, and it compiles here because
    // the function returns void.
    ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
    // By default libsndfile takes doubles as levels from -1 to 1 and scales them up for integer
    // formats. With that switched off, 100 is written as sample value 100.
    if ((format & SF_FORMAT_SUBMASK) != SF_FORMAT_FLOAT) {
        sf_command(sound, SFC_SET_NORM_DOUBLE, nullptr, SF_FALSE);
    }
    // sf_writef_double counts frames and not single values, hence the division: 4000 stereo values
    // are 2000 frames.
    EXPECT_EQ(
        sf_writef_double(sound, frames.data(), static_cast<sf_count_t>(frames.size()) / channels),
        static_cast<sf_count_t>(frames.size()) / channels);
    // Closing completes the file's header, so it must happen before anything reads the file.
    sf_close(sound);
}

// A full scale of 1 leaves sample values as they are, for integer formats; 32768 turns them into
// levels, so -32768 becomes -1.
std::vector<double> levels(const std::vector<int>& samples, double fullScale) {
    std::vector<double> out;
    for (int s : samples) {
        out.push_back(s / fullScale);
    }
    return out;
}

std::vector<float> readAll(AudioFile& file) {
    std::vector<float> all;
    // Seven frames at a time does not divide the 2000 frames of the format test, so its last read
    // is a short one: 285 full chunks and 5 frames.
    std::vector<float> chunk(7 * static_cast<size_t>(file.channels()));
    while (const size_t got = file.read(chunk.data(), 7)) {
        // read returns frames, and after a short read the rest of the chunk still holds old
        // samples, so only got * channels values are taken.
        all.insert(all.end(), chunk.begin(), chunk.begin() + got * file.channels());
    }
    return all;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AudioFile, ReadsFramesAsTheyAreInAnyFormat) {
    const struct {
        const char* name;
        int format;
        int rate;
        double fullScale;
    } cases[] = {
        {"stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1},
        {"stereo.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 1},
        {"stereo-float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 8000, 32768},
        {"stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1},
    };
    // Five frames of left and right, including both ends of the 16-bit range.
    const std::vector<int> stereo = {1, 2, 2, 3, -1, -2, 32767, -32768, 100, -51};
    ScratchFolder folder;
    std::ostringstream warnings;
    for (const auto& c : cases) {
        std::vector<int> long_;
        for (int i = 0; i < 400; ++i) {
            long_.insert(long_.end(), stereo.begin(), stereo.end());
        }
        writeSound(folder / c.name, c.format, c.rate, 2, levels(long_, c.fullScale));
        AudioFile file(folder / c.name, warnings);
        EXPECT_EQ(file.sampleRate(), c.rate) << c.name;
        EXPECT_EQ(file.channels(), 2) << c.name;
        const std::vector<float> all = readAll(file);
        // The length must be exact for Vorbis as well, although its samples are not compared.
        ASSERT_EQ(all.size(), long_.size()) << c.name;
        // Vorbis is lossy, so its samples can't match exactly.
        if ((c.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_OGG) {
            for (size_t i = 0; i < all.size(); ++i) {
                // Exact equality works because a 16-bit value divided by 32768, a power of two,
                // fits a float without rounding.
                ASSERT_EQ(all[i], static_cast<float>(long_[i] / 32768.0)) << c.name << " " << i;
            }
        }
    }
    EXPECT_EQ(warnings.str(), "");
}

TEST(AudioFile, FailsOnFilesItCannotReadNamingThem) {
    ScratchFolder folder;
    std::ofstream(folder / "notes.wav") << "not a sound\n";
    // A proper header with no frames after it, so the file opens as a sound but has nothing to
    // play.
    writeSound(folder / "empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, {});
    const struct {
        std::filesystem::path file;
        std::string message;
    } cases[] = {
        {folder / "missing.wav", "cannot read " + (folder / "missing.wav").string()},
        {folder / "notes.wav", "cannot read " + (folder / "notes.wav").string()},
        {folder.path(), "cannot read " + folder.path().string()},
        {folder / "empty.wav",
         "cannot read " + (folder / "empty.wav").string() + ": it holds no audio samples"},
    };
    std::ostringstream warnings;
    for (const auto& c : cases) {
        try {
            AudioFile file(c.file, warnings);
            // Reading is inside the try as well, so the failure may come from opening or from the
            // first read.
            readAll(file);
            ADD_FAILURE() << "read " << c.file;
        } catch (const RuntimeFailure& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A file cut short or damaged on its way plays up to the damage and says so, or, when
// nothing of it decodes, fails naming it; it never brings the program down.
TEST(AudioFile, KeepsWhatDecodesOfADamagedFile) {
    ScratchFolder folder;
    std::vector<double> tone(44100);
    for (size_t n = 0; n < tone.size(); ++n) {
        tone[n] = std::sin(static_cast<double>(n) / 10) * 0.5;
    }
    const struct {
        const char* name;
        int format;
    } kinds[] = {{"cut.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                 {"cut.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS}};
    for (const auto& kind : kinds) {
        writeSound(folder / "whole", kind.format, 44100, 1, tone);
        const std::string whole = fileText(folder / "whole");
        // Three kinds of damage: the last byte missing, the second half missing, and 64 bytes
        // overwritten in the middle with the length unchanged. The last kind needs a file of at
        // least 128 bytes, or substr would throw.
        const struct {
            std::string bytes;
            size_t leastKept;
        } damages[] = {
            {whole.substr(0, whole.size() - 1), tone.size() * 9 / 10},
            {whole.substr(0, whole.size() / 2), 1},
            {whole.substr(0, whole.size() / 2) + std::string(64, '\x5a') +
                 whole.substr(whole.size() / 2 + 64),
             1},
        };
        const std::filesystem::path file = folder / kind.name;
        for (const auto& damage : damages) {
            // The temporary stream closes at the end of this statement, so the bytes are written
            // out before AudioFile opens the file.
            std::ofstream(file, std::ios::binary) << damage.bytes;
            std::ostringstream warnings;
            try {
                AudioFile sound(file, warnings);
                const std::vector<float> all = readAll(sound);
                EXPECT_GE(all.size(), damage.leastKept) << kind.name;
                EXPECT_LE(all.size(), tone.size()) << kind.name;
                // Lost samples must never go unmentioned. Searching backwards from position 0
                // finds the text only at the very start, so this tests how the warning begins.
                if (all.size() < tone.size()) {
                    EXPECT_EQ(warnings.str().rfind("zymvis: warning: " + file.string(), 0), 0u)
                        << kind.name << ": " << warnings.str();
                }
            } catch (const RuntimeFailure& e) {
                // The Ogg reader finds nothing at all in a stream that lost its last page.
                EXPECT_EQ(std::string(e.what()).rfind("cannot read " + file.string(), 0), 0u)
                    << e.what();
                // Only Ogg may fail outright; a damaged FLAC file has to yield at least some
                // samples.
                EXPECT_EQ(kind.format & SF_FORMAT_TYPEMASK, SF_FORMAT_OGG) << e.what();
            }
        }
    }
}

}  // namespace
}  // namespace zv::host
