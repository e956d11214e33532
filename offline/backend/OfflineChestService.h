#pragma once
// The chest service of a run without a backend: what an opened chest holds (card draws by
// weight and rarity, the rarity guarantee, cards the player cannot get paid in currency, the
// chest's own rewards), rerollable chests' pending rewards and the chest queue's timers, skips
// and upgrades, applied to the offline user record and saved. Answers come after a short wait.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/services/IChestService.h"
#include "core/time/DateTime.h"
#include "data/items/ItemComponents.h"

namespace brenmoor {

class ChestItemDescription;
class IGameDateTime;
class IdPoolInt32;
class LocalUserNode;
class OfflineUserService;
class QueuedChestItemNode;
class VideoAdItemDescription;

class OfflineChestService final : public IChestService {
public:
    struct Settings {
        // Without a clock the system's is read.
        IGameDateTime* gameDateTime = nullptr;
        // Whether the player's spending reached the offer's rewarded-advert cap (the cheaper
        // prices apply); never without it.
        std::function<bool(const VideoAdItemDescription&)> rewardedAdsRemoved;
    };
    OfflineChestService(OfflineUserService* offlineUserService, Settings settings);

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }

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

    // A chest's contents drawn for the record (cards first, then the chest's own rewards);
    // the drop guarantee's counter moves.
    void CreateChestRewards(const ChestItemDescription& chest, std::vector<std::unique_ptr<ResourceRewardNode>>& rewards,
                            std::vector<CardRarityType>& converted);
    // Cards per rarity, in the order each rarity first came.
    std::vector<std::pair<CardRarityType, int32_t>> PickNextDropRarityCounts(const ChestItemDescription& chest);
    // Opens a chest of the record at once: the open-chest task, contents granted, chest removed,
    // saved. The contents as answered.
    std::unique_ptr<OpenChestValidationResultNode> OpenChestInternal(int32_t uid, const ChestItemDescription& chest);

    static constexpr float kMinDelay = 0.25f;
    static constexpr float kMaxDelay = 0.5f;

private:
    LocalUserNode* user() const;
    IdPoolInt32& uidPool() const;
    DateTime Now() const;
    void Flush();
    void ProgressOpenChestTask(LocalUserNode& user);
    template <class T>
    void FillResult(const ChestItemDescription& chest, T& result);
    template <class T>
    std::shared_ptr<IRequest> Reroll(bool buy, Callback<T> callback);
    void ReplaceQueuedChest(const QueuedChestItem& queuedChestItem, const ChestItem* chestItem);
    void RestartUpgradeCooldown(const BaseItem* upgradeItem);

    OfflineUserService* offlineUserService_;
    Settings settings_;
    std::string name_ = "Chest";
    std::string url_;
};

}  // namespace brenmoor
