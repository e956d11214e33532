/*
 * Shows the task board either as pages, one per task that can progress, or as a countdown to the
 * next slot. Refresh chooses the state and rebuilds the pages. From then on the toggles drive
 * them: turning one on runs OnToggleChanged, which stores activeIndex, shows the matching entry
 * and raises newItemShown_. A gallery steps through with ShowFirstItem and ShowNextItem until
 * lastItemShown_ is raised.
 */
#include "menus/tasks/TaskBoardInfoPanel.h"

#include <algorithm>
#include <memory>

#include "core/localization/ILocalization.h"
#include "core/utils/GameObjectUtils.h"
#include "data/items/TaskBoard.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/tasks/TaskBoardMenus.h"

namespace brenmoor {

void TaskBoardInfoPanel::Awake() {
    // A board assigned beforehand is kept; the local user's board is just the default.
    if (taskBoardItem == nullptr) taskBoardItem = TaskBoardMenuServices::taskBoardItem();
}

// Asks for an unfinished task, not for one that can progress right now, so the panel may also come
// up with its countdown.
bool TaskBoardInfoPanel::HasItems() const {
    if (taskBoardItem == nullptr) return false;
    return std::any_of(taskBoardItem->slots.begin(), taskBoardItem->slots.end(), [](const std::shared_ptr<TaskSlot>& slot) {
        return slot != nullptr && slot->task && !slot->task->CanComplete();
    });
}

void TaskBoardInfoPanel::OnEnable() {
    if (HasItems())
        Refresh();
    else
        gameObject().SetActive(false);
}

bool TaskBoardInfoPanel::CanAnyTaskProgress(DateTime now) const {
    if (taskBoardItem == nullptr) return false;
    return std::any_of(taskBoardItem->slots.begin(), taskBoardItem->slots.end(),
                       [now](const std::shared_ptr<TaskSlot>& slot) { return slot != nullptr && slot->CanTaskProgress(now); });
}

std::optional<int32_t> TaskBoardInfoPanel::GetEarliestCooldownTimeLeft(DateTime now) const {
    std::optional<double> earliest;
    if (taskBoardItem == nullptr) return std::nullopt;
    for (const std::shared_ptr<TaskSlot>& slot : taskBoardItem->slots) {
        // A slot with no running cooldown has no end to wait for.
        if (slot == nullptr || !slot->IsCooldownActive(now)) continue;
        const std::optional<DateTime> end = slot->GetCooldownCompleteTime();
        if (!end) continue;
        const double left = (*end - now).TotalSeconds();
        if (!earliest || left < *earliest) earliest = left;
    }
    if (!earliest) return std::nullopt;
    // Rounding comes after the minimum. With 40.0 and 12.2 seconds left, the earliest is 12.2 and
    // the result is 13.
    return CeilSeconds(*earliest);
}

void TaskBoardInfoPanel::ShowCooldown(std::optional<int32_t> seconds) {
    // Update compares against this, so the text is rewritten when the whole second changes and not
    // on each frame.
    previousLeftTime = seconds;
    // Without any cooldown end there is nothing to count down to.
    if (cooldown != nullptr) cooldown->text = seconds ? FormatTaskCooldown(*seconds) : std::string();
}

void TaskBoardInfoPanel::Refresh() {
    const DateTime now = TaskBoardMenuServices::NowUtc();
    if (!CanAnyTaskProgress(now)) {
        ShowCooldown(GetEarliestCooldownTimeLeft(now));
        if (activeContainer != nullptr) activeContainer->SetActive(false);
        if (cooldownContainer != nullptr) cooldownContainer->SetActive(true);
        return;
    }
    GameObjectUtils::DestroyAllChildrenImmediate(slotsContainer);
    GameObjectUtils::DestroyAllChildrenImmediate(togglesContainer);
    entries.clear();
    toggles.clear();
    // The board can't be null here, because CanAnyTaskProgress returns false without one.
    for (const std::shared_ptr<TaskSlot>& slot : taskBoardItem->slots) {
        if (slot == nullptr || !slot->CanTaskProgress(now)) continue;
        engine::GameObject* made = engine::Templates::Get().TryInstantiate(entryTemplate, slotsContainer);
        auto* entry = made != nullptr ? made->GetComponent<TaskSlotInfoEntry>() : nullptr;
        if (entry == nullptr) continue;
        // Pages start hidden; OnToggleChanged shows the one whose toggle is on.
        made->SetActive(false);
        entry->SetTaskSlot(slot);
        entries.push_back(entry);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        engine::GameObject* made = engine::Templates::Get().TryInstantiate(toggleTemplate, togglesContainer);
        auto* toggle = made != nullptr ? made->GetComponent<engine::Toggle>() : nullptr;
        if (toggle == nullptr) continue;
        // The toggle joins its group before the handler is added, so a change caused by joining
        // doesn't count as a pick.
        toggle->SetGroup(toggleGroup);
        const auto index = static_cast<int32_t>(toggles.size());
        toggle->onValueChanged.Add([this, index](bool on) { OnToggleChanged(index, on); });
        toggles.push_back(toggle);
    }
    if (!toggles.empty()) {
        // The old position survives a rebuild but is wrapped to the new count: index 4 with 3
        // toggles becomes 1. Turning the toggle on then shows its page and title through the
        // handler.
        activeIndex %= static_cast<int32_t>(toggles.size());
        toggles[static_cast<std::size_t>(activeIndex)]->SetIsOn(true);
    }
    if (activeContainer != nullptr) activeContainer->SetActive(true);
    if (cooldownContainer != nullptr) cooldownContainer->SetActive(false);
}

void TaskBoardInfoPanel::Update() {
    const DateTime now = TaskBoardMenuServices::NowUtc();
    if (CanAnyTaskProgress(now)) return;
    const std::optional<int32_t> left = GetEarliestCooldownTimeLeft(now);
    if (left && *left < 1) {
        Refresh();
        return;
    }
    if (entries.empty() && left != previousLeftTime) ShowCooldown(left);
}

void TaskBoardInfoPanel::OnToggleChanged(int32_t index, bool on) {
    // Switching pages also reports the old toggle going off, and that call must not change the
    // index.
    if (!on) return;
    activeIndex = index;
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i]->gameObject().SetActive(static_cast<int32_t>(i) == index);
    RefreshTitle();
    newItemShown_.Invoke();
}

