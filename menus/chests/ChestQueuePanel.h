#pragma once
// The chest queue on the main menu: one entry per slot, drawn from the template of the chest's
// state (ready, unlocking, can start, locked behind the unlocking chest, empty), the free chest
// with its own two. Each time the panel is shown it does the queue's housekeeping first: new
// chests take the free slots, chests that find none are dropped, the free chest starts. An entry
// swaps itself for its next state when its timer, or the one it waits behind, runs out.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/time/DateTime.h"
#include "core/utils/PointerClickFrame.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class AppointmentSkipCostPanel;
class AppointmentTimeLeftText;
class BaseItem;
class ChestManager;
class IGameDateTime;
class MenuBase;
class QueuedChestItem;

// The slot states, in the order they are tested.
enum class ChestQueueSlotState { Empty, Ready, Unlocking, CanStart, Locked };

class ChestQueuePanel : public engine::Component {
public:
    std::string chestEntryUnlockTemplate;
    std::string chestEntryActiveTemplate;
    std::string chestEntryOpenTemplate;
    std::string chestEntryLockedTemplate;
    std::string freeChestEntryOpenTemplate;
    std::string freeChestEntryActiveTemplate;
    std::string emptyEntryTemplate;
    // Decorations under the entry panel that a rebuild keeps.
    std::vector<engine::Transform*> ignoringEntries;
    engine::Transform* entryPanel = nullptr;
    IGameDateTime* gameDateTime = nullptr;
    ChestManager* chestManager = nullptr;

    static ChestQueueSlotState StateOf(const QueuedChestItem* chest, DateTime now);
    // The template of the state; the free chest has its own ready and unlocking ones.
    const std::string& TemplateOf(const QueuedChestItem* chest, DateTime now) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void RefreshEntries();
    // Replaces the entry of the chest's slot at once by one of its current state.
    void RefreshEntry(QueuedChestItem& chest);
    // Asks for RefreshEntry on the next update (an entry cannot replace itself while it runs).
    void RequestRefreshEntry(const std::weak_ptr<BaseItem>& chest);
    engine::GameObject* CreateEntry(QueuedChestItem* chest);

private:
    DateTime Now() const;
    std::vector<std::weak_ptr<BaseItem>> pendingRefreshes_;
};

// The base of the entries: the chest's model, and the tap.
class ChestQueueEntry : public MonoTouchButton {
public:
    engine::Transform* iconContainer = nullptr;
    // The model's animator state to play; may be empty.
    std::string chestAnimation;

    // The chest, while the user still holds it.
    QueuedChestItem* queuedChestItem() const;
    MenuBase* menuBase() const;
    ChestQueuePanel* panel() const;

    virtual void SetQueuedChest(QueuedChestItem& chest);
    void OnPointerClick() override;

protected:
    DateTime Now() const;
    // Waits on the game clock until `time`, then has the panel refresh this entry's chest.
    engine::Routine RefreshAt(DateTime time);

private:
    std::weak_ptr<BaseItem> chest_;
};

// Unlocking: the time left and the price of skipping it.
class ChestQueueActiveEntry : public ChestQueueEntry {
public:
    AppointmentTimeLeftText* timeLeftText = nullptr;
    AppointmentSkipCostPanel* skipCostPanel = nullptr;
    glm::vec3 canSkipWithCashPosition{0.0f};
    glm::vec3 cannotSkipWithCashPosition{0.0f};

    void SetQueuedChest(QueuedChestItem& chest) override;
};

// Waiting for another chest: its whole unlock duration.
class ChestQueueLockedEntry : public ChestQueueEntry {
public:
    engine::Text* timeText = nullptr;
    void SetQueuedChest(QueuedChestItem& chest) override;
};

// May start: its unlock duration.
class ChestQueueUnlockEntry : public ChestQueueEntry {
public:
    engine::Text* timeText = nullptr;
    void SetQueuedChest(QueuedChestItem& chest) override;
};

// The chest's model under a container, in the container's layer: the chest's own template when
// it has one, else the shared chest model.
engine::GameObject* CreateChestModel(const QueuedChestItem& chest, engine::Transform& container);

}  // namespace brenmoor
