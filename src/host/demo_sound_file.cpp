/*
 * Writes a stretch of the demo signal to a mono 16-bit WAV in the constructor and deletes it in
 * the destructor, so the path from file() is of use only while the object lives.
 */
#include "host/demo_sound_file.h"

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <system_error>
#include <vector>

#include "host/demo_signal.h"
#include "hosting/host_errors.h"

namespace zv::host {

DemoSoundFile::DemoSoundFile(double start, double seconds) {
    static int made = 0;
    // The process id tells running programs apart, the count the objects within one of them.
    file_ = std::filesystem::temp_directory_path() /
            ("zymvis-demo-" + std::to_string(getpid()) + "-" + std::to_string(made++) + ".wav");
    const AudioClip demo = demoSignal();
    SF_INFO info{};
    info.samplerate = demo.sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sound = sf_open(file_.c_str(), SFM_WRITE, &info);
    if (sound == nullptr) {
        throw RuntimeFailure("cannot write the demo's sound to " + file_.string() + ": " +
                             sf_strerror(nullptr));
    }
    // Times become whole samples by rounding: at 44100 Hz a start of 0.5 s gives first = 22050.
    const int64_t first = std::llround(start * demo.sampleRate);
    const int64_t count = std::llround(seconds * demo.sampleRate);
    std::vector<int16_t> samples(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        samples[static_cast<size_t>(i)] = demo.sampleAt(first + i);
    }
    const sf_count_t wrote = sf_write_short(sound, samples.data(), count);
    sf_close(sound);
    // A constructor that throws gets no destructor call, so the partial file is removed here.
    if (wrote != count) {
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
        throw RuntimeFailure("cannot write the demo's sound to " + file_.string());
    }
}

DemoSoundFile::~DemoSoundFile() {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
}

}  // namespace zv::host
