/*
 * Pairs each local change to a queued chest with its report to the chest service, and still makes
 * the change when there is no service. Queueing, the skip and the refusal change the items first
 * and report afterwards. An accepted upgrade packs its change into one closure made by
 * ApplyUpgrade, which the service gets as its answer handler, or which runs at once without a
 * service. FindUpgradeOffer supplies the offer that the upgrade and refusal calls take.
 */
#include "meta/chests/ChestQueueActions.h"

#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IChestService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/LocalUser.h"
#include "data/items/QueuedChests.h"

namespace brenmoor {

namespace {
// The owner's handle of an item, so that an answer arriving later never touches a freed one.
std::weak_ptr<BaseItem> HandleOf(const BaseItem& item) {
    // Matches by address, so two chests of one kind stay apart. An item without an owner, or not
    // in its owner's list, gets an empty handle, whose lock gives null.
    if (item.owner != nullptr)
        for (const auto& owned : item.owner->items())
            if (owned.get() == &item) return owned;
    return {};
}
}  // namespace

bool ChestQueueActions::TryQueue(QueuedChestItem& chest) {
    if (!chest.TryQueue()) return false;
    if (chestService_ != nullptr) chestService_->QueueChest(chest);
    return true;
}

ChestItem* ChestQueueActions::TryBuySkipToOpen(QueuedChestItem& chest, DateTime now,
                                               std::vector<ResourceCostDescription>& deductedCosts) {
    if (!chest.TryBuySkipToOpen(now, deductedCosts)) return nullptr;
    // Opening removes a one-off chest from its owner; it stays alive until the opening has
    // been reported with the chest it gave.
    const std::shared_ptr<BaseItem> keepAlive = HandleOf(chest).lock();
    // Must come after the handle is taken, since the owner's reference may go inside Open.
    ChestItem* opened = chest.Open(now);
    if (chestService_ != nullptr) chestService_->BuySkipToOpenQueuedChest(chest, opened);
    return opened;
}

UpgradeQueuedChestItem* ChestQueueActions::FindUpgradeOffer(QueuedChestItem& chest, DateTime now) {
    const QueuedChestItemDescription* source = chest.queuedChestItemDescription();
    if (source == nullptr || chest.owner == nullptr || !DescriptionDatabase::HasInstance()) return nullptr;
    const auto* upgrade = DescriptionDatabase::instance().FindDescription<UpgradeQueuedChestItemDescription>(
        [source](const UpgradeQueuedChestItemDescription& d) {
            // Descriptions are compared by pointer, and one without a target is passed over, as it
            // would leave ApplyUpgrade nothing to change the chest to.
            return d.sourceQueuedChestItem == source && d.targetQueuedChestItem != nullptr;
        });
    if (upgrade == nullptr) return nullptr;
    auto* offer = dynamic_cast<UpgradeQueuedChestItem*>(chest.owner->FindOrCreateItem(*upgrade));
    return offer != nullptr && offer->CanStart(now) ? offer : nullptr;
}

std::function<void()> ChestQueueActions::ApplyUpgrade(UpgradeQueuedChestItem& offer, QueuedChestItem& chest,
                                                      DateTime now, std::function<void()> done) {
    // The target is read now, while the offer is sure to exist. The closure keeps now as well, so
    // an answer 30 seconds late still starts the offer with the time of asking.
    const QueuedChestItemDescription* target = offer.upgradeQueuedChestItemDescription() != nullptr
                                                   ? offer.upgradeQueuedChestItemDescription()->targetQueuedChestItem
                                                   : nullptr;
    return [offerHandle = HandleOf(offer), chestHandle = HandleOf(chest), now, target, done = std::move(done)] {
        // Each handle is locked on its own: with the chest gone the offer still starts, and done
        // runs even when both are gone. The casts hold because the handles were made from
        // parameters of exactly these types.
        if (auto kept = offerHandle.lock()) static_cast<UpgradeQueuedChestItem&>(*kept).Start(now);
        if (auto kept = chestHandle.lock(); kept && target != nullptr)
            static_cast<QueuedChestItem&>(*kept).CopyItemDescriptionUpgrade(*target);
        if (done) done();
    };
}

std::shared_ptr<IRequest> ChestQueueActions::UpgradeWithAd(UpgradeQueuedChestItem& offer, QueuedChestItem& chest,
                                                           DateTime now, std::function<void()> done) {
    std::function<void()> apply = ApplyUpgrade(offer, chest, now, std::move(done));
    if (chestService_ == nullptr) {
        apply();
        return nullptr;
    }
    return chestService_->UpgradeChest(&offer, chest, std::move(apply));
}

bool ChestQueueActions::TryBuyUpgrade(UpgradeQueuedChestItem& offer, QueuedChestItem& chest, DateTime now,
                                      bool rewardedAdsRemoved, std::vector<ResourceCostDescription>& deductedCosts,
                                      std::function<void()> done) {
    deductedCosts.clear();
    const CostsDescription* costs = offer.GetCosts(rewardedAdsRemoved);
    // TryDeduct is tested last because it takes the payment, from the chest's owner; without costs
    // or an owner it is not reached. On false, done is not called.
    if (costs == nullptr || chest.owner == nullptr || !costs->TryDeduct(*chest.owner, deductedCosts)) return false;
    std::function<void()> apply = ApplyUpgrade(offer, chest, now, std::move(done));
    if (chestService_ == nullptr)
        apply();
    else
        chestService_->BuyUpgradeChest(&offer, chest, std::move(apply));
    // True means paid; the upgrade itself may still be waiting for the answer.
    return true;
}

void ChestQueueActions::Decline(UpgradeQueuedChestItem& offer, QueuedChestItem& chest, DateTime now) {
    // The same Start as when the offer is taken, but without waiting for an answer and with the
    // chest left as it is.
    offer.Start(now);
    if (chestService_ != nullptr) chestService_->DeclineUpgradeChest(&offer, chest);
}

}  // namespace brenmoor
