#pragma once
// The task board's card among the waiting screens' galleries: one page per task that can still
// progress, with a toggle each to pick it, or, while none can, the time until the next slot's
// cooldown ends.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/lobby/LobbyGalleries.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
class Toggle;
class ToggleGroup;
class Transform;
}  // namespace engine
class TaskBoardItem;
class TaskSlotInfoEntry;

class TaskBoardInfoPanel final : public engine::Component, public IGallery {
public:
    static constexpr const char* ENTRY_PREFAB = "Prefabs/Tasks/TaskSlotInfoEntry";
    static constexpr const char* TOGGLE_PREFAB = "Prefabs/Tasks/TaskBoardInfoToggle";
    static constexpr const char* ACTIVE_TITLE_TEXT = "TaskBoardInfoPanelActiveTitle";

    engine::GameObject* activeContainer = nullptr;
    engine::GameObject* cooldownContainer = nullptr;
    engine::Transform* slotsContainer = nullptr;
    engine::Transform* togglesContainer = nullptr;
    std::string entryTemplate = ENTRY_PREFAB;
    std::string toggleTemplate = TOGGLE_PREFAB;
    engine::ToggleGroup* toggleGroup = nullptr;
    engine::Text* cooldown = nullptr;
    engine::Text* title = nullptr;
    int32_t activeIndex = 0;
    // The rounded-up seconds last shown; none while no slot has a cooldown end.
    std::optional<int32_t> previousLeftTime;
    TaskBoardItem* taskBoardItem = nullptr;
    std::vector<TaskSlotInfoEntry*> entries;
    std::vector<engine::Toggle*> toggles;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    engine::Event<>& NewItemShownEvent() override { return newItemShown_; }
    engine::Event<>& LastItemShownEvent() override { return lastItemShown_; }
    bool HasItems() const override;
    void SetActive(bool active) override;
    void ShowFirstItem() override;
    void ShowNextItem() override;

    void Refresh();
    void RefreshTitle();
    // Rounded-up seconds until the earliest running cooldown ends; none when no slot's cooldown
    // is running.
    std::optional<int32_t> GetEarliestCooldownTimeLeft(DateTime now) const;

private:
    bool CanAnyTaskProgress(DateTime now) const;
    void OnToggleChanged(int32_t index, bool on);
    void ShowCooldown(std::optional<int32_t> seconds);

    engine::Event<> newItemShown_;
    engine::Event<> lastItemShown_;
};

}  // namespace brenmoor
