#pragma once
// Every chest operation of the local player: opening a chest item (plain, or into pending
// rewards when it can be rerolled), collecting and rerolling pending rewards, the queued
// chests' slots, timers and skips, and the upgrade offer. The user changes first where the
// outcome is known on the device; the chest service is told, and the contents only the server
// knows are applied when it answers.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/events/GameEventEnums.h"
#include "core/time/DateTime.h"
#include "data/items/Costs.h"
#include "data/items/ItemComponents.h"
#include "data/items/RewardNodes.h"
#include "data/items/Rewards.h"
#include "engine/Event.h"

namespace brenmoor {

class AdManager;
class ChestItem;
class ChestItemDescription;
class IChestService;
class IGameDateTime;
class IRequest;
class PendingChestRewardsItem;
class QueuedChestItem;
class RerollChestItem;
class RerollChestItemDescription;
class UpgradeQueuedChestItem;
class UpgradeQueuedChestItemDescription;
class VideoAdItemDescription;

class ChestManager {
public:
    using RewardsCallback =
        std::function<void(const std::vector<ResourceReward>& rewards, const std::vector<CardRarityType>& rarities)>;
    using RerollCallback = std::function<void(ChestItem* chest, const std::vector<ResourceReward>& rewards,
                                              const std::vector<CardRarityType>& rarities)>;
    using CostList = std::vector<ResourceCostDescription>;

    ChestManager(IMainController& mainController, IChestService* chestService, IGameDateTime* gameDateTime,
                 AdManager* adManager);
    ChestManager(const ChestManager&) = delete;
    ChestManager& operator=(const ChestManager&) = delete;
    ~ChestManager();

    // The chest description's name, when a chest's rewards were granted.
    engine::Event<std::string> OpenChestEvent;
    // The costs an upgrade took.
    engine::Event<CostList> SpendCurrencyEvent;

    void Destroy();
    BrenmoorLocalUser* localUser() const { return user_; }
    // Whether the player's spending removed an offer's advert (its cheaper prices apply).
    void SetCapReached(std::function<bool(const VideoAdItemDescription&)> isCapReached) {
        isCapReached_ = std::move(isCapReached);
    }

    // ---- opening and pending rewards
    // A request handle's RemoveCallback drops only the asking menu's callback: an answer to a
    // request sent is applied to the user all the same. Cancel withdraws a request not yet sent.
    std::shared_ptr<IRequest> Open(ChestItem& chest, ChestOpenMethod method, const CostList* skipCosts,
                                   RewardsCallback callback);
    bool IsRerollable(const ChestItem* chest) const;
    std::shared_ptr<IRequest> OpenChest(ChestItem& chest, ChestOpenMethod method, const CostList* skipCosts,
                                        RewardsCallback callback);
    std::shared_ptr<IRequest> OpenRerollableChest(ChestItem& chest, ChestOpenMethod method, RewardsCallback callback);
    // A chest that cannot be rerolled calls back at once and sends nothing.
    std::shared_ptr<IRequest> Collect(ChestItem& chest, ChestOpenMethod method, const CostList* skipCosts,
                                      PendingChestRewardsItem* pending, std::function<void()> callback);
    std::shared_ptr<IRequest> CollectPendingChestRewards(PendingChestRewardsItem& pending, ChestOpenMethod method,
                                                         const CostList* skipCosts, std::function<void()> callback);
    bool TryReroll(const ChestItem& chest, const std::function<void(RerollChestItem*)>& callback);
    std::shared_ptr<IRequest> RerollPendingChestRewards(PendingChestRewardsItem& pending, ChestOpenMethod method,
                                                        const CostList* skipCosts, RerollCallback callback);
    std::shared_ptr<IRequest> BuyRerollPendingChestRewards(PendingChestRewardsItem& pending, ChestOpenMethod method,
                                                           const CostList* skipCosts, RerollCallback callback);
    // Collects every pending chest reward item of the user (method Unknown, no callback).
    void TryGrantPendingChestRewardItems();

