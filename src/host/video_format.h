#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "feed/frame_rate.h"

namespace zv::host {

// What a video file holds, chosen by its name's ending.
enum class VideoKind {
    Mp4,   // H.264 and AAC
    Mov,   // H.264 and AAC
    Webm,  // VP9 and Opus
    Mkv,   // lossless FFV1 and FLAC
    Gif,   // an animated preview without sound
    Apng,  // an animated PNG without sound
};

// The kind for a file name: .mp4, .mov, .webm and .mkv for videos, .gif, .png and .apng for
// animated previews, in any letter case; nothing for anything else.
std::optional<VideoKind> videoKindOf(const std::filesystem::path& file);

bool isPreview(VideoKind kind);

// H.264 and VP9 keep colour at half resolution, so their pictures need even sides.
bool needsEvenSides(VideoKind kind);

// One encoding: frames of `width` x `height` at `fps` on the encoder's standard input and,
// for videos with sound, the audio of `audio` from `audioStart` seconds on, `seconds` long
// with silence after the file's end (nothing: to its end).
struct VideoRequest {
    std::filesystem::path file;
    VideoKind kind = VideoKind::Mp4;
    int32_t width = 0;
    int32_t height = 0;
    feed::FrameRate fps;
    std::optional<std::filesystem::path> audio;
    double audioStart = 0;
    std::optional<double> seconds;
    // The user's encoder options, placed after ours so they win.
    std::vector<std::string> extraArguments;
};

// The argument vector of the ffmpeg run that makes `request`, the program's name first.
// Frames go in as 0x00RRGGBB words in memory order, which the encoder calls bgr0.
std::vector<std::string> ffmpegCommand(const VideoRequest& request);

// Splits --video-args into words as a shell would split them, without expanding anything:
// blanks separate words, single quotes keep everything, double quotes keep all but \" and
// \\, a backslash outside quotes keeps the next character. Throws UsageError for an
// unclosed quote.
std::vector<std::string> splitWords(std::string_view text);

}  // namespace zv::host
