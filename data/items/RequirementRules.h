#pragma once
// The requirement rules that configuration data combines into groups. Each holds the values
// the configuration gives it and asks the context for the rest. Every comparison is inclusive;
// a maximum of 0 means "no maximum".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/items/IRequirementContext.h"
#include "data/items/MetaItems.h"
#include "data/items/Requirement.h"
#include "data/items/RequirementEnums.h"
#include "data/items/RequirementPlatform.h"

namespace brenmoor {

class TutorialDescription;

class GameModeDescription;

class PlayerLevelRequirement : public Requirement {
public:
    int level = 0;
    int maxLevel = 0;
    bool IsSatisfied(const IRequirementContext& context) const override;
    bool IsPlayerLevelSatisfied(int playerLevel) const;

    BRENMOOR_STRUCT(PlayerLevelRequirement, level, maxLevel)
};

class MenuRequirement : public Requirement {
public:
    MenuName menu = MenuName::Launch;
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(MenuRequirement, menu)
};

class ItemRequirement : public Requirement {
public:
    const ItemDescription* description = nullptr;
    bool hasItem = true;
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(ItemRequirement, description, hasItem)
};

class ChestRequirement : public Requirement {
public:
    ChestState state = ChestState::Locked;
    const QueuedChestItemDescription* description = nullptr;
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(ChestRequirement, state, description)
};

class TutorialRequirement : public Requirement {
public:
    bool completed = true;
    const TutorialDescription* description = nullptr;
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(TutorialRequirement, completed, description)
};

class EmptyChestSlotRequirement : public Requirement {
public:
    int slotId = 0;
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(EmptyChestSlotRequirement, slotId)
};

class GamesPlayedRequirement : public Requirement {
public:
    const GameModeDescription* gameModeDescription = nullptr;
    int min = 0;
    int max = 0;
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(GamesPlayedRequirement, gameModeDescription, min, max)
};

class GamesPlayedTodayRequirement : public Requirement {
public:
    int min = 0;
    int max = 0;
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(GamesPlayedTodayRequirement, min, max)
};

class BucketExhaustedRequirement : public Requirement {
public:
    const PredefinedRewardsItemDescription* description = nullptr;
    int entriesLeft = 0;
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(BucketExhaustedRequirement, description, entriesLeft)
};

class SpenderRequirement : public Requirement {
public:
    bool isSpender = false;
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(SpenderRequirement, isSpender)
};

class MedianSpendLast3DaysRequirement : public Requirement {
public:
    float minSpend = 0.0f;
    float maxSpend = 0.0f;
    bool isClosedRange = false;
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(MedianSpendLast3DaysRequirement, minSpend, maxSpend, isClosedRange)
};

class GemBalanceRequirement : public Requirement {
public:
    int gems = 0;
    int maxGems = 0;
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(GemBalanceRequirement, gems, maxGems)
};

// Reads the statistics item of the game's context directly; any other context, or a user
// without statistics, does not satisfy it.
class GameStatisticsRequirement : public Requirement {
public:
    int killCount = 0;
    uint32_t pelletCollectedCount = 0;
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(GameStatisticsRequirement, killCount, pelletCollectedCount)
};

class PrefValueRequirement : public Requirement {
public:
    static constexpr const char* INVALID_VALUE = "----- INVALID -----";
    PrefName pref{};
    std::string expectedValue;
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(PrefValueRequirement, pref, expectedValue)
};

class LifeTimeValueRequirement : public Requirement {
public:
    float lifeTimeValue = 0.0f;
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(LifeTimeValueRequirement, lifeTimeValue)
};

class FriendCountRequirement : public Requirement {
public:
    int minCount = 0;
    int maxCount = 0;
    bool IsSatisfied(const IRequirementContext& context) const override;
    bool IsSatisfied(int friendsCount) const;

    BRENMOOR_STRUCT(FriendCountRequirement, minCount, maxCount)
};

class FanVipRequirement : public Requirement {
public:
    FanVipTier tier = FanVipTier::Normal;
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(FanVipRequirement, tier)
};

class RegionRequirement : public Requirement {
public:
    std::vector<std::string> includeCountryCodes;
    std::vector<std::string> excludeCountryCodes;
    bool IsSatisfied(const IRequirementContext& context) const override;
    // The rule applied to a given country code.
    bool IsSatisfied(const std::string& countryCode) const;

    BRENMOOR_STRUCT(RegionRequirement, includeCountryCodes, excludeCountryCodes)
};

class SystemMemoryRequirement : public Requirement {
public:
    int memoryMb = 0;
    ComparisonType comparison{};
    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(SystemMemoryRequirement, memoryMb, comparison)
};

}  // namespace brenmoor

// Last: the game-mode description holds a requirement group of these rules, and the rules
// link to game modes; a link only needs its class complete by the end of the file.
#include "data/items/RequirementGroup.h"
