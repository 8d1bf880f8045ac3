#include "host/demo_signal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace zv::host {
namespace {

constexpr int32_t sampleRate = 44100;
constexpr double beatSeconds = 0.5;
constexpr int beatsPerBar = 4;
constexpr int bars = 4;
constexpr double twoPi = 2 * std::numbers::pi;

struct Chord {
    int bass;
    std::array<int, 3> notes;
};

// A minor, F, C, G: one chord a bar, as MIDI note numbers.
constexpr std::array<Chord, bars> progression{{
    {45, {57, 60, 64}},
    {41, {53, 57, 60}},
    {48, {55, 60, 64}},
    {43, {55, 59, 62}},
}};

// The bass line over each bar in eighths, as steps above the chord's bass note.
constexpr std::array<int, 8> bassSteps{0, 0, 12, 0, 0, 7, 12, 0};

double frequency(int note) {
    return 440.0 * std::exp2((note - 69) / 12.0);
}

// White noise in [-1, 1) that depends only on the sample index, so every run and every
// voice that reads it gets the same values.
double noise(int64_t n) {
    uint64_t z = static_cast<uint64_t>(n) + 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-52 - 1.0;
}

// Rises over 5 ms and falls over the last 10 ms of a note, so notes start and stop
// without clicks.
double edges(double t, double length) {
    return std::clamp(t / 0.005, 0.0, 1.0) * std::clamp((length - t) / 0.010, 0.0, 1.0);
}

double kick(double t) {
    // A sine that drops from 150 Hz to 50 Hz in a few tens of milliseconds.
    const double phase = twoPi * (50 * t + 100 * 0.03 * (1 - std::exp(-t / 0.03)));
    return std::sin(phase) * std::exp(-t / 0.15);
}

double snare(double t, int64_t n) {
    return 0.5 * noise(n) * std::exp(-t / 0.08) +
           0.3 * std::sin(twoPi * 180 * t) * std::exp(-t / 0.05);
}

double hiHat(double t, int64_t n) {
    // The difference of successive noise values leaves mostly the highs.
    return 0.5 * (noise(n) - noise(n - 1)) * std::exp(-t / 0.02);
}

double bass(double t, double length, int note) {
    // A sawtooth with its harmonics in a steep rolloff: the first four partials.
    const double f = frequency(note);
    double sum = 0;
    for (int k = 1; k <= 4; ++k) {
        sum += std::sin(twoPi * k * f * t) / (k * k);
    }
    return sum * std::exp(-t / 0.15) * edges(t, length);
}

double chord(double t, double length, const std::array<int, 3>& notes) {
    double sum = 0;
    for (int note : notes) {
        const double f = frequency(note);
        sum += std::sin(twoPi * f * t) + 0.3 * std::sin(twoPi * 2 * f * t);
    }
    return sum * std::exp(-t / 0.6) * edges(t, length);
}

double mix(int64_t n) {
    const double time = static_cast<double>(n) / sampleRate;
    const int beat = static_cast<int>(time / beatSeconds);
    const double sinceBeat = time - beat * beatSeconds;
    const double eighth = beatSeconds / 2;
    const int eighthIndex = static_cast<int>(time / eighth);
    const double sinceEighth = time - eighthIndex * eighth;
    const double halfBar = beatSeconds * beatsPerBar / 2;
    const double sinceHalfBar = time - static_cast<int>(time / halfBar) * halfBar;
    const Chord& now = progression[static_cast<size_t>(beat / beatsPerBar)];
    const int bassNote = now.bass + bassSteps[static_cast<size_t>(eighthIndex % 8)];

    double sum = 1.0 * kick(sinceBeat) + 0.15 * hiHat(sinceEighth, n) +
                 0.35 * bass(sinceEighth, eighth, bassNote) +
                 0.12 * chord(sinceHalfBar, halfBar, now.notes);
    if (beat % 2 == 1) {
        sum += 0.5 * snare(sinceBeat, n);
    }
    return sum;
}

}  // namespace

AudioClip demoSignal() {
    constexpr int64_t length = static_cast<int64_t>(bars * beatsPerBar * beatSeconds * sampleRate);
    std::vector<double> mixed(static_cast<size_t>(length));
    double peak = 0;
    for (int64_t n = 0; n < length; ++n) {
        mixed[static_cast<size_t>(n)] = mix(n);
        peak = std::max(peak, std::abs(mixed[static_cast<size_t>(n)]));
    }
    // -3 dBFS of full scale at the loudest sample.
    const double gain = std::pow(10.0, -3.0 / 20.0) * 32767.0 / peak;
    AudioClip clip;
    clip.sampleRate = sampleRate;
    clip.loops = true;
    clip.samples.reserve(mixed.size());
    for (double level : mixed) {
        clip.samples.push_back(static_cast<int16_t>(std::nearbyint(level * gain)));
    }
    return clip;
}

}  // namespace zv::host
