#pragma once
// The online chest service: every chest action as a storable validation request, queued
// through the validation service (so it joins an open batch). A chest whose contents follow
// from its description is resolved on the device at once and still reported.
#include <string>
#include <utility>

#include "backend/services/IChestService.h"
#include "backend/services/IValidationService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class IGameDateTime;

class OnlineChestService final : public OnlineWebService, public IChestService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "Chest";

    OnlineChestService(std::string url, std::string apiKey, IValidationService* validation, IGameDateTime* clock)
        : OnlineWebService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock), validation_(validation) {}

    // A deterministic chest calls back before this returns with its drawn resource rewards
    // (and no converted rarities); the backend's later answer goes nowhere.
    std::shared_ptr<IRequest> OpenChest(const ChestItem& chestItem,
                                        Callback<OpenChestValidationResultNode> callback) override;
    std::shared_ptr<IRequest> OpenRerollableChest(const ChestItem& chestItem,
                                                  Callback<OpenRerollableChestValidationResultNode> callback) override;
    std::shared_ptr<IRequest> CollectPendingChestRewards(
        Callback<CollectPendingChestRewardsValidationResultNode> callback) override;
    std::shared_ptr<IRequest> RerollPendingChestRewards(
        Callback<RerollPendingChestRewardsValidationResultNode> callback) override;
    std::shared_ptr<IRequest> BuyRerollPendingChestRewards(
        Callback<BuyRerollPendingChestRewardsValidationResultNode> callback) override;
    void StartQueuedChest(const QueuedChestItem& queuedChestItem) override;
    void OpenQueuedChest(const QueuedChestItem& queuedChestItem, const ChestItem* chestItem) override;
    void BuySkipToOpenQueuedChest(const QueuedChestItem& queuedChestItem, const ChestItem* chestItem) override;
    void QueueChest(const QueuedChestItem& queuedChestItem) override;
    void RemoveExcessQueuedChest(const QueuedChestItem& queuedChestItem) override;
    std::shared_ptr<IRequest> UpgradeChest(const BaseItem* upgradeItem, const QueuedChestItem& queuedChestItem,
                                           std::function<void()> callback) override;
    std::shared_ptr<IRequest> BuyUpgradeChest(const BaseItem* upgradeItem, const QueuedChestItem& queuedChestItem,
                                              std::function<void()> callback) override;
    std::shared_ptr<IRequest> DeclineUpgradeChest(const BaseItem* upgradeItem,
                                                  const QueuedChestItem& queuedChestItem) override;

private:
    // Hands the request to the validation service; without one it is answered at once with
    // an error, so no caller waits.
    void Add(const std::shared_ptr<WebServiceRequest>& request);
    std::shared_ptr<IRequest> PostSlot(const char* function, const QueuedChestItem& queuedChestItem,
                                       std::function<void()> callback);

    IValidationService* validation_;
};

}  // namespace brenmoor
