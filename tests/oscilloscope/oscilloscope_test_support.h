#pragma once

// What the oscilloscope tests share: a settings folder of their own, threads that start with
// no oscilloscope state, and surfaces written out as rows of characters.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "oscilloscope/frm_config.h"
#include "oscilloscope/oscilloscope_thread_state.h"
#include "support/error_of.h"
#include "platform/raster/raster_surface.h"
#include "shared/ini_store.h"
#include "shared/library_folder.h"

namespace zv {

// Runs `body` on a thread of its own: the thread's settings and dialog start afresh, and go
// when it ends, with the dialog's final save.
template <class F>
void onOwnThread(F body) {
    std::thread thread(body);
    thread.join();
}

// The settings file lies in an empty folder of the test's own, never beside the library.
class OscilloscopeTest : public ::testing::Test {
  protected:
    OscilloscopeTest() {
        static std::atomic<int> next{0};
        folder_ =
            std::filesystem::temp_directory_path() /
            ("zymvis-oscilloscope-" + std::to_string(getpid()) + "-" + std::to_string(next++));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        setLibraryFolder(folder_.string());
    }
    ~OscilloscopeTest() override {
        setLibraryFolder("");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    static std::string iniFile() { return settingsFile(); }

    static void writeSettings(const std::vector<std::pair<std::string, std::string>>& keys) {
        for (const auto& [key, value] : keys) {
            WriteIniValue("visOscillscope", key, value, iniFile());
        }
    }

    // The file's lines without their line ends; none when there is no file.
    static std::vector<std::string> fileLines() {
        std::vector<std::string> lines;
        std::ifstream in(iniFile(), std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        return lines;
    }

  private:
    std::filesystem::path folder_;
};

// The lines a save writes for these values, as a first run writes them.
inline std::vector<std::string> sectionLines(const std::vector<std::string>& values) {
    const char* const keys[] = {"Color1", "Color2", "Color3", "Double", "Style", "Data"};
    std::vector<std::string> lines{"[visOscillscope]"};
    for (size_t k = 0; k < values.size(); ++k) {
        lines.push_back(std::string(keys[k]) + "=" + values[k]);
    }
    return lines;
}

// The record's fields in their file order, so that a mismatch prints them all.
using Fields = std::tuple<int32_t, int32_t, int32_t, int16_t, int16_t, int16_t>;

inline Fields fieldsOf(const OscilloscopeSettings& s) {
    return {s.Color1, s.Color2, s.Color3, s.Double, s.Style, s.Data};
}

inline Fields threadFields() {
    return fieldsOf(oscilloscopeThreadState().settings);
}

inline RasterSurface& rasterOf(PictureSurface& pic) {
    return dynamic_cast<RasterSurface&>(pic.deviceContext());
}

// One character a pixel, rows top to bottom; a pixel the legend does not name shows as '?'.
using Legend = std::map<uint32_t, char>;  // 0x00RRGGBB pixel to character

inline std::vector<std::string> art(const RasterSurface& surface, const Legend& legend) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < surface.height(); ++y) {
        std::string row;
        for (int32_t x = 0; x < surface.width(); ++x) {
            const auto found = legend.find(surface.pixels()[y * surface.width() + x]);
            row += found != legend.end() ? found->second : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Every pixel, rows top to bottom.
inline std::vector<uint32_t> pixelsOf(const RasterSurface& surface) {
    return {surface.pixels(), surface.pixels() + surface.width() * surface.height()};
}

}  // namespace zv
