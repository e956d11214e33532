/*
 * Runs the task board menu, where each slot shows either its task or its cooldown and swaps views
 * when one finishes. TaskBoardPanel makes a TaskSlotEntry per slot, which builds the fitting child
 * entry and subscribes to its finish event. When that fires, it waits for the child's animation,
 * destroys the child and builds the next one from the slot's state at that moment. Click handlers
 * therefore change the board before they call Finish. The user, clock, ads and loading screen come
 * from the functions in TaskBoardMenuServices, and an unset function counts as a missing service.
 */
#include "menus/tasks/TaskBoardMenus.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "core/app/IMainController.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "core/time/IGameDateTime.h"
#include "core/time/TimeUtils.h"
#include "core/utils/AnimationUtils.h"
#include "core/utils/GameObjectUtils.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Costs.h"
#include "data/items/Rewards.h"
#include "data/items/TaskBoard.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/controller/GameController.h"
#include "menus/common/ConfirmMenu.h"
#include "presentation/snake/ClipAnimation.h"
#include "services/ads/AdManager.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/CostFields.h"  // CurrencyUtils
#include "ui/widgets/ProgressBar.h"

namespace brenmoor {

namespace task_board_menus {
namespace {

// Buttons of a finishing entry take no more input.
void StopInput(engine::GameObject* button) {
    if (button == nullptr) return;
    // The flag includes inactive children, so a part of the button that is hidden now can't take a
    // click if it appears during the closing clip.
    for (engine::Selectable* selectable : button->GetComponentsInChildren<engine::Selectable>(true))
        selectable->SetInteractable(false);
}

// Clips are optional: an entry without a player or a clip name goes on without animation.
void PlayClip(ClipAnimation* clips, const std::string& name) {
    if (clips != nullptr && !name.empty()) clips->Play(name);
}

}  // namespace
}  // namespace task_board_menus

// ---------------------------------------------------------------- services and helpers

TaskBoardMenuServices& TaskBoardMenuServices::Get() {
    // Created on first use and shared by all callers.
    static TaskBoardMenuServices services;
    return services;
}

TaskBoardItem* TaskBoardMenuServices::taskBoardItem() {
    const auto& localUser = Get().localUser;
    // Two things can be absent, the function that supplies the user and the user itself; both end
    // as null.
    BrenmoorLocalUser* user = localUser ? localUser() : nullptr;
    return user != nullptr ? user->taskBoardItem() : nullptr;
}

IGameDateTime* TaskBoardMenuServices::clock() {
    const auto& gameDateTime = Get().gameDateTime;
    return gameDateTime ? gameDateTime() : nullptr;
}

DateTime TaskBoardMenuServices::NowUtc() {
    IGameDateTime* gameClock = clock();
    // Falls back to the system's UTC time when there is no game clock.
    return gameClock != nullptr ? gameClock->NowUtc() : DateTime::UtcNow();
}

// Rounds up so that a countdown shows 1 until its end has passed: 0.2 gives 1, 2.1 gives 3, and
// zero or less gives 0.
int32_t CeilSeconds(double seconds) {
    if (!(seconds > 0.0)) return 0;  // NaN too
    const double up = std::ceil(seconds);
    // Tested before the cast, because converting a double beyond the int32_t range is undefined
    // behaviour.
    if (up >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(up);
}

std::string FormatTaskCooldown(int32_t seconds) {
    return TimeUtils::FormatTime(static_cast<double>(seconds), 3, true, true, TimeUnitStringFormat::OneLetterAbbreviation);
}

// ---------------------------------------------------------------- rewards list

void RewardDescriptionEntry::SetRewardDescription(const RewardDescription& rewardDescription) {
    // Clears the old icon first, so the entry can be given another reward later.
    GameObjectUtils::DestroyAllChildrenImmediate(iconContainer);
    if (iconContainer != nullptr) rewardDescription.CreateIcon(*iconContainer);
    if (countLabel != nullptr) countLabel->text = std::to_string(rewardDescription.GetCount());
}

void RewardsDescriptionEntry::SetRewardsDescription(const RewardsDescription& rewardsDescription) {
    GameObjectUtils::DestroyAllChildrenImmediate(rewardsContainer);
    if (rewardsContainer == nullptr) return;
    for (const RewardDescription* reward : rewardsDescription.rewards()) {
        if (reward == nullptr) continue;
        engine::GameObject* row = engine::Templates::Get().TryInstantiate(rewardDescriptionEntryTemplate, rewardsContainer);
        auto* entry = row != nullptr ? row->GetComponent<RewardDescriptionEntry>() : nullptr;
        if (entry != nullptr) entry->SetRewardDescription(*reward);
    }
}

// ---------------------------------------------------------------- info entry

void TaskSlotInfoEntry::SetTaskSlot(std::shared_ptr<TaskSlot> slot) {
    // The entry shares ownership of the slot, so the slot stays valid for as long as it is
    // displayed.
    taskSlot = std::move(slot);
    Refresh();
}

void TaskSlotInfoEntry::Refresh() {
    // Without a task the widgets keep what they showed before.
    if (taskSlot == nullptr || !taskSlot->task) return;
    const Task& task = *taskSlot->task;
    if (progressBar != nullptr) progressBar->SetProgress(task.GetProgress());
    if (progressBarText != nullptr) progressBarText->text = task.GetProgressText();
    if (description != nullptr && task.taskDescription != nullptr)
        description->text = task.taskDescription->GetDescriptionText();
}

// ---------------------------------------------------------------- active entry

void TaskSlotActiveEntry::SetTaskSlot(std::shared_ptr<TaskSlot> slot) { TaskSlotInfoEntry::SetTaskSlot(std::move(slot)); }

void TaskSlotActiveEntry::PlayAppearAnimation() { task_board_menus::PlayClip(clips, appearAnimation); }

void TaskSlotActiveEntry::Refresh() {
    TaskSlotInfoEntry::Refresh();
    // Exactly one of the two buttons is offered: complete for a task that is done, discard for any
    // other case, a missing task included.
    const bool canComplete = taskSlot != nullptr && taskSlot->task && taskSlot->task->CanComplete();
    if (rewardsDescriptionEntry != nullptr && taskSlot != nullptr && taskSlot->task &&
        taskSlot->task->taskDescription != nullptr)
        rewardsDescriptionEntry->SetRewardsDescription(taskSlot->task->taskDescription->rewards);
    if (completeButton != nullptr) completeButton->SetActive(canComplete);
    if (discardButton != nullptr) discardButton->SetActive(!canComplete);
}

void TaskSlotActiveEntry::OnCompleteButtonClicked() {
    if (finished_ || taskSlot == nullptr || taskSlot->taskBoardItem == nullptr) return;
    // Checked again because the button shows the state of the last Refresh.
    if (!taskSlot->task || !taskSlot->task->CanComplete()) return;
    std::vector<std::shared_ptr<const Reward>> rewards;
    taskSlot->taskBoardItem->CompleteTask(*taskSlot, TaskBoardMenuServices::NowUtc(), rewards);
    // Comes after the board has changed, as finishing leads to a new entry built from the slot's
    // state.
    Finish(completeAnimation);
}

void TaskSlotActiveEntry::OnDiscardButtonClicked() {
    if (finished_ || taskSlot == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    // Nothing is discarded until the question is confirmed. The callback repeats the checks made
    // above, since they may no longer hold by then.
    ConfirmMenu::Create(
        DISCARD_CONFIRM_PREFAB,
        [this, alive] {
            // The entry may have gone with its menu while the question was open.
            if (alive.expired() || finished_ || taskSlot == nullptr || taskSlot->taskBoardItem == nullptr) return;
            taskSlot->taskBoardItem->DiscardTask(*taskSlot, TaskBoardMenuServices::NowUtc());
            Finish(discardAnimation);
        },
        {});
}

// The order matters. The flag goes first, so that a further click or a late confirmation is
// ignored. The event goes last, because its listener waits for the clip to stop, and the clip has
// to be playing by then.
void TaskSlotActiveEntry::Finish(const std::string& clip) {
    finished_ = true;
    task_board_menus::StopInput(completeButton);
    task_board_menus::StopInput(discardButton);
    task_board_menus::PlayClip(clips, clip);
    finish_.Invoke();
}

// ---------------------------------------------------------------- cooldown entry

void TaskSlotCooldownEntry::SetTaskSlot(std::shared_ptr<TaskSlot> slot) {
    taskSlot = std::move(slot);
    Refresh();
}

void TaskSlotCooldownEntry::PlayAppearAnimation() { task_board_menus::PlayClip(clips, appearAnimation); }

void TaskSlotCooldownEntry::Refresh() {
    if (taskSlot == nullptr) return;
    const int32_t timeLeft = CeilSeconds(taskSlot->GetCooldownTimeLeft(TaskBoardMenuServices::NowUtc()));
    // Remembered so that Update doesn't draw the same second again.
    previousCooldownTimeLeft = timeLeft;
    RefreshDisplay(timeLeft);
    // The previous wait is stopped before a new one starts; otherwise both would run and could try
    // to finish the entry.
    if (finishRoutine_) finishRoutine_.Stop();
    finishRoutine_ = StartCoroutine(WaitForDateTimeAndFinish());
}

// The skip cost and the ad option are asked for at the current time as well, so they are refreshed
// along with the text.
void TaskSlotCooldownEntry::RefreshDisplay(int32_t timeLeft) {
    RefreshCooldownText(timeLeft);
    RefreshSkipCooldownCost();
    RefreshButtons();
}

void TaskSlotCooldownEntry::RefreshCooldownText(int32_t timeLeft) {
    if (cooldown != nullptr) cooldown->text = FormatTaskCooldown(timeLeft);
}

// Shows the first cost that is cash or a currency resource, and "0" if there is none. With a
// non-currency item first and 30 cash second, the text is "30". A null cost fails both casts and
// is skipped.
void TaskSlotCooldownEntry::RefreshSkipCooldownCost() {
    if (skipCooldownCost == nullptr || taskSlot == nullptr) return;
    std::string text = "0";
    if (const std::optional<CostsDescription> costs = taskSlot->GetSkipCooldownCosts(TaskBoardMenuServices::NowUtc())) {
        for (const std::unique_ptr<CostDescription>& cost : costs->costs()) {
            const auto* resource = dynamic_cast<const ResourceCostDescription*>(cost.get());
            const bool currency = dynamic_cast<const CashCostDescription*>(cost.get()) != nullptr ||
                                  (resource != nullptr && resource->resourceItemDescription != nullptr &&
                                   CurrencyUtils::IsCurrencyId(resource->resourceItemDescription->id));
            if (!currency) continue;
            text = std::to_string(cost->GetCount());
            break;
        }
    }
    skipCooldownCost->text = text;
}

void TaskSlotCooldownEntry::RefreshButtons() {
    if (skipCooldownButton != nullptr) skipCooldownButton->SetActive(true);
    if (skipCooldownWithAdButton != nullptr)
        skipCooldownWithAdButton->SetActive(taskSlot != nullptr &&
                                            taskSlot->CanSkipCooldownWithAd(TaskBoardMenuServices::NowUtc()));
}

void TaskSlotCooldownEntry::Update() {
    if (finished_ || taskSlot == nullptr) return;
    // Compared in whole seconds: 9.8 and 9.3 left both round to 10 and draw nothing new, while 9.0
    // gives 9 and redraws.
    const int32_t timeLeft = CeilSeconds(taskSlot->GetCooldownTimeLeft(TaskBoardMenuServices::NowUtc()));
    if (timeLeft == previousCooldownTimeLeft) return;
    RefreshDisplay(timeLeft);
    previousCooldownTimeLeft = timeLeft;
}

// Finishes the entry when its cooldown runs out. The end time is read once at the start, so
// Refresh has to restart the routine if the slot's end moves. Without a game clock it checks the
// system time once per frame.
engine::Routine TaskSlotCooldownEntry::WaitForDateTimeAndFinish() {
    const std::optional<DateTime> complete = taskSlot != nullptr ? taskSlot->GetCooldownCompleteTime() : std::nullopt;
    IGameDateTime* gameClock = TaskBoardMenuServices::clock();
    if (complete && gameClock != nullptr) {
        co_await gameClock->WaitUntilDateTimeUtc(*complete);
    } else if (complete) {
        while (DateTime::UtcNow() < *complete) co_await engine::NextFrame{};
    }
    // A slot without a cooldown end has nothing to wait for: its next entry comes in. The
    // routine ends here, so finishing must not stop it.
    finishRoutine_.Reset();
    // One of the skip handlers may have finished the entry already.
    if (!finished_) Finish(skipAnimation);
}

void TaskSlotCooldownEntry::OnSkipCooldownButtonClicked() {
    // The waitingForAd_ test keeps a paid skip from going through while an ad for the same
    // cooldown is running.
    if (finished_ || waitingForAd_ || taskSlot == nullptr || taskSlot->taskBoardItem == nullptr) return;
    const DateTime now = TaskBoardMenuServices::NowUtc();
    if (taskSlot->taskBoardItem->TrySkipTaskCooldown(*taskSlot, now)) {
        Finish(skipAnimation);
        return;
    }
    // The skip was refused, so the player is shown what is lacking, provided the slot names its
    // costs and the board has an owner.
    const std::optional<CostsDescription> costs = taskSlot->GetSkipCooldownCosts(now);
    LocalUser* owner = taskSlot->taskBoardItem->owner;
    if (costs && owner != nullptr)
        NotEnoughResourceMenus::TryCreate(*owner, *costs, gameObject().GetComponentInParent<MenuBase>(), false);
}

void TaskSlotCooldownEntry::OnSkipCooldownWithAdButtonClicked() {
    // Logged before the checks, so a click that leads nowhere leaves a trace too.
    CrashlyticsLogger::Log(SKIP_WITH_AD_ENTRY_BREADCRUMB);
    if (finished_ || waitingForAd_ || taskSlot == nullptr || taskSlot->taskBoardItem == nullptr) return;
    const TaskBoardItemDescription* board = taskSlot->taskBoardItem->taskBoardItemDescription();
    const auto& adManagerSource = TaskBoardMenuServices::Get().adManager;
    AdManager* adManager = adManagerSource ? adManagerSource() : nullptr;
    const IVideoAdDescription* video =
        adManager != nullptr && board != nullptr ? adManager->FindVideoAdDescription(board->id) : nullptr;
    if (video == nullptr) return;
    // Set before the ad is requested. If the callback came during that call, setting the flag
    // afterwards would leave it true and block both skip buttons.
    waitingForAd_ = true;
    const auto& loadingSource = TaskBoardMenuServices::Get().loadingScreen;
    if (ILoadingScreen* loading = loadingSource ? loadingSource() : nullptr) loading->ShowLoadingScreen();
    // The callback may come after the entry is gone. It tests this pointer before it touches any
    // member, since alive_ is reset in OnDestroy.
    std::weak_ptr<bool> alive = alive_;
    adManager->TryShowRewardedVideoAd(*video, [this, alive](bool completed, std::shared_ptr<const IImpressionData>) {
        if (alive.expired()) {
            // The entry went while the ad played: the loading screen still comes down.
            CrashlyticsLogger::Log(AD_SHOWN_BREADCRUMB);
            const auto& source = TaskBoardMenuServices::Get().loadingScreen;
            if (ILoadingScreen* loading = source ? source() : nullptr) loading->HideLoadingScreen();
            return;
        }
        OnAdShown(completed);
    });
}

void TaskSlotCooldownEntry::OnAdShown(bool completed) {
    CrashlyticsLogger::Log(AD_SHOWN_BREADCRUMB);
    // The flag and the loading screen are cleared before any early return, so that an ad that was
    // broken off leaves the entry usable.
    waitingForAd_ = false;
    const auto& loadingSource = TaskBoardMenuServices::Get().loadingScreen;
    if (ILoadingScreen* loading = loadingSource ? loadingSource() : nullptr) loading->HideLoadingScreen();
    if (!completed || finished_ || taskSlot == nullptr || taskSlot->taskBoardItem == nullptr) return;
    const DateTime now = TaskBoardMenuServices::NowUtc();
    // The cooldown can run out while the ad plays. Then there is nothing left to skip, and
    // WaitForDateTimeAndFinish brings the entry to its end.
    if (!taskSlot->IsCooldownActive(now)) return;
    taskSlot->taskBoardItem->SkipTaskCooldownWithAd(*taskSlot, now);
    Finish(skipWithAdAnimation);
}

void TaskSlotCooldownEntry::Finish(const std::string& clip) {
    finished_ = true;
    task_board_menus::StopInput(skipCooldownButton);
    task_board_menus::StopInput(skipCooldownWithAdButton);
    // Stops the wait so that it can't finish the entry a second time. When the wait itself is the
    // caller, it has already reset this handle and isn't stopped from within.
    if (finishRoutine_) finishRoutine_.Stop();
    task_board_menus::PlayClip(clips, clip);
    finish_.Invoke();
}

void TaskSlotCooldownEntry::OnDestroy() {
    // Expires the weak pointer held by a pending ad callback, which then just takes down the
    // loading screen.
    alive_.reset();
    if (finishRoutine_) finishRoutine_.Stop();
}

// ---------------------------------------------------------------- slot entry

void TaskSlotEntry::SetTaskSlot(std::shared_ptr<TaskSlot> slot) {
    taskSlot = std::move(slot);
    finished_.Unsubscribe();
    // Clearing this also ends a swap still waiting for the old child, because SwapWhenStopped
    // compares against it before it builds anything.
    currentEntry = nullptr;
    GameObjectUtils::DestroyAllChildrenImmediate(entryContainer);
    CreateCurrentEntry();
}

void TaskSlotEntry::CreateCurrentEntry() {
    currentEntry = nullptr;
    if (taskSlot == nullptr || entryContainer == nullptr) return;
    // The slot's state at this moment picks both the template and the component looked for on it,
    // so the two choices have to agree.
    const bool cooling = taskSlot->IsCooldownActive(TaskBoardMenuServices::NowUtc());
    engine::GameObject* made =
        engine::Templates::Get().TryInstantiate(cooling ? cooldownEntryTemplate : activeEntryTemplate, entryContainer);
    if (made == nullptr) return;
    ITaskSlotEntry* entry = cooling ? static_cast<ITaskSlotEntry*>(made->GetComponent<TaskSlotCooldownEntry>())
                                    : static_cast<ITaskSlotEntry*>(made->GetComponent<TaskSlotActiveEntry>());
    if (entry == nullptr) return;
    currentEntry = entry;
    // Subscribed before the slot is handed over: a cooldown entry starts its wait inside
    // SetTaskSlot, and a finish must not go unheard.
    finished_ = entry->FinishEvent().Subscribe([this] { OnEntryFinished(); });
    entry->SetTaskSlot(taskSlot);
}

void TaskSlotEntry::OnEntryFinished() {
    // One finish per entry is enough; the next entry gets a subscription of its own.
    finished_.Unsubscribe();
    ITaskSlotEntry* finished = currentEntry;
    if (finished != nullptr) StartCoroutine(SwapWhenStopped(finished));
}

engine::Routine TaskSlotEntry::SwapWhenStopped(ITaskSlotEntry* finished) {
    // A weak reference, since SetTaskSlot can destroy this object while the animation is awaited.
    engine::WeakRef<engine::GameObject> object(&finished->entryObject());
    co_await AnimationUtils::WaitForAnimationToStop(engine::WeakRef<ClipAnimation>(finished->animation()));
    if (engine::GameObject* gone = object.Get()) engine::Destroy(gone);
    // The pointer is just compared here, not followed, as its object may be gone. A mismatch means
    // that the entry has been given a slot anew in the meantime.
    if (currentEntry != finished) co_return;
    CreateCurrentEntry();
    // Played for a swap alone; entries built by SetTaskSlot appear without it.
    if (currentEntry != nullptr) currentEntry->PlayAppearAnimation();
}

void TaskSlotEntry::OnDestroy() { finished_.Unsubscribe(); }

// ---------------------------------------------------------------- panel and menu

void TaskBoardPanel::SetTaskBoard(TaskBoardItem& taskBoardItem) {
    // Rebuilds the list from nothing, so a repeated call doesn't add the slots twice.
    GameObjectUtils::DestroyAllChildrenImmediate(slotsContainer);
    if (slotsContainer == nullptr) return;
    for (const std::shared_ptr<TaskSlot>& slot : taskBoardItem.slots) {
        if (slot == nullptr) continue;
        engine::GameObject* made = engine::Templates::Get().TryInstantiate(slotEntryTemplate, slotsContainer);
        if (auto* entry = made != nullptr ? made->GetComponent<TaskSlotEntry>() : nullptr) entry->SetTaskSlot(slot);
    }
}

TaskBoardMenu* TaskBoardMenu::Create() {
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    return MenuBase::Create<TaskBoardMenu>(PREFAB, MenuBase::topMenu(), true);
}

// Runs each time the menu is enabled, so slots that changed while it was hidden are shown in their
// present state.
void TaskBoardMenu::OnEnable() {
    TaskBoardItem* board = TaskBoardMenuServices::taskBoardItem();
    if (taskBoardPanel != nullptr && board != nullptr) taskBoardPanel->SetTaskBoard(*board);
}

void TaskBoardMenuButton::OnPointerClick() {
    // A click that isn't accepted here neither opens the menu nor reaches the onClick listeners.
    if (!PointerClickFrame::RegisterPointerClick()) return;
    TaskBoardMenu::Create();
    onClick.Invoke();
}

// ---------------------------------------------------------------- counter

int32_t TaskBoardNotificationCounter::GetCount() {
    TaskBoardItem* board = TaskBoardMenuServices::taskBoardItem();
    if (board == nullptr) return 0;
    int32_t count = 0;
    // Counts tasks that are ready to complete; those still in progress don't add to the number.
    for (const std::shared_ptr<TaskSlot>& slot : board->slots)
        if (slot != nullptr && slot->task && slot->task->CanComplete()) ++count;
    return count;
}

void TaskBoardNotificationCounter::OnEnable() { Refresh(); }

void TaskBoardNotificationCounter::Refresh() {
    const int32_t count = GetCount();
    if (visibleContainer != nullptr) visibleContainer->SetActive(count > 0);
    if (countLabel != nullptr) countLabel->text = std::to_string(count);
    NotificationCounter::Refresh();
}

// ---------------------------------------------------------------- in-match button

GameController* IngameTaskBoardMenuButton::Controller() const {
    // A supplied function takes precedence even when it returns null; the global instance is used
    // just when no function is set.
    return gameController ? gameController() : GameController::instance;
}

void IngameTaskBoardMenuButton::OnEnable() {
    GameController* controller = Controller();
    if (controller == nullptr) return;
    // Rewards may have become ready before the button was enabled, so the state is read once and
    // not left to the event alone.
    Refresh();
    rewardsReady_ = controller->GameRewardsReadyEvent.Subscribe([this] { Refresh(); });
}

// Pairs with the subscription in OnEnable; without it, each time the button is enabled again would
// add another listener.
void IngameTaskBoardMenuButton::OnDisable() { rewardsReady_.Unsubscribe(); }

void IngameTaskBoardMenuButton::Refresh() {
    GameController* controller = Controller();
    if (controller == nullptr) return;
    // The button and the loading sign exclude each other, so one shows while the other is hidden.
    const bool ready = controller->AreGameRewardsReady();
    if (buttonContainer != nullptr) buttonContainer->SetActive(ready);
    if (loadingContainer != nullptr) loadingContainer->SetActive(!ready);
}

}  // namespace brenmoor
