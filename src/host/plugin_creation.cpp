/*
 * Creates a plug-in and, when that fails, checks its settings for a fault that explains the
 * failure.
 */
#include "host/plugin_creation.h"

#include "host/settings_keys.h"
#include "hosting/host_errors.h"
#include "hosting/prog_id.h"

namespace zv::host {

std::unique_ptr<PlugInInstance> createPlugIn(
    const PluginLibrary& library, const std::string& progId,
    const std::optional<std::filesystem::path>& settingsFolder) {
    try {
        return std::make_unique<PlugInInstance>(library, progId);
    } catch (const RuntimeFailure& failure) {
        // Zym_visSpectrum keeps its keys in [visSpectrum], Zym_visOscillscope in
        // [visOscillscope].
        const std::string_view name = libraryOf(progId);
        constexpr std::string_view prefix = "Zym_";
        // Without a folder or the prefix there is no section to look up, so the first failure goes
        // on unchanged. A name shorter than the prefix simply compares unequal.
        if (!settingsFolder || name.substr(0, prefix.size()) != prefix) {
            throw;
        }
        const std::optional<std::string> fault =
            settingsFault(*settingsFolder, name.substr(prefix.size()));
        // Settings without a fault do not explain the failure, so it is passed on as it was.
        if (!fault) {
            throw;
        }
        throw RuntimeFailure(std::string(failure.what()) + ": " + *fault);
    }
}

}  // namespace zv::host
