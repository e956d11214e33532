/*
 * Runs the tutorial manager against a real action queue, a small JSON database and a validation
 * service that records its calls. A trigger or a forced start only queues an action; the tutorial
 * begins when Advance updates the queue, and the tests then finish or skip it. What is checked
 * afterwards is the recorded calls, the coins, the completed ids and what the queue still holds.
 * The fixture announces a user before the test body runs, because completion is stored in that
 * user's state item.
 */
#include "offline/tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/services/IValidationService.h"
#include "core/app/GameActionQueue.h"
#include "core/app/IMainController.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/TutorialItems.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "net/realtime/GameUtils.h"
#include "offline/tutorial/ITutorialScript.h"
#include "offline/tutorial/TutorialGameAction.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

// Two template tutorials of the main menu (the first followed by the second), a level
// tutorial of the customisation menu whose level link names no level, and the final one.
constexpr const char* DATABASE = R"({"links": [
    {"id": 7, "path": "Items/TutorialState", "typeName": "TutorialStateItemDescription"},
    {"id": 20001, "path": "Items/Coins", "typeName": "ItemDescription"},
    {"id": 12001, "path": "Tutorials/Move", "typeName": "PrefabTutorialDescription"},
    {"id": 12002, "path": "Tutorials/Eat", "typeName": "PrefabTutorialDescription"},
    {"id": 12003, "path": "Tutorials/Level", "typeName": "LevelTutorialDescription"},
    {"id": 12005, "path": "Tutorials/Final", "typeName": "TutorialDescription"}],
  "descriptions": {
    "Items/TutorialState": {"id": 7},
    "Items/Coins": {"id": 20001, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
    "Tutorials/Move": {"id": 12001, "prefabReference": "Tutorials/Overlay", "nextTutorial": 12002,
        "requirements": {"requirements": [{"menuRequirements": [{"menu": 1}]}]},
        "rewards": {"resourceRewards": [{"resourceItemDescription": 20001, "count": 50}]}},
    "Tutorials/Eat": {"id": 12002, "prefabReference": "Tutorials/Overlay",
        "requirements": {"requirements": [{"menuRequirements": [{"menu": 1}]}]}},
    "Tutorials/Level": {"id": 12003, "tutorialLevelDescription": 20001,
        "requirements": {"requirements": [{"menuRequirements": [{"menu": 2}]}]}},
    "Tutorials/Final": {"id": 12005,
        "requirements": {"requirements": [{"menuRequirements": [{"menu": 4}]}]}}}})";

// Calls are kept as text in one list, so a single comparison checks which calls were made and also
// their order.
class RecordingValidation final : public IValidationService {
public:
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    void StartBatch() override { calls.push_back("StartBatch"); }
    void EndBatch() override { calls.push_back("EndBatch"); }
    // The item count is part of the entry: 12001 pays one resource reward and gives
    // "CompleteTutorial 12001 items 1", while 12005 has no rewards and gives "items 0".
    void CompleteTutorial(const TutorialDescription& tutorial,
                          const std::vector<std::shared_ptr<BaseItem>>& rewardedItems) override {
        calls.push_back("CompleteTutorial " + std::to_string(tutorial.id) + " items " +
                        std::to_string(rewardedItems.size()));
    }
    std::vector<std::string> calls;

private:
    std::string name_ = "ValidationService";
};

// Takes the place of the prefab's real script. The tests find it by type and read which
// description it was handed.
struct RecordingScript final : engine::Component, ITutorialScript {
    void SetTutorial(const TutorialDescription* value) override { tutorial = value; }
    const TutorialDescription* tutorial = nullptr;
};

class TutorialManagerTest : public engine::testing::EngineTest {
protected:
    TutorialManagerTest() {
        // The database is global and has to be installed before the user and the manager are
        // built, since descriptions are looked up through the instance.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(DATABASE));
        // Tutorials 12001 and 12002 both name this prefab, so one registration serves them both.
        engine::Templates::Get().Register("Tutorials/Overlay",
                                          [](engine::GameObject& root) { root.AddComponent<RecordingScript>(); });
        user = std::make_unique<BrenmoorLocalUser>(nullptr);
        manager = std::make_unique<TutorialManager>(controller, nullptr, &validation, &queue);
        // The user arrives through the event, not through a direct LoadUser call, so the manager's
        // subscription is exercised as well.
        controller.UserReadyEvent.Invoke(user.get());
    }
    ~TutorialManagerTest() override {
        // The manager is torn down before the user it points to, and the database goes last
        // because the manager hands out pointers to its descriptions.
        manager->Destroy();
        manager.reset();
        user.reset();
        DescriptionDatabase::SetInstance(nullptr);
    }

