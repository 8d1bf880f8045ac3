/*
 * Converts between a surface's 32-bit pixels and PNG files through libpng's simplified API, with a
 * tightly packed buffer of three bytes per pixel, top row first, in between. A libpng failure in
 * either direction ends in an exception carrying libpng's own message.
 */
#include "platform/raster/png_file.h"

#include <png.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace zv {

namespace {

[[noreturn]] void fail(const char* action, const std::string& path, const png_image& image) {
    throw std::runtime_error(std::string("cannot ") + action + " PNG file '" + path +
                             "': " + image.message);
}

}  // namespace

void writePng(const RasterSurface& surface, const std::string& path) {
    // Widened before multiplying, so that the product is not computed in 32 bits.
    const size_t count = static_cast<size_t>(surface.width()) * surface.height();
    std::vector<uint8_t> rgb(count * 3);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = surface.pixels()[i];
        // Red comes from bits 16 to 23 and the top byte is dropped: 0x00FF8040 is stored as FF,
        // 80, 40.
        rgb[3 * i] = static_cast<uint8_t>(p >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(p >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(p);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width());
    image.height = static_cast<png_uint_32>(surface.height());
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
        fail("write", path, image);
    }
}

RasterSurface readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        fail("read", path, image);
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which derives the buffer size from it.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    const png_color black{0, 0, 0};
    if (png_image_finish_read(&image, &black, rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        fail("read", path, image);
    }
    RasterSurface surface(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height));
    const size_t count = static_cast<size_t>(image.width) * image.height;
    for (size_t i = 0; i < count; ++i) {
        // The top byte stays zero.
        surface.pixels()[i] =
            uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
    }
    return surface;
}

}  // namespace zv
