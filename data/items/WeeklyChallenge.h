#pragma once
// The weekly challenge: points collected during a recurring window, and, once the window has
// ended, the pending prize that stands for the finished challenge until it is claimed or
// dropped. Dates are UTC; nodes carry them as milliseconds since the Unix epoch.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "core/time/TimeDescription.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/Rewards.h"
#include "data/utils/RewardsUtils.h"
#include "engine/Event.h"

namespace brenmoor {

class IItemValidationService;
class WeeklyChallengePendingPrizeItem;
class WeeklyChallengePendingPrizeItemDescription;

class WeeklyChallengeItemDescription : public ItemDescription {
public:
    // The recurring windows.
    std::unique_ptr<TimeGroupDescription> timeGroup;
    std::vector<RankLootsDescription> prizeLoots;
    int32_t leaderboardMaxLevels = 0;
    // Points needed to be on the leaderboard.
    int32_t leaderboardCoinThreshold = 0;
    int32_t groupSize = 0;
    // Seconds.
    float pollWeeklyChallengeServiceTime = 120.0f;

    // The prize of a rank: from the first entry, each later one whose rank is at most the given
    // rank and above the current pick's replaces it; none without entries.
    const RewardsDescription* GetRewardsDescription(int32_t rank) const;
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(WeeklyChallengeItemDescription, ItemDescription, timeGroup, prizeLoots, leaderboardMaxLevels,
                     leaderboardCoinThreshold, groupSize, pollWeeklyChallengeServiceTime)
};
BRENMOOR_REGISTER(WeeklyChallengeItemDescription)

class WeeklyChallengePendingPrizeItemDescription : public ItemDescription {
public:
    // Seconds, read by the challenge's controller.
    float pollWeeklyChallengeServiceTime = 360.0f;
    float pollWeeklyChallengeServiceMaxRandomTime = 60.0f;

    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(WeeklyChallengePendingPrizeItemDescription, ItemDescription, pollWeeklyChallengeServiceTime,
                     pollWeeklyChallengeServiceMaxRandomTime)
};
BRENMOOR_REGISTER(WeeklyChallengePendingPrizeItemDescription)

class WeeklyChallengeItemNode : public ItemNode {
public:
    int64_t startTime = 0;
    int32_t points = 0;
    BRENMOOR_REFLECT(WeeklyChallengeItemNode, ItemNode, startTime, points)
};
BRENMOOR_REGISTER(WeeklyChallengeItemNode)

class WeeklyChallengePendingPrizeItemNode : public ItemNode {
public:
    int64_t startTime = 0;
    BRENMOOR_REFLECT(WeeklyChallengePendingPrizeItemNode, ItemNode, startTime)
};
BRENMOOR_REGISTER(WeeklyChallengePendingPrizeItemNode)

// The end of the window of `timeGroup` active at `start`; none.
std::optional<DateTime> WeeklyChallengeWindowEnd(const WeeklyChallengeItemDescription* description, DateTime start);

class WeeklyChallengeItem : public BaseItem {
public:
    using BaseItem::BaseItem;

    engine::Event<> StartEvent;
    engine::Event<> EndEvent;
    // The Unix epoch while no challenge runs.
    DateTime startTime = DateTime::UnixEpoch();
    int32_t points = 0;

    const WeeklyChallengeItemDescription* weeklyChallengeItemDescription() const {
        return dynamic_cast<const WeeklyChallengeItemDescription*>(itemDescription());
    }
    // Inside a window: points from 0, the window's start, "StartChallenge", StartEvent.
    // Outside every window nothing happens.
    bool TryStart(IItemValidationService* service, DateTime now);
    // "EndChallenge", a pending prize for this start on the owner, back to not started (the
    // points stay until the next start), EndEvent. The prize item; none without an owner.
    WeeklyChallengePendingPrizeItem* End(IItemValidationService* service,
                                         const WeeklyChallengePendingPrizeItemDescription& pendingPrizeDescription);
    // Saturates.
    void AddPoints(int32_t n);
    bool HasStarted() const { return startTime != DateTime::UnixEpoch(); }
    std::optional<DateTime> GetEndDateTime() const;
    // Never below 0; 0 without an end.
    double GetTimeLeft(DateTime now) const;
    bool HasEnded(DateTime now) const;
    bool IsEligibleToLeaderboard() const;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

class WeeklyChallengePendingPrizeItem : public BaseItem {
public:
    using BaseItem::BaseItem;

    // The start of the finished challenge.
    DateTime startTime = DateTime::UnixEpoch();

    // Looked up in the description database on first use; none without one.
    const WeeklyChallengeItemDescription* weeklyChallengeItemDescription() const;
    std::optional<DateTime> GetWeeklyChallengeEndTime() const;
    // Seconds since the end; 0 without an end.
    double GetTimeSinceChallengeEnd(DateTime now) const;
    // Some score of the leaderboard names the owner's user id.
    bool IsPlayerEligibleForPrize(const std::vector<std::string>& leaderboardUserIds) const;
    // Every granted item node made into an item of the owner, in order; then this item leaves
    // the owner. The items added.
    std::vector<BaseItem*> ApplyClaimedRewards(const std::vector<std::unique_ptr<ItemNode>>* rewardItems);
    // "RemoveChallengePendingPrize", and this item leaves the owner at once.
    void RemoveRewards(IItemValidationService* service);
    int64_t startTimeMilliseconds() const;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;

private:
    mutable const WeeklyChallengeItemDescription* challengeDescription_ = nullptr;
};

}  // namespace brenmoor
