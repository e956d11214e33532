#pragma once
// Small match-wide questions: whether the final tutorial is done, whether a player slot is an
// offline bot, and whether a real-time client talks to a real server (false exactly for the
// loopback clients that talk to a local fake server).
#include <cstdint>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/TutorialItems.h"
#include "net/realtime/INetcodeClient.h"

namespace brenmoor {

class GameUtils {
public:
    static constexpr int32_t FINAL_TUTORIAL_DESCRIPTION_ID = 12005;

    // The tutorial manager lives above this layer, so it is taken by type; any manager with
    // HasCompleted(const TutorialDescription*) serves. False without a manager or without the
    // final tutorial's record.
    template <typename TutorialManager>
    static bool HasCompletedFinalTutorial(const TutorialManager* tutorialManager) {
        if (tutorialManager == nullptr) return false;
        const auto* description =
            dynamic_cast<const TutorialDescription*>(DescriptionDatabase::instance().FindDescription(
                FINAL_TUTORIAL_DESCRIPTION_ID, engine::ClassOf<TutorialDescription>()));
        return description != nullptr && tutorialManager->HasCompleted(description);
    }

    // Slot 0 is the local player; every other offline slot is a bot.
    static bool IsOfflineSnakeBot(int playerIndex) { return playerIndex > 0; }

    // False for no client as well: without a client nothing is online.
    static bool IsReallyOnline(const INetcodeClient<>* client);
};

}  // namespace brenmoor
