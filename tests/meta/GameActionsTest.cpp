/*
 * Runs game actions that open a screen, open a chest or wait for an account sign-in, and checks
 * when they end and where they stand in the queue. Screens are replaced by static opener hooks
 * that keep the done callback, so a test closes a screen by calling it. Events from the actions
 * and the loading screen go into one shared log, whose order is what most tests compare. The
 * account step is moved on by stepping an engine, the other actions by updating the queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EconomyTestDatabase.h"
#include "core/app/CoroutineManager.h"
#include "core/app/GameActionQueue.h"
#include "core/app/IMainController.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "meta/RateAppManager.h"
#include "meta/flows/AccountGameActions.h"
#include "meta/flows/MetaGameActions.h"

using namespace brenmoor;
using namespace brenmoor::test;

namespace {

// mainController is declared before rateAppManager, which is built from it.
struct GameActions : ::testing::Test {
    GameActionQueue queue;
    IMainController mainController;
    RateAppManager rateAppManager{mainController};
    std::vector<std::string> log;
    // The screen's close, kept so that the test closes it.
    std::function<void()> close;

    // The hooks are static and outlive the test, while those installed here capture the fixture by
    // reference. Clearing them keeps a later test from calling into a fixture that is gone.
    ~GameActions() override {
        ClaimFacebookIncentiveGameAction::SetMenuOpener(nullptr);
        CustomerServiceGiftGameAction::SetMenuOpener(nullptr);
        OpenChestGameAction::SetMenuOpener(nullptr);
        RateAppGameAction::SetReviewFlow(nullptr);
        SwitchAccountGameAction::SetMenuOpener(nullptr);
        NewGameMenuGameAction::SetMenuOpener(nullptr);
    }
    // Subscribes before the action is queued, because an action without a screen ends while the
    // queue is being updated and the entry would be missed. The subscription is kept after the
    // return, since an action with a screen ends later, when the test calls close.
    void Run(std::shared_ptr<IGameAction> action) {
        engine::Subscription ended = action->EndEvent.Subscribe([this](IGameAction*) { log.push_back("ended"); });
        queue.EnqueueGameAction(action);
        queue.Update();
        ends_.push_back(std::move(ended));
    }

private:
    // Declared last and so destroyed first, before the log that the handlers write to.
    std::vector<engine::Subscription> ends_;
};

// Each action ends when its screen calls back (once, however often), and at once with no screen.
TEST_F(GameActions, EachActionEndsWhenItsScreenIsDoneAndAtOnceWithoutOne) {
    // install sets the hook for one kind of action, and make builds a fresh action, because each
    // row runs twice: first without a screen, then with one.
    struct Case {
        const char* name;
        std::function<void(GameActions&)> install;
        std::function<std::shared_ptr<IGameAction>()> make;
    };
    const Case cases[] = {
        {"facebook incentive",
         [](GameActions& t) {
             // Returning true tells the action that a screen is open and that it has to wait for
             // done.
             ClaimFacebookIncentiveGameAction::SetMenuOpener([&t](std::function<void()> done) {
                 t.close = done;
                 return true;
             });
         },
         [] { return std::make_shared<ClaimFacebookIncentiveGameAction>(); }},
        {"customer-service gift",
         [](GameActions& t) {
             CustomerServiceGiftGameAction::SetMenuOpener([&t](const std::string& id,
                                                               const std::shared_ptr<const SendGiftMessagePayload>&,
                                                               std::function<void()> done) {
                 // This extra entry is why the test counts the "ended" entries instead of
                 // comparing the whole log.
                 t.log.push_back("gift " + id);
                 t.close = done;
                 return true;
             });
         },
         [] { return std::make_shared<CustomerServiceGiftGameAction>("0000abcd-gift", nullptr); }},
        {"rate app",
         [](GameActions& t) {
             RateAppGameAction::SetReviewFlow([&t](RateAppManager&, std::function<void()> done) {
                 t.close = done;
                 return true;
             });
         },
         [this] { return std::make_shared<RateAppGameAction>(&rateAppManager); }},
    };
    for (const Case& c : cases) {
        log.clear();
        // No hook is installed for this kind yet: earlier rows set only their own, and the
        // fixture's destructor clears them between tests.
        Run(c.make());
        EXPECT_EQ(std::count(log.begin(), log.end(), "ended"), 1) << c.name << ": no screen, nothing to wait for";
        log.clear();
        c.install(*this);
        Run(c.make());
        EXPECT_EQ(std::count(log.begin(), log.end(), "ended"), 0) << c.name << ": waits for its screen";
        ASSERT_TRUE(close) << c.name;
        close();
        // The second call stands for a screen that reports its close twice; the action must not
        // end again.
        close();
        EXPECT_EQ(std::count(log.begin(), log.end(), "ended"), 1) << c.name << ": ends once";
        // Emptied so that the check above proves for the next row that its own screen was opened,
        // not that an old callback was left over.
        close = nullptr;
        // One more update lets the queue let go of the ended action.
        queue.Update();
        EXPECT_EQ(queue.currentGameAction(), nullptr) << c.name;
    }
}

// The queue is not updated in between, so the first action is still waiting when the second is
// refused.
TEST_F(GameActions, TheFacebookIncentiveIsQueuedOnce) {
    EXPECT_TRUE(ClaimFacebookIncentiveGameAction::TryEnqueue(queue));
    EXPECT_FALSE(ClaimFacebookIncentiveGameAction::TryEnqueue(queue));
    EXPECT_EQ(queue.QueuedCount(), 1u);
}

TEST_F(GameActions, EachChestGetsOneOpenActionAtTheFront) {
    EconomyTestDatabase db;
    BrenmoorLocalUser user;
    user.AddItem(db.Item(kFixedChest), 1);
    user.AddItem(db.Item(kFlatChest), 1);
    // An ordinary action goes in first, so that chests placed at the front can be told from chests
    // added at the end. With two chests the queue holds 1 + 2 = 3.
    queue.EnqueueGameAction(std::make_shared<ClaimFacebookIncentiveGameAction>());
    OpenChestGameAction::TryEnqueue(queue, user);
    // The second call finds an action for both chests and adds none.
    OpenChestGameAction::TryEnqueue(queue, user);
    EXPECT_EQ(queue.QueuedCount(), 3u) << "one per chest item, not two";
    std::vector<ChestItem*> chests;
    for (const auto& item : user.items())
        if (auto* chest = dynamic_cast<ChestItem*>(item.get())) chests.push_back(chest);
    ASSERT_EQ(chests.size(), 2u);
    // A total of three would also fit two actions for one chest, so every chest is looked up by
    // itself.
    for (ChestItem* chest : chests)
        EXPECT_TRUE(queue.HasGameAction(
            [chest](IGameAction* a) { return a != nullptr && OpenChestGameAction::IsOpenChestGameAction(a, chest); }));
    // The predicate accepts whatever it is given, so the search returns the first action in the
    // queue.
    auto front = queue.FindQueuedGameAction([](IGameAction*) { return true; });
    EXPECT_NE(dynamic_cast<OpenChestGameAction*>(front.get()), nullptr) << "chests go to the front";
}

// Writes into the fixture's log, so that show and hide can be ordered against the end of the
// action. The log pointer has no default and must be set before the screen is used.
class RecordingLoadingScreen final : public ILoadingScreen {
public:
    std::vector<std::string>* log;
    void ShowLoadingScreen() override { log->push_back("show"); }
    void HideLoadingScreen() override { log->push_back("hide"); }
};

// Two flags that the test flips between frames; with both false, nothing is under way.
class Progress final : public IAccountProgress {
public:
    bool authenticating = false;
    bool finding = false;
    bool IsAuthenticating() const override { return authenticating; }
    bool IsFindingLinkedAccount() const override { return finding; }
};

TEST_F(GameActions, TheForceAccountStepBringsTheQueuedOfferForwardOnceNothingIsUnderWay) {
    engine::Engine engine{engine::EngineSettings{}};
    CoroutineManager::ClearDestroyed();
    // The step has to finish with and without an offer in the queue. Log and queue are emptied for
    // the second round.
    for (bool withOffer : {false, true}) {
        log.clear();
        queue.Reset();
        RecordingLoadingScreen loading;
        loading.log = &log;
        Progress progress;
        progress.authenticating = true;
        // Made with hide-previous-menu false, so the true seen at the end can only have come from
        // the step.
        auto offer = std::make_shared<SwitchAccountGameAction>(nullptr, OtherAccountResultNode(), "", false);
        queue.EnqueueGameAction(std::make_shared<ClaimFacebookIncentiveGameAction>());
        // The offer is queued behind another action; only there does bringing it forward make a
        // visible difference.
        if (withOffer) queue.EnqueueGameAction(offer);
        auto force = std::make_shared<ForceAccountGameAction>(&progress, &queue, &loading, true);
        engine::Subscription ended = force->EndEvent.Subscribe([this](IGameAction*) { log.push_back("ended"); });
        // Started directly and not through the queue, so the queue holds nothing but the waiting
        // actions.
        force->Start();
        engine.Step(0.02f);
        // The sign-in turns into the look-up with no idle frame between them. The step must check
        // both flags on every frame, or it would end here.
        progress.authenticating = false;
        progress.finding = true;
        engine.Step(0.02f);
        EXPECT_EQ(log, (std::vector<std::string>{"show"})) << withOffer << ": waits while a sign-in or look-up runs";
        progress.finding = false;
        // The first frame with both flags false ends the wait: the loading screen is hidden before
        // the end is reported.
        engine.Step(0.02f);
        EXPECT_EQ(log, (std::vector<std::string>{"show", "hide", "ended"})) << withOffer;
        auto front = queue.FindQueuedGameAction([](IGameAction*) { return true; });
        if (withOffer) {
            EXPECT_EQ(front, offer) << "the offer is shown next";
            EXPECT_TRUE(offer->hidePrevMenu) << "with the step's hide-previous-menu";
        } else {
            // Without an offer the queue keeps its order, and the step ends all the same.
            EXPECT_NE(dynamic_cast<ClaimFacebookIncentiveGameAction*>(front.get()), nullptr);
        }
    }
}

// After the shared routine host has gone (a shutdown under way) the step still waits for the
// sign-in, frame by frame, instead of bringing the offer forward before it exists.
TEST_F(GameActions, TheForceAccountStepWaitsEvenWithoutTheRoutineHost) {
    engine::Engine engine{engine::EngineSettings{}};
    CoroutineManager::ClearDestroyed();
    // The host must exist before it can be destroyed, so this makes sure the test really removes
    // one.
    ASSERT_NE(CoroutineManager::instance(), nullptr);
    engine::DestroyImmediate(&CoroutineManager::instance()->gameObject());
    ASSERT_EQ(CoroutineManager::instance(), nullptr);
    RecordingLoadingScreen loading;
    loading.log = &log;
    Progress progress;
    progress.authenticating = true;
    auto force = std::make_shared<ForceAccountGameAction>(&progress, &queue, &loading, false);
    engine::Subscription ended = force->EndEvent.Subscribe([this](IGameAction*) { log.push_back("ended"); });
    force->Start();
    // The frame passes without a host and the step neither ends nor hides the loading screen, so
    // its wait does not depend on the host.
    engine.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"show"}));
    EXPECT_TRUE(force->waiting());
    progress.authenticating = false;
    // Once the sign-in is over, a single frame is enough, just as with a host.
    engine.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"show", "hide", "ended"}));
    // Clears the destroyed state again, so that tests run after this one can get a host.
    CoroutineManager::ClearDestroyed();
}

TEST_F(GameActions, AccountOffersWithoutAScreenEndAtOnceSoTheQueueGoesOn) {
    // Neither offer has a menu opener, so each must end within its own Run; if the first stayed
    // current, the second would not get its turn and the log would be one entry short.
    Run(std::make_shared<SwitchAccountGameAction>(nullptr, OtherAccountResultNode(), "", true));
    Run(std::make_shared<NewGameMenuGameAction>(nullptr, OtherAccountResultNode(), ""));
    EXPECT_EQ(log, (std::vector<std::string>{"ended", "ended"}));
    // The constructor takes no flag for this, unlike that of the switch-account offer, so the
    // value is the action's own.
    NewGameMenuGameAction offer(nullptr, OtherAccountResultNode(), "");
    EXPECT_TRUE(offer.hidePrevMenu) << "the new-game offer always hides the menu below";
}

}  // namespace
