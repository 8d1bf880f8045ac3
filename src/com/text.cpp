/*
 * Converts text between UTF-8 and UTF-16 and parses class table identifiers into GUIDs. Each
 * conversion calls the platform twice, first to measure and then to fill.
 */
#include "com/text.h"

#include "core/errors.h"

namespace zv::com {

std::wstring wide(std::string_view text) {
    const int size = static_cast<int>(text.size());
    // The length is passed explicitly, so no terminator is counted or written into the string.
    // Empty text measures 0 and gives an empty string.
    std::wstring out(
        static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), static_cast<int>(out.size()));
    return out;
}

std::string utf8(std::wstring_view text) {
    const int size = static_cast<int>(text.size());
    std::string out(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr,
                                                            0, nullptr, nullptr)),
                    '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), static_cast<int>(out.size()),
                        nullptr, nullptr);
    return out;
}

GUID guidOf(const char* text) {
    GUID id{};
    // A failure here also makes classBindings throw, and its table is then built anew on the next
    // call.
    if (FAILED(CLSIDFromString(wide(text).c_str(), &id))) {
        // A class table with a malformed identifier is a build mistake, caught by every test.
        raise(ErrorNumber::InvalidArgument);
    }
    return id;
}

}  // namespace zv::com
