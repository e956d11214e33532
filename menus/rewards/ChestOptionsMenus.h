#pragma once
// The two chest offers that lie over another menu: rerolling a chest's held rewards, and
// upgrading a chest that waits in the queue into a better one. Each is paid with its currency
// cost (the cheaper one once the player's spending has removed the offer's video) or with a
// rewarded video; the chest manager changes the user when the backend answers, behind the
// loading screen.
#include <functional>
#include <memory>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "data/items/Costs.h"
#include "data/items/ItemComponents.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace brenmoor {

class AdManager;
class BaseCostField;
class BaseItem;
class BrenmoorLocalUser;
class ChestItem;
class ChestManager;
class ChestVideoAdItemDescription;
class IImpressionData;
class ILoadingScreen;
class IRequest;
class MenuBase;
class PendingChestRewardsItem;
class QueuedChestItem;
class RerollChestItem;
class ResourceReward;
class UpgradeQueuedChestItem;

namespace engine {
class Transform;
}

class BaseOptionsChestMenu : public engine::Component {
public:
    BaseCostField* costField = nullptr;
    engine::GameObject* viewAdButton = nullptr;
    ILoadingScreen* loadingScreen = nullptr;
    ChestManager* chestManager = nullptr;
    AdManager* adManager = nullptr;
    BrenmoorLocalUser* localUser = nullptr;
    std::shared_ptr<IRequest> request;

    // Over the top menu, which stays visible; none without the template.
    template <class T>
    static T* Create(const char* templateName);

    void Show();
    // The player's spending removed the offer's video: no video, and the cheaper price.
    bool adCapReached() const;
    void ViewAd();
    // The buy button: `Purchase` once the price is affordable; otherwise the
    // not-enough-currency menu of that currency and nothing else.
    void OnBuyClick();
    void OnCloseClick();
    void OnDestroy() override;

    virtual const ChestVideoAdItemDescription* videoAdDescription() const = 0;
    // The price charged: the first of the offer's costs for the ad cap.
    virtual std::unique_ptr<CostDescription> cost() const;
    virtual void Purchase() = 0;
    virtual void OnShownAd(bool completed, std::shared_ptr<const IImpressionData> impressionData) = 0;

    // Whether a video or a backend answer is awaited.
    bool waiting() const { return waiting_; }

protected:
    static bool Fill(BaseOptionsChestMenu& menu);
    void Wait();
    void StopWaiting();
    void Close();
    std::weak_ptr<bool> guard() const { return alive_; }

private:
    bool waiting_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class RerollChestMenu final : public BaseOptionsChestMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Chest/RerollChestMenu";
    PendingChestRewardsItem* pendingChestRewardsItem = nullptr;
    RerollChestItem* rerollChestItem = nullptr;
    ChestOpenMethod openMethod = ChestOpenMethod::Unknown;
    std::vector<ResourceCostDescription> skipCosts;
    std::function<void()> startRerollCallback;
    std::function<void()> finishRerollCallback;

    // `rerollCallback` runs as the rerolled reveal opens; `callback` when that reveal ends.
    static RerollChestMenu* Create(PendingChestRewardsItem& pending, RerollChestItem& rerollChestItem,
                                   ChestOpenMethod openMethod, const std::vector<ResourceCostDescription>* skipCosts,
                                   std::function<void()> rerollCallback, std::function<void()> callback);

    const ChestVideoAdItemDescription* videoAdDescription() const override;
    void Purchase() override;
    void OnShownAd(bool completed, std::shared_ptr<const IImpressionData> impressionData) override;

private:
    void OnReroll(const ChestItem* chest, const std::vector<ResourceReward>& rewards,
                  const std::vector<CardRarityType>& rarities);
};

class UpgradeQueuedChestMenu final : public BaseOptionsChestMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Chest/UpgradeChestMenu";
    engine::Transform* sourceIcon = nullptr;
    engine::Transform* targetIcon = nullptr;
    QueuedChestItem* queuedChestItem = nullptr;
    UpgradeQueuedChestItem* upgradeQueuedChestItem = nullptr;

    static UpgradeQueuedChestMenu* Create(QueuedChestItem& queuedChestItem, UpgradeQueuedChestItem& upgradeItem);

    const ChestVideoAdItemDescription* videoAdDescription() const override;
    void Purchase() override;
    void OnShownAd(bool completed, std::shared_ptr<const IImpressionData> impressionData) override;
    // The decline button: the offer rests for its cooldown.
    void Cancel();

private:
    void OnUpgraded(QueuedChestItem* upgraded);
};

void RegisterChestOptionsMenuTemplates();

}  // namespace brenmoor
