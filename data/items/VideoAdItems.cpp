#include "data/items/VideoAdItems.h"

#include <algorithm>
#include <cmath>

#include "core/utils/NumericConversions.h"
#include "data/saves/Prefs.h"

namespace brenmoor {


std::shared_ptr<BaseItem> BoostVideoAdItemDescription::CreateItem() const {
    return std::make_shared<BoostVideoAdItem>(this);
}

std::unique_ptr<ItemNode> BoostVideoAdItem::WriteSaveDataImpl() {
    auto node = std::make_unique<BoostVideoAdItemNode>();
    node->matchId = matchId;
    node->rewards.emplace();
    for (const ResourceRewardNode& reward : rewards) {
        auto r = std::make_unique<ResourceRewardNode>();
        r->id = reward.id;
        r->count = reward.count;
        node->rewards->push_back(std::move(r));
    }
    return node;
}

void BoostVideoAdItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* n = dynamic_cast<const BoostVideoAdItemNode*>(&node);
    if (n == nullptr) return;
    matchId = n->matchId;
    rewards.clear();
    if (n->rewards)
        for (const auto& reward : *n->rewards)
            if (reward) {
                ResourceRewardNode& r = rewards.emplace_back();
                r.id = reward->id;
                r.count = reward->count;
            }
}

std::vector<std::shared_ptr<Reward>> BoostVideoAdItemDescription::BoostRewards(
    const std::vector<std::shared_ptr<Reward>>& rewards) const {
    std::vector<std::shared_ptr<Reward>> boosted;
    for (const std::shared_ptr<Reward>& reward : rewards) {
        const auto* resource = dynamic_cast<const ResourceReward*>(reward.get());
        if (resource == nullptr || resource->resourceItemDescription() == nullptr) continue;
        const int32_t resourceId = resource->resourceItemDescription()->id;
        const bool eligible = std::any_of(eligibleItems.begin(), eligibleItems.end(),
                                          [&](const ItemDescription* item) { return item && item->id == resourceId; });
        if (!eligible) continue;
        // Single precision, as the counts were always computed; halves go to the even count.
        const float product = boostFactor * static_cast<float>(resource->count);
        const int32_t count = NumericConversions::TruncateToInt32Saturating(std::nearbyint(product));
        boosted.push_back(std::make_shared<ResourceReward>(resource->resourceItemDescription(), count));
    }
    return boosted;
}

std::shared_ptr<BaseItem> GiftVideoAdItemDescription::CreateItem() const {
    return std::make_shared<GiftVideoAdItem>(this);
}

GiftVideoAdItem::GiftVideoAdItem(const ItemDescription* itemDescription) : BaseItem(itemDescription) {
    if (const GiftVideoAdItemDescription* d = giftVideoAdDescription())
        resetViewsAppointment.duration = static_cast<float>(d->resetDuration);
}

const GiftVideoAdItemDescription* GiftVideoAdItem::giftVideoAdDescription() const {
    return dynamic_cast<const GiftVideoAdItemDescription*>(itemDescription());
}

int32_t GiftVideoAdItem::viewsRemaining() const {
    const GiftVideoAdItemDescription* d = giftVideoAdDescription();
    return d != nullptr ? d->viewsPerReset - views : 0;
}

bool GiftVideoAdItem::CanClaim(DateTime now) const {
    return viewsRemaining() >= 1 || resetViewsAppointment.IsCompleted(now);
}

void GiftVideoAdItem::View(DateTime now) {
    views = Prefs::SaturatingIncrement(views);
    if (resetViewsAppointment.IsCompleted(now) || !resetViewsAppointment.HasStarted()) {
        views = 1;
        resetViewsAppointment.Restart(now);
    }
}

std::unique_ptr<ItemNode> GiftVideoAdItem::WriteSaveDataImpl() {
    auto node = std::make_unique<GiftVideoAdItemNode>();
    node->views = views;
    node->resetAppointment = resetViewsAppointment.WriteSaveData();
    return node;
}

void GiftVideoAdItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* n = dynamic_cast<const GiftVideoAdItemNode*>(&node);
    if (n == nullptr) return;
    views = n->views;
    if (n->resetAppointment) resetViewsAppointment.ReadSaveData(*n->resetAppointment);
}

