#pragma once
// The menus a match opens, as the match and its controller ask for them: the level loading
// screen, the region question, the connection error, the join-friend lobby, the countdown,
// the quit-application confirmation and the return to the main menu. The composition root
// hands one to the game manager and to every level's controller.
#include <optional>
#include <string>

#include "core/events/GameMode.h"
#include "ui/standins/IMatchMenus.h"
#include "ui/standins/MatchHud.h"

namespace brenmoor {

class GameController;

class MatchMenus final : public IMatchMenus, public IGameControllerMenus {
public:
    // ---- the match
    void LoadLevelScene(const std::string& sceneName) override;
    void OpenGameJoinDifferentRegionMenu(std::function<void()> join, std::function<void()> cancel) override;
    void ShowConnectionErrorMenu(const std::string& messageIdentifier, AnalyticsErrorMessage reason) override;
    void OpenJoinFriendLobbyMenu() override;

    // ---- the level's controller
    void ReturnToMainMenu(std::optional<GameMode> selectGameMode) override;
    void OpenQuitApplicationConfirm(const std::string& titleIdentifier) override;
    void OpenCountdownMenu(float serverStartTime) override;
    void OpenSpectatingOverlay() override;

    // Puts the match's own HUD pieces on a new controller: the restart button on the player
    // canvas, the friend banners and the task and achievement banners.
    static void AttachToController(GameController& controller);
};

// Every template of the match menus, the makers the mode descriptions open their lobbies
// through, the death tips' menus and the explanation's help button.
void RegisterMatchMenus();
// A menu for every death tip of the current database that brings none of its own; called again
// once the database has loaded, as the menus are registered before it is read.
void RegisterDeathTipTemplates();

}  // namespace brenmoor