    static const TutorialDescription* Tutorial(int id) {
        return DescriptionDatabase::instance().FindDescription<TutorialDescription>(id);
    }
    int Coins() const {
        return user->GetItemCount(*DescriptionDatabase::instance().FindDescription<ItemDescription>(20001), false);
    }
    // Needs a loaded user, as the state item is dereferenced without a check. The ids come back as
    // a copy, in the order they were recorded.
    std::vector<int32_t> CompletedIds() const { return manager->tutorialStateItem()->completedIds; }
    // The queue starts its next action.
    void Advance() { queue.Update(); }
    // Null both when the queue is idle and when the current action is of some other kind.
    TutorialGameAction* CurrentTutorialAction() const {
        return dynamic_cast<TutorialGameAction*>(queue.currentGameAction());
    }

    // The manager is given references or pointers to these three, so they are declared ahead of it
    // and are destroyed after it.
    IMainController controller;
    GameActionQueue queue;
    RecordingValidation validation;
    std::unique_ptr<BrenmoorLocalUser> user;
    std::unique_ptr<TutorialManager> manager;
};

TEST_F(TutorialManagerTest, TwoTriggersInOneFrameQueueOneActionAndNoneIsQueuedWhileOneRuns) {
    // A menu with nothing to offer returns false and queues nothing: the single queued action
    // below comes from the two main menu triggers.
    EXPECT_FALSE(manager->TryTriggerTutorial(MenuName::PlayWithFriends, false));
    EXPECT_TRUE(manager->TryTriggerTutorial(MenuName::MainMenu, false));
    // True here does not mean that this call added an action, as the count stays at one after two
    // successes.
    EXPECT_TRUE(manager->TryTriggerTutorial(MenuName::MainMenu, true));
    EXPECT_EQ(queue.QueuedCount(), 1u);

    Advance();
    ASSERT_NE(CurrentTutorialAction(), nullptr);
    ASSERT_NE(manager->currentTutorial(), nullptr);
    EXPECT_EQ(manager->currentTutorial()->id, 12001) << "the earliest pending tutorial of the menu";
    EXPECT_EQ(manager->context()->currentMenu(), MenuName::MainMenu);
    auto* script = engine::FindObjectOfType<RecordingScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->tutorial, Tutorial(12001));
    // The batch opens when the tutorial starts and stays open while it runs; EndBatch appears only
    // once it ends.
    EXPECT_EQ(validation.calls, std::vector<std::string>{"StartBatch"});

    // While it runs nothing else is queued, whatever the menu, nor forced.
    EXPECT_FALSE(manager->TryTriggerTutorial(MenuName::MainMenu, false));
    EXPECT_FALSE(manager->TryTriggerTutorial(MenuName::CustomizeSnake, false));
    // The forced start is judged by the queue count alone, which has to stay at zero.
    manager->ForceStartTutorial(Tutorial(12002));
    EXPECT_EQ(queue.QueuedCount(), 0u);
}

