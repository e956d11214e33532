#include "data/descriptions/LobbyDescription.h"

#include <algorithm>

#include "core/utils/RandomUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/ProfanityFilterDescription.h"

namespace brenmoor {

namespace {

const ProfanityFilterDescription* DatabaseFilter() {
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    return DescriptionDatabase::instance().FindDescription<ProfanityFilterDescription>();
}

}  // namespace

int64_t LobbyDescription::CodeLength(std::string_view gameCode) {
    int64_t length = 0;
    for (char c : gameCode) {
        const auto b = static_cast<unsigned char>(c);
        if ((b & 0xC0) == 0x80) continue;  // continuation byte
        length += b >= 0xF0 ? 2 : 1;       // beyond the basic plane: a surrogate pair
    }
    return length;
}

bool LobbyDescription::IsValidGameCode(std::string_view gameCode,
                                       const ProfanityFilterDescription* profanityFilter) const {
    const int64_t length = CodeLength(gameCode);
    if (length < gameCodeMinLength || length > gameCodeMaxLength) return false;
    return profanityFilter == nullptr || !profanityFilter->ContainsFilterWords(gameCode);
}

bool LobbyDescription::IsValidGameCode(std::string_view gameCode) const {
    return IsValidGameCode(gameCode, DatabaseFilter());
}

std::string LobbyDescription::GenerateRandomGameCode(const ProfanityFilterDescription* profanityFilter) const {
    // Bounds that are swapped or negative still give a code of a sensible length.
    const int32_t low = std::max(0, std::min(gameCodeMinLength, gameCodeMaxLength));
    const int32_t high = std::max(low, std::max(gameCodeMinLength, gameCodeMaxLength));
    auto draw = [&] { return RandomUtils::RandomCode(high < INT32_MAX ? RandomUtils::RangeInt(low, high + 1) : high); };
    std::string code = draw();
    for (int32_t redraws = 0; !IsValidGameCode(code, profanityFilter) && redraws < MaxGameCodeAttempts; ++redraws)
        code = draw();
    return code;
}

std::string LobbyDescription::GenerateRandomGameCode() const { return GenerateRandomGameCode(DatabaseFilter()); }

}  // namespace brenmoor
