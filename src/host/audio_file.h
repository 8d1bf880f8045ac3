#pragma once

#include <filesystem>

#include "host/audio_clip.h"

namespace zv::host {

// Reads a sound file libsndfile understands (WAV, FLAC, Ogg, ...) at its own sample rate,
// each frame mixed down to the average of its channels, rounded and clipped to 16 bits.
// Throws RuntimeFailure when the file cannot be read.
AudioClip readAudioFile(const std::filesystem::path& file);

}  // namespace zv::host
