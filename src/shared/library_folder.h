#pragma once

#include <string>

namespace zv {

// The folder that holds this library file, or the folder a host named in its place.
std::string libraryFolder();
// Names the folder that stands for the library's own; "" restores the library's folder.
void setLibraryFolder(std::string folder);

}  // namespace zv
