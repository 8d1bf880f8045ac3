/*
 * Looks up classes by ProgID and methods by name with a linear scan that ignores case. The first
 * match wins, and the result points into the table itself, or is null when nothing matches.
 */
#include "shared/plugin_class.h"

#include <algorithm>
#include <cctype>

namespace zv {

namespace {
bool equalNoCase(std::string_view a, std::string_view b) {
    // Taking the characters as unsigned char keeps tolower defined for bytes above 127.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}
}  // namespace

const MethodInfo* ClassInfo::findMethod(std::string_view wanted) const {
    for (const MethodInfo& m : methods) {
        if (equalNoCase(m.name, wanted)) {
            return &m;
        }
    }
    return nullptr;
}

const ClassInfo* LibraryInfo::findClass(std::string_view progId) const {
    for (const ClassInfo* c : classes) {
        if (equalNoCase(c->progId, progId)) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace zv
