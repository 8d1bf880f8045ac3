// zymvis: our stand-in for the music player that hosts the plug-ins.

#include <unistd.h>

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "host/arguments.h"
#include "host/commands.h"
#include "host/settings_keys.h"
#include "hosting/host_errors.h"
#include "hosting/settings_folder.h"

// Parses the arguments, stores any --set changes and then runs one command. The exit status is 0
// on success, 2 for a UsageError and 1 for other exceptions; handlers are tried in order, so the
// one for UsageError stands first.
int main(int argc, char** argv) {
    using namespace zv::host;
    try {
        // The views point into argv, which lasts as long as the program, so nothing is copied;
        // argv[0], the program's name, is left out.
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        const Arguments arguments = parseArguments(args);
        for (const std::string& warning : arguments.warnings) {
            std::cerr << "zymvis: warning: " << warning << '\n';
        }
        // The changes are stored before the command runs, so that it starts with them in place.
        // The settings command is left out here, as it receives them with its arguments.
        if (arguments.command != Command::Settings && !arguments.settingChanges.empty()) {
            const std::optional<std::filesystem::path> folder =
                settingsFolderFor(arguments.settingsFolder);
            if (!folder) {
                throw RuntimeFailure(
                    "--set needs a settings folder: HOME is not set; name one "
                    "with --settings-folder");
            }
            applySettingChanges(*folder, arguments.settingChanges);
        }
        // Quiet wins over the other two. The test is on stderr, so sending stdout to a file does
        // not change the style.
        const ProgressStyle progress = arguments.quiet              ? ProgressStyle::Quiet
                                       : isatty(STDERR_FILENO) != 0 ? ProgressStyle::Terminal
                                                                    : ProgressStyle::Log;
        switch (arguments.command) {
            case Command::Help:
                std::cout << arguments.helpText;
                break;
            case Command::List:
                runList(arguments, std::cout);
                break;
            case Command::Render:
                runRender(arguments, std::cout, std::cerr, progress);
                break;
            case Command::Play:
                runPlay(arguments, std::cerr);
                break;
            case Command::Live:
                runLive(arguments, std::cout, std::cerr);
                break;
            case Command::Settings:
                runSettings(arguments, std::cout);
                break;
        }
        return 0;
    } catch (const UsageError& e) {
        std::cerr << "zymvis: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "zymvis: " << e.what() << '\n';
        return 1;
    }
}
