/*
 * Finds the folder the library lives in: a folder set by the host wins, otherwise the system is
 * asked for the loaded module's path on each call. The override is shared between threads, so it
 * is read and replaced under one mutex.
 */
#include "shared/library_folder.h"

#include <mutex>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace zv {

namespace {

std::mutex folderMutex;
std::string folderOverride;

// Cuts at the last separator of either kind: "C:\zv\a.dll" gives "C:\zv", a bare "a.dll" gives
// ".".
std::string folderOf(std::string path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string moduleFolder() {
#if defined(_WIN32)
    HMODULE module = nullptr;
    // This function's own address picks the module, so a DLL finds itself and not the host's
    // executable; no reference is taken, so none is released.
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&moduleFolder), &module);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    return folderOf(path);
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&moduleFolder), &info) == 0 || info.dli_fname == nullptr) {
        return ".";
    }
    return folderOf(info.dli_fname);
#endif
}

}  // namespace

std::string libraryFolder() {
    {
        std::lock_guard lock(folderMutex);
        if (!folderOverride.empty()) {
            return folderOverride;
        }
    }
    return moduleFolder();
}

void setLibraryFolder(std::string folder) {
    std::lock_guard lock(folderMutex);
    folderOverride = std::move(folder);
}

}  // namespace zv
