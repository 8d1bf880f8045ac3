/*
 * Carries out the settings command: it prints the key table as Markdown, applies changes and
 * confirms them, or lists the current values. All three walk the table from settingKeys(), while
 * applySettingChanges does the writing and shownValue words a file's text for people.
 */
#include <string>

#include "host/commands.h"
#include "host/settings_keys.h"
#include "hosting/host_errors.h"
#include "hosting/settings_folder.h"
#include "shared/ini_store.h"

namespace zv::host {
namespace {

std::filesystem::path chosenFolder(const Arguments& arguments) {
    const std::optional<std::filesystem::path> folder = settingsFolderFor(arguments.settingsFolder);
    if (!folder) {
        throw RuntimeFailure(
            "no settings folder: HOME is not set; name one with --settings-folder");
    }
    return *folder;
}

// A table cell: '|' would end it.
std::string cell(std::string text) {
    // Searching on from `at + 2` steps over the backslash and the bar just written; otherwise the
    // same bar would be found forever. "a|b" becomes "a\|b" and the search resumes at the b.
    for (size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2)) {
        text.replace(at, 1, "\\|");
    }
    return text;
}

}  // namespace

void printSettingsTable(std::ostream& out) {
    out << "| Key | Meaning | Values |\n|---|---|---|\n";
    for (const SettingKey& key : settingKeys()) {
        out << "| `" << key.name() << "` | " << cell(std::string(key.meaning)) << " | "
            << cell(allowedValues(key)) << " |\n";
    }
}

void runSettings(const Arguments& arguments, std::ostream& out) {
    // The table needs no settings folder, so it is printed before one is looked for.
    if (arguments.markdown) {
        printSettingsTable(out);
        return;
    }
    const std::filesystem::path folder = chosenFolder(arguments);
    // Must be the same file name that applySettingChanges writes to, or the values shown would
    // come from another file.
    const std::string file = (folder / "Zym_vis.ini").string();
    if (!arguments.settingChanges.empty()) {
        // Throws if a change fails, so confirmations appear only after all changes are written.
        applySettingChanges(folder, arguments.settingChanges);
        for (const SettingChange& change : arguments.settingChanges) {
            for (const SettingKey& key : settingKeys()) {
                if (key.section == change.section && key.key == change.key) {
                    out << key.name() << " = " << shownValue(key, change.text) << " in " << file
                        << '\n';
                }
            }
        }
        return;
    }
    // The plug-ins would start from the starter file, so that is what a new user sees.
    applySettingChanges(folder, {});
    out << "Settings of the oscilloscope and the spectrum in " << file << "\n"
        << "Change one with: zymvis settings set visSpectrum.DrawStyle Led\n";
    std::string_view section;
    for (const SettingKey& key : settingKeys()) {
        // Relies on the table keeping the keys of a section together; a scattered section would
        // get its heading twice.
        if (key.section != section) {
            section = key.section;
            out << "\n[" << section << "]\n";
        }
        const std::string text = ReadIniValue(key.section, key.key, file, "");
        out << "  " << key.name() << " = " << shownValue(key, text) << "\n      " << key.meaning
            << "; " << allowedValues(key) << "\n";
    }
}

}  // namespace zv::host
