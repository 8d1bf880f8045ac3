#include "host/audio_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/host_errors.h"

namespace zv::host {
namespace {

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

int16_t toSample(double level) {
    // Reading as doubles maps 16-bit input to n / 32768 exactly, so scaling back loses
    // nothing; deeper or float formats round to the nearest step, ties to even.
    const double scaled = std::nearbyint(level * 32768.0);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

}  // namespace

AudioClip readAudioFile(const std::filesystem::path& file) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> sound(sf_open(file.c_str(), SFM_READ, &info));
    if (!sound) {
        throw RuntimeFailure("cannot read " + file.string() + ": " + sf_strerror(nullptr));
    }
    if (info.channels < 1 || info.samplerate < 1) {
        throw RuntimeFailure("cannot read " + file.string() + ": no audio channels");
    }
    AudioClip clip;
    clip.sampleRate = info.samplerate;
    if (info.frames > 0) {
        clip.samples.reserve(static_cast<size_t>(info.frames));
    }
    constexpr sf_count_t chunkFrames = 4096;
    const size_t channels = static_cast<size_t>(info.channels);
    std::vector<double> chunk(static_cast<size_t>(chunkFrames) * channels);
    for (;;) {
        const sf_count_t got = sf_readf_double(sound.get(), chunk.data(), chunkFrames);
        if (got <= 0) {
            break;
        }
        for (size_t frame = 0; frame < static_cast<size_t>(got); ++frame) {
            const double* first = &chunk[frame * channels];
            double sum = 0;
            for (size_t c = 0; c < channels; ++c) {
                sum += first[c];
            }
            clip.samples.push_back(toSample(sum / static_cast<double>(channels)));
        }
    }
    if (sf_error(sound.get()) != SF_ERR_NO_ERROR) {
        throw RuntimeFailure("cannot read " + file.string() + ": " + sf_strerror(sound.get()));
    }
    return clip;
}

}  // namespace zv::host
