#include "data/descriptions/ProfanityFilterDescription.h"

#include <cstddef>

namespace brenmoor {

std::string ProfanityFilterDescription::ToLower(std::string_view input) {
    std::string out(input);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool ProfanityFilterDescription::IsIsolationChar(std::string_view input, int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= input.size()) return true;
    return IsIgnoreChar(input[static_cast<size_t>(index)]);
}

int32_t ProfanityFilterDescription::GetInputEndIndexForMatchingWord(std::string_view input, int32_t inputStartIndex,
                                                                    std::string_view word, bool isolatedWord) const {
    if (word.empty() || inputStartIndex < 0 || static_cast<size_t>(inputStartIndex) >= input.size()) return -1;
    const size_t s = static_cast<size_t>(inputStartIndex);
    if (input[s] != word[0]) return -1;
    if (isolatedWord && !IsIsolationChar(input, inputStartIndex - 1)) return -1;
    char lastMatched = word[0];
    size_t k = 1;
    size_t i = s + 1;
    while (k < word.size() && i < input.size()) {
        const char c = input[i];
        if (c == word[k]) {
            lastMatched = c;
            ++k;
        } else if (c != lastMatched && !IsIgnoreChar(c)) {
            return -1;
        }
        ++i;
    }
    if (k < word.size()) return -1;
    if (isolatedWord && !IsIsolationChar(input, static_cast<int32_t>(i))) return -1;
    return static_cast<int32_t>(i);
}

int32_t ProfanityFilterDescription::GetInputEndIndexForAnyMatchingWord(std::string_view input,
                                                                       int32_t startIndex) const {
    for (const std::string& word : words) {
        const int32_t end = GetInputEndIndexForMatchingWord(input, startIndex, word, false);
        if (end >= 0) return end;
    }
    for (const std::string& word : isolatedWords) {
        const int32_t end = GetInputEndIndexForMatchingWord(input, startIndex, word, true);
        if (end >= 0) return end;
    }
    return -1;
}

std::string ProfanityFilterDescription::Filter(std::string_view input) const {
    std::string out;
    if (input.empty()) return out;
    // Texts longer than an int can index are not names or chat lines; they are left as they are.
    if (input.size() > static_cast<size_t>(INT32_MAX)) return std::string(input);
    const std::string lower = ToLower(input);
    out.reserve(input.size());
    size_t i = 0;
    while (i < input.size()) {
        const int32_t end = GetInputEndIndexForAnyMatchingWord(lower, static_cast<int32_t>(i));
        if (end > static_cast<int32_t>(i)) {
            out.append(static_cast<size_t>(end) - i, maskChar);
            i = static_cast<size_t>(end);
        } else {
            out.push_back(input[i]);
            ++i;
        }
    }
    return out;
}

bool ProfanityFilterDescription::ContainsFilterWords(std::string_view input) const {
    if (input.empty() || input.size() > static_cast<size_t>(INT32_MAX)) return false;
    const std::string lower = ToLower(input);
    for (size_t i = 0; i < lower.size(); ++i)
        if (GetInputEndIndexForAnyMatchingWord(lower, static_cast<int32_t>(i)) >= 0) return true;
    return false;
}

}  // namespace brenmoor
