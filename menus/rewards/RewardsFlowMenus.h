#pragma once
// The screens of the reward flows: the battle-pass level-up (one level taken through the
// battle-pass manager) and the player level-up (one level confirmed by the backend); the chest
// reveal is menus/rewards/ChestRevealMenu. Each calls back when the player continues; its
// next button shows once the answer is in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "data/items/Costs.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace brenmoor {

class AdManager;
class BaseItem;
class BattlePassItem;
class BattlePassManager;
class BrenmoorLocalUser;
class ChestItem;
class ChestItemDescription;
class ChestManager;
class ILoadingScreen;
class IRequest;
class QueuedChestItem;
class VideoAdItemDescription;
class LevelUpController;
class MenuBase;
class PlayerLevelItem;
class Reward;
class RewardsPanel;
class ResourceReward;

namespace engine {
class Text;
}

// What the screens reach of the application; the root fills it.
struct RewardsFlowMenuServices {
    std::function<ChestManager*()> chestManager;
    std::function<LevelUpController*()> levelUpController;
    std::function<BrenmoorLocalUser*()> localUser;
    std::function<AdManager*()> adManager;
    std::function<ILoadingScreen*()> loadingScreen;
    // Whether the player's spending removed an offer's video: the rule the chest manager
    // charges by, so that the price shown is the price taken.
    std::function<bool(const VideoAdItemDescription&)> adCapReached;
    // The queued-chest menu of a chest just upgraded; nothing opens without it.
    std::function<void(QueuedChestItem&)> openQueuedChestMenu;
    static RewardsFlowMenuServices& Get();
};

// One battle pass level: the menu takes the level through the battle pass manager as it
// opens, then shows what was granted and, while the premium track is not owned, the level's
// premium rewards marked as locked.
class BattlePassLevelUpMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/BattlePass/BattlePassLevelUpMenu";
    RewardsPanel* rewardsPanel = nullptr;
    engine::GameObject* nextButton = nullptr;
    engine::Text* subtitleText = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    engine::GameObject* lockedPanel = nullptr;
    bool destroyMenuOnCallback = false;
    std::function<void()> callback;
    BattlePassItem* battlePass = nullptr;

    static BattlePassLevelUpMenu* Create(BattlePassManager& manager, bool destroyMenuOnCallback,
                                         std::function<void()> callback);
    void Show(BattlePassManager& manager, bool destroyOnCallback, std::function<void()> done);
    void OnNextButtonClicked();
    // The level-up has answered.
    bool answered() const { return answered_; }
    // Its next button was taken: the flow went on (the menu may stay behind what follows).
    bool continued() const { return continued_; }
    // The level completed (its number as the menu opened).
    int level() const { return level_; }
    // What the panel shows: the granted rewards, then the locked premium ones.
    const std::vector<std::shared_ptr<const Reward>>& shownRewards() const { return shown_; }

private:
    void OnLevelUp(const std::vector<std::shared_ptr<const Reward>>& rewards);
    std::vector<std::shared_ptr<const Reward>> shown_;
    int level_ = 0;
    bool answered_ = false;
    bool continued_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// One player level: the next level's number, a preview of the level's rewards and a next
// button that asks the backend (once); the chests among the items it returns are revealed one
// after another, and a further level opens a fresh menu before the flow goes on.
class LevelUpMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/LevelUpMenu";
    RewardsPanel* rewardsPanel = nullptr;
    engine::GameObject* nextButton = nullptr;
    engine::Text* subtitleText = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    PlayerLevelItem* playerLevelItem = nullptr;
    bool destroyMenuOnCallback = false;
    std::function<void()> callback;
    std::shared_ptr<IRequest> levelUpRequest;

    // Opens the menu when the player can level up; otherwise runs `callback` at once.
    static LevelUpMenu* TryCreate(PlayerLevelItem& level, bool destroyMenuOnCallback, std::function<void()> callback);
    void Show(PlayerLevelItem& level, bool destroyOnCallback, std::function<void()> done);
    void OnNextButtonClicked();
    // Takes the level and opens its chests without showing them.
    void SkipMenu();
    // The backend has answered.
    bool HasLevelUp() const { return answered_; }
    // The chests still to be revealed, in the answer's order.
    std::vector<ChestItem*> chestItems() const;
    // The preview's "name xcount" lines.
    std::vector<std::string> rewardLines() const;
    void OnDestroy() override;

private:
    void LevelUp(std::function<void()> then);
    void TryDisplayNextMenu();
    void QuitMenu();
    void Close();

    std::vector<std::weak_ptr<BaseItem>> chests_;
    bool answered_ = false;
    // The backend refused: the flow goes on without asking again.
    bool refused_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The reward lines of resource rewards and of any rewards.
std::vector<std::string> RewardLines(const std::vector<ResourceReward>& rewards);
std::vector<std::string> RewardLines(const std::vector<std::shared_ptr<const Reward>>& rewards);

void RegisterRewardsFlowMenuTemplates();

}  // namespace brenmoor
