#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hosting/plugin_library.h"

namespace zv::host {

// The plug-in classes of one folder of libraries, and the names a user may call them by.
class PlugInCatalogue {
  public:
    explicit PlugInCatalogue(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }

    // The programmatic identifier `name` stands for: Library.Class or just Class, either
    // without regard to case, Class only when one library offers it. Throws UsageError for
    // a name nobody offers (saying what comes closest), RuntimeFailure when one of our own
    // libraries is missing or broken.
    std::string resolve(std::string_view name) const;

    // Every class of our three libraries, in `zymvis list` order.
    std::vector<std::string> ourClasses() const;

    // The loaded library that offers `progId`.
    const PluginLibrary& libraryOf(std::string_view progId) const;

  private:
    // The classes of every library in the folder that loads.
    std::vector<std::string> everyClass() const;

    std::filesystem::path folder_;
};

}  // namespace zv::host
