#pragma once
// Levels of the battle pass bought for gems: the minus and plus buttons choose how many from
// the current level up, the menu shows the range, the total price and the merged rewards, and
// the buy button asks once (it stays off while the request is out). The rewards are then shown
// and the reward flow opens any chests among them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/items/Costs.h"
#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class BattlePassItem;
class BattlePassLevelRewardEntry;
class BattlePassManager;
class ContainerRendererFactory;
class IRequest;
class Reward;
struct BattlePassLevelDescription;

class BattlePassPurchaseLevelsMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/BattlePass/BattlePassPurchaseLevelsMenu";

    engine::Text* title = nullptr;
    engine::Text* cost = nullptr;
    engine::Text* levels = nullptr;
    engine::Text* rewardsTitles = nullptr;
    engine::Button* minButton = nullptr;
    engine::Button* plusButton = nullptr;
    engine::Button* buyButton = nullptr;
    std::string rewardEntryTemplate;
    engine::RectTransform* rewardsContainer = nullptr;
    BattlePassItem* battlePass = nullptr;
    ContainerRendererFactory* containerRendererFactory = nullptr;
    std::function<void()> callback;
    BattlePassManager* battlePassManager = nullptr;
    CostsDescription costs;
    std::vector<const BattlePassLevelDescription*> battlePassLevels;
    std::map<int32_t, BattlePassLevelRewardEntry*> rewardEntries;

    // Opens the menu over `prevMenu` without hiding it.
    static BattlePassPurchaseLevelsMenu* Create(BattlePassItem& battlePass, ContainerRendererFactory* rendererFactory,
                                                class MenuBase* prevMenu, std::function<void()> callback);
    void Show(BattlePassItem& pass, ContainerRendererFactory* rendererFactory, std::function<void()> done);
    void OnEnable() override;
    void OnDestroy() override;

    void AddLevel();
    void RemoveLevel();
    void Purchase();

    int32_t currentLevel() const;
    int32_t targetLevel() const;
    int32_t maxLevel() const;
    // The merged rewards shown, in order.
    const std::vector<std::shared_ptr<const Reward>>& rewards() const { return rewards_; }
    bool purchasing() const { return request_ != nullptr; }

private:
    void Refresh();
    void OnPurchased(const std::vector<std::shared_ptr<const Reward>>& granted);

    std::vector<std::shared_ptr<const Reward>> rewards_;
    std::shared_ptr<IRequest> request_;
    bool shown_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
