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

bool LobbyDescription::IsValidGameCode(std::string_view gameCode,
                                       const ProfanityFilterDescription* profanityFilter) const {
    const auto length = static_cast<int64_t>(gameCode.size());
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
    std::string code;
    for (int32_t attempt = 0; attempt < MaxGameCodeAttempts; ++attempt) {
        const int32_t length = high < INT32_MAX ? RandomUtils::RangeInt(low, high + 1) : high;
        code = RandomUtils::RandomCode(length);
        if (IsValidGameCode(code, profanityFilter)) break;
    }
    return code;
}

std::string LobbyDescription::GenerateRandomGameCode() const { return GenerateRandomGameCode(DatabaseFilter()); }

}  // namespace brenmoor
