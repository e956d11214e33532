#pragma once
// Chest actions: opening a chest, the contents of a rerollable chest, and the timed chest
// queue with its upgrades. Every call goes through the validation service, so it joins an
// open batch. Services without the calls (the stand-ins) send nothing and answer the
// callbacks at once with a NotSupported error.
#include <functional>
#include <memory>

#include "backend/nodes/ValidationResultNodes.h"
#include "backend/services/IWebService.h"
#include "data/items/IChestQueueReports.h"

namespace brenmoor {

class BaseItem;
class ChestItem;
class IRequest;
class QueuedChestItem;

class IChestService : public virtual IWebService, public IChestQueueReports {
public:
    static constexpr const char* NotSupportedError = "NotSupported";

    template <class T>
    using Callback = std::function<void(T*)>;

    virtual std::shared_ptr<IRequest> OpenChest(const ChestItem& chestItem,
                                                Callback<OpenChestValidationResultNode> callback) {
        (void)chestItem;
        return Unsupported(std::move(callback));
    }
    virtual std::shared_ptr<IRequest> OpenRerollableChest(const ChestItem& chestItem,
                                                          Callback<OpenRerollableChestValidationResultNode> callback) {
        (void)chestItem;
        return Unsupported(std::move(callback));
    }
    virtual std::shared_ptr<IRequest> CollectPendingChestRewards(
        Callback<CollectPendingChestRewardsValidationResultNode> callback) {
        return Unsupported(std::move(callback));
    }
    virtual std::shared_ptr<IRequest> RerollPendingChestRewards(
        Callback<RerollPendingChestRewardsValidationResultNode> callback) {
        return Unsupported(std::move(callback));
    }
    virtual std::shared_ptr<IRequest> BuyRerollPendingChestRewards(
        Callback<BuyRerollPendingChestRewardsValidationResultNode> callback) {
        return Unsupported(std::move(callback));
    }
    void StartQueuedChest(const QueuedChestItem& queuedChestItem) override { (void)queuedChestItem; }
    // The chest item is not sent.
    void OpenQueuedChest(const QueuedChestItem& queuedChestItem, const ChestItem* chestItem) override {
        (void)queuedChestItem, (void)chestItem;
    }
    void BuySkipToOpenQueuedChest(const QueuedChestItem& queuedChestItem, const ChestItem* chestItem) override {
        (void)queuedChestItem, (void)chestItem;
    }
    void QueueChest(const QueuedChestItem& queuedChestItem) override { (void)queuedChestItem; }
    void RemoveExcessQueuedChest(const QueuedChestItem& queuedChestItem) override { (void)queuedChestItem; }
    // The upgrade item is not sent; `callback` runs when the answer arrives, whatever it holds.
    virtual std::shared_ptr<IRequest> UpgradeChest(const BaseItem* upgradeItem, const QueuedChestItem& queuedChestItem,
                                                   std::function<void()> callback) {
        (void)upgradeItem, (void)queuedChestItem;
        if (callback) callback();
        return nullptr;
    }
    virtual std::shared_ptr<IRequest> BuyUpgradeChest(const BaseItem* upgradeItem,
                                                      const QueuedChestItem& queuedChestItem,
                                                      std::function<void()> callback) {
        (void)upgradeItem, (void)queuedChestItem;
        if (callback) callback();
        return nullptr;
    }
    virtual std::shared_ptr<IRequest> DeclineUpgradeChest(const BaseItem* upgradeItem,
                                                          const QueuedChestItem& queuedChestItem) {
        (void)upgradeItem, (void)queuedChestItem;
        return nullptr;
    }

protected:
    template <class T>
    static std::shared_ptr<IRequest> Unsupported(Callback<T> callback) {
        if (callback) {
            T result;
            result.error = NotSupportedError;
            callback(&result);
        }
        return nullptr;
    }
};

}  // namespace brenmoor
