/*
 * Lets rules be tested without a user, items or a database. Each override adds one to the shared
 * counter and then answers from a public field, so a test can check a result and also how many
 * questions a rule needed, for instance whether it stopped at the first failed condition.
 */
#pragma once
// A requirement context whose answers a test sets directly, counting the questions asked.
#include <set>

#include "data/items/IRequirementContext.h"
#include "data/items/RequirementRules.h"

namespace brenmoor::test {

class FakeRequirementContext : public IRequirementContext {
public:
    std::optional<MenuName> menu;
    int playerLevel = 1;
    std::set<const ItemDescription*> ownedItems;
    bool hasChest = false;
    std::set<const TutorialDescription*> completedTutorials;
    std::optional<FanVipTier> fanVipTier;
    int gemBalance = 0;
    std::set<int> occupiedSlots;
    float medianSpend = 0.0f;
    // Same value the real context gives for a bucket the user does not hold.
    int bucketEntriesRemaining = -1;
    bool spender = false;
    int gamesPlayed = 0;
    int gamesPlayedToday = 0;
    float lifeTimeValue = 0.0f;
    int friendsCount = 0;
    // Mutable because the overrides are const and still have to count.
    mutable int questions = 0;

    std::optional<MenuName> currentMenu() const override {
        ++questions;
        return menu;
    }
    // The requirement is ignored: the flag answers for whatever chest is asked about.
    bool HasChest(const ChestRequirement&) const override {
        ++questions;
        return hasChest;
    }
    int GetPlayerLevel() const override {
        ++questions;
        return playerLevel;
    }
    bool HasItem(const ItemDescription* d) const override {
        ++questions;
        // Items match by address, so a test must insert the very description object the rule
        // points to; an equal id is not enough.
        return ownedItems.count(d) > 0;
    }
    bool HasCompletedTutorial(const TutorialDescription* t) const override {
        ++questions;
        return completedTutorials.count(t) > 0;
    }
    std::optional<FanVipTier> GetFanVipTier() const override {
        ++questions;
        return fanVipTier;
    }
    int GetGemBalance() const override {
        ++questions;
        return gemBalance;
    }
    bool IsChestSlotEmpty(int slot) const override {
        ++questions;
        // Slots are empty unless listed, so the default is that each slot is free.
        return occupiedSlots.count(slot) == 0;
    }
    float GetMedianSpendLast3Days() const override {
        ++questions;
        return medianSpend;
    }
    int GetBucketEntriesRemaining(const PredefinedRewardsItemDescription*) const override {
        ++questions;
        return bucketEntriesRemaining;
    }
    bool IsSpender() const override {
        ++questions;
        return spender;
    }
    // One number serves for all modes, including a null one.
    int GetGamesPlayed(const GameModeDescription*) const override {
        ++questions;
        return gamesPlayed;
    }
    int GetGamesPlayedToday() const override {
        ++questions;
        return gamesPlayedToday;
    }
    float GetLifeTimeValue() const override {
        ++questions;
        return lifeTimeValue;
    }
    int GetFriendsCount() const override {
        ++questions;
        return friendsCount;
    }
};

}  // namespace brenmoor::test
