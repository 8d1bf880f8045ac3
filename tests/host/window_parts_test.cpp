// The parts of the window that need no display or sound server.

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "host/pixel_scale.h"
#include "host/play_position.h"
#include "host/silence_detector.h"
#include "host/sound_sources.h"
#include "host/window_keys.h"

namespace zv::host {
namespace {

TEST(WindowKeys, MapEveryKeyOfTheWindow) {
    // The number in a jump counts from 0, so key 1 gives 0 and key 9 gives 8. Keys without a
    // meaning, 0 among them, give the empty action. Plus and equals share one action because many
    // keyboards need Shift to reach the plus.
    const struct {
        SDL_Keycode key;
        KeyAction action;
    } cases[] = {
        {SDLK_RIGHT, {WindowAction::NextVisualisation}},
        {SDLK_LEFT, {WindowAction::PreviousVisualisation}},
        {SDLK_1, {WindowAction::JumpToVisualisation, 0}},
        {SDLK_9, {WindowAction::JumpToVisualisation, 8}},
        {SDLK_SPACE, {WindowAction::TogglePause}},
        {SDLK_f, {WindowAction::ToggleFullScreen}},
        {SDLK_F11, {WindowAction::ToggleFullScreen}},
        {SDLK_n, {WindowAction::NextFile}},
        {SDLK_p, {WindowAction::PreviousFile}},
        {SDLK_UP, {WindowAction::VolumeUp}},
        {SDLK_DOWN, {WindowAction::VolumeDown}},
        {SDLK_PLUS, {WindowAction::BiggerPixels}},
        {SDLK_EQUALS, {WindowAction::BiggerPixels}},
        {SDLK_MINUS, {WindowAction::SmallerPixels}},
        {SDLK_c, {WindowAction::Settings}},
        {SDLK_q, {WindowAction::Quit}},
        {SDLK_ESCAPE, {WindowAction::Quit}},
        {SDLK_0, {}},
        {SDLK_x, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(actionForKey(c.key), c.action) << SDL_GetKeyName(c.key);
    }
}

// A 440 Hz sine whose level is given as RMS. A sine's RMS is its peak divided by the square root
// of 2, hence the factor: -75 dB means an RMS of about 0.000178 and a peak of about 0.000251.
std::vector<float> tone(double dbfs, double seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 44100));
    const double amplitude = std::pow(10, dbfs / 20) * std::sqrt(2.0);
    for (size_t n = 0; n < samples.size(); ++n) {
        samples[n] =
            static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * 440 * n / 44100));
    }
    return samples;
}

// At 44100 Hz the two seconds are 88200 samples. The count carries over between calls of add():
// 1.99 s is not yet enough, and 0.02 s more crosses the limit.
TEST(SilenceDetector, CallsTwoSecondsBelowSeventyDecibelsSilence) {
    SilenceDetector detector(44100);
    detector.add(tone(-75, 1.99));
    EXPECT_FALSE(detector.silentLongEnough());
    detector.add(tone(-75, 0.02));
    EXPECT_TRUE(detector.silentLongEnough());
    // A sound louder than the threshold starts the count again.
    detector.add(tone(-65, 0.05));
    EXPECT_FALSE(detector.silentLongEnough());
    // Exactly two seconds must suffice. Zeros also matter as a case of their own, since a level of
    // zero has no finite value in decibels.
    detector.add(std::vector<float>(88200, 0.0f));
    EXPECT_TRUE(detector.silentLongEnough());
}

TEST(PlayPosition, IsWhatTheDeviceHasPlayed) {
    // 10000 frames handed over, 4000 bytes of stereo floats (500 frames) still queued and a
    // device buffer of 512 frames: the listener hears frame 8988.
    EXPECT_EQ(heardFrame(10000, 4000, 8, 512), 8988);
    // 300 - 500 - 512 would be negative. Just after the start nothing has been heard yet, so the
    // position is held at 0.
    EXPECT_EQ(heardFrame(300, 4000, 8, 512), 0);
    EXPECT_EQ(heardFrame(0, 0, 8, 512), 0);
    // Converts a frame number at the file's rate to one at 44100 Hz: 11025 frames at 22050 Hz are
    // half a second, so 22050. One frame at 96000 Hz is 0.46 of a frame and comes out as 0.
    EXPECT_EQ(feedPositionOf(48000, 48000), 44100);
    EXPECT_EQ(feedPositionOf(11025, 22050), 22050);
    EXPECT_EQ(feedPositionOf(1, 96000), 0);
}

TEST(SoundSources, ListMarksTheDefaultMonitorAndTheChoiceFollowsIt) {
    const std::vector<SoundSource> sources{{"alsa_input.mic", "Microphone"},
                                           {"speakers.monitor", "Monitor of Speakers"}};
    // Each line starts with two characters, a star for the default or blanks, so the names line
    // up.
    EXPECT_EQ(describeSources(sources, "speakers.monitor"),
              "  alsa_input.mic  Microphone\n"
              "* speakers.monitor  Monitor of Speakers  (default)\n");
    // Without a choice by the user the default is taken. A named source wins even when it is not
    // the default.
    EXPECT_EQ(chooseSource(std::nullopt, "speakers.monitor"), "speakers.monitor");
    EXPECT_EQ(chooseSource("alsa_input.mic", "speakers.monitor"), "alsa_input.mic");
}

TEST(PixelScale, EnlargesTheFixedBlockEnginesAsFarAsTheirBlockFits) {
    // The scale depends on both the engine and the window: 1280x720 gives 3 here, while Bars.Fire
    // gets 4 at 1920x1080. It never falls below 1 in these cases, even at 100x100, and Spectrum
    // keeps 1 at any size tried.
    EXPECT_EQ(autoPixelScale("Bars.PlainBars", 1280, 720), 3);
    EXPECT_EQ(autoPixelScale("Bars.Fire", 1920, 1080), 4);
    EXPECT_EQ(autoPixelScale("Bars.Peaks", 640, 360), 1);
    EXPECT_EQ(autoPixelScale("Bars.Peaks", 100, 100), 1);
    EXPECT_EQ(autoPixelScale("Zym_visSpectrum.Spectrum", 3840, 2160), 1);
    EXPECT_EQ(scaledSide(720, 3), 240);
    // 2 / 3 would be 0 in whole numbers, but a picture needs at least one pixel on each side.
    EXPECT_EQ(scaledSide(2, 3), 1);

    const std::vector<uint32_t> picture{1, 2, 3, 4, 5, 6};  // 3 x 2
    // Filled with 99 so that pixels left untouched would show. At scale 2 the picture covers 6 x 4
    // of the 7 x 5 target, and the spare column and row must be cleared to 0.
    std::vector<uint32_t> big(7 * 5, 99);
    enlarge(picture.data(), 3, 2, 2, big.data(), 7, 5);
    EXPECT_EQ(big, (std::vector<uint32_t>{1, 1, 2, 2, 3, 3, 0,  //
                                          1, 1, 2, 2, 3, 3, 0,  //
                                          4, 4, 5, 5, 6, 6, 0,  //
                                          4, 4, 5, 5, 6, 6, 0,  //
                                          0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace zv::host
