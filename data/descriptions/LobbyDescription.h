#pragma once
// Private-lobby rules: the code bounds (both included), the offline lobby's guests and its
// auto-start time.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/descriptions/Description.h"

namespace brenmoor {

class ProfanityFilterDescription;

class LobbyDescription : public Description {
public:
    // Redraws of an invalid random code (1001 draws in all) before the last one is kept, valid or not.
    static constexpr int32_t MaxGameCodeAttempts = 1000;

    int32_t gameCodeMinLength = 0;
    int32_t gameCodeMaxLength = 0;
    int32_t maxGuests = 0;
    uint32_t autoStartTime = 0;

    // The code's length as the input counts it (UTF-16 units of the UTF-8 text).
    static int64_t CodeLength(std::string_view gameCode);
    // The length lies within the bounds and the filter (when given) finds no word in it.
    bool IsValidGameCode(std::string_view gameCode, const ProfanityFilterDescription* profanityFilter) const;
    // With the database's profanity filter.
    bool IsValidGameCode(std::string_view gameCode) const;
    // A code of a random length within the bounds (shared random source), redrawn until valid.
    std::string GenerateRandomGameCode(const ProfanityFilterDescription* profanityFilter) const;
    std::string GenerateRandomGameCode() const;

    BRENMOOR_REFLECT(LobbyDescription, Description, gameCodeMinLength, gameCodeMaxLength, maxGuests, autoStartTime)
};
BRENMOOR_REGISTER(LobbyDescription)

class LeaderboardsDescription : public Description {
public:
    // Entries the offline challenge service produces.
    int32_t globalLeaderboardEntryCount = 100;
    int32_t regionalLeaderboardEntryCount = 200;
    // Refresh intervals, in seconds.
    int32_t pollFriendsChallengeServiceTime = 120;
    int32_t pollGlobalChallengeServiceTime = 120;
    int32_t pollRegionalChallengeServiceTime = 120;
    int32_t pollHallOfFameChallengeServiceTime = 3600;

    BRENMOOR_REFLECT(LeaderboardsDescription, Description, globalLeaderboardEntryCount, regionalLeaderboardEntryCount,
                     pollFriendsChallengeServiceTime, pollGlobalChallengeServiceTime, pollRegionalChallengeServiceTime,
                     pollHallOfFameChallengeServiceTime)
};
BRENMOOR_REGISTER(LeaderboardsDescription)

}  // namespace brenmoor