void TaskBoardInfoPanel::RefreshTitle() {
    if (title == nullptr) return;
    ILocalization* localization = ILocalization::instance();
    // Without localization the key itself is shown.
    if (localization == nullptr) {
        title->text = ACTIVE_TITLE_TEXT;
        return;
    }
    // Indices start at 0 and the title at 1: activeIndex 1 among three entries gives 2 and 3.
    localization->SetReplacementToken("taskIndex", std::to_string(activeIndex + 1));
    localization->SetReplacementToken("taskCount", std::to_string(entries.size()));
    title->text = localization->GetWithReplacementTokens(ACTIVE_TITLE_TEXT);
}

void TaskBoardInfoPanel::SetActive(bool active) { gameObject().SetActive(active); }

void TaskBoardInfoPanel::ShowFirstItem() {
    activeIndex = 0;
    if (!toggles.empty()) toggles.front()->SetIsOn(true);
    // Raised here as well, since during a countdown there may be no toggle to raise it.
    newItemShown_.Invoke();
}

// With three toggles, a step from index 2 goes to 3 and reports the end. The index stays past the
// end until ShowFirstItem resets it or Refresh wraps it. With no toggles, the first step already
// reports the end.
void TaskBoardInfoPanel::ShowNextItem() {
    ++activeIndex;
    if (activeIndex >= 0 && static_cast<std::size_t>(activeIndex) < toggles.size())
        toggles[static_cast<std::size_t>(activeIndex)]->SetIsOn(true);
    else
        lastItemShown_.Invoke();
}

}  // namespace brenmoor
