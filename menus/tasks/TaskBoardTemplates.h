#pragma once
// The task board's templates in the shared dialog look: the menu, the slot entry with its
// active and cooldown entries and their clips, the gallery's page and toggle, the reward row
// and the discard question; and the pieces built into other screens (the main menu's button
// with its counter, the waiting screens' gallery card, the finished match's button).
#include <glm/vec2.hpp>

namespace brenmoor {

namespace engine {
class GameObject;
}
class IngameTaskBoardMenuButton;
class TaskBoardInfoPanel;
class TaskBoardMenuButton;

struct TaskBoardTemplates {
    static constexpr const char* INFO_PANEL_NAME = "TaskBoardInfoPanel";

    // Every template of the file (with an engine current).
    static void Register();
    // The main menu's button at `position` from the top-left corner, with the count of
    // completable tasks.
    static TaskBoardMenuButton* AddMainMenuButton(engine::GameObject& menuRoot, glm::vec2 position);
    // The gallery card under the rotation of a waiting screen.
    static TaskBoardInfoPanel* AddInfoPanel(engine::GameObject& galleries);
    // The button of a finished match, at `position` from the bottom-right corner.
    static IngameTaskBoardMenuButton* AddIngameButton(engine::GameObject& menuRoot, glm::vec2 position);
};

}  // namespace brenmoor
