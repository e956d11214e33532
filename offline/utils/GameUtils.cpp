/*
 * Answers its questions by looking up descriptions at run time and by testing a client's dynamic
 * type, without keeping state.
 */
#include "offline/utils/GameUtils.h"

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/TutorialItems.h"
#include "net/realtime/INetcodeClient.h"
#include "net/realtime/IOfflineNetcodeClient.h"
#include "offline/TutorialManager.h"

namespace brenmoor {

// The database is checked before it is used, so a call made too early answers false.
bool GameUtils::HasCompletedFinalTutorial(const TutorialManager* tutorialManager) {
    if (tutorialManager == nullptr || !DescriptionDatabase::HasInstance()) return false;
    Description* found =
        DescriptionDatabase::instance().FindDescription(FINAL_TUTORIAL_DESCRIPTION_ID, engine::ClassOf<TutorialDescription>());
    return tutorialManager->HasCompleted(dynamic_cast<const TutorialDescription*>(found));
}

// A null client counts as not online, and so does any client that also implements
// IOfflineNetcodeClient.
bool GameUtils::IsReallyOnline(const INetcodeClient<>* client) {
    return client != nullptr && dynamic_cast<const IOfflineNetcodeClient*>(client) == nullptr;
}

}  // namespace brenmoor
