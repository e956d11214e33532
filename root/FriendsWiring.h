#pragma once
// The root's part of friends and leaderboards: the messenger's client (on the device, the
// offline set's own messenger server answers it), that server's start once the friends
// manager exists, and the three leaderboard controllers with the friend list and the game
// clock.
#include <memory>
#include <string>

namespace brenmoor {

class IMessengerClient;
class MainController;

// A loopback client when the offline backend runs, a network client otherwise.
std::unique_ptr<IMessengerClient> CreateMessengerClient(MainController& mainController);
// Starts the offline messenger server over the messenger, when the offline backend runs.
void StartOfflineMessengerServer(MainController& mainController, std::string applicationVersion);
void CreateLeaderboardControllers(MainController& mainController);

}  // namespace brenmoor
