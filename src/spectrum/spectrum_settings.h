#pragma once

#include <cstdint>
#include <string>

namespace zv {

// The analyser's settings, one record per thread shared by all its objects there. Each
// field is stored under the INI key of its own name; booleans are -1 or 0, colours
// 0x00BBGGRR. A thread's first record holds zeros until it is loaded.
struct SpectrumSettings {
    double Zoom = 0;
    int16_t DrawStyle = 0;
    int16_t FillMode = 0;
    int16_t PosX = 0;
    int16_t PosY = 0;
    int16_t ShowBar = 0;
    int16_t BarNumber = 0;
    int16_t ScaleW = 0;
    int32_t LowColor = 0;
    int32_t MidColor = 0;
    int32_t HightColor = 0;
    int16_t ShowPeak = 0;
    int16_t PeakHeight = 0;
    int32_t PeakColor = 0;
    int16_t PeakGradient = 0;
    int32_t PeakInteval = 0;
    int16_t PeakDrop = 0;
    int16_t PeakDraw = 0;
};

// What the analyser keeps per thread: the record, the bar width derived from it (which the
// file does not hold) and the file the record was last loaded from, where it is saved.
struct SpectrumModule {
    SpectrumSettings settings;
    int32_t BarWidth = 0;
    std::string iniFile;
};

// This thread's module state, created on first use. It outlives the thread's dialog as long
// as it is created first, which the class initialiser sees to.
SpectrumModule& spectrumModule();

// Reads the 18 keys of "visSpectrum" of `file` into `settings`, each field assigned as soon
// as its text converts; a text that does not convert stops the load with its failure.
void LoadSpectrumSettings(SpectrumSettings& settings, const std::string& file);
// Writes the 18 fields to "visSpectrum" of `file`; a write that fails is not noticed.
void SaveSpectrumSettings(const SpectrumSettings& settings, const std::string& file);

}  // namespace zv
