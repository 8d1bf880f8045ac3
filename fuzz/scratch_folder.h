#pragma once

// The folder a fuzz target keeps its settings files in: one per process, so that the jobs
// of a parallel run keep apart, removed when the process ends.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zv::fuzz {

inline const std::string& scratchFolder() {
    // Never destroyed: the handler that removes the folder at exit still needs its name.
    static const std::string* const folder = [] {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("zymvis-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return new std::string(path.string());
    }();
    return *folder;
}

}  // namespace zv::fuzz
