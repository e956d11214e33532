#pragma once
// A chest opened on screen: the chest manager opens the chest item and the reveal stages what
// came out, card by card; the summary lists it and, for a rerollable chest, collects the held
// rewards when the player takes them or offers one reroll. A rerolled chest is revealed again
// from the results the reroll answered, and its summary collects without asking anyone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "data/items/Costs.h"
#include "menus/rewards/ItemContainerReveal.h"

namespace brenmoor {

class BaseItem;
class ChestItem;
class ChestItemDescription;
class ILoadingScreen;
class IRequest;
class PendingChestRewardsItem;

class ChestRevealMenu final : public ItemContainerRevealMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Chest/ChestRevealMenu";
    // The model shown for a chest that names none.
    static constexpr const char* DEFAULT_CONTAINER = "Prefabs/Chest/ChestModel";

    const ChestItemDescription* chestDescription = nullptr;
    // The rewards are already known (and granted) from a reroll.
    bool isReroll = false;
    ChestOpenMethod openMethod = ChestOpenMethod::Unknown;
    std::vector<ResourceCostDescription> skipCosts;
    std::shared_ptr<IRequest> openChestRequest;

    // Opens the chest as the screen opens; none when there is no chest manager or template
    // (the callback then runs at once and the chest stays).
    static ChestRevealMenu* Create(ChestItem& chest, MenuBase* prevMenu, ChestOpenMethod openMethod,
                                   const std::vector<ResourceCostDescription>* skipCosts, bool destroyMenuOnCallback,
                                   std::function<void()> callback);
    // The rerolled form: the chest is only looked at (it need not be the user's) and the
    // given results are staged.
    static ChestRevealMenu* Create(const ChestItem& chest, std::vector<ResourceReward> rerolledRewards,
                                   std::vector<CardRarityType> convertedRarities, MenuBase* prevMenu,
                                   ChestOpenMethod openMethod, const std::vector<ResourceCostDescription>* skipCosts,
                                   bool destroyMenuOnCallback, std::function<void()> callback);
    // "name xcount" of each reward and converted card, as known.
    std::vector<std::string> rewardLines() const;
    void OnDestroy() override;

protected:
    void OpenContainer(OpenedCallback opened) override;
    void CreateSummary(std::vector<ResourceReward> summaryRewards, std::vector<CardRarityType> convertedRarities,
                       IItemContainerRevealScene* revealScene, MenuBase* prevMenu, bool destroyOnCallback,
                       std::function<void()> done) override;

private:
    static ChestRevealMenu* Open(const ChestItem& chest, MenuBase* prevMenu, ChestOpenMethod openMethod,
                                 const std::vector<ResourceCostDescription>* skipCosts, std::function<void()>& callback);
    void ShowModel(bool destroyMenuOnCallback, std::function<void()> callback);

    ChestItem* chest_ = nullptr;
    std::vector<ResourceReward> rerolledRewards_;
    std::vector<CardRarityType> rerolledRarities_;
};

class ChestSummaryMenu final : public ItemContainerSummaryMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Chest/ChestSummaryMenu";
    engine::GameObject* rerollButton = nullptr;
    std::shared_ptr<IRequest> collectChestRequest;
    ILoadingScreen* loadingScreen = nullptr;
    const ChestItemDescription* chestDescription = nullptr;
    bool isReroll = false;
    ChestOpenMethod openMethod = ChestOpenMethod::Unknown;
    std::vector<ResourceCostDescription> skipCosts;
    // The held rewards of a rerollable chest, while the user has them.
    PendingChestRewardsItem* pendingChestRewardsItem() const;

    // Lists the results, then finds the held rewards and offers the reroll where it applies.
    void ShowChest(std::vector<ResourceReward> shownRewards, std::vector<CardRarityType> converted,
                   IItemContainerRevealScene* revealScene, bool destroyOnCallback, std::function<void()> done);
    // Once, and only for a chest that was not rerolled already.
    bool rerollAvailable() const;
    void OnRerollClick();
    void OnCollectClick() override;
    void OnDestroy() override;

private:
    void FinishCollect();

    std::weak_ptr<BaseItem> pending_;
    bool collecting_ = false;
    bool rerolling_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

void RegisterChestRevealTemplates();

}  // namespace brenmoor
