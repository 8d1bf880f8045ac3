#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv::host {

// The candidate closest to a misspelt `word` (letters compared without regard to case),
// when one is close enough to be what was meant.
std::optional<std::string> closest(std::string_view word,
                                   const std::vector<std::string>& candidates);

// " (did you mean 'x'?)" for the closest candidate, or nothing.
std::string didYouMean(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace zv::host
