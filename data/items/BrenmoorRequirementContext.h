#pragma once
// The game's requirement context: answers every question from the user's items and an
// optional current menu. Reads only; nothing is changed or created.
#include <optional>

#include "core/time/DateTime.h"
#include "data/items/IRequirementContext.h"

namespace brenmoor {

class BrenmoorLocalUser;
class GameStatisticsItem;

class BrenmoorRequirementContext : public IRequirementContext {
public:
    explicit BrenmoorRequirementContext(const BrenmoorLocalUser& user) : user(&user) {}
    BrenmoorRequirementContext(const BrenmoorLocalUser& user, std::optional<MenuName> currentMenu)
        : user(&user), currentMenu_(currentMenu) {}

    const BrenmoorLocalUser* user;

    std::optional<MenuName> currentMenu() const override { return currentMenu_; }
    void currentMenu(std::optional<MenuName> menu) { currentMenu_ = menu; }

    bool HasChest(const ChestRequirement& requirement) const override;
    int GetPlayerLevel() const override;
    bool HasItem(const ItemDescription* description) const override;
    bool HasCompletedTutorial(const TutorialDescription* tutorial) const override;
    std::optional<FanVipTier> GetFanVipTier() const override;
    int GetGemBalance() const override;
    bool IsChestSlotEmpty(int slotIndex) const override;
    float GetMedianSpendLast3Days() const override;
    int GetBucketEntriesRemaining(const PredefinedRewardsItemDescription* description) const override;
    bool IsSpender() const override;
    int GetGamesPlayed(const GameModeDescription* gameModeDescription) const override;
    int GetGamesPlayedToday() const override;
    float GetLifeTimeValue() const override;
    int GetFriendsCount() const override;

    const GameStatisticsItem* gameStatistics() const;
    // Whole days since the last purchase, or -1 without a record or a purchase.
    int GetDaysSinceLastSpend(DateTime now) const;

private:
    std::optional<MenuName> currentMenu_;
};

}  // namespace brenmoor
