/*
 * Splits a program id at its first point and judges the halves by plain ASCII ranges, so the
 * locale plays no part.
 */
#include "hosting/prog_id.h"

#include <algorithm>

namespace zv::host {

bool isIdentifier(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

bool isWellFormedProgId(std::string_view progId) {
    const size_t point = progId.find('.');
    // A second point stays in the class half and fails there: "A.B.C" splits into "A" and "B.C".
    return point != std::string_view::npos && isIdentifier(progId.substr(0, point)) &&
           isIdentifier(progId.substr(point + 1));
}

std::string_view libraryOf(std::string_view progId) {
    return progId.substr(0, progId.find('.'));
}

std::string_view classOf(std::string_view progId) {
    const size_t point = progId.find('.');
    // Without a point the whole text is the class, just as libraryOf takes it whole as the
    // library.
    return point == std::string_view::npos ? progId : progId.substr(point + 1);
}

}  // namespace zv::host
