/*
 * Loads and saves the spectrum settings as text in one INI section, and hands out the per-thread
 * module state. Loading goes through SettingsReader, which turns each default into text first, so
 * defaults and stored values pass through the same conversion. Saving writes each field under the
 * key it is loaded from. Neither direction touches BarWidth or iniFile.
 */
#include "spectrum/spectrum_settings.h"

#include <string>
#include <string_view>

#include "platform/toolkit/thread_state.h"
#include "shared/ini_store.h"
#include "shared/setting_text.h"

namespace zv {
namespace {

constexpr std::string_view section = "visSpectrum";

int16_t boolean16(bool value) {
    return value ? -1 : 0;
}

// One key's text; the fallback only answers a read that fails, an absent key reads "1".
class SettingsReader {
  public:
    explicit SettingsReader(const std::string& file) : file_(file) {}

    double number(std::string_view key, std::string_view fallback) const {
        return doubleFromText(text(key, fallback));
    }
    int16_t int16(std::string_view key, int32_t fallback) const {
        return int16FromText(text(key, textOf(fallback)));
    }
    int32_t int32(std::string_view key, int32_t fallback) const {
        return int32FromText(text(key, textOf(fallback)));
    }
    int16_t boolean(std::string_view key, bool fallback) const {
        return boolean16(booleanFromText(text(key, booleanText(fallback))));
    }

  private:
    std::string text(std::string_view key, std::string_view fallback) const {
        return ReadIniValue(section, key, file_, fallback);
    }

    // A reference, not a copy: the file name has to outlive the reader, which LoadSpectrumSettings
    // ensures by building one on its own parameter.
    const std::string& file_;
};

}  // namespace

SpectrumModule& spectrumModule() {
    return PerThread<SpectrumModule>::get();
}

void LoadSpectrumSettings(SpectrumSettings& s, const std::string& file) {
    const SettingsReader read(file);
    s.Zoom = read.number("Zoom", "3");
    s.DrawStyle = read.int16("DrawStyle", 0);
    s.FillMode = read.int16("FillMode", 0);
    s.PosX = read.int16("PosX", 0);
    s.PosY = read.int16("PosY", 0);
    s.ShowBar = read.boolean("ShowBar", true);
    // The order of these lines decides what a partial load changes: if this text fails to convert,
    // Zoom to ShowBar are already new while ScaleW and the fields after it keep their old values.
    s.BarNumber = read.int16("BarNumber", 32);
    s.ScaleW = read.int16("ScaleW", 1);
    // Read as 0x00BBGGRR, the three defaults run from green through yellow to red.
    s.LowColor = read.int32("LowColor", 0x0000FF00);
    s.MidColor = read.int32("MidColor", 0x0000FFFF);
    s.HightColor = read.int32("HightColor", 0x000000FF);
    s.ShowPeak = read.boolean("ShowPeak", true);
    s.PeakHeight = read.int16("PeakHeight", 1);
    s.PeakColor = read.int32("PeakColor", 0x00FFFFFF);
    s.PeakGradient = read.boolean("PeakGradient", false);
    s.PeakInteval = read.int32("PeakInteval", 25);
    s.PeakDrop = read.int16("PeakDrop", 4);
    s.PeakDraw = read.int16("PeakDraw", 0);
}

void SaveSpectrumSettings(const SpectrumSettings& s, const std::string& file) {
    const auto write = [&](std::string_view key, const std::string& text) {
        WriteIniValue(section, key, text, file);
    };
    write("Zoom", doubleText(s.Zoom));
    write("DrawStyle", textOf(s.DrawStyle));
    write("FillMode", textOf(s.FillMode));
    write("PosX", textOf(s.PosX));
    write("PosY", textOf(s.PosY));
    write("LowColor", textOf(s.LowColor));
    write("MidColor", textOf(s.MidColor));
    write("HightColor", textOf(s.HightColor));
    // Comparing with 0 takes every non-zero value as true, so a field holding 1 is saved like one
    // holding -1.
    write("ShowBar", booleanText(s.ShowBar != 0));
    write("BarNumber", textOf(s.BarNumber));
    write("ScaleW", textOf(s.ScaleW));
    write("ShowPeak", booleanText(s.ShowPeak != 0));
    write("PeakHeight", textOf(s.PeakHeight));
    write("PeakGradient", booleanText(s.PeakGradient != 0));
    write("PeakColor", textOf(s.PeakColor));
    write("PeakInteval", textOf(s.PeakInteval));
    write("PeakDrop", textOf(s.PeakDrop));
    write("PeakDraw", textOf(s.PeakDraw));
}

}  // namespace zv
