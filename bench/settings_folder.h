#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "shared/library_folder.h"

namespace zv::bench {

// The settings files go to a folder of the run's own, never beside the library; the folder
// goes at exit, after the thread's dialogs have saved into it for the last time.
class SettingsFolder {
  public:
    SettingsFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("zymvis-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
        setLibraryFolder(path_.string());
    }
    ~SettingsFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

  private:
    std::filesystem::path path_;
};

// The one folder of the run, made by the first benchmark that needs it.
inline void useSettingsFolder() {
    static const SettingsFolder folder;
}

}  // namespace zv::bench