TEST_F(TutorialManagerTest, CompletionGrantsOnceInOrderThenOffersTheNextAndAReplayGrantsNothing) {
    ASSERT_TRUE(manager->TryTriggerTutorial(MenuName::MainMenu, false));
    Advance();
    std::vector<std::string> order;
    // Each entry also notes whether a tutorial was still current when the event arrived, so the
    // later comparison covers state as well as order.
    auto completed = manager->CompletedTutorialEvent.Subscribe([&](const TutorialDescription* tutorial) {
        order.push_back("event " + std::to_string(tutorial->id) + (manager->currentTutorial() ? " running" : " idle"));
    });
    // Empty means the callback never ran, while zero means it ran with null rewards; a plain
    // number could not tell the two apart.
    std::optional<std::size_t> rewardCount;
    manager->FinishTutorial(Tutorial(12001), [&](const TutorialRewards* rewards) {
        rewardCount = rewards != nullptr ? rewards->size() : 0u;
        order.push_back(std::string("callback") + (CurrentTutorialAction() ? " action" : " no action"));
    });
    // The callback runs while the action is still the queue's current one, and the event follows
    // when no tutorial is current any more. Swapping the two would break code that relies on
    // either state.
    EXPECT_EQ(order, (std::vector<std::string>{"callback action", "event 12001 idle"}));
    EXPECT_EQ(rewardCount, 1u);
    EXPECT_EQ(Coins(), 50);
    // The completion is sent between StartBatch and EndBatch, so the reward travels inside the
    // batch opened at the start.
    EXPECT_EQ(validation.calls, (std::vector<std::string>{"StartBatch", "CompleteTutorial 12001 items 1", "EndBatch"}));
    EXPECT_EQ(CompletedIds(), std::vector<int32_t>{12001});
    // A completed tutorial leaves the pending list, which moves 12002 to the front.
    EXPECT_EQ(manager->tutorials().front(), Tutorial(12002));
    EXPECT_EQ(queue.currentGameAction(), nullptr);
    EXPECT_EQ(manager->context(), nullptr);
    // The follow-up waits at the back, in the finished tutorial's context.
    ASSERT_EQ(queue.QueuedCount(), 1u);
    Advance();
    ASSERT_EQ(manager->currentTutorial(), Tutorial(12002));
    EXPECT_EQ(manager->context()->currentMenu(), MenuName::MainMenu);
    // A null callback is accepted. Tutorial 12002 names no next tutorial, so the queue stays empty
    // afterwards.
    manager->FinishTutorial(Tutorial(12002), nullptr);
    EXPECT_EQ(queue.QueuedCount(), 0u) << "no follow-up";

    // A replay runs like the first play but grants, sends and records nothing.
    validation.calls.clear();
    manager->ForceStartTutorial(Tutorial(12001));
    Advance();
    ASSERT_EQ(manager->currentTutorial(), Tutorial(12001));
    // A forced start comes from no menu, so there is no context, unlike the follow-up above.
    EXPECT_EQ(manager->context(), nullptr);
    // The flag is needed because the expectation inside the callback would pass unnoticed if the
    // callback never ran.
    bool called = false;
    manager->FinishTutorial(Tutorial(12001), [&](const TutorialRewards* rewards) {
        called = true;
        EXPECT_EQ(rewards, nullptr);
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(Coins(), 50);
    // The batch is opened and closed as in a first play, with no CompleteTutorial in between.
    EXPECT_EQ(validation.calls, (std::vector<std::string>{"StartBatch", "EndBatch"}));
    EXPECT_EQ(CompletedIds(), (std::vector<int32_t>{12001, 12002}));
    EXPECT_EQ(queue.currentGameAction(), nullptr);
    EXPECT_EQ(queue.QueuedCount(), 0u) << "the completed follow-up is not offered again";
}

TEST_F(TutorialManagerTest, LevelTutorialWithoutItsLevelEndsItsActionWithALoggedError) {
    ASSERT_TRUE(manager->TryTriggerTutorial(MenuName::CustomizeSnake, false));
    // The capture has to exist before the queue advances, because the error is logged during that
    // update.
    engine::LogCapture log;
    // The action starts and ends within this one update. The level link of 12003 is 20001, which
    // is the coins item, so there is no level to start.
    Advance();
    EXPECT_EQ(manager->currentTutorial(), nullptr);
    EXPECT_EQ(queue.currentGameAction(), nullptr);
    EXPECT_EQ(validation.calls, (std::vector<std::string>{"StartBatch", "EndBatch"}));
    bool logged = false;
    // One error that mentions the id is enough; the rest of the wording is free to change.
    for (const engine::LogRecord& record : log.Records())
        logged |= record.level == engine::LogLevel::Error && record.message.find("12003") != std::string::npos;
    EXPECT_TRUE(logged);
    // A tutorial that failed to start does not count as completed.
    EXPECT_FALSE(manager->HasCompleted(Tutorial(12003)));
    // The manager is idle again: the next trigger queues.
    EXPECT_TRUE(manager->TryTriggerTutorial(MenuName::MainMenu, false));
}

TEST_F(TutorialManagerTest, FinishOrSkipOfATutorialThatIsNotRunningOnlyCompletesIt) {
    int events = 0;
    auto completed = manager->CompletedTutorialEvent.Subscribe([&](const TutorialDescription*) { ++events; });
    bool called = false;
    auto callback = [&](const TutorialRewards*) { called = true; };
    // None running.
    manager->FinishTutorial(Tutorial(12001), callback);
    manager->SkipTutorial(Tutorial(12005), callback);
    // Skipping records completion just as finishing does, in the order of the calls.
    EXPECT_EQ(CompletedIds(), (std::vector<int32_t>{12001, 12005}));
    EXPECT_EQ(Coins(), 50);
    // No action was started, so no batch surrounds the two completions, yet the 50 coins of 12001
    // are still granted.
    EXPECT_EQ(validation.calls,
              (std::vector<std::string>{"CompleteTutorial 12001 items 1", "CompleteTutorial 12005 items 0"}));
    // The callback and the completed event belong to the running tutorial, so neither fires for
    // one that is merely marked as done.
    EXPECT_FALSE(called);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(queue.QueuedCount(), 0u);

    // Another one running: it keeps running.
    ASSERT_TRUE(manager->TryTriggerTutorial(MenuName::MainMenu, false));
    Advance();
    // 12001 was completed above, which leaves 12002 as the main menu's earliest pending tutorial.
    ASSERT_EQ(manager->currentTutorial(), Tutorial(12002));
    manager->SkipTutorial(Tutorial(12003), callback);
    EXPECT_EQ(manager->currentTutorial(), Tutorial(12002));
    EXPECT_NE(CurrentTutorialAction(), nullptr);
    EXPECT_TRUE(manager->HasCompleted(Tutorial(12003)));
    EXPECT_FALSE(called);
}

TEST_F(TutorialManagerTest, CompletedTutorialsComeFromTheLoadedUsersTutorialState) {
    const TutorialDescription* finalTutorial = Tutorial(12005);
    // The four tutorial records of the database: 12001, 12002, 12003 and 12005. The item records
    // are not counted.
    EXPECT_EQ(manager->tutorials().size(), 4u);
    EXPECT_FALSE(GameUtils::HasCompletedFinalTutorial(manager.get()));
    // A new account's user: its state item lists the final tutorial and the first one.
    BrenmoorLocalUser other(nullptr);
    auto* state = dynamic_cast<TutorialStateItem*>(
        other.FindOrCreateItem(*DescriptionDatabase::instance().FindDescription<ItemDescription>(7)));
    ASSERT_NE(state, nullptr);
    // The ids are written before the user is announced, so the manager finds them when it takes
    // the user over.
    state->completedIds = {12005, 12001};
    controller.UserReadyEvent.Invoke(&other);
    EXPECT_TRUE(manager->HasCompleted(finalTutorial));
    EXPECT_TRUE(GameUtils::HasCompletedFinalTutorial(manager.get()));
    // The template argument is spelled out because a bare nullptr gives the compiler no type to
    // deduce. A null manager counts as not completed.
    EXPECT_FALSE(GameUtils::HasCompletedFinalTutorial<TutorialManager>(nullptr));
    EXPECT_FALSE(manager->HasCompleted(nullptr));
    // Four tutorials less 12005 and 12001 leave these two, in the same order as before.
    EXPECT_EQ(manager->tutorials(), (std::vector<const TutorialDescription*>{Tutorial(12002), Tutorial(12003)}));
    // A null user changes nothing.
    manager->LoadUser(nullptr);
    EXPECT_EQ(manager->user(), &other);
    // The other user is a local that dies before the fixture's destructor runs, so the manager is
    // switched back and does not keep a pointer to a dead object.
    controller.UserReadyEvent.Invoke(user.get());
}

// Without the final tutorial's record nobody has completed it; slot 0 is never a bot.
TEST(TutorialManagerWithoutTutorials, FinalTutorialMissingFromTheDatabaseIsNotCompleted) {
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(R"({"links": [], "descriptions": {}})"));
    IMainController controller;
    // The manager has to cope without a user, a validation service or a queue. There is no fixture
    // here, so the test installs and clears the database itself.
    TutorialManager manager(controller, nullptr, nullptr, nullptr);
    EXPECT_FALSE(GameUtils::HasCompletedFinalTutorial(&manager));
    EXPECT_FALSE(manager.TryTriggerTutorial(std::nullopt, true));
    manager.Destroy();
    DescriptionDatabase::SetInstance(nullptr);
    // Slot 1 is a bot, while 0 and the negative -1 are not.
    EXPECT_FALSE(GameUtils::IsOfflineSnakeBot(0));
    EXPECT_TRUE(GameUtils::IsOfflineSnakeBot(1));
    EXPECT_FALSE(GameUtils::IsOfflineSnakeBot(-1));
}

}  // namespace
}  // namespace brenmoor
