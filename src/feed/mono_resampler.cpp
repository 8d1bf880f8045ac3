/*
 * Averages the channels of each frame to mono and streams the result through soxr when the input
 * rate differs from feedRate. The filter state lives in the soxr handle between pushes, so pieces
 * go in stream order and finish comes after the last one.
 */
#include "feed/mono_resampler.h"

#include <soxr.h>

#include <stdexcept>
#include <string>

namespace zv::feed {

struct MonoResampler::Soxr {
    soxr_t handle = nullptr;
    double ratio = 1;
    ~Soxr() { soxr_delete(handle); }
};

MonoResampler::MonoResampler(int32_t inputRate, int32_t channels) : channels_(channels) {
    if (inputRate <= 0 || channels <= 0) {
        throw std::invalid_argument("audio of " + std::to_string(inputRate) + " Hz and " +
                                    std::to_string(channels) + " channels");
    }
    // An empty soxr_ marks the pass-through case that push and finish test for.
    if (inputRate == feedRate) {
        return;
    }
    soxr_ = std::make_unique<Soxr>();
    soxr_->ratio = static_cast<double>(feedRate) / inputRate;
    // One thread, so the result never depends on how the work was shared out.
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t error = nullptr;
    soxr_->handle = soxr_create(inputRate, feedRate, 1, &error, nullptr, &quality, &runtime);
    if (error != nullptr) {
        throw std::invalid_argument(std::string("cannot resample ") + std::to_string(inputRate) +
                                    " Hz: " + error);
    }
}

// Defined here because unique_ptr needs the complete Soxr type to delete it.
MonoResampler::~MonoResampler() = default;

void MonoResampler::push(const float* interleaved, size_t frames, std::vector<float>& out) {
    if (channels_ == 1 && !soxr_) {
        out.insert(out.end(), interleaved, interleaved + frames);
        return;
    }
    mono_.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
        const float* first = interleaved + f * static_cast<size_t>(channels_);
        float sum = 0;
        for (int32_t c = 0; c < channels_; ++c) {
            sum += first[c];
        }
        // The mean rather than the sum, so full-scale input on every channel stays at full scale.
        mono_[f] = sum / static_cast<float>(channels_);
    }
    if (!soxr_) {
        out.insert(out.end(), mono_.begin(), mono_.end());
        return;
    }
    resample(mono_.data(), frames, out);
}

void MonoResampler::finish(std::vector<float>& out) {
    if (soxr_) {
        resample(nullptr, 0, out);
    }
}

void MonoResampler::resample(const float* mono, size_t count, std::vector<float>& out) {
    // Room for what this input gives plus what the filter held back; soxr says how much it
    // wrote, and a flush is repeated until it writes nothing more.
    for (;;) {
        // At 48000 Hz, 4096 frames give room for 3763 + 4096 = 7859 samples; a flush has a count
        // of 0 and gets 4096 a round.
        const size_t room = static_cast<size_t>(count * soxr_->ratio) + 4096;
        const size_t before = out.size();
        out.resize(before + room);
        size_t used = 0;
        size_t written = 0;
        // A null input tells soxr that the sound has ended, so it lets go of what its filter
        // holds.
        soxr_process(soxr_->handle, mono, count, &used, out.data() + before, room, &written);
        out.resize(before + written);
        // A flush that filled all its room may have more to give and goes round again.
        if (mono != nullptr || written < room) {
            return;
        }
    }
}

}  // namespace zv::feed
