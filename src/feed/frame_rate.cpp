/*
 * Frame timing in whole numbers: text becomes an exact fraction, and blockEnd and framesFor turn
 * frame numbers into sample positions and back. No floating point takes part, so rounding never
 * builds up over a long stream.
 */
#include "feed/frame_rate.h"

#include <charconv>

namespace zv::feed {
namespace {

// The whole text must be digits, with a minus allowed here; parseFrameRate's range check turns
// negative values away.
bool parseWhole(std::string_view text, int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// Rates up to this keep n * rate * denominator far inside 64 bits for any sensible render.
constexpr int64_t largestPart = 1'000'000;

}  // namespace

std::string FrameRate::text() const {
    return denominator == 1 ? std::to_string(numerator)
                            : std::to_string(numerator) + "/" + std::to_string(denominator);
}

std::optional<FrameRate> parseFrameRate(std::string_view text) {
    FrameRate rate;
    if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
        if (!parseWhole(text.substr(0, slash), rate.numerator) ||
            !parseWhole(text.substr(slash + 1), rate.denominator)) {
            return std::nullopt;
        }
    } else {
        const size_t point = text.find('.');
        const std::string_view whole = text.substr(0, point);
        const std::string_view fraction =
            point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
        if (fraction.size() > 3 || (point != std::string_view::npos && fraction.empty())) {
            return std::nullopt;
        }
        // Joining the digits drops the point: "29.97" gives 2997, and two fraction digits make the
        // denominator 100.
        if (!parseWhole(std::string(whole) + std::string(fraction), rate.numerator)) {
            return std::nullopt;
        }
        for (size_t i = 0; i < fraction.size(); ++i) {
            rate.denominator *= 10;
        }
    }
    if (rate.numerator <= 0 || rate.denominator <= 0 || rate.numerator > largestPart ||
        rate.denominator > largestPart) {
        return std::nullopt;
    }
    return rate;
}

int64_t blockEnd(int64_t frame, const FrameRate& fps, int32_t sampleRate) {
    // Multiplying before the one division rounds each frame on its own. At 30000/1001 and 44100 Hz
    // frame 2 ends at 4414, where three rounded periods of 1471 would give 4413.
    return (frame + 1) * sampleRate * fps.denominator / fps.numerator;
}

int64_t framesFor(int64_t samples, const FrameRate& fps, int32_t sampleRate) {
    // Frame n starts at n * rate / fps (rounded down); count the n whose start is < samples.
    if (samples <= 0) {
        return 0;
    }
    const int64_t scaled = samples * fps.numerator;
    const int64_t per = int64_t{sampleRate} * fps.denominator;
    // Division rounded up: at 30 fps and 44100 Hz, 1470 samples hold one frame and 1471 hold two,
    // as frame 1 starts at sample 1470.
    return (scaled + per - 1) / per;
}

}  // namespace zv::feed
