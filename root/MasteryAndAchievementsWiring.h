#pragma once
// The achievements screen and the snake mastery widgets: their templates, the achievement
// manager the screen reads, and the mastery level-ups the post-match mastery entry takes
// through the main controller's level-up controller.
namespace brenmoor {

class MainController;

void InstallMasteryAndAchievementMenus(MainController& mainController);
void UninstallMasteryAndAchievementMenus();

}  // namespace brenmoor
