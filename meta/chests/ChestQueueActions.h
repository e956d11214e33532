#pragma once
// The chest queue's steps as the chest manager drives them, each changing the user first and
// then reporting to the chest service: queueing a new chest, starting and opening one, buying
// the skip, and the upgrade offer (taken with an advert or paid, or declined).
#include <functional>
#include <memory>
#include <vector>

#include "core/time/DateTime.h"
#include "data/items/Costs.h"

namespace brenmoor {

class ChestItem;
class IChestService;
class IRequest;
class QueuedChestItem;
class UpgradeQueuedChestItem;

class ChestQueueActions {
public:
    explicit ChestQueueActions(IChestService* chestService) : chestService_(chestService) {}

    // Offers the chest a slot; reports it when it got one. Without a free slot it stays excess.
    bool TryQueue(QueuedChestItem& chest);
    // Pays the skip and opens the chest (opening method Gems); the chest item, or none when
    // the skip could not be paid.
    ChestItem* TryBuySkipToOpen(QueuedChestItem& chest, DateTime now,
                                std::vector<ResourceCostDescription>& deductedCosts);
    // The upgrade offer of the chest when one exists and may be made now; none otherwise.
    UpgradeQueuedChestItem* FindUpgradeOffer(QueuedChestItem& chest, DateTime now);
    // Takes the offer with an advert; the answer starts the cooldown and upgrades the chest.
    std::shared_ptr<IRequest> UpgradeWithAd(UpgradeQueuedChestItem& offer, QueuedChestItem& chest, DateTime now,
                                            std::function<void()> done = nullptr);
    // Pays the offer's costs first; false (nothing sent) when they cannot be paid.
    bool TryBuyUpgrade(UpgradeQueuedChestItem& offer, QueuedChestItem& chest, DateTime now, bool rewardedAdsRemoved,
                       std::vector<ResourceCostDescription>& deductedCosts, std::function<void()> done = nullptr);
    // Starts the cooldown and reports the refusal.
    void Decline(UpgradeQueuedChestItem& offer, QueuedChestItem& chest, DateTime now);

private:
    static std::function<void()> ApplyUpgrade(UpgradeQueuedChestItem& offer, QueuedChestItem& chest, DateTime now,
                                              std::function<void()> done);
    IChestService* chestService_;
};

}  // namespace brenmoor
