#include "host/audio_file.h"

#include <sndfile.h>

#include <cstdio>
#include <string>

#include "hosting/host_errors.h"

namespace zv::host {

struct AudioFile::Sndfile {
    SNDFILE* handle = nullptr;
    SF_INFO info{};
    ~Sndfile() { sf_close(handle); }
};

AudioFile::AudioFile(const std::filesystem::path& file, std::ostream& warnings)
    : file_(file), warnings_(warnings), sound_(std::make_unique<Sndfile>()) {
    sound_->handle = sf_open(file.c_str(), SFM_READ, &sound_->info);
    if (sound_->handle == nullptr) {
        throw RuntimeFailure("cannot read " + file.string() + ": " + sf_strerror(nullptr));
    }
    if (sound_->info.channels < 1 || sound_->info.samplerate < 1) {
        throw RuntimeFailure("cannot read " + file.string() + ": no audio channels");
    }
    if (sound_->info.frames == 0) {
        throw RuntimeFailure(noSamples());
    }
}

AudioFile::~AudioFile() = default;

int32_t AudioFile::sampleRate() const {
    return sound_->info.samplerate;
}

int32_t AudioFile::channels() const {
    return sound_->info.channels;
}

std::optional<int64_t> AudioFile::length() const {
    const sf_count_t frames = sound_->info.frames;
    if (frames <= 0 || frames == SF_COUNT_MAX) {
        return std::nullopt;
    }
    return frames;
}

size_t AudioFile::read(float* out, size_t frames) {
    if (ended_) {
        return 0;
    }
    const sf_count_t got = sf_readf_float(sound_->handle, out, static_cast<sf_count_t>(frames));
    if (got > 0) {
        framesRead_ += got;
        return static_cast<size_t>(got);
    }
    ended_ = true;
    // Some decoders report no length, or a wrong one, so the length was only a hint; but a
    // file that yields nothing at all is no song.
    if (framesRead_ == 0) {
        throw RuntimeFailure(noSamples());
    }
    // Decoders do not always report the damage, so a file that ends before its own length
    // counts as broken too.
    const bool failed = sf_error(sound_->handle) != SF_ERR_NO_ERROR;
    if (failed || (length() && framesRead_ < *length())) {
        char at[32];
        std::snprintf(at, sizeof at, "%.2f", static_cast<double>(framesRead_) / sampleRate());
        warnings_ << "zymvis: warning: " << file_.string() << " breaks off after " << at << " s"
                  << (failed ? std::string(" (") + sf_strerror(sound_->handle) + ")" : "")
                  << "; using what decoded\n";
    }
    return 0;
}

void AudioFile::skip(int64_t frames) {
    // Some formats cannot seek (a pipe, some Ogg files): those are read through.
    if (frames <= 0 || ended_ ||
        sf_seek(sound_->handle, static_cast<sf_count_t>(frames), SEEK_CUR) < 0) {
        AudioSource::skip(frames);
        return;
    }
    framesRead_ += frames;
}

std::string AudioFile::noSamples() const {
    return "cannot read " + file_.string() + ": it holds no audio samples";
}

}  // namespace zv::host
