#pragma once
// The stored progress counters of the economy: matches played today and the last weekly
// challenge rank.
#include <cstdint>
#include <functional>

#include "core/time/DateTime.h"
#include "data/saves/Prefs.h"

namespace brenmoor {

class MetaPrefs {
public:
    // The local time for the games-played day; by default the game clock's (GameDateTime), or the
    // device's before the game clock exists.
    static void SetLocalClock(std::function<DateTime()> now);
    static int32_t GetGamesPlayedToday();
    static void AddGamePlayedToday() { Prefs::SetInt(PrefName::GamesPlayedToday, GetGamesPlayedToday() + 1); }
    static int32_t GetLastWeeklyChallengeRank() { return Prefs::GetInt(PrefName::LastWeeklyChallengeRank, -1); }
    static void SetLastWeeklyChallengeRank(int32_t rank) { Prefs::SetInt(PrefName::LastWeeklyChallengeRank, rank); }
};

}  // namespace brenmoor
