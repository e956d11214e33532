#pragma once
// What the match menus ask of the application around them; the composition root fills it and
// tests set what they watch. Unset hooks are skipped.
#include <functional>
#include <optional>
#include <string>

#include "core/events/GameMode.h"
#include "ui/standins/IMatchMenus.h"

namespace brenmoor {

class BrenmoorLocalUser;
class GameManager;
class IFriendsData;
class IGameRewardsService;
class ILoadingScreen;
class IMatchmakerConnectionRequest;
class IRequirementContext;
class Game;

struct MatchMenuServices {
    GameManager* gameManager = nullptr;
    ILoadingScreen* loadingScreen = nullptr;
    // Grants the rewards of a match still pending.
    IGameRewardsService* rewardsService = nullptr;
    std::function<BrenmoorLocalUser*()> localUser;
    std::function<const IRequirementContext*()> requirementContext;
    std::function<const IFriendsData*()> friends;
    // Leaves the match for the main menu (the scene load destroys the match); the main menu
    // opens the power-up selection of the mode when one is given.
    std::function<void(std::optional<GameMode>)> returnToMainMenu;
    std::function<void()> quitApplication;
    std::function<void()> freeMemory;
    std::function<void()> startLevelLoadStopwatch;
    std::function<void()> stopLevelLoadStopwatch;
    // A failed join-friend connection shows its own error; true when it did.
    std::function<bool(int status, const std::string& error, const IMatchmakerConnectionRequest* request)>
        tryShowFailedToJoinFriend;
    // Back to the main menu, then the connection error dialog.
    std::function<void(const std::string& messageIdentifier, AnalyticsErrorMessage reason, Game* game)>
        showConnectionErrorMenu;

    // The spectating overlay of a local player who is not playing.
    std::function<void()> openSpectatingOverlay;
    // What the in-match banners read: the achievements to announce and the task board.
    std::function<class AchievementNotificationManager*()> achievementNotificationManager;
    std::function<class TaskBoardItem*()> taskBoard;

    static MatchMenuServices& Get();
};

}  // namespace brenmoor
