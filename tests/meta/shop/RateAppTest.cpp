/*
 * Runs RateAppManager in a small engine with two scenes, a one-item database and a review flow
 * that answers as told. A completed task of the right difficulty sets a pending flag during a
 * match, which becomes a queued action when the main menu loads; in the main menu the action is
 * queued directly. Running the action shows the review flow, and its answer decides whether the
 * showing counts and starts a cooldown. The clock is moved by hand, so a cooldown passes without
 * waiting. The last test covers DeviceAppReview without the manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/GameActionQueue.h"
#include "core/events/GameEventMessages.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/RateAppItem.h"
#include "data/items/TypedMessageBases.h"
#include "engine/Engine.h"
#include "meta/RateAppManager.h"
#include "meta/flows/MetaGameActions.h"
#include "meta/shop/ShopTestSupport.h"
#include "services/review/AppReview.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::test {
namespace {

// Hard tasks ask for a rating; the waits are 3 days from the first showing and 30 from the
// second.
std::string RateAppDatabaseJson() {
    // Cooldowns are in seconds: 259200 is 3 days and 2592000 is 30. The state is picked by the
    // count that includes the new showing, so count 1 still uses the first and count 2 reaches the
    // second.
    return R"({"version": 1, "balanceDataType": 1,
 "links": [{"id": 50001, "path": "RateApp/RateApp", "typeName": "RateAppItemDescription"}],
 "descriptions": {
  "RateApp/RateApp": {"id": 50001, "completeTaskTriggers": [{"difficulties": ["Hard"]}],
     "states": [{"minTriggerCount": 0, "cooldown": 259200}, {"minTriggerCount": 2, "cooldown": 2592000}]}
 }})";
}

// The platform flow, answering as the test says.
class ScriptedReview final : public IAppReview {
public:
    bool shown = true;
    int requests = 0;
    // Answers before it returns, so an action that starts the flow can also end within the same
    // queue update.
    void ShowRating() override {
        ++requests;
        ReviewCompleted.Invoke(shown);
    }
};

class RateAppTest : public ::testing::Test {
protected:
    RateAppTest() : engine(engine::testing::QuietSettings()) {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(RateAppDatabaseJson()));
        engine.scenes().RegisterScene("MainMenu", [](engine::Scene&) {});
        engine.scenes().RegisterScene("Level", [](engine::Scene&) {});
        Load("MainMenu");
        manager = std::make_unique<RateAppManager>(main, &queue, &validation, &clock, &review);
        // Comes after the manager is built, because the manager learns of the user through this
        // event.
        main.UserReadyEvent.Invoke(&user);
        hard.difficulties = {"Hard"};
        easy.difficulties = {"Easy"};
    }
    ~RateAppTest() override {
        // The manager goes first, while the description database is still in place.
        manager->Destroy();
        manager.reset();
        DescriptionDatabase::SetInstance(nullptr);
    }
    void Load(const std::string& scene) {
        engine.scenes().LoadScene(scene);
        // Steps one frame so that the requested scene is in place before the test goes on.
        engine.Step(0.016f);
    }
    void Complete(const TaskDescription& task) {
        // The message holds only a pointer to the task, which is why the tasks are fixture members
        // and not temporaries.
        GameEventMessenger::PublishMessage(std::make_shared<CompleteTaskMessage>(&task));
    }

    engine::Engine engine;
    ShopClock clock;
    ShopMainController main;
    ShopValidationService validation;
    ScriptedReview review;
    GameActionQueue queue;
    BrenmoorLocalUser user;
    TaskDescription hard;
    TaskDescription easy;
    std::unique_ptr<RateAppManager> manager;
};

TEST_F(RateAppTest, ATriggerInAMatchQueuesOneActionWhenTheMainMenuLoads) {
    Load("Level");
    Complete(easy);
    EXPECT_FALSE(manager->isRateAppPending()) << "not a trigger's moment";
    Complete(hard);
    EXPECT_TRUE(manager->isRateAppPending());
    EXPECT_EQ(queue.QueuedCount(), 0u) << "nothing is shown during the match";
    // A second trigger while one is pending must not add up: the menu still queues a single
    // action.
    Complete(hard);
    Load("MainMenu");
    EXPECT_FALSE(manager->isRateAppPending());
    EXPECT_EQ(queue.QueuedCount(), 1u);
    EXPECT_TRUE(queue.FindQueuedGameAction<RateAppGameAction>());
    // In the main menu, while the action waits: no second one.
    Complete(hard);
    Complete(hard);
    EXPECT_EQ(queue.QueuedCount(), 1u);

    queue.Update();
    EXPECT_EQ(review.requests, 1);
    EXPECT_EQ(queue.currentGameAction(), nullptr) << "ends with the flow";
    EXPECT_EQ(validation.calls, std::vector<std::string>{"DismissRateApp:false"});
    // Cooling down: triggers are not asked.
    Complete(hard);
    EXPECT_EQ(queue.QueuedCount(), 0u);
}

TEST_F(RateAppTest, EachShowingCountsAndWaitsTheCooldownOfTheStateReached) {
    struct Step {
        bool shown;
        int triggerCount;
        double cooldownDays;
    };
    // States: from 0 showings 3 days, from 2 showings 30 days. "Not shown" counts nothing.
    const Step steps[] = {{false, 0, 0.0}, {true, 1, 3.0}, {true, 2, 30.0}, {false, 2, 30.0}};
    int callbacks = 0;
    for (const Step& s : steps) {
        review.shown = s.shown;
        manager->ShowRateApp([&callbacks] { ++callbacks; });
        RateAppItem* item = manager->rateAppItem();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->triggerCount, s.triggerCount);
        if (s.shown) {
            EXPECT_EQ(item->cooldown.startTime, clock.now);
            EXPECT_FALSE(item->CanShowRateApp(clock.now));
            EXPECT_FALSE(item->isDismissedForever);
        }
        // Checked for every row, so the first one also proves that an unshown flow sets no
        // cooldown.
        EXPECT_DOUBLE_EQ(item->cooldown.duration, s.cooldownDays * 86400.0) << s.triggerCount;
        // Moves one day past the cooldown, so that the next row is free to show again.
        clock.now = clock.now.AddDays(s.cooldownDays + 1.0);
    }
    EXPECT_EQ(callbacks, 4) << "the callback runs whether or not the flow was shown";
    // Only the two rows with a shown flow reach the validation service.
    EXPECT_EQ(validation.Count("DismissRateApp:false"), 2u);
}

TEST_F(RateAppTest, NotShownLeavesTheNextTriggerFreeToAskAgain) {
    review.shown = false;
    Complete(hard);
    queue.Update();
    EXPECT_EQ(review.requests, 1);
    EXPECT_EQ(manager->rateAppItem()->triggerCount, 0);
    // The clock has not moved since the first trigger, so this one is queued only because no
    // cooldown was started.
    Complete(hard);
    EXPECT_EQ(queue.QueuedCount(), 1u);
    EXPECT_TRUE(validation.calls.empty());
}

TEST(DeviceAppReview, RecordsEachRequestAndAnswersAsTold) {
    DeviceAppReview& review = DeviceAppReview::Instance();
    // The instance is shared by the whole process, so requests left by other code would spoil the
    // count of 2. It is cleared again at the end for the same reason.
    review.Clear();
    std::vector<bool> answers;
    engine::Subscription listening = review.ReviewCompleted.Subscribe([&](bool shown) { answers.push_back(shown); });
    AppReviewManager manager(&review);
    manager.appReview().ShowRating();
    review.SetShown(false);
    manager.appReview().ShowRating();
    EXPECT_EQ(review.requestCount(), 2u);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    review.Clear();
}

}  // namespace
}  // namespace brenmoor::test
