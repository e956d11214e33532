/*
 * Checks that a tutorial counts as completed when its link id is listed in the tutorial state item
 * of the user announced by the main controller, and that a missing user, an unlisted id or a null
 * tutorial all give false.
 */
#include <gtest/gtest.h>

#include "core/app/IMainController.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/TutorialItems.h"
#include "offline/TutorialManager.h"

namespace brenmoor {
namespace {

TEST(TutorialManagerTest, CompletedTutorialsComeFromTheLocalUsersTutorialState) {
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(R"({"links": [
        {"id": 12005, "path": "Tutorials/Final", "typeName": "TutorialDescription"},
        {"id": 7, "path": "Items/TutorialState", "typeName": "TutorialStateItemDescription"}],
      "descriptions": {"Tutorials/Final": {}, "Items/TutorialState": {}}})"));
    DescriptionDatabase& db = DescriptionDatabase::instance();
    const auto* finalTutorial = db.FindDescription<TutorialDescription>(12005);
    IMainController controller;
    TutorialManager manager(controller, nullptr, nullptr, nullptr);
    EXPECT_FALSE(manager.HasCompleted(finalTutorial));  // no user yet
    BrenmoorLocalUser user(nullptr);
    // The manager was built before any user existed; this event is how it learns of one.
    controller.UserReadyEvent.Invoke(&user);
    auto* state = dynamic_cast<TutorialStateItem*>(user.FindOrCreateItem(*db.FindDescription<ItemDescription>(7)));
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(manager.HasCompleted(finalTutorial));
    // Changes the item the user already holds, so the manager has to read the list on each call.
    state->completedIds.push_back(12005);
    EXPECT_TRUE(manager.HasCompleted(finalTutorial));
    EXPECT_FALSE(manager.HasCompleted(nullptr));
    // Called while the user is still alive: user is declared after manager and would otherwise be
    // destroyed first.
    manager.Destroy();
    DescriptionDatabase::SetInstance(nullptr);
}

}  // namespace
}  // namespace brenmoor
