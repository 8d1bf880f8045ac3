/*
 * Guesses which known word a misspelt one stood for. closest scores each candidate with
 * editDistance and keeps the best if it is near enough; didYouMean turns that into text to append
 * to a message.
 */
#include "hosting/suggestion.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace zv::host {
namespace {

// A negative char would be undefined behaviour in tolower, hence the unsigned cast.
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Keeps one row of the distance table: row[j] is the cost from the first i letters of a to the
// first j of b. diagonal saves the value row[j - 1] had before this pass; "bar" to "Bars" costs 1.
size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t replaced = diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1);
            diagonal = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, replaced});
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<std::string> closest(std::string_view word,
                                   const std::vector<std::string>& candidates) {
    std::optional<std::string> best;
    size_t bestDistance = 0;
    for (const std::string& candidate : candidates) {
        const size_t distance = editDistance(word, candidate);
        // Strictly less, so the first of equally close candidates wins.
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    // A third of the word may be wrong, and at least one letter.
    if (best && bestDistance <= std::max<size_t>(1, word.size() / 3)) {
        return best;
    }
    return std::nullopt;
}

std::string didYouMean(std::string_view word, const std::vector<std::string>& candidates) {
    const std::optional<std::string> best = closest(word, candidates);
    return best ? " (did you mean '" + *best + "'?)" : "";
}

}  // namespace zv::host
