#pragma once
// Connects the match menus to the application: the services they ask of it, the menus the
// match and every level's controller open, and the match's own HUD pieces.
#include <functional>
#include <memory>

#include "core/events/GameMode.h"

namespace brenmoor {

class GameManager;
class IRequest;
class MainController;
class PowerUpDescription;
class GameController;
class IGameControllerMenus;

// Fills the match menus' services from the controller's managers and hands the match menus to
// the game manager. Returns the menus the level's controllers open.
IGameControllerMenus* InstallMatchMenus(MainController& mainController);
// A level's controller gets its restart button and banners.
void AttachMatchMenus(GameController& controller);
void UninstallMatchMenus();

// A start menu's equip call through the game manager. The handle's RemoveCallback drops only
// `done`: the call stays queued (the power-up was taken on the device, so the backend must
// still hear of it) and the user's equipped event still follows its answer, also over a
// service that hands back no request of its own.
std::shared_ptr<IRequest> EquipForStartLobbyMenu(GameManager& gameManager, GameMode mode,
                                                 const PowerUpDescription* powerUp, std::function<void()> done);

}  // namespace brenmoor
