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

// Whether the offline set's own messenger server answers the messenger. Off unless asked for:
// its made-up presence draws from the shared random source, on which seeded offline runs rely.
void SetOfflineMessengerServerEnabled(bool enabled);
bool IsOfflineMessengerServerEnabled();
// A loopback client when the offline messenger server is to answer, a network client otherwise.
std::unique_ptr<IMessengerClient> CreateMessengerClient(MainController& mainController);
// Starts the offline messenger server over the messenger, when it is to answer.
void StartOfflineMessengerServer(MainController& mainController, std::string applicationVersion);
void CreateLeaderboardControllers(MainController& mainController);
// The presence dot and the join button of friend rows, and the join error menus: their
// templates and what they reach of the running application.
void InstallFriendRowWidgets();

}  // namespace brenmoor