    // One reward per node, in order. A node whose id names no item description is skipped
    // and left as a breadcrumb: it could only grant nothing, or crash.
    static std::vector<ResourceReward> ConvertToResourceRewardList(
        const std::vector<std::unique_ptr<ResourceRewardNode>>* resourceRewardNodes);
    static std::vector<CardRarityType> ConvertToCardRarityTypeList(const std::vector<int32_t>* convertedRarityTypes);

    // ---- queued chests and upgrades
    bool TryOpen(QueuedChestItem& chest, const std::function<void(ChestItem*, ChestOpenMethod)>& callback);
    bool TryBuySkipToOpen(QueuedChestItem& chest,
                          const std::function<void(ChestItem*, ChestOpenMethod, const CostList&)>& callback);
    bool TryStart(QueuedChestItem& chest);
    bool TryQueue(QueuedChestItem& chest);
    bool TryUpgrade(QueuedChestItem& chest,
                    const std::function<void(QueuedChestItem*, UpgradeQueuedChestItem*)>& callback);
    std::shared_ptr<IRequest> Upgrade(QueuedChestItem& chest, std::function<void(QueuedChestItem*)> callback);
    std::shared_ptr<IRequest> BuyUpgrade(QueuedChestItem& chest,
                                         std::function<void(QueuedChestItem*, const CostList&)> callback);
    void DeclineUpgrade(QueuedChestItem& chest);

    const UpgradeQueuedChestItemDescription* FindUpgradeDescription(const QueuedChestItem& chest) const;
    const RerollChestItemDescription* FindRerollDescription(const ChestItemDescription* chest) const;

private:
    void OnUserReady(BrenmoorLocalUser* user) { user_ = user; }
    DateTime Now() const;
    bool IsCapReached(const VideoAdItemDescription& description) const;
    void PublishOpenChestMessage(const ChestItemDescription* chest, ChestOpenMethod method);
    static void SendChestEvent(const char* name, const ChestItemDescription* chest, const CostList* costs,
                               const ChestOpenMethod* method, const std::vector<ResourceReward>* rewards);
    ChestItem* OpenQueued(QueuedChestItem& chest, DateTime now);
    UpgradeQueuedChestItem* FindOrCreateUpgradeItem(const UpgradeQueuedChestItemDescription& description);
    void ProcessPendingChestRewardsResponse(const std::weak_ptr<BaseItem>& pending,
                                            const ChestItemDescription* chestDescription,
                                            const std::vector<std::unique_ptr<ResourceRewardNode>>* rewards,
                                            const std::vector<int32_t>* rarities, const CostList& deducted,
                                            ChestOpenMethod method, const RerollCallback& callback);
    void ProcessUpgradeResponse(const std::weak_ptr<BaseItem>& chest, const UpgradeQueuedChestItemDescription& upgrade,
                                const CostList& deducted);

    BrenmoorLocalUser* user_ = nullptr;
    IMainController* mainController_;
    IChestService* chestService_;
    IGameDateTime* gameDateTime_;
    AdManager* adManager_;
    std::function<bool(const VideoAdItemDescription&)> isCapReached_;
    std::map<int32_t, const UpgradeQueuedChestItemDescription*> upgradableChestDescriptions_;
    std::map<int32_t, const RerollChestItemDescription*> rerollableChestDescriptions_;
    // Pending rewards whose reroll is with the backend: the leftover collection leaves them, as
    // the reroll's answer settles them. The token lives as long as the request's callback.
    struct RerollInFlight {
        std::weak_ptr<BaseItem> pending;
        std::weak_ptr<void> token;
    };
    std::vector<RerollInFlight> rerollsInFlight_;
    std::shared_ptr<void> MarkRerollInFlight(const PendingChestRewardsItem& pending);
    bool IsRerollInFlight(const PendingChestRewardsItem& pending);
    engine::Subscription userReady_;
    // Answers arriving after the manager is gone find it expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    ManagerJournal::Entry journal_{"ChestManager"};
};

}  // namespace brenmoor
