#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "host/audio_source.h"

namespace zv::host {

// An audio file read as it plays, a chunk at a time, so an hour of music takes no more
// memory than a second. Throws RuntimeFailure, naming the file, when it cannot be read or
// holds no samples (the latter maybe only at the first read). A file that breaks off part way (a
// damaged or cut Ogg or FLAC) plays up to the break, with a warning on `warnings` that names the
// file and where it broke.
class AudioFile : public AudioSource {
  public:
    AudioFile(const std::filesystem::path& file, std::ostream& warnings);
    ~AudioFile() override;

    int32_t sampleRate() const override;
    int32_t channels() const override;
    std::optional<int64_t> length() const override;
    size_t read(float* out, size_t frames) override;
    void skip(int64_t frames) override;

  private:
    struct Sndfile;
    std::string noSamples() const;

    std::filesystem::path file_;
    std::ostream& warnings_;
    std::unique_ptr<Sndfile> sound_;
    int64_t framesRead_ = 0;
    bool ended_ = false;
};

// The formats AudioFile reads, for --help.
constexpr const char* readableFormats = "WAV, FLAC, Ogg Vorbis, Opus and MP3";

}  // namespace zv::host
