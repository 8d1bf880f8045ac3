#pragma once

// What the analyser's tests share: a settings folder of their own, a thread of their own
// (the settings record and the dialog are per thread, and a thread's end destroys them), and
// a host that hands frames to an object.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include "core/errors.h"
#include "platform/raster/raster_surface.h"
#include "shared/ini_store.h"
#include "shared/library_folder.h"
#include "spectrum/frm_config.h"
#include "spectrum/spectrum.h"

namespace zv {

// An empty folder standing for the library's own while a test runs, removed afterwards.
class SettingsFolder {
  public:
    SettingsFolder() {
        static std::atomic<int> next{0};
#ifdef _WIN32
        const int process = _getpid();
#else
        const int process = getpid();
#endif
        path_ = std::filesystem::temp_directory_path() /
                ("zymvis-spectrum-test-" + std::to_string(process) + "-" + std::to_string(next++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        setLibraryFolder(path_.string());
    }
    ~SettingsFolder() {
        setLibraryFolder("");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    std::filesystem::path file() const {
        return path_ / "Zym_vis.ini";
    }
    bool fileExists() const {
        return std::filesystem::exists(file());
    }

    // Writes a settings file with one section "visSpectrum" holding `lines` ("key=value").
    void write(const std::vector<std::string>& lines) const {
        std::ofstream out(file(), std::ios::binary);
        out << "[visSpectrum]\r\n";
        for (const std::string& line : lines) {
            out << line << "\r\n";
        }
    }

    // The file's lines, whatever ends them; empty lines dropped.
    std::vector<std::string> lines() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> out;
        std::string line;
        for (const char c : text.str() + "\n") {
            if (c == '\r' || c == '\n') {
                if (!line.empty()) {
                    out.push_back(line);
                }
                line.clear();
            } else {
                line += c;
            }
        }
        return out;
    }

  private:
    std::filesystem::path path_;
};

// Runs `body` on a thread of its own: its settings record and dialog start afresh and are
// destroyed, the dialog saving once more, when the thread ends.
template <class F>
void onOwnThread(F body) {
    std::thread thread([&] {
        try {
            body();
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << "run-time error " << e.number() << ": " << e.description();
        }
    });
    thread.join();
}

// The error number a call raises, or nothing when it succeeds.
template <class F>
std::optional<int32_t> errorOf(F call) {
    try {
        call();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return std::nullopt;
}

// Runs `body(object)` on a thread of its own, with a settings folder of its own and a fresh
// object whose thread's record then holds `settings`, its colours painted as a colour choice
// in the dialog paints them.
template <class F>
void withAnalyser(const SpectrumSettings& settings, F body) {
    SettingsFolder folder;
    onOwnThread([&] {
        Spectrum object;
        spectrumModule().settings = settings;
        const SpectrumStrips strips = SpectrumDialog::touch().strips();
        PaintSpectrumStrips(strips, settings);
        strips.picPeak.setBackColor(static_cast<Colour>(settings.PeakColor));
        body(object);
    });
}

// The settings most renderer tests start from: the factory look, with everything the
// cases do not vary held still.
inline SpectrumSettings plainSettings() {
    SpectrumSettings s;
    s.Zoom = 1;
    s.ShowBar = -1;
    s.BarNumber = 32;
    s.ScaleW = 1;
    s.LowColor = 0x0000FF00;
    s.MidColor = 0x0000FFFF;
    s.HightColor = 0x000000FF;
    s.PeakHeight = 1;
    s.PeakColor = 0x00FFFFFF;
    s.PeakInteval = 25;
    s.PeakDrop = 4;
    return s;
}

// Levels as a host hands them: indices 0 to 1024 unless told otherwise.
struct Levels {
    std::vector<float> values = std::vector<float>(1025, 0.0f);
    int32_t lowerBound = 0;

    ArrayView<float> view() {
        return ArrayView<float>(values.data(), lowerBound, static_cast<int32_t>(values.size()));
    }
};

// One frame of `object` on `surface`, whose size is the drawing area unless told otherwise.
inline void drawFrame(Spectrum& object, DeviceContext& surface, Levels& levels, float height,
                      float width) {
    ArrayView<float> view = levels.view();
    object.drawVis(surface, view, height, width);
}

// The rows of a raster surface, 0x00RRGGBB.
inline std::vector<std::vector<uint32_t>> rowsOf(const RasterSurface& surface) {
    std::vector<std::vector<uint32_t>> rows;
    for (int32_t y = 0; y < surface.height(); ++y) {
        const uint32_t* row = surface.pixels() + static_cast<size_t>(y) * surface.width();
        rows.emplace_back(row, row + surface.width());
    }
    return rows;
}

inline RasterSurface& rasterOf(PictureSurface& picture) {
    return dynamic_cast<RasterSurface&>(picture.deviceContext());
}

}  // namespace zv
