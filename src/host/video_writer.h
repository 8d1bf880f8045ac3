#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/child_process.h"
#include "host/video_format.h"

namespace zv::host {

// A video (or an animated preview) written frame by frame through the ffmpeg program. A
// render that stops for any reason leaves no half-written file behind.
class VideoWriter {
  public:
    // Starts the encoder; throws RuntimeFailure when ffmpeg is missing or will not start.
    explicit VideoWriter(VideoRequest request);
    // Without finish(), the encoder is stopped and the file removed.
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // One frame of request.width x request.height 0x00RRGGBB pixels, rows top to bottom.
    // Throws RuntimeFailure with the encoder's message when it has given up.
    void write(const uint32_t* pixels);
    // Completes the file; throws RuntimeFailure, removing the file, when the encoder failed.
    void finish();

    const VideoRequest& request() const { return request_; }

  private:
    [[noreturn]] void fail();
    void discard() noexcept;

    VideoRequest request_;
    std::unique_ptr<ChildProcess> encoder_;
};

// What the encoder said on standard error as one line: its lines joined by "; ", without the
// "[encoder @ 0x...] " that begins some of them.
std::string encoderMessage(std::string_view text);

}  // namespace zv::host
