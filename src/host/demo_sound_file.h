#pragma once

#include <filesystem>

namespace zv::host {

// The demo signal as a WAV file in the temporary folder, `seconds` long from `start`, for an
// encoder to take a video's sound from; removed with the object.
class DemoSoundFile {
  public:
    // Throws RuntimeFailure when the file cannot be written.
    DemoSoundFile(double start, double seconds);
    ~DemoSoundFile();
    DemoSoundFile(const DemoSoundFile&) = delete;
    DemoSoundFile& operator=(const DemoSoundFile&) = delete;

    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
};

}  // namespace zv::host
