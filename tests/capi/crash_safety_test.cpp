// A host killed at any moment, saves included, leaves the settings file whole: the store
// writes a new file beside the old one and renames it over it.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "loaded_library.h"
#include "shared/ini_store.h"
#include "shared/scratch_folder.h"

namespace {

const std::map<std::string, std::vector<std::string>> sections = {
    {"visSpectrum",
     {"Zoom", "DrawStyle", "FillMode", "PosX", "PosY", "LowColor", "MidColor", "HightColor",
      "ShowBar", "BarNumber", "ScaleW", "ShowPeak", "PeakHeight", "PeakGradient", "PeakColor",
      "PeakInteval", "PeakDrop", "PeakDraw"}},
    {"visOscillscope", {"Color1", "Color2", "Color3", "Double", "Style", "Data"}},
};

std::string wholeFile() {
    std::string text;
    for (const auto& [section, keys] : sections) {
        text += "[" + section + "]\r\n";
        for (const std::string& key : keys) {
            text += key + "=1\r\n";
        }
    }
    return text;
}

// Creates and releases objects of both libraries until killed, once it has said on `ready`
// that its libraries are loaded. Each round first asks for 300 bars, which the spectrum
// dialog turns into 32, so that every release really saves.
[[noreturn]] void host(const std::string& folder, int ready) {
    zv::Library spectrum(SPECTRUM_LIBRARY);
    zv::Library oscilloscope(OSCILLOSCOPE_LIBRARY);
    spectrum.setSettingsFolder(folder.c_str());
    oscilloscope.setSettingsFolder(folder.c_str());
    const char loaded = 1;
    if (write(ready, &loaded, 1) != 1) {
        _exit(1);
    }
    for (;;) {
        zv::WriteIniValue("visSpectrum", "BarNumber", "300", folder + "/Zym_vis.ini");
        for (auto [library, progId] :
             {std::pair{&spectrum, "Zym_visSpectrum.Spectrum"},
              std::pair{&oscilloscope, "Zym_visOscillscope.Oscillscope"}}) {
            zv_object* object = nullptr;
            if (library->create(progId, &object) == 0) {
                library->release(object);
            }
        }
    }
}

// The keys of each section the file holds, in order, "" for a line that is no key line; the
// texts of BarNumber are noted.
std::map<std::string, std::vector<std::string>> keysOf(const std::string& text,
                                                       std::set<std::string>& barNumbers) {
    std::map<std::string, std::vector<std::string>> found;
    std::istringstream lines(text);
    std::string section;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.starts_with('[')) {
            section = line.substr(1, line.size() - 2);
            found[section];
            continue;
        }
        const size_t equals = line.find('=');
        found[section].push_back(equals == std::string::npos ? "" : line.substr(0, equals));
        if (line.starts_with("BarNumber=")) {
            barNumbers.insert(line.substr(equals + 1));
        }
    }
    return found;
}

TEST(CrashSafety, AHostKilledAtAnyMomentLeavesTheSettingsFileWhole) {
    const zv::test::ScratchFolder folder;
    const std::string file = folder / "Zym_vis.ini";
    zv::test::writeBytes(file, wholeFile());
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> moment(0, 40000);
    std::set<std::string> barNumbers;
    for (int kill = 0; kill < 200; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            host(folder.path().string(), ready[1]);
        }
        // The moment counts from when the host is loaded, so that a busy machine's slow start
        // does not use it up.
        char loaded = 0;
        ASSERT_EQ(read(ready[0], &loaded, 1), 1);
        close(ready[0]);
        close(ready[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::optional<std::string> text = zv::test::readBytes(file);
        ASSERT_TRUE(text) << "no file after kill " << kill;
        ASSERT_EQ(keysOf(*text, barNumbers), sections) << "after kill " << kill << ":\n" << *text;
    }
    // The kills fell on both sides of the saves.
    EXPECT_TRUE(barNumbers.count("300") != 0 && barNumbers.count("32") != 0);
}

}  // namespace
