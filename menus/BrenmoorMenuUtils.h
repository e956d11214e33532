#pragma once
// The flows that leave a match or a lobby for the main menu and then show an error menu: the
// connection-error menu and the join-friend error menu.
#include <functional>
#include <memory>
#include <string>

#include "ui/menus/MenuGameActions.h"
#include "ui/standins/IMatchMenus.h"

namespace brenmoor {

class Game;
class IGameAction;
class IGameActionQueue;
class IGameClient;
class IMatchmakerConnectionRequest;

// Shows the connection-error menu with a message key and an optional title key.
class ShowConnectionErrorMenuGameAction final : public MenuGameAction {
public:
    ShowConnectionErrorMenuGameAction(std::string message, std::string customTitle)
        : message(std::move(message)), customTitle(std::move(customTitle)) {}
    std::string message;
    std::string customTitle;
    void Start() override;
};

// What the flows need of the application; the root fills it.
struct BrenmoorMenuServices {
    IGameActionQueue* gameActionQueue = nullptr;
    // Tells the performance tuner that loading started and loads "MainMenu" in place of the
    // loaded scenes.
    std::function<void()> loadMainMenu;
    static BrenmoorMenuServices& Get();
};

class BrenmoorMenuUtils {
public:
    // Loads the main menu; once a scene named "MainMenu" has loaded, the action (when given)
    // goes to the front of the game-action queue. Loads of other scenes are ignored.
    static void ReturnToMainMenu(std::shared_ptr<IGameAction> action);
    // Back to the main menu, then the connection-error menu; sends the connection-error event.
    static void ShowConnectionErrorMenu(const std::string& message, Game* game, IGameClient* gameClient,
                                        AnalyticsErrorMessage analyticsErrorMessage,
                                        const std::string& customTitle = std::string());
    // For a failed connection of a join-friend match: back to the main menu, then the join-friend
    // error. False (nothing done) for any other request, and for a token error that names no
    // join-friend error.
    static bool TryShowFailedToJoinFriend(int status, const std::string& errorMessage,
                                          const IMatchmakerConnectionRequest* connectionRequest);
};

}  // namespace brenmoor
