#pragma once
// The root's part of friends and leaderboards: the messenger's client (on the offline set,
// when asked, its own messenger server answers it), that server's start once the friends
// manager exists, and the three leaderboard controllers with the friend list and the game
// clock.
#include <memory>
#include <string>

namespace brenmoor {

class IMessengerClient;
class MainController;

// Whether the offline set's own messenger server answers the messenger. Off unless asked for:
// its made-up presence draws from the shared random source, on which seeded offline runs rely.
void SetOfflineMessengerServerEnabled(bool enabled);
bool IsOfflineMessengerServerEnabled();
// A loopback client when the offline messenger server is to answer, a network client otherwise.
std::unique_ptr<IMessengerClient> CreateMessengerClient(MainController& mainController);
// Starts the offline messenger server over the messenger, when it is to answer.
void StartOfflineMessengerServer(MainController& mainController, std::string applicationVersion);
void CreateLeaderboardControllers(MainController& mainController);

}  // namespace brenmoor
