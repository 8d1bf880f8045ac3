// Loading and saving the spectrum's 18 keys when Zym_vis.ini is 10 MB of other sections, each
// against its floor measured in the same run: reading the file once for the load, reading,
// writing and syncing it once a key for a save that changes every key. The counter "floor" is the
// ratio.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shared/library_folder.h"
#include "spectrum/spectrum_settings.h"

namespace {

using Clock = std::chrono::steady_clock;

class LargeSettingsFile {
  public:
    LargeSettingsFile()
        : folder_(std::filesystem::temp_directory_path() / "zymvis-settings-bench") {
        std::filesystem::create_directories(folder_);
        std::ofstream out(file(), std::ios::binary);
        out << "[elsewhere]\r\n";
        for (int k = 0; k < 120000; ++k) {
            out << "key" << k << '=' << std::string(80, 'v') << "\r\n";
        }
    }
    ~LargeSettingsFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string file() const { return (folder_ / "Zym_vis.ini").string(); }

  private:
    std::filesystem::path folder_;
};

std::string readWhole(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the store does at the least for a key it changes: the file read, written anew and
// synced.
void rewrite(const std::string& file) {
    const std::string bytes = readWhole(file);
    const int out = open((file + ".copy").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(write(out, bytes.data(), bytes.size()));
    fsync(out);
    close(out);
}

// Every field to a value it did not have, so that every key of the save is written.
void changeEveryField(zv::SpectrumSettings& s) {
    s.Zoom += 1;
    for (int16_t* field :
         {&s.DrawStyle, &s.FillMode, &s.PosX, &s.PosY, &s.ShowBar, &s.BarNumber, &s.ScaleW,
          &s.ShowPeak, &s.PeakHeight, &s.PeakGradient, &s.PeakDrop, &s.PeakDraw}) {
        *field = static_cast<int16_t>(*field + 1);
    }
    for (int32_t* field : {&s.LowColor, &s.MidColor, &s.HightColor, &s.PeakColor, &s.PeakInteval}) {
        *field += 1;
    }
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void loadSpectrumSettings(benchmark::State& state) {
    const LargeSettingsFile large;
    zv::SpectrumSettings settings;
    Clock::duration floor{}, load{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(readWhole(large.file()));
        const auto read = Clock::now();
        zv::LoadSpectrumSettings(settings, large.file());
        load += Clock::now() - read;
        floor += read - start;
    }
    state.counters["floor"] = seconds(load) / seconds(floor);
}
BENCHMARK(loadSpectrumSettings)->Unit(benchmark::kMillisecond);

void saveChangedSpectrumSettings(benchmark::State& state) {
    const LargeSettingsFile large;
    zv::SpectrumSettings settings;
    Clock::duration floor{}, save{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int key = 0; key < 18; ++key) {
            rewrite(large.file());
        }
        const auto copied = Clock::now();
        changeEveryField(settings);
        zv::SaveSpectrumSettings(settings, large.file());
        save += Clock::now() - copied;
        floor += copied - start;
    }
    state.counters["floor"] = seconds(save) / seconds(floor);
}
BENCHMARK(saveChangedSpectrumSettings)->Unit(benchmark::kMillisecond);

}  // namespace
