#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zv::host {

// Writes surfaces of 0x00RRGGBB pixels, rows top to bottom, as 8-bit RGB PNG files.
class PngFrameWriter {
  public:
    // Throws RuntimeFailure when the file cannot be written.
    void write(const std::filesystem::path& file, int32_t width, int32_t height,
               const uint32_t* pixels);

  private:
    // Kept between frames so a render allocates it once.
    std::vector<uint8_t> rgb_;
};

}  // namespace zv::host
