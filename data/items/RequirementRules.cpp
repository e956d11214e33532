#include "data/items/RequirementRules.h"

#include <algorithm>

namespace brenmoor {

namespace {
// n >= min and (max == 0 or n <= max): the shape most count rules share.
bool InOpenRange(int n, int min, int max) { return n >= min && (max == 0 || n <= max); }
}  // namespace

bool PlayerLevelRequirement::IsSatisfied(const IRequirementContext& context) const {
    return IsPlayerLevelSatisfied(context.GetPlayerLevel());
}

bool PlayerLevelRequirement::IsPlayerLevelSatisfied(int playerLevel) const {
    return InOpenRange(playerLevel, level, maxLevel);
}

bool MenuRequirement::IsSatisfied(const IRequirementContext& context) const {
    const std::optional<MenuName> current = context.currentMenu();
    if (menu == MenuName::Launch) return !current.has_value();
    return current.has_value() && *current == menu;
}

bool ItemRequirement::IsSatisfied(const IRequirementContext& context) const {
    return context.HasItem(description) == hasItem;
}

bool ChestRequirement::IsSatisfied(const IRequirementContext& context) const { return context.HasChest(*this); }

bool TutorialRequirement::IsSatisfied(const IRequirementContext& context) const {
    return context.HasCompletedTutorial(description) == completed;
}

bool EmptyChestSlotRequirement::IsSatisfied(const IRequirementContext& context) const {
    return context.IsChestSlotEmpty(slotId);
}

bool GamesPlayedRequirement::IsSatisfied(const IRequirementContext& context) const {
    return InOpenRange(context.GetGamesPlayed(gameModeDescription), min, max);
}

bool GamesPlayedTodayRequirement::IsSatisfied(const IRequirementContext& context) const {
    return InOpenRange(context.GetGamesPlayedToday(), min, max);
}

bool BucketExhaustedRequirement::IsSatisfied(const IRequirementContext& context) const {
    const int n = context.GetBucketEntriesRemaining(description);
    return n >= 0 && n <= entriesLeft;
}

bool SpenderRequirement::IsSatisfied(const IRequirementContext& context) const {
    return context.IsSpender() == isSpender;
}

bool MedianSpendLast3DaysRequirement::IsSatisfied(const IRequirementContext& context) const {
    const float n = context.GetMedianSpendLast3Days();
    return n >= minSpend && (!isClosedRange || n <= maxSpend);
}

bool GemBalanceRequirement::IsSatisfied(const IRequirementContext& context) const {
    return InOpenRange(context.GetGemBalance(), gems, maxGems);
}

bool PrefValueRequirement::IsSatisfied(const IRequirementContext&) const {
    std::string text = RequirementPlatform::ReadPrefString(pref, INVALID_VALUE);
    if (text == INVALID_VALUE) text = RequirementPlatform::ReadPrefFlag(pref) ? "True" : "False";
    return text == expectedValue;
}

bool LifeTimeValueRequirement::IsSatisfied(const IRequirementContext& context) const {
    return context.GetLifeTimeValue() >= lifeTimeValue;
}

bool FriendCountRequirement::IsSatisfied(const IRequirementContext& context) const {
    return IsSatisfied(context.GetFriendsCount());
}

bool FriendCountRequirement::IsSatisfied(int friendsCount) const {
    return InOpenRange(friendsCount, minCount, maxCount);
}

bool FanVipRequirement::IsSatisfied(const IRequirementContext& context) const {
    const std::optional<FanVipTier> current = context.GetFanVipTier();
    return current.has_value() && *current == tier;
}

bool RegionRequirement::IsSatisfied(const IRequirementContext&) const {
    return IsSatisfied(RequirementPlatform::ReadCountryCode());
}

bool RegionRequirement::IsSatisfied(const std::string& countryCode) const {
    if (!includeCountryCodes.empty() &&
        std::find(includeCountryCodes.begin(), includeCountryCodes.end(), countryCode) == includeCountryCodes.end()) {
        return false;
    }
    return std::find(excludeCountryCodes.begin(), excludeCountryCodes.end(), countryCode) == excludeCountryCodes.end();
}

bool SystemMemoryRequirement::IsSatisfied(const IRequirementContext&) const {
    return RequirementPlatform::Compare(RequirementPlatform::SystemMemorySizeMb(), memoryMb, comparison);
}

}  // namespace brenmoor
