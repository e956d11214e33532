#pragma once
// Questions the match code asks about the player and the client: the final tutorial, the
// offline bots, and whether a real-time client talks to the network.
#include <cstdint>

namespace brenmoor {

class TutorialManager;
template <typename... Messages>
class INetcodeClient;

struct GameUtils {
    static constexpr int32_t FINAL_TUTORIAL_DESCRIPTION_ID = 12005;

    // The tutorial manager reports the final tutorial as completed (false without it).
    static bool HasCompletedFinalTutorial(const TutorialManager* tutorialManager);
    static bool IsOfflineSnakeBot(int32_t playerIndex) { return playerIndex > 0; }
    // Not one of the offline clients that talk to a local fake server.
    static bool IsReallyOnline(const INetcodeClient<>* client);
};

}  // namespace brenmoor
