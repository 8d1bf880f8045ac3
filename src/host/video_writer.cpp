#include "host/video_writer.h"

#include <bit>
#include <system_error>
#include <utility>

#include "hosting/host_errors.h"

namespace zv::host {

// The encoder reads each pixel word as the bytes B, G, R, 0.
static_assert(std::endian::native == std::endian::little);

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
    if (encoder_->finish() != 0) {
        fail();
    }
    encoder_.reset();
}

void VideoWriter::fail() {
    encoder_->finish();
    const std::string message = encoder_->errorText();
    discard();
    throw RuntimeFailure("ffmpeg could not write " + request_.file.string() + ": " +
                         (message.empty() ? "it stopped without saying why" : message));
}

void VideoWriter::discard() noexcept {
    encoder_.reset();
    std::error_code ignored;
    std::filesystem::remove(request_.file, ignored);
}

}  // namespace zv::host