std::shared_ptr<BaseItem> InterstitialVideoAdItemDescription::CreateItem() const {
    return std::make_shared<InterstitialVideoAdItem>(this);
}

InterstitialVideoAdItem::InterstitialVideoAdItem(const ItemDescription* itemDescription) : BaseItem(itemDescription) {
    if (const InterstitialVideoAdItemDescription* d = description()) {
        resetAppointment.duration = static_cast<float>(d->resetTime);
        rewardedAdImmuneAppointment.duration = static_cast<float>(d->rewardedAdImmuneTime);
    }
    if (std::optional<DateTime> start = Prefs::GetDateTime(PrefName::InterstitialStartTime))
        resetAppointment.startTime = *start;
    if (std::optional<DateTime> start = Prefs::GetDateTime(PrefName::RewardedAdStartTime))
        rewardedAdImmuneAppointment.startTime = *start;
}

const InterstitialVideoAdItemDescription* InterstitialVideoAdItem::description() const {
    return dynamic_cast<const InterstitialVideoAdItemDescription*>(itemDescription());
}

namespace {
bool IsIdle(const Appointment& appointment, DateTime now) {
    return !appointment.HasStarted() || appointment.IsCompleted(now);
}
}  // namespace

bool InterstitialVideoAdItem::CanView(DateTime now, float gameDuration) const {
    const InterstitialVideoAdItemDescription* d = description();
    const float minGameDuration = d != nullptr ? static_cast<float>(d->minGameDuration) : 0.0f;
    return gameDuration >= minGameDuration && IsIdle(resetAppointment, now) &&
           IsIdle(rewardedAdImmuneAppointment, now);
}

void InterstitialVideoAdItem::View(DateTime now) {
    if (!IsIdle(resetAppointment, now)) return;
    resetAppointment.Restart(now);
    Prefs::SetDateTime(PrefName::InterstitialStartTime, resetAppointment.startTime);
}

void InterstitialVideoAdItem::OnRewardedVideoAdViewed(DateTime now, bool completed) {
    if (!completed) return;
    rewardedAdImmuneAppointment.Restart(now);
    Prefs::SetDateTime(PrefName::RewardedAdStartTime, rewardedAdImmuneAppointment.startTime);
}

std::unique_ptr<ItemNode> InterstitialVideoAdItem::WriteSaveDataImpl() {
    auto node = std::make_unique<InterstitialVideoAdItemNode>();
    node->resetAppointment = resetAppointment.WriteSaveData();
    return node;
}

void InterstitialVideoAdItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* n = dynamic_cast<const InterstitialVideoAdItemNode*>(&node);
    if (n == nullptr) return;
    if (n->resetAppointment) resetAppointment.ReadSaveData(*n->resetAppointment);
}

std::shared_ptr<BaseItem> TapJoyTransactionItemDescription::CreateItem() const {
    return std::make_shared<TapJoyTransactionItem>(this);
}

bool TapJoyTransactionItem::TryRegisterFulfilledTransaction(const std::string& id, int32_t count) {
    for (const FulfilledTapJoyTransactionNode& transaction : fulfilledTransactions)
        if (transaction.id == id) return false;
    FulfilledTapJoyTransactionNode transaction;
    transaction.id = id;
    transaction.count = count;
    fulfilledTransactions.push_back(std::move(transaction));
    return true;
}

std::unique_ptr<ItemNode> TapJoyTransactionItem::WriteSaveDataImpl() {
    auto node = std::make_unique<TapJoyTransactionItemNode>();
    node->fulfilledTransactions.emplace();
    for (const auto& t : fulfilledTransactions) {
        auto copy = std::make_unique<FulfilledTapJoyTransactionNode>();
        copy->id = t.id;
        copy->count = t.count;
        node->fulfilledTransactions->push_back(std::move(copy));
    }
    return node;
}

void TapJoyTransactionItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* n = dynamic_cast<const TapJoyTransactionItemNode*>(&node);
    if (n == nullptr) return;
    fulfilledTransactions.clear();
    if (n->fulfilledTransactions)
        for (const auto& t : *n->fulfilledTransactions)
            if (t) {
                FulfilledTapJoyTransactionNode& copy = fulfilledTransactions.emplace_back();
                copy.id = t->id;
                copy.count = t->count;
            }
}

}  // namespace brenmoor
