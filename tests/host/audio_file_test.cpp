#include "host/audio_file.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>
#include <vector>

#include "host/host_errors.h"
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
    ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
    if ((format & SF_FORMAT_SUBMASK) != SF_FORMAT_FLOAT) {
        sf_command(sound, SFC_SET_NORM_DOUBLE, nullptr, SF_FALSE);
    }
    EXPECT_EQ(
        sf_writef_double(sound, frames.data(), static_cast<sf_count_t>(frames.size()) / channels),
        static_cast<sf_count_t>(frames.size()) / channels);
    sf_close(sound);
}

std::vector<double> levels(const std::vector<int>& samples, double fullScale) {
    std::vector<double> out;
    for (int s : samples) {
        out.push_back(s / fullScale);
    }
    return out;
}

// Left and right samples and their mixdown: the mean, ties to the even neighbour.
const std::vector<int> stereo = {1,     2,     2,      3,      -1,    -2,     -3,  -2,
                                 32767, 32767, -32768, -32768, 32767, -32768, 100, -51};
const std::vector<int16_t> mixed = {2, 2, -2, -2, 32767, -32768, 0, 24};

TEST(ReadAudioFile, MixesStereoDownToMono) {
    const struct {
        const char* name;
        int format;
        int rate;
        double fullScale;
    } cases[] = {
        {"stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1},
        {"stereo.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 1},
        {"stereo-float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 8000, 32768},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        writeSound(folder / c.name, c.format, c.rate, 2, levels(stereo, c.fullScale));
        const AudioClip clip = readAudioFile(folder / c.name);
        EXPECT_EQ(clip.sampleRate, c.rate) << c.name;
        EXPECT_EQ(clip.samples, mixed) << c.name;
        EXPECT_FALSE(clip.loops) << c.name;
    }
}

TEST(ReadAudioFile, ClipsLevelsBeyondFullScale) {
    ScratchFolder folder;
    writeSound(folder / "loud.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 3,
               {1.5, 1.5, 1.5, -2.0, -1.0, -3.0, 0.25, 0.25, 0.25});
    EXPECT_EQ(readAudioFile(folder / "loud.wav").samples,
              (std::vector<int16_t>{32767, -32768, 8192}));
}

TEST(ReadAudioFile, FailsOnFilesItCannotRead) {
    ScratchFolder folder;
    std::ofstream(folder / "notes.wav") << "not a sound\n";
    for (const auto& file : {folder / "missing.wav", folder / "notes.wav", folder.path()}) {
        try {
            readAudioFile(file);
            ADD_FAILURE() << "read " << file;
        } catch (const RuntimeFailure& e) {
            EXPECT_NE(std::string(e.what()).find("cannot read " + file.string()), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace zv::host
