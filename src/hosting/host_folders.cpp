/*
 * Finds the folders the program works with: where the plug-in libraries lie, where a loaded
 * library itself lies, and where settings go by default. pluginFolder() takes a named folder or
 * nothing else; without a name it builds candidates from the program's own location and lets
 * firstFolder() pick. Folder tests use the error_code form, so a path that cannot be examined
 * counts as no folder instead of throwing.
 */
#include "hosting/host_folders.h"

#include <dlfcn.h>

#include <string>
#include <system_error>
#include <vector>

#include "hosting/host_errors.h"

namespace zv::host {
namespace {

std::filesystem::path programFolder() {
    std::error_code error;
    // Linux keeps this link to the running executable, so the answer depends neither on the
    // current directory nor on how the program was called.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw RuntimeFailure("cannot find the program's own folder: " + error.message());
    }
    return self.parent_path();
}

std::vector<std::filesystem::path> pluginFolderCandidates(
    const std::filesystem::path& programFolder) {
    // Normalising works on the text alone: /b/dev/src/host with ../../plugins becomes
    // /b/dev/plugins. The order decides which folder wins when several exist.
    return {(programFolder / "../../plugins").lexically_normal(),
            (programFolder / ZYMVIS_INSTALLED_PLUGIN_FOLDER).lexically_normal(),
            programFolder / "plugins"};
}

}  // namespace

std::filesystem::path pluginFolder(const std::optional<std::filesystem::path>& named) {
    std::error_code error;
    if (named) {
        // A wrong name is an error and never falls back to the candidates.
        if (!std::filesystem::is_directory(*named, error)) {
            throw UsageError("--plugin-dir " + named->string() + " is no folder");
        }
        return *named;
    }
    return firstFolder(pluginFolderCandidates(programFolder()), "; name one with --plugin-dir");
}

std::filesystem::path firstFolder(const std::vector<std::filesystem::path>& candidates,
                                  std::string_view hint) {
    std::error_code error;
    std::string looked;
    for (const std::filesystem::path& candidate : candidates) {
        if (std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    throw RuntimeFailure("no plug-in folder in " + looked + std::string(hint));
}

std::filesystem::path folderOfLibraryHolding(const void* code) {
    Dl_info info{};
    if (dladdr(code, &info) == 0 || info.dli_fname == nullptr) {
        throw RuntimeFailure("cannot find the folder of the library we run in");
    }
    // The loader may report a relative name, which is completed from the current directory.
    return std::filesystem::absolute(info.dli_fname).parent_path();
}

std::optional<std::filesystem::path> defaultSettingsFolder(const char* xdgConfigHome,
                                                           const char* home) {
    // An empty value is not an absolute path either, so this one test covers it: "cfg" or "" with
    // home /h gives /h/.config/zymvis.
    if (xdgConfigHome != nullptr && std::filesystem::path(xdgConfigHome).is_absolute()) {
        return std::filesystem::path(xdgConfigHome) / "zymvis";
    }
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".config" / "zymvis";
    }
    return std::nullopt;
}

}  // namespace zv::host
