#pragma once
// The word filter of chat texts, player names and lobby codes. Matching is on the lower-cased
// text: a word matches through repeated letters and the ignored characters between its
// letters; isolated words match only between separators (the ignored characters and the text's
// ends). The first word that matches at a position wins, `words` before `isolatedWords`.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/descriptions/Description.h"

namespace brenmoor {

class ProfanityFilterDescription : public Description {
public:
    // Lower case, at least one character each.
    std::vector<std::string> words;
    std::vector<std::string> isolatedWords;
    std::string ignoreChars;
    char maskChar = '\0';

    // The text with each matched run replaced by one mask character per input character;
    // the empty text for an empty input.
    std::string Filter(std::string_view input) const;
    bool ContainsFilterWords(std::string_view input) const;
    // On lower-cased input: the end (one past the last consumed character) of the first word
    // matching at startIndex, or -1.
    int32_t GetInputEndIndexForAnyMatchingWord(std::string_view input, int32_t startIndex) const;
    int32_t GetInputEndIndexForMatchingWord(std::string_view input, int32_t inputStartIndex, std::string_view word,
                                            bool isolatedWord) const;
    // Outside the input, or one of the ignored characters.
    bool IsIsolationChar(std::string_view input, int32_t index) const;

    // ASCII lower case, byte for byte (the length stays).
    static std::string ToLower(std::string_view input);

    BRENMOOR_REFLECT(ProfanityFilterDescription, Description, words, isolatedWords, ignoreChars, maskChar)

private:
    bool IsIgnoreChar(char c) const { return ignoreChars.find(c) != std::string::npos; }
};
BRENMOOR_REGISTER(ProfanityFilterDescription)

}  // namespace brenmoor
