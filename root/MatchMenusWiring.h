#pragma once
// Connects the match menus to the application: the services they ask of it, the menus the
// match and every level's controller open, and the match's own HUD pieces.
namespace brenmoor {

class MainController;
class GameController;
class IGameControllerMenus;

// Fills the match menus' services from the controller's managers and hands the match menus to
// the game manager. Returns the menus the level's controllers open.
IGameControllerMenus* InstallMatchMenus(MainController& mainController);
// A level's controller gets its restart button and banners.
void AttachMatchMenus(GameController& controller);
void UninstallMatchMenus();

}  // namespace brenmoor
