#pragma once
// The video-ad offers and their state on the record: the boost of the last match's rewards,
// the gift advert with its viewing period, the interstitial with its frequency timers, and
// the offerwall's fulfilled transactions.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/costs/Appointment.h"
#include "data/items/BaseItem.h"
#include "data/items/BucketRewards.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/QueuedChests.h"
#include "data/items/RequirementGroup.h"
#include "data/items/RewardNodes.h"
#include "data/items/Rewards.h"

namespace brenmoor {

// ---- the boost of a match's rewards ----
class BoostVideoAdItemDescription : public VideoAdItemDescription {
public:
    // The resources the boost multiplies.
    std::vector<const ItemDescription*> eligibleItems;
    float boostFactor = 1.0f;
    // What the player must satisfy to be offered the boost.
    Requirements requirements;
    std::shared_ptr<BaseItem> CreateItem() const override;
    // One new resource reward for each eligible resource reward, its count times the factor
    // rounded half to even; every other reward is left out.
    std::vector<std::shared_ptr<Reward>> BoostRewards(const std::vector<std::shared_ptr<Reward>>& rewards) const;
    BRENMOOR_REFLECT(BoostVideoAdItemDescription, VideoAdItemDescription, eligibleItems, boostFactor, requirements)
};
BRENMOOR_REGISTER(BoostVideoAdItemDescription)

// The backend fills both fields with the last match and its boosted rewards.
class BoostVideoAdItemNode : public ItemNode {
public:
    std::string matchId;
    std::optional<std::vector<std::unique_ptr<ResourceRewardNode>>> rewards;
    BRENMOOR_REFLECT(BoostVideoAdItemNode, ItemNode, matchId, rewards)
};
BRENMOOR_REGISTER(BoostVideoAdItemNode)

class BoostVideoAdItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    // Kept as read, so that writing the item back loses nothing the backend wrote.
    std::string matchId;
    std::vector<ResourceRewardNode> rewards;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// ---- the gift advert ----
class GiftVideoAdItemDescription : public VideoAdItemDescription {
public:
    // When set the reward is drawn from this bucket.
    const BucketRewardsItemDescription* bucketRewards = nullptr;
    RewardsDescription rewards;
    // Seconds of one viewing period.
    int32_t resetDuration = 0;
    int32_t viewsPerReset = 0;
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(GiftVideoAdItemDescription, VideoAdItemDescription, bucketRewards, rewards, resetDuration,
                     viewsPerReset)
};
BRENMOOR_REGISTER(GiftVideoAdItemDescription)

class GiftVideoAdItemNode : public ItemNode {
public:
    int32_t views = 0;
    std::unique_ptr<AppointmentNode> resetAppointment;
    BRENMOOR_REFLECT(GiftVideoAdItemNode, ItemNode, views, resetAppointment)
};
BRENMOOR_REGISTER(GiftVideoAdItemNode)

class GiftVideoAdItem : public BaseItem {
public:
    explicit GiftVideoAdItem(const ItemDescription* itemDescription);
    int32_t views = 0;
    // The viewing period; the first view of a period starts it.
    Appointment resetViewsAppointment;

    const GiftVideoAdItemDescription* giftVideoAdDescription() const;
    int32_t viewsRemaining() const;
    bool CanClaim(DateTime now) const;
    void View(DateTime now);

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// ---- the interstitial ----
class InterstitialVideoAdItemDescription : public VideoAdItemDescription {
public:
    // What the player must satisfy to be shown an interstitial.
    Requirements requirements;
    // Seconds; no interstitial after a shorter match.
    int32_t minGameDuration = 0;
    // Seconds without interstitials after a completed rewarded ad.
    int32_t rewardedAdImmuneTime = 0;
    // Seconds; at most one interstitial per period of this length.
    int32_t resetTime = 0;
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(InterstitialVideoAdItemDescription, VideoAdItemDescription, requirements, minGameDuration,
                     rewardedAdImmuneTime, resetTime)
};
BRENMOOR_REGISTER(InterstitialVideoAdItemDescription)

class InterstitialVideoAdItemNode : public ItemNode {
public:
    std::unique_ptr<AppointmentNode> resetAppointment;
    BRENMOOR_REFLECT(InterstitialVideoAdItemNode, ItemNode, resetAppointment)
};
BRENMOOR_REGISTER(InterstitialVideoAdItemNode)

// The two timers also live in the device's preferences (InterstitialStartTime,
// RewardedAdStartTime); the immunity is kept there only.
class InterstitialVideoAdItem : public BaseItem {
public:
    explicit InterstitialVideoAdItem(const ItemDescription* itemDescription);
    Appointment resetAppointment;
    Appointment rewardedAdImmuneAppointment;

    const InterstitialVideoAdItemDescription* description() const;
    bool CanView(DateTime now, float gameDuration) const;
    void View(DateTime now);
    void OnRewardedVideoAdViewed(DateTime now, bool completed);

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// ---- the offerwall ----
class FulfilledTapJoyTransactionNode : public JsonNode {
public:
    std::string id;
    int32_t count = 0;
    BRENMOOR_REFLECT(FulfilledTapJoyTransactionNode, JsonNode, id, count)
};
BRENMOOR_REGISTER(FulfilledTapJoyTransactionNode)

class TapJoyTransactionItemNode : public ItemNode {
public:
    std::optional<std::vector<std::unique_ptr<FulfilledTapJoyTransactionNode>>> fulfilledTransactions;
    BRENMOOR_REFLECT(TapJoyTransactionItemNode, ItemNode, fulfilledTransactions)
};
BRENMOOR_REGISTER(TapJoyTransactionItemNode)

class TapJoyTransactionItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(TapJoyTransactionItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(TapJoyTransactionItemDescription)

class TapJoyTransactionItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    std::vector<FulfilledTapJoyTransactionNode> fulfilledTransactions;

    // False when a transaction with that id is already recorded; otherwise records it.
    bool TryRegisterFulfilledTransaction(const std::string& id, int32_t count);

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

}  // namespace brenmoor
