#pragma once
// The detail of one queued chest: its model, name, what it may hold and the one action its
// state allows (open it, start its unlock, or buy the rest of the wait with gems); and the menu
// of a chest won while every slot is taken: buy the skip and open it now, or let it go.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/items/Costs.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace brenmoor {

namespace engine {
class Text;
class Transform;
}  // namespace engine
class AppointmentSkipCostPanel;
class AppointmentTimeLeftText;
class BaseItem;
class ChestItemDescription;
class ChestManager;
class ChestQueueEntry;
class CostDescription;
class GameController;
class MenuBase;
class QueuedChestItem;
struct RewardsDescription;
class RewardDescription;

// A possible reward of the chest: found in the chest's rewards, or hidden.
class QueuedChestBaseRewardEntry : public engine::Component {
public:
    void SetRewards(const RewardsDescription& rewards);
    virtual const RewardDescription* FindReward(const RewardsDescription& rewards) const = 0;
    virtual void SetReward(const RewardDescription& reward) = 0;
};

// The first weighted ranged reward whose first item is a power-up; the chance panel shows when
// it may not come.
class QueuedChestPowerupRewardEntry : public QueuedChestBaseRewardEntry {
public:
    engine::GameObject* chancePanel = nullptr;
    const RewardDescription* FindReward(const RewardsDescription& rewards) const override;
    void SetReward(const RewardDescription& reward) override;
};

// A resource's amount: its range, else its fixed count.
class QueuedChestRangeRewardEntry : public QueuedChestBaseRewardEntry {
public:
    // The item description's id.
    int32_t resourceItemReference = 0;
    engine::Text* rangeText = nullptr;
    const RewardDescription* FindReward(const RewardsDescription& rewards) const override;
    void SetReward(const RewardDescription& reward) override;
    // "min" when min = max, else "min-max".
    static std::string RangeString(int32_t min, int32_t max);
};

// How many cosmetic cards the chest drops.
class QueuedChestCosmeticRewardEntry : public engine::Component {
public:
    engine::Text* rangeText = nullptr;
    void SetChestItemDescription(const ChestItemDescription& chest);
};

class QueuedChestMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Chest/QueuedChestMenu";
    static constexpr const char* GUARANTEE_TEXT = "QueuedChestMenuGuaranteeText";
    static constexpr float DEFAULT_CHEST_AUDIO_VOLUME = 0.4f;

    engine::GameObject* resourceRewardPanel = nullptr;
    engine::GameObject* cardRewardPanel = nullptr;
    engine::Text* guaranteeText = nullptr;
    engine::Text* nameText = nullptr;
    engine::Transform* iconContainer = nullptr;
    engine::GameObject* buttonsBackground = nullptr;
    engine::GameObject* openButton = nullptr;
    engine::GameObject* unlockButton = nullptr;
    engine::GameObject* openingButton = nullptr;
    engine::GameObject* lockedButton = nullptr;
    engine::Text* unlockDurationText = nullptr;
    AppointmentSkipCostPanel* openingSkipCostPanel = nullptr;
    AppointmentTimeLeftText* openingTimeLeftText = nullptr;
    AppointmentSkipCostPanel* lockedSkipCostPanel = nullptr;
    std::vector<QueuedChestBaseRewardEntry*> rewardEntries;
    QueuedChestCosmeticRewardEntry* cosmeticRewardEntry = nullptr;
    float chestAudioVolume = DEFAULT_CHEST_AUDIO_VOLUME;
    ChestManager* chestManager = nullptr;
    MenuBase* menuBase = nullptr;

    // Over `prevMenu`, hiding it; none without the template.
    static QueuedChestMenu* Create(ChestQueueEntry& entry, MenuBase* prevMenu);
    static QueuedChestMenu* Create(QueuedChestItem& chest, MenuBase* prevMenu);

    void Show(QueuedChestItem& chest, MenuBase* menu);
    QueuedChestItem* queuedChestItem() const;
    void Open();
    void Unlock();
    void PlayChestAnimation(const std::string& animation);

private:
    std::weak_ptr<BaseItem> chest_;
};

class ChestSlotsFullMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Chest/ChestSlotsFullMenu";

    engine::Transform* iconContainer = nullptr;
    engine::Transform* costIconContainer = nullptr;
    engine::Text* costText = nullptr;
    engine::GameObject* buyButton = nullptr;
    engine::GameObject* buyButtonDescription = nullptr;
    GameController* gameController = nullptr;
    std::unique_ptr<CostDescription> skipCost;
    bool destroyMenuOnCallback = false;
    std::function<void()> callback;

    // Over `prevMenu` without hiding it; none without the template (the callback then runs).
    static ChestSlotsFullMenu* Create(GameController* gameController, QueuedChestItem& chest, MenuBase* prevMenu,
                                      bool destroyMenuOnCallback, std::function<void()> callback);
    void Show(GameController* controller, QueuedChestItem& chest, bool destroyOnCallback, std::function<void()> done);
    QueuedChestItem* queuedChestItem() const;
    void OnBuyClick();
    void OnBackClick();

private:
    std::weak_ptr<BaseItem> chest_;
};

}  // namespace brenmoor
