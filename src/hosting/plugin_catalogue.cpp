/*
 * Turns what a user typed into the exact identifier of a plug-in class and lists the classes a
 * folder offers. resolve() first asks the one library a full name points to, and only if that file
 * is neither present nor one of ours does it search every library. Libraries are opened through
 * PluginLibrary::load(), which keeps them, so repeated questions do not load a file again. The
 * catalogue itself holds only the folder and reads the directory afresh for each full search.
 */
#include "hosting/plugin_catalogue.h"

#include <algorithm>
#include <cctype>

#include "hosting/host_errors.h"
#include "hosting/prog_id.h"
#include "hosting/suggestion.h"

namespace zv::host {
namespace {

// The sizes must match first, because std::equal reads as many characters from b as a has. The
// casts are needed since tolower is undefined for negative char values.
bool sameWithoutCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool isOurs(std::string_view library) {
    return std::find(ourLibraries.begin(), ourLibraries.end(), library) != ourLibraries.end();
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text.empty() ? "nothing" : text;
}

}  // namespace

PlugInCatalogue::PlugInCatalogue(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string PlugInCatalogue::resolve(std::string_view name) const {
    // Appended piece by piece: GCC 12 at -O3 mistakes '"x" + string' for an overlap here.
    const std::string quoted = std::string("'").append(name).append("'");
    if (isWellFormedProgId(name)) {
        const std::filesystem::path file = libraryFile(folder_, zv::host::libraryOf(name));
        std::error_code error;
        // One of our own libraries is loaded even when its file is missing, so that the user gets
        // the load failure and not an unknown name.
        if (std::filesystem::exists(file, error) || isOurs(zv::host::libraryOf(name))) {
            const std::vector<std::string> classes = PluginLibrary::load(file).classes();
            for (const std::string& progId : classes) {
                if (sameWithoutCase(progId, name)) {
                    // Returns the library's spelling, not the user's, so later exact comparisons
                    // work.
                    return progId;
                }
            }
            throw UsageError("unknown plug-in " + quoted + ": " + file.filename().string() +
                             " offers " + joined(classes));
        }
    }
    // Reached by a bare class name, or by a full name whose library file was not found. The latter
    // can still match here, as case is ignored for the whole identifier.
    const std::vector<std::string> classes = everyClass();
    std::vector<std::string> matches;
    for (const std::string& progId : classes) {
        if (sameWithoutCase(progId, name) || sameWithoutCase(classOf(progId), name)) {
            matches.push_back(progId);
        }
    }
    // A class name offered by two libraries is refused rather than decided by order; the message
    // lists the full names to choose from.
    if (matches.size() == 1) {
        return matches.front();
    }
    if (matches.size() > 1) {
        throw UsageError("plug-in " + quoted + " is ambiguous: " + joined(matches));
    }
    // Both forms are offered for the suggestion, since the user may have mistyped either the full
    // name or the class alone.
    std::vector<std::string> names = classes;
    for (const std::string& progId : classes) {
        names.emplace_back(classOf(progId));
    }
    const std::string where =
        isWellFormedProgId(name)
            ? ": there is no " +
                  libraryFile(folder_, zv::host::libraryOf(name)).filename().string() + " in " +
                  folder_.string()
            : "";
    throw UsageError("unknown plug-in " + quoted + where + didYouMean(name, names) +
                     " (see 'zymvis list')");
}

std::vector<std::string> PlugInCatalogue::ourClasses() const {
    std::vector<std::string> classes;
    for (std::string_view library : ourLibraries) {
        // One library that fails to load ends the whole list with its RuntimeFailure; there is no
        // partial result.
        for (const std::string& progId :
             PluginLibrary::load(libraryFile(folder_, library)).classes()) {
            classes.push_back(progId);
        }
    }
    return classes;
}

const PluginLibrary& PlugInCatalogue::libraryOf(std::string_view progId) const {
    return PluginLibrary::load(libraryFile(folder_, zv::host::libraryOf(progId)));
}

std::vector<std::string> PlugInCatalogue::everyClass() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A folder that cannot be read sets the error and yields no entries, so the result is empty
    // and nothing is thrown.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("lib", 0) == 0 && entry.path().extension() == ".so") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting keeps the class order, and the messages built from
    // it, the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<std::string> classes;
    for (const std::filesystem::path& file : files) {
        try {
            for (const std::string& progId : PluginLibrary::load(file).classes()) {
                classes.push_back(progId);
            }
        } catch (const RuntimeFailure&) {
            // A file that is no plug-in library offers nothing to choose from.
        }
    }
    return classes;
}

}  // namespace zv::host
