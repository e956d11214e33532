#pragma once
// The task board screens: the menu with one entry per slot of the local user's board, each
// entry swapping between the task in progress and the slot's cooldown with their clips; the
// rewards list of a task; the main menu's button and its counter of completable tasks; and the
// button a finished match shows once its rewards are in.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/utils/PointerClickFrame.h"
#include "core/time/DateTime.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "menus/cards/NotificationCounter.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class AdManager;
class BrenmoorLocalUser;
class ClipAnimation;
class GameController;
class IGameDateTime;
class ILoadingScreen;
class ProgressBar;
class RewardDescription;
struct RewardsDescription;
class TaskBoardItem;
class TaskSlot;

// What the task board screens reach of the application; the composition root fills it. An
// unset hook answers none.
struct TaskBoardMenuServices {
    std::function<BrenmoorLocalUser*()> localUser;
    std::function<IGameDateTime*()> gameDateTime;
    std::function<AdManager*()> adManager;
    std::function<ILoadingScreen*()> loadingScreen;

    static TaskBoardMenuServices& Get();
    // The local user's board, or none.
    static TaskBoardItem* taskBoardItem();
    static IGameDateTime* clock();
    // The game clock's UTC time (the device's without a clock).
    static DateTime NowUtc();
};

// Seconds rounded up to whole seconds, never below 0 and never beyond what an int holds.
int32_t CeilSeconds(double seconds);
// At most three units, trailing zero units and seconds included, one letter each ("1h 0m 5s").
std::string FormatTaskCooldown(int32_t seconds);

// One reward of a description: its icon and, where the row has a label, its count.
class RewardDescriptionEntry : public engine::Component {
public:
    engine::Transform* iconContainer = nullptr;
    engine::Text* countLabel = nullptr;
    void SetRewardDescription(const RewardDescription& rewardDescription);
};

class RewardsDescriptionEntry : public engine::Component {
public:
    static constexpr const char* ROW_PREFAB = "Prefabs/Tasks/RewardDescriptionEntry";
    std::string rewardDescriptionEntryTemplate = ROW_PREFAB;
    engine::Transform* rewardsContainer = nullptr;
    void SetRewardsDescription(const RewardsDescription& rewardsDescription);
};

// What a slot entry shows: the task or the cooldown.
class ITaskSlotEntry {
public:
    virtual ~ITaskSlotEntry() = default;
    virtual engine::Event<>& FinishEvent() = 0;
    virtual ClipAnimation* animation() const = 0;
    virtual engine::GameObject& entryObject() = 0;
    virtual void SetTaskSlot(std::shared_ptr<TaskSlot> slot) = 0;
    virtual void PlayAppearAnimation() = 0;
};

// A task's progress and text.
class TaskSlotInfoEntry : public engine::Component {
public:
    ProgressBar* progressBar = nullptr;
    engine::Text* description = nullptr;
    engine::Text* progressBarText = nullptr;
    std::shared_ptr<TaskSlot> taskSlot;

    virtual void SetTaskSlot(std::shared_ptr<TaskSlot> slot);
    virtual void Refresh();
};

class TaskSlotActiveEntry : public TaskSlotInfoEntry, public ITaskSlotEntry {
public:
    static constexpr const char* DISCARD_CONFIRM_PREFAB = "Prefabs/DiscardTaskConfirmMenu";

    RewardsDescriptionEntry* rewardsDescriptionEntry = nullptr;
    engine::Transform* rewardsContainer = nullptr;
    engine::GameObject* completeButton = nullptr;
    engine::GameObject* discardButton = nullptr;
    std::string appearAnimation = "TaskSlotActiveEntryAppear";
    std::string completeAnimation = "TaskSlotActiveEntryComplete";
    std::string discardAnimation = "TaskSlotActiveEntryDiscard";
    ClipAnimation* clips = nullptr;

    engine::Event<>& FinishEvent() override { return finish_; }
    ClipAnimation* animation() const override { return clips; }
    engine::GameObject& entryObject() override { return gameObject(); }
    void SetTaskSlot(std::shared_ptr<TaskSlot> slot) override;
    void PlayAppearAnimation() override;
    void Refresh() override;

