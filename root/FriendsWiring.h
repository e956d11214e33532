#pragma once
// The root's part of friends and leaderboards: the messenger's client (on the offline set,
// when asked, its own messenger server answers it), that server's start once the friends
// manager exists, and the three leaderboard controllers with the friend list and the game
// clock.
#include <memory>
#include <string>

namespace brenmoor {

class IMessengerClient;
class IUserService;
class MainController;

// The user service for the friends manager. Offline, the device's answers wait made-up delays:
// those are drawn from a generator of their own, so that the friend calls leave the shared
// random stream (and every seeded offline run) as it was without them.
IUserService* CreateFriendsUserService(MainController& mainController);

// On the offline backend a loopback client that the device's own messenger server answers; a
// network client otherwise.
std::unique_ptr<IMessengerClient> CreateMessengerClient(MainController& mainController);
// Starts the offline messenger server over the messenger, on the offline backend.
void StartOfflineMessengerServer(MainController& mainController, std::string applicationVersion);
void CreateLeaderboardControllers(MainController& mainController);
// The friends screens (the list with its rows, the invites, the friend card, adding by code),
// the presence dot and the join button of the rows, and the join error menus: their templates
// and what they reach of the running application.
void InstallFriendRowWidgets();

}  // namespace brenmoor
