#pragma once
// A chest opened on screen: the chest manager opens the chest item and the reveal stages what
// came out, card by card; the summary lists it and, for a rerollable chest, collects the held
// rewards when the player takes them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "data/items/Costs.h"
#include "menus/rewards/ItemContainerReveal.h"

namespace brenmoor {

class ChestItem;
class ChestItemDescription;
class IRequest;

class ChestRevealMenu final : public ItemContainerRevealMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Chest/ChestRevealMenu";
    // The model shown for a chest that names none.
    static constexpr const char* DEFAULT_CONTAINER = "Prefabs/Chest/ChestModel";

    const ChestItemDescription* chestDescription = nullptr;
    ChestOpenMethod openMethod = ChestOpenMethod::Unknown;
    std::vector<ResourceCostDescription> skipCosts;
    std::shared_ptr<IRequest> openChestRequest;

    // Opens the chest as the screen opens; none when there is no chest manager or template
    // (the callback then runs at once and the chest stays).
    static ChestRevealMenu* Create(ChestItem& chest, MenuBase* prevMenu, ChestOpenMethod openMethod,
                                   const std::vector<ResourceCostDescription>* skipCosts, bool destroyMenuOnCallback,
                                   std::function<void()> callback);
    // "name xcount" of each reward and converted card, as known.
    std::vector<std::string> rewardLines() const;
    void OnDestroy() override;

protected:
    void OpenContainer(OpenedCallback opened) override;
    void CreateSummary(std::vector<ResourceReward> summaryRewards, std::vector<CardRarityType> convertedRarities,
                       IItemContainerRevealScene* revealScene, MenuBase* prevMenu, bool destroyOnCallback,
                       std::function<void()> done) override;

private:
    ChestItem* chest_ = nullptr;
    bool rerollable_ = false;
};

class ChestSummaryMenu final : public ItemContainerSummaryMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Chest/ChestSummaryMenu";
    const ChestItemDescription* chestDescription = nullptr;
    ChestOpenMethod openMethod = ChestOpenMethod::Unknown;
    bool rerollable = false;
    void OnCollectClick() override;
};

void RegisterChestRevealTemplates();

}  // namespace brenmoor
