/*
 * Decodes one file at a time along two paths: into the feed pipeline, whose history the window
 * draws from, and into SDL's queue for the sound device. open() sets up file, device and pipeline
 * together; pump(), called again and again, keeps the queue filled and moves on when the file has
 * been heard to its end. The heard position comes from handed_, the frames queued so far, less
 * what the device still holds.
 */
#include "host/file_player.h"

#include <algorithm>
#include <cmath>

#include "host/play_position.h"
#include "hosting/host_errors.h"

namespace zv::host {
namespace {

// The device's own buffer: small, so what is heard is close to what is shown.
constexpr Uint16 deviceBufferFrames = 512;
// How far ahead of the listener the sound is decoded and queued.
constexpr double queueSeconds = 0.1;
// Enough history for the widest block behind a position that lags the decoder by the queue.
constexpr size_t historyLength = 1 << 16;
constexpr size_t chunkFrames = 1024;

}  // namespace

FilePlayer::FilePlayer(std::vector<std::filesystem::path> files, bool loop,
                       const feed::GainSettings& gain, std::ostream& messages)
    : files_(std::move(files)), loop_(loop), gain_(gain), messages_(messages) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw RuntimeFailure(std::string("cannot play sound: ") + SDL_GetError());
    }
    // The first file that plays; when none does, the first one's fault stops us. A file
    // that will not play among others that do is only worth a line.
    for (size_t i = 0; i < files_.size(); ++i) {
        if (open(i)) {
            for (const std::string& fault : faults_) {
                messages_ << "zymvis: " << fault << '\n';
            }
            faults_.clear();
            return;
        }
    }
    // The destructor does not run when the constructor throws, so the audio subsystem is given
    // back here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw RuntimeFailure(faults_.front());
}

FilePlayer::~FilePlayer() {
    close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool FilePlayer::open(size_t index) {
    close();
    index_ = index;
    try {
        file_ = std::make_unique<AudioFile>(files_[index], messages_);
    } catch (const RuntimeFailure& failure) {
        fault(failure.what());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = file_->sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(std::min(file_->channels(), 8));
    want.samples = deviceBufferFrames;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
    // The request above is capped at 8 channels, so a file with more may still get a device; it is
    // refused here, and close() gives that device back.
    if (device_ == 0 || file_->channels() > 8) {
        fault("cannot play " + files_[index].string() + ": " +
              (device_ == 0 ? SDL_GetError() : "more than 8 channels"));
        close();
        return false;
    }
    pipeline_ = std::make_unique<feed::FeedPipeline>(file_->sampleRate(), file_->channels(), gain_,
                                                     historyLength);
    chunk_.resize(chunkFrames * static_cast<size_t>(file_->channels()));
    handed_ = 0;
    decoded_ = false;
    // SDL opens a device paused, so the queue can be filled before playback starts. The pause
    // state is then applied again, which keeps a paused player paused across a change of file.
    topUp();
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    started_ = true;
    return true;
}

void FilePlayer::fault(const std::string& fault) {
    if (!started_) {
        faults_.push_back(fault);
    } else {
        messages_ << "zymvis: " << fault << '\n';
    }
}

void FilePlayer::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

void FilePlayer::topUp() {
    const auto bytesPerFrame = static_cast<Uint32>(sizeof(float) * spec_.channels);
    // The queue's target in bytes: at 44100 Hz in stereo, 4410 frames of 8 bytes make 35280. The
    // loop adds whole chunks, so it can overshoot by part of one.
    const auto ahead = static_cast<Uint32>(queueSeconds * spec_.freq) * bytesPerFrame;
    while (!decoded_ && SDL_GetQueuedAudioSize(device_) < ahead) {
        const size_t got = file_->read(chunk_.data(), chunkFrames);
        if (got == 0) {
            pipeline_->finish();
            decoded_ = true;
            break;
        }
        // The pipeline gets the samples before the volume is applied in place, so a quieter sound
        // leaves the picture as it was.
        pipeline_->push(chunk_.data(), got);
        const size_t count = got * static_cast<size_t>(spec_.channels);
        if (volume_ != 1) {
            for (size_t i = 0; i < count; ++i) {
                chunk_[i] = static_cast<float>(chunk_[i] * volume_);
            }
        }
        SDL_QueueAudio(device_, chunk_.data(), static_cast<Uint32>(count * sizeof(float)));
        handed_ += static_cast<int64_t>(got);
    }
}

bool FilePlayer::pump() {
    if (device_ == 0) {
        return false;
    }
    topUp();
    // The end of decoding is not enough to move on, as up to about queueSeconds of sound may still
    // be waiting to be heard.
    if (decoded_ && heardFrame() >= handed_) {
        // This file is over: on to the next that plays.
        return advance(1, loop_);
    }
    return true;
}

bool FilePlayer::advance(int32_t direction, bool wrap) {
    const auto count = static_cast<int64_t>(files_.size());
    const auto start = static_cast<int64_t>(index_);
    // Counting up to and including count makes the current file the last candidate when wrapping,
    // so a single looping file is opened again from its start.
    for (int64_t tried = 1; tried <= count; ++tried) {
        const int64_t next = start + direction * tried;
        if (!wrap && (next < 0 || next >= count)) {
            break;
        }
        // The remainder of a negative number is negative in C++: with 3 files, next = -1 gives (-1
        // + 3) % 3 = 2, the last file.
        if (open(static_cast<size_t>((next % count + count) % count))) {
            return true;
        }
    }
    close();
    return false;
}

int64_t FilePlayer::heardFrame() const {
    if (device_ == 0) {
        return handed_;
    }
    // The device's buffer counts as unheard until decoding is over and the queue is empty. From
    // then on it counts as 0, as the position could otherwise not reach handed_ and pump() would
    // stay on this file.
    return zv::host::heardFrame(
        handed_, SDL_GetQueuedAudioSize(device_),
        static_cast<int32_t>(sizeof(float) * spec_.channels),
        decoded_ && SDL_GetQueuedAudioSize(device_) == 0 ? 0 : spec_.samples);
}

int64_t FilePlayer::heardPosition() const {
    return feedPositionOf(heardFrame(), file_->sampleRate());
}

std::string FilePlayer::playing() const {
    return files_[index_].filename().string();
}

void FilePlayer::setPaused(bool paused) {
    paused_ = paused;
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
}

std::string FilePlayer::handle(WindowAction action) {
    switch (action) {
        case WindowAction::NextFile:
        case WindowAction::PreviousFile:
            // A change by hand wraps around the list whether or not looping is on.
            return advance(action == WindowAction::NextFile ? 1 : -1, true) ? playing()
                                                                            : "nothing plays";
        case WindowAction::VolumeUp:
        case WindowAction::VolumeDown:
            // Rounding to tenths stops repeated steps from drifting, so going down and up again
            // returns to exactly 1, where topUp() skips the scaling.
            volume_ = std::clamp(
                std::round((volume_ + (action == WindowAction::VolumeUp ? 0.1 : -0.1)) * 10) / 10,
                0.0, 2.0);
            return "volume " + std::to_string(static_cast<int>(std::lround(volume_ * 100))) + " %";
        default:
            return {};
    }
}

}  // namespace zv::host
