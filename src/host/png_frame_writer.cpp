#include "host/png_frame_writer.h"

#include <png.h>

#include <string>

#include "hosting/host_errors.h"

namespace zv::host {

void PngFrameWriter::write(const std::filesystem::path& file, int32_t width, int32_t height,
                           const uint32_t* pixels) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    rgb_.resize(count * 3);
    for (size_t i = 0; i < count; ++i) {
        rgb_[3 * i] = static_cast<uint8_t>(pixels[i] >> 16);
        rgb_[3 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        rgb_[3 * i + 2] = static_cast<uint8_t>(pixels[i]);
    }
    // The simplified interface reports errors in `message` rather than by longjmp, which
    // would skip our destructors.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, file.c_str(), 0, rgb_.data(), 0, nullptr) == 0) {
        const std::string message = image.message;
        png_image_free(&image);
        throw RuntimeFailure("cannot write " + file.string() + ": " + message);
    }
}

}  // namespace zv::host
