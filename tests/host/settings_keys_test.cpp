/*
 * Checks how settings are parsed from what a user types, judged as stored text, shown, and kept in
 * Zym_vis.ini. settingChange turns a key and value into the text to store or throws UsageError,
 * and applySettingChanges writes such changes to the folder. pluginAccepts and settingsFault look
 * at text that is already stored, under rules of their own. The last test ties the README to the
 * printed table, so a change to that table needs the README changed with it.
 */
#include "host/settings_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/commands.h"
#include "hosting/host_errors.h"
#include "scratch_folder.h"

namespace zv::host {
namespace {

TEST(SettingChange, TakesNamesNumbersAndColoursAndWritesThemAsThePlugInsDo) {
    // Choices are stored by index, so Led becomes 2, and Boolean words become True or False.
    // Colours are stored with red in the lowest byte: #0080FF is 0 + 128 * 256 + 255 * 65536 =
    // 16744448.
    const struct {
        const char* key;
        const char* value;
        const char* text;
    } cases[] = {
        {"visSpectrum.DrawStyle", "Led", "2"},
        {"VISSPECTRUM.drawstyle", "bars", "0"},
        {"visSpectrum.DrawStyle", "1", "1"},
        {"visSpectrum.FillMode", "Column", "2"},
        {"visSpectrum.PeakDraw", "loop", "2"},
        {"visOscillscope.Style", "Solid", "2"},
        // The names of Data are numbers themselves.
        {"visOscillscope.Data", "4000", "3"},
        {"visOscillscope.Data", "2", "2"},
        {"visSpectrum.LowColor", "#ff0000", "255"},
        {"visSpectrum.LowColor", "#0080FF", "16744448"},
        {"visSpectrum.PeakColor", "16777215", "16777215"},
        {"visOscillscope.Double", "Yes", "True"},
        {"visSpectrum.ShowBar", "false", "False"},
        {"visSpectrum.ShowPeak", "0", "False"},
        {"visSpectrum.Zoom", "2.5", "2.5"},
        {"visSpectrum.Zoom", "5", "5"},
        {"visSpectrum.BarNumber", "254", "254"},
        {"visSpectrum.PeakInteval", "999", "999"},
    };
    for (const auto& c : cases) {
        const SettingChange change = settingChange(c.key, c.value);
        EXPECT_EQ(change.text, c.text) << c.key << " " << c.value;
    }
    // Keys match in any case, but the change carries the table's own spelling, not what was typed.
    const SettingChange change = settingChange("visspectrum.lowcolor", "#000000");
    EXPECT_EQ(change.section, "visSpectrum");
    EXPECT_EQ(change.key, "LowColor");
}

TEST(SettingChange, SaysWhatAKeyAllows) {
    // Each message is only searched for as a part of the error text. The values sit just outside a
    // limit or have the wrong form; nan needs its own case because it compares false with both
    // ends of a range.
    const struct {
        const char* key;
        const char* value;
        const char* message;
    } cases[] = {
        {"visSpectrum.DrawStyle", "Wavy",
         "visSpectrum.DrawStyle takes Bars, Line or Led (or 0 to 2), not 'Wavy'"},
        {"visSpectrum.DrawStyle", "3", "not '3'"},
        {"visSpectrum.DrawStyle", "-1", "not '-1'"},
        {"visSpectrum.LowColor", "#ff00", "#rrggbb"},
        {"visSpectrum.LowColor", "#gg0000", "#rrggbb"},
        {"visSpectrum.LowColor", "16777216", "0 to 16777215"},
        {"visSpectrum.ShowBar", "maybe", "True or False"},
        {"visSpectrum.Zoom", "6", "a number from 0.5 to 5"},
        {"visSpectrum.Zoom", "nan", "a number from 0.5 to 5"},
        {"visSpectrum.BarNumber", "0", "a whole number from 1 to 254"},
        {"visSpectrum.BarNumber", "12.5", "a whole number from 1 to 254"},
        {"visSpectrum.PeakHeight", "10", "a whole number from 0 to 9"},
        {"visSpectrum.Bogus", "1", "unknown setting 'visSpectrum.Bogus'"},
        {"DrawStyle", "Led", "unknown setting 'DrawStyle'"},
    };
    for (const auto& c : cases) {
        try {
            settingChange(c.key, c.value);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "took " << c.key << " " << c.value;
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Unlike settingChange, this matches the full name in exact case. A mistyped name throws, so a
// case cannot pass by being skipped.
const SettingKey& key(std::string_view name) {
    for (const SettingKey& k : settingKeys()) {
        if (k.name() == name) {
            return k;
        }
    }
    throw std::logic_error("no key " + std::string(name));
}

TEST(SettingKeys, KnowWhatThePlugInsLoad) {
    // These rules differ from those for typed values in both directions. DrawStyle=-1 and
    // BarNumber=300 load although settingChange allows only 0 to 2 and 1 to 254, while a stored
    // yes is refused although settingChange takes Yes for a Boolean and stores True.
    const struct {
        const char* key;
        const char* text;
        bool loads;
    } cases[] = {
        {"visSpectrum.DrawStyle", "-1", true},      {"visSpectrum.DrawStyle", "3", false},
        {"visSpectrum.FillMode", "-1", false},      {"visSpectrum.DrawStyle", "1.5", true},
        {"visSpectrum.Zoom", "0.45", false},        {"visSpectrum.Zoom", "5.04", true},
        {"visSpectrum.Zoom", "2.75", true},         {"visSpectrum.Zoom", "6", false},
        {"visSpectrum.BarNumber", "300", true},     {"visSpectrum.BarNumber", "40000", false},
        {"visSpectrum.PeakInteval", "40000", true}, {"visSpectrum.ShowBar", "yes", false},
        {"visSpectrum.ShowBar", "1", true},         {"visOscillscope.Color1", "abc", false},
        {"visOscillscope.Data", "3", true},         {"visOscillscope.Style", "5", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pluginAccepts(key(c.key), c.text), c.loads) << c.key << "=" << c.text;
    }
    // Stored text is turned back into what a user would type, with the raw value beside names and
    // colours. Text that would not load is shown as it stands, with a note.
    EXPECT_EQ(shownValue(key("visSpectrum.DrawStyle"), "2"), "Led (2)");
    EXPECT_EQ(shownValue(key("visSpectrum.DrawStyle"), "-1"), "none (-1)");
    EXPECT_EQ(shownValue(key("visSpectrum.LowColor"), "255"), "#ff0000 (255)");
    EXPECT_EQ(shownValue(key("visSpectrum.ShowBar"), "-1"), "True");
    EXPECT_EQ(shownValue(key("visSpectrum.ShowBar"), "yes"), "yes (refused by the plug-in)");
}

TEST(SettingKeys, EveryKeyOfBothSectionsInTheOrderThePlugInsReadThem) {
    std::vector<std::string> names;
    for (const SettingKey& k : settingKeys()) {
        // Only the bare key is compared, without its section. A new key has to be added to the
        // list below at the place it has in settingKeys().
        names.push_back(std::string(k.key));
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Color1",       "Color2",      "Color3",    "Double",     "Style",
                         "Data",         "Zoom",        "DrawStyle", "FillMode",   "PosX",
                         "PosY",         "ShowBar",     "BarNumber", "ScaleW",     "LowColor",
                         "MidColor",     "HightColor",  "ShowPeak",  "PeakHeight", "PeakColor",
                         "PeakGradient", "PeakInteval", "PeakDrop",  "PeakDraw"}));
}

// Binary mode keeps the \r\n line ends that the tests below look for.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SettingKeys, ChangesGoIntoTheStarterFileAndAFaultIsNamed) {
    ScratchFolder scratch;
    const std::filesystem::path folder = scratch / "conf";
    // The folder does not exist yet, so this call has to create it along with the file.
    applySettingChanges(folder, {settingChange("visSpectrum.DrawStyle", "Led"),
                                 settingChange("visOscillscope.Color1", "#102030")});
    const std::string text = fileText(folder / "Zym_vis.ini");
    // #102030 is 16 + 32 * 256 + 48 * 65536 = 3153936. Color2 was not changed, so its line shows
    // that the starter file's other values stay.
    EXPECT_NE(text.find("[visOscillscope]\r\nColor1=3153936\r\nColor2=65535\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\nDrawStyle=2\r\nFillMode=0\r\n"), std::string::npos) << text;
    EXPECT_FALSE(settingsFault(folder, "visSpectrum"));
    EXPECT_FALSE(settingsFault(folder, "visOscillscope"));

    // The temporary stream closes at the end of this statement, so the text is on disk before
    // settingsFault reads it.
    std::ofstream(folder / "Zym_vis.ini", std::ios::binary)
        << "[visSpectrum]\r\nZoom=3\r\nDrawStyle=Wavy\r\nFillMode=9\r\n";
    // FillMode=9 stands in the file too, but the message names just DrawStyle.
    EXPECT_EQ(settingsFault(folder, "visSpectrum"),
              (folder / "Zym_vis.ini").string() +
                  " holds DrawStyle=Wavy in [visSpectrum], which the plug-in cannot load: "
                  "DrawStyle takes Bars, Line or Led (or 0 to 2) (zymvis settings set "
                  "visSpectrum.DrawStyle VALUE)");
    // Absent keys read as 1, which every key takes.
    EXPECT_FALSE(settingsFault(folder, "visOscillscope"));

    // The store says nothing of a failed write: the read back does.
    std::filesystem::remove(folder / "Zym_vis.ini");
    // A folder under the file's name makes the write fail even for root, whom file permissions
    // would not stop.
    std::filesystem::create_directory(folder / "Zym_vis.ini");
    EXPECT_THROW(applySettingChanges(folder, {settingChange("visSpectrum.Zoom", "2")}),
                 RuntimeFailure);
}

// The README's table is printed by `zymvis settings --markdown`; this keeps them one.
TEST(SettingKeys, TheReadmeShowsTheTableTheProgramPrints) {
    const std::string readme = fileText(std::filesystem::path(SOURCE_FOLDER) / "README.md");
    const std::string begin = "<!-- settings table: zymvis settings --markdown -->\n";
    const std::string end = "<!-- end of settings table -->";
    const size_t from = readme.find(begin);
    const size_t to = readme.find(end);
    // Without these checks a missing marker would leave npos in the sums below, which would wrap
    // round and cut out the wrong text.
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::ostringstream table;
    printSettingsTable(table);
    // The opening marker includes its line end and the closing one does not, so the table must
    // match to the byte, its last line end included.
    EXPECT_EQ(readme.substr(from + begin.size(), to - from - begin.size()), table.str());
}

}  // namespace
}  // namespace zv::host
