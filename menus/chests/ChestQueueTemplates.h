#pragma once
// The chest queue's templates: the seven slot entries, the queued-chest menu and the
// chest-slots-full menu, drawn from the interface's own shapes in the shared dialog look with
// localised texts; and the panel itself, built into the main menu.
namespace brenmoor {

namespace engine {
class GameObject;
}
class ChestQueuePanel;

struct ChestQueueTemplates {
    static constexpr const char* UNLOCK_ENTRY = "Prefabs/Chest/QueueEntry/Unlock";
    static constexpr const char* ACTIVE_ENTRY = "Prefabs/Chest/QueueEntry/Active";
    static constexpr const char* OPEN_ENTRY = "Prefabs/Chest/QueueEntry/Open";
    static constexpr const char* LOCKED_ENTRY = "Prefabs/Chest/QueueEntry/Locked";
    static constexpr const char* FREE_OPEN_ENTRY = "Prefabs/Chest/QueueEntry/FreeOpen";
    static constexpr const char* FREE_ACTIVE_ENTRY = "Prefabs/Chest/QueueEntry/FreeActive";
    static constexpr const char* EMPTY_ENTRY = "Prefabs/Chest/QueueEntry/Empty";

    // Every template of the file (with an engine current).
    static void Register();
    // The panel along the bottom of `menuRoot`, its entries side by side.
    static ChestQueuePanel* AddPanel(engine::GameObject& menuRoot);
};

}  // namespace brenmoor
