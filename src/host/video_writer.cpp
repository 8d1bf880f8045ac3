#include "host/video_writer.h"

#include <bit>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "hosting/host_errors.h"

namespace zv::host {

// The encoder reads each pixel word as the bytes B, G, R, 0.
static_assert(std::endian::native == std::endian::little);

std::string encoderMessage(std::string_view text) {
    std::string message;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // "[libx264 @ 0x55d3a27d2800] " says which part spoke, and where in memory it lives.
        for (size_t close = line.find("] ");
             line.rfind('[', 0) == 0 && close != std::string_view::npos &&
             line.substr(0, close).find(" @ 0x") != std::string_view::npos;
             close = line.find("] ")) {
            line = line.substr(close + 2);
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            message += (message.empty() ? "" : "; ") + std::string(line);
        }
    }
    return message;
}

VideoWriter::VideoWriter(VideoRequest request) : request_(std::move(request)) {
    try {
        encoder_ = std::make_unique<ChildProcess>(ffmpegCommand(request_));
    } catch (const ProgramMissing&) {
        throw RuntimeFailure("cannot write " + request_.file.string() +
                             ": videos are made by the ffmpeg program, which is missing "
                             "(on Debian: sudo apt install ffmpeg)");
    }
}

VideoWriter::~VideoWriter() {
    if (encoder_) {
        discard();
    }
}

void VideoWriter::write(const uint32_t* pixels) {
    const size_t bytes = static_cast<size_t>(request_.width) *
                         static_cast<size_t>(request_.height) * sizeof(uint32_t);
    if (!encoder_->write(pixels, bytes)) {
        fail();
    }
}

void VideoWriter::finish() {
    // It reports only errors, and some (a full disk at the end of a short clip) with a
    // successful exit.
    if (encoder_->finish() != 0 || !encoder_->errorText().empty()) {
        fail();
    }
    encoder_.reset();
}

void VideoWriter::fail() {
    encoder_->finish();
    const std::string message = encoderMessage(encoder_->errorText());
    discard();
    throw RuntimeFailure("ffmpeg could not write " + request_.file.string() + ": " +
                         (message.empty() ? "it stopped without saying why" : message));
}

void VideoWriter::discard() noexcept {
    encoder_.reset();
    // Only a file: a name may stand for a device or a pipe the user pointed us at.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(request_.file, ignored)) {
        std::filesystem::remove(request_.file, ignored);
    }
}

}  // namespace zv::host
