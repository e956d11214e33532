/*
 * Decides which chest-open and match-end messages count for some achievement kinds, and turns time
 * played and score gains into amounts. The match filters read the stats tracker in the message and
 * reject a message without one; the chest filter consults its description's list. Nothing here
 * stores a result.
 */
#include "meta/achievements/AchievementKinds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/items/Chests.h"
#include "data/items/MatchStatsTracker.h"
#include "engine/Time.h"

namespace brenmoor {

namespace {

// Quitting early rules out a win whatever the rank, and the null test comes before the tracker's
// mode is read.
bool IsWinOf(const MatchEndMessage& message, GameMode mode) {
    const MatchStatsTracker* tracker = message.matchStatsTracker().get();
    if (message.hasPlayerQuitEarly() || tracker == nullptr || tracker->gameMode != mode) return false;
    // A match that ended before its rewards were ready has no rank yet.
    const std::optional<int32_t> rank = tracker->GetRank();
    return rank.has_value() && *rank == 1;
}

}  // namespace

bool ChestOpenAchievementDescription::IsExcluded(const ChestItemDescription* chest) const {
    if (!excludedChests) return false;
    // Compares pointers, so a chest matches only the very same description object; an empty list
    // excludes nothing.
    return std::find(excludedChests->begin(), excludedChests->end(), chest) != excludedChests->end();
}

bool ChestOpenAchievement::SupportsImpl(const ChestOpenMessage& message) const {
    if (message.openMethod() == ChestOpenMethod::WeeklyChallenge) return false;
    const ChestOpenAchievementDescription* own = description();
    return own == nullptr || !own->IsExcluded(message.chest());
}

std::string ClassicModeTimePlayedAchievement::progress() const {
    const int32_t target = completeValue();
    const int32_t hours = target / 3600;
    // With 5400 seconds played, a target of 7200 shows 1/2; with 1800 played, a target of 5400
    // shows 30/90.
    if (hours >= 2) return std::to_string(progressValue() / 3600) + "/" + std::to_string(hours);
    return std::to_string(progressValue() / 60) + "/" + std::to_string(target / 60);
}

bool ClassicModeTimePlayedAchievement::SupportsImpl(const MatchEndMessage& message) const {
    const MatchStatsTracker* tracker = message.matchStatsTracker().get();
    return tracker != nullptr && tracker->gameMode == GameMode::EndlessMode;
}

float ClassicModeTimePlayedAchievement::CalculateProgressionImpl(const MatchEndMessage& message) const {
    const MatchStatsTracker* tracker = message.matchStatsTracker().get();
    if (tracker == nullptr) return 0.0f;
    const double played = std::floor(engine::Time::timeAsDouble() - static_cast<double>(tracker->matchStartTime));
    // A clock that went backwards takes nothing away.
    return played > 0.0 ? static_cast<float>(played) : 0.0f;
}

bool DeathMatchWinAchievement::SupportsImpl(const MatchEndMessage& message) const {
    return IsWinOf(message, GameMode::DeathMatch);
}

bool DaruzIdezazWinAchievement::SupportsImpl(const MatchEndMessage& message) const {
    return IsWinOf(message, GameMode::DaruzIdezaz);
}

int32_t GoldRushCollectedGoldAchievement::GainOf(float delta) {
    // std::clamp would let NaN through, and converting NaN to an integer is undefined.
    if (std::isnan(delta)) return 0;
    // Double holds both limits exactly; float would round the upper one to 2147483648, which does
    // not fit.
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::trunc(std::clamp(static_cast<double>(delta), kMin, kMax)));
}

}  // namespace brenmoor
