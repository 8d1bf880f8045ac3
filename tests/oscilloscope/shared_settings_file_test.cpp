#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "oscilloscope/oscillscope.h"
#include "oscilloscope_test_support.h"

namespace zv {
namespace {

using SharedSettingsFileTest = OscilloscopeTest;

// The file's sections by name, each with its key lines in file order.
std::map<std::string, std::vector<std::string>> sectionsOf(const std::vector<std::string>& lines) {
    std::map<std::string, std::vector<std::string>> sections;
    std::vector<std::string>* current = nullptr;
    for (const std::string& line : lines) {
        if (!line.empty() && line.front() == '[') {
            current = &sections[line];
        } else if (current != nullptr && !line.empty()) {
            current->push_back(line);
        }
    }
    return sections;
}

// Two threads create and release oscilloscope objects over and over, each release saving
// the section, while a third thread keeps rewriting a section of its own, as the spectrum
// library beside this one does: no key of either section may get lost or go stale.
TEST_F(SharedSettingsFileTest, ObjectsOnTwoThreadsAndAnotherSectionsWriterKeepBothSectionsWhole) {
    const std::vector<std::string> scope =
        sectionLines({"65280", "65535", "255", "False", "2", "3"});
    writeSettings({{"Color1", "65280"},
                   {"Color2", "65535"},
                   {"Color3", "255"},
                   {"Double", "False"},
                   {"Style", "2"},
                   {"Data", "3"}});
    constexpr int rounds = 40;
    const auto objects = [] {
        for (int round = 0; round < rounds; ++round) {
            const Oscillscope object;
        }
    };
    const std::string file = iniFile();
    const auto otherSection = [&] {
        for (int round = 1; round <= rounds; ++round) {
            for (int key = 0; key < 18; ++key) {
                WriteIniValue("visScratch", "Key" + std::to_string(key), std::to_string(round),
                              file);
            }
        }
    };
    std::thread first(objects), second(objects), third(otherSection);
    first.join();
    second.join();
    third.join();

    std::vector<std::string> scratch;
    for (int key = 0; key < 18; ++key) {
        scratch.push_back("Key" + std::to_string(key) + "=" + std::to_string(rounds));
    }
    const auto sections = sectionsOf(fileLines());
    EXPECT_EQ(sections, (std::map<std::string, std::vector<std::string>>{
                            {"[visOscillscope]", {scope.begin() + 1, scope.end()}},
                            {"[visScratch]", scratch}}));
}

}  // namespace
}  // namespace zv
