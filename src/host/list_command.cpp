/*
 * Prints the class names of our libraries, loading one after another; one that fails to load does
 * not keep the others from being listed.
 */
#include <string>

#include "host/commands.h"
#include "hosting/host_errors.h"
#include "hosting/host_folders.h"
#include "hosting/plugin_library.h"

namespace zv::host {

void runList(const Arguments& arguments, std::ostream& out) {
    const std::filesystem::path folder = pluginFolder(arguments.pluginFolder);
    std::string failures;
    for (std::string_view name : ourLibraries) {
        try {
            for (const std::string& progId :
                 PluginLibrary::load(libraryFile(folder, name)).classes()) {
                out << progId << '\n';
            }
        } catch (const RuntimeFailure& failure) {
            failures += (failures.empty() ? "" : "; ") + std::string(failure.what());
        }
    }
    // Flushed before the throw, so the names found are out ahead of the joined failure messages.
    out.flush();
    if (!failures.empty()) {
        throw RuntimeFailure(failures);
    }
}

}  // namespace zv::host
