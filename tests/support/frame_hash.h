#pragma once

// A running hash over whole frames, for tests that pin the exact bits of a long run of
// frames: every pixel and every frame's outcome go into it, so a change anywhere shows.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/raster/raster_surface.h"

namespace zv {

// FNV-1a over 32-bit words with the high half folded into the low after each, so that every
// bit of a word reaches every bit of the value. Each step is a bijection of the value, so
// two runs that differ in one word never meet again.
class FrameHash {
  public:
    void add(uint32_t word) {
        value_ = (value_ ^ word) * 0x100000001B3ull;
        value_ ^= value_ >> 32;
    }
    void add(const RasterSurface& surface) {
        const uint32_t* p = surface.pixels();
        const size_t count = static_cast<size_t>(surface.width()) * surface.height();
        for (size_t i = 0; i < count; ++i) {
            add(p[i]);
        }
    }
    // A failing frame counts with its error number, a succeeding one as 0.
    void add(const std::optional<int32_t>& failure) {
        add(static_cast<uint32_t>(failure.value_or(0)));
    }
    uint64_t value() const { return value_; }

  private:
    uint64_t value_ = 0xCBF29CE484222325ull;
};

// A small generator of our own: the standard distributions may differ between libraries.
class Lcg {
  public:
    explicit Lcg(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    // 0 <= value < bound
    int32_t below(int32_t bound) {
        return static_cast<int32_t>(next() % static_cast<uint32_t>(bound));
    }

  private:
    uint32_t state_;
};

// The sample block of frame `frame`: three triangle waves of changing periods under a
// changing envelope, some noise, every 50th frame silent and every 23rd clipped at full
// scale, and every 41st half as long as asked, so that loud, quiet and failing frames all come
// round.
inline std::vector<int16_t> frameSamples(int32_t frame, size_t count) {
    std::vector<int16_t> block(frame % 41 == 40 ? count / 2 : count);
    if (frame % 50 == 0) {
        return block;
    }
    Lcg random(static_cast<uint32_t>(frame));
    const int32_t periods[] = {8 + frame * 7 % 90, 60 + frame * 13 % 300, 400 + frame * 29 % 700};
    const int32_t envelope = 1 + frame * 37 % 100;  // in hundredths of full scale
    for (size_t j = 0; j < block.size(); ++j) {
        int32_t sum = 0;
        for (const int32_t p : periods) {
            const int32_t phase = static_cast<int32_t>(j % static_cast<size_t>(p));
            sum += (4 * phase < 2 * p ? 4 * phase - p : 3 * p - 4 * phase) * 10000 / p;
        }
        int32_t v = sum * envelope / 100 + (random.below(2001) - 1000) * envelope / 25;
        if (frame % 23 == 0) {
            v = v >= 0 ? 32767 : -32768;
        }
        block[j] = static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
    }
    return block;
}

}  // namespace zv
