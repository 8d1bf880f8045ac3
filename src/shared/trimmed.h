#pragma once

#include <string_view>

namespace zv {

// `text` without the characters `isBlank` picks at either end.
template <class IsBlank>
std::string_view trimmed(std::string_view text, IsBlank isBlank) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace zv
