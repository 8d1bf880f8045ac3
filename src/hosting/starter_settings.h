#pragma once

#include <filesystem>

namespace zv::host {

// Writes a starter Zym_vis.ini into `folder` when it has none. A settings file the
// plug-ins create themselves holds their first-run values, every colour 1 (all but black),
// so a first render would show nothing; the starter holds the plug-ins' own fallback
// colours and a bottom-anchored analyser instead. An existing file is never touched.
void writeStarterSettings(const std::filesystem::path& folder);

}  // namespace zv::host
