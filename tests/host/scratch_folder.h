#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace zv::host {

// An empty folder of its own for one test, removed with everything in it afterwards. The
// process id keeps tests that CTest runs side by side apart.
class ScratchFolder {
  public:
    ScratchFolder() {
        static std::atomic<int> next{0};
        path_ = std::filesystem::temp_directory_path() /
                ("zymvis-host-test-" + std::to_string(getpid()) + "-" + std::to_string(next++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace zv::host
