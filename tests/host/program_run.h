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
    // The most memory the program held at once.
    long maxResidentKb = 0;
};

// Runs `program` with `args` and waits for it; `environment` adds to or replaces variables
// of our own environment.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& environment = {});

// Runs the built zymvis the same way.
ProgramRun runZymvis(const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& environment = {});

// Runs `words` (the program, found on PATH, and its arguments) likewise.
ProgramRun runProgram(std::vector<std::string> words,
                      const std::map<std::string, std::string>& environment = {});

// frame_00000.png for 0.
std::string frame(int k);
// The PNG files in `folder`.
int countFrames(const std::filesystem::path& folder);

// A mono 16-bit WAV file of `samples` at `rate`.
void writeMonoWav(const std::filesystem::path& file, int rate, const std::vector<int16_t>& samples);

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