    void OnCompleteButtonClicked();
    void OnDiscardButtonClicked();
    bool finished() const { return finished_; }

private:
    void Finish(const std::string& clip);
    engine::Event<> finish_;
    bool finished_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TaskSlotCooldownEntry : public engine::Component, public ITaskSlotEntry {
public:
    static constexpr const char* SKIP_WITH_AD_ENTRY_BREADCRUMB =
        "[TaskSlotCooldownEntry.OnSkipCooldownWithAdButtonClicked] Method entry";
    static constexpr const char* AD_SHOWN_BREADCRUMB =
        "[TaskSlotCooldownEntry.OnAdShown] OnSkipCooldownWithAdButtonClicked callback";

    engine::Text* cooldown = nullptr;
    engine::Text* skipCooldownCost = nullptr;
    engine::GameObject* skipCooldownButton = nullptr;
    engine::GameObject* skipCooldownWithAdButton = nullptr;
    std::string appearAnimation = "TaskSlotCooldownEntryAppear";
    std::string skipAnimation = "TaskSlotCooldownEntrySkip";
    std::string skipWithAdAnimation = "TaskSlotCooldownEntrySkipWithAd";
    ClipAnimation* clips = nullptr;
    int32_t previousCooldownTimeLeft = 0;
    std::shared_ptr<TaskSlot> taskSlot;

    engine::Event<>& FinishEvent() override { return finish_; }
    ClipAnimation* animation() const override { return clips; }
    engine::GameObject& entryObject() override { return gameObject(); }
    void SetTaskSlot(std::shared_ptr<TaskSlot> slot) override;
    void PlayAppearAnimation() override;

    void Update() override;
    void OnDestroy() override;
    void OnSkipCooldownButtonClicked();
    void OnSkipCooldownWithAdButtonClicked();
    bool finished() const { return finished_; }

private:
    void Refresh();
    void RefreshDisplay(int32_t timeLeft);
    void RefreshCooldownText(int32_t timeLeft);
    void RefreshSkipCooldownCost();
    void RefreshButtons();
    engine::Routine WaitForDateTimeAndFinish();
    void OnAdShown(bool completed);
    void Finish(const std::string& clip);

    engine::Event<> finish_;
    engine::RoutineHandle finishRoutine_;
    bool finished_ = false;
    bool waitingForAd_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// One slot: the entry that fits the slot's state, swapped for the next one when it finishes.
class TaskSlotEntry : public engine::Component {
public:
    static constexpr const char* ACTIVE_ENTRY_PREFAB = "Prefabs/Tasks/TaskSlotActiveEntry";
    static constexpr const char* COOLDOWN_ENTRY_PREFAB = "Prefabs/Tasks/TaskSlotCooldownEntry";

    std::string activeEntryTemplate = ACTIVE_ENTRY_PREFAB;
    std::string cooldownEntryTemplate = COOLDOWN_ENTRY_PREFAB;
    engine::Transform* entryContainer = nullptr;
    ITaskSlotEntry* currentEntry = nullptr;
    std::shared_ptr<TaskSlot> taskSlot;

    void SetTaskSlot(std::shared_ptr<TaskSlot> slot);
    void OnDestroy() override;

private:
    void CreateCurrentEntry();
    void OnEntryFinished();
    engine::Routine SwapWhenStopped(ITaskSlotEntry* finished);
    engine::Subscription finished_;
};

class TaskBoardPanel : public engine::Component {
public:
    static constexpr const char* SLOT_ENTRY_PREFAB = "Prefabs/Tasks/TaskSlotEntry";
    engine::Transform* slotsContainer = nullptr;
    std::string slotEntryTemplate = SLOT_ENTRY_PREFAB;

    void SetTaskBoard(TaskBoardItem& taskBoardItem);
};

class TaskBoardMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Tasks/TaskBoardMenu";
    TaskBoardPanel* taskBoardPanel = nullptr;

    // Over the top menu, hiding it; none without the template.
    static TaskBoardMenu* Create();
    void OnEnable() override;
};

// Opens the task board menu, once per frame whichever button took the click.
class TaskBoardMenuButton : public MonoTouchButton {
public:
    void OnPointerClick() override;
};

// The number of slots whose task can be cashed in.
class TaskBoardNotificationCounter : public NotificationCounter {
public:
    engine::GameObject* visibleContainer = nullptr;
    engine::Text* countLabel = nullptr;

    int32_t GetCount() override;
    void OnEnable() override;
    void Refresh() override;
};

// After a match: the button once the match's rewards are in, a loading sign until then.
class IngameTaskBoardMenuButton : public engine::Component {
public:
    engine::GameObject* buttonContainer = nullptr;
    engine::GameObject* loadingContainer = nullptr;
    // The match's controller; by default the live one.
    std::function<GameController*()> gameController;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

private:
    GameController* Controller() const;
    engine::Subscription rewardsReady_;
};

}  // namespace brenmoor
