#pragma once
// The questions a requirement rule may ask about the player. Rules never read game state
// themselves; a context answers for them.
#include <optional>

#include "data/items/RequirementEnums.h"

namespace brenmoor {

class ItemDescription;
class TutorialDescription;
class GameModeDescription;
class PredefinedRewardsItemDescription;
class ChestRequirement;

class IRequirementContext {
public:
    virtual ~IRequirementContext() = default;

    virtual std::optional<MenuName> currentMenu() const = 0;
    virtual bool HasChest(const ChestRequirement& requirement) const = 0;
    virtual int GetPlayerLevel() const = 0;
    virtual bool HasItem(const ItemDescription* description) const = 0;
    virtual bool HasCompletedTutorial(const TutorialDescription* tutorial) const = 0;
    virtual std::optional<FanVipTier> GetFanVipTier() const = 0;
    virtual int GetGemBalance() const = 0;
    virtual bool IsChestSlotEmpty(int slotIndex) const = 0;
    virtual float GetMedianSpendLast3Days() const = 0;
    // -1 when the player has no such rewards item.
    virtual int GetBucketEntriesRemaining(const PredefinedRewardsItemDescription* description) const = 0;
    virtual bool IsSpender() const = 0;
    virtual int GetGamesPlayed(const GameModeDescription* gameModeDescription) const = 0;
    virtual int GetGamesPlayedToday() const = 0;
    virtual float GetLifeTimeValue() const = 0;
    virtual int GetFriendsCount() const = 0;
};

}  // namespace brenmoor
