#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zv::host {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `args` and waits for it; `environment` adds to or replaces variables
// of our own environment.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& environment = {});

// Runs the built zymvis the same way.
ProgramRun runZymvis(const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& environment = {});

// A PNG file decoded to 0x00RRGGBB pixels, rows top to bottom.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int32_t x, int32_t y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// Fails the test and gives an empty picture when the file does not decode.
Picture readPng(const std::filesystem::path& file);

}  // namespace zv::host
