/*
 * Exercises what the player sees during and after a match: the queue of notification banners, the
 * tips after a death, the rewards menu and the ways to ask for quitting. The test classes build
 * small scenes by hand, feed them a banner, a death or a set of rewards, and then step frames.
 * Many of the flows end in a callback, and the tests count its calls, because a lost or doubled
 * call would stall or repeat the step that follows. GameController is the common source of the
 * rewards that release waiting menus and trigger task banners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/IMainController.h"
#include "data/descriptions/DeathTipDescription.h"
#include "data/items/GameRewards.h"
#include "data/items/Rewards.h"
#include "data/items/TaskBoard.h"
#include "data/items/TypedMessageBases.h"
#include "data/saves/prefs/HudPrefs.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "match/controller/GameController.h"
#include "menus/match/DeathTipMenu.h"
#include "menus/match/GameNotifications.h"
#include "menus/match/GameOverRewardsMenu.h"
#include "menus/match/MatchMenuFixture.h"
#include "presentation/snake/ClipAnimation.h"
#include "ui/match/GameNotificationContainer.h"
#include "ui/match/SnakeDeathTypeExplanation.h"
#include "ui/rewards/RewardsPanel.h"

using namespace brenmoor;
using namespace brenmoor::test;

namespace {

// ---------------------------------------------------------------- notification queue

class NotificationQueue : public MatchMenuTest {
protected:
    NotificationQueue() { container = engine::GameObject::Create("Container")->AddComponent<GameNotificationContainer>(); }
    // A banner whose animation lasts `length` seconds.
    GameNotification* Make(const std::string& name, float length) {
        // Adding the component is enough to hide the object; the first test checks this before the
        // banner is enqueued. Banners are children of the container's transform.
        auto* n = engine::GameObject::Create(name, &container->cachedTransform())->AddComponent<GameNotification>();
        auto clip = std::make_shared<engine::AnimationClip>(name);
        clip->SetLength(length);
        n->animation = n->gameObject().AddComponent<ClipAnimation>();
        // The clip must not run while the banner is still waiting. Its length is the only thing
        // the tests vary, because it decides how long the banner stays.
        n->animation->playAutomatically = false;
        n->animation->clips = {clip};
        return n;
    }
    // A badge gets no clip, so a test that uses one must not count on it ending after a known
    // time.
    CelebrationBadge* MakeBadge(const std::string& name) {
        return engine::GameObject::Create(name, &container->cachedTransform())->AddComponent<CelebrationBadge>();
    }
    // Gives the shown banner by object name, or "-" when nothing is shown, so a failed comparison
    // names the banner that was there.
    std::string Current() const {
        GameNotification* n = container->currentNotification();
        return n != nullptr ? n->gameObject().name() : "-";
    }
    GameNotificationContainer* container = nullptr;
};

TEST_F(NotificationQueue, EachBannerShowsForItsAnimationThenTheNext) {
    GameNotification* a = Make("a", 1.0f);
    EXPECT_FALSE(a->gameObject().activeSelf()) << "waits hidden";
    container->EnqueueNotification(a);
    container->EnqueueNotification(Make("b", 2.0f));
    container->EnqueueNotification(Make("c", 0.5f));
    EXPECT_EQ(Current(), "a");
    EXPECT_TRUE(a->gameObject().activeSelf());
    struct Step {
        float wait;
        const char* current;
    };
    // Times are cumulative; each banner's display is its clip's length.
    const std::vector<Step> steps = {{0.9f, "a"}, {0.2f, "b"}, {1.7f, "b"}, {0.4f, "c"}, {0.6f, "-"}};
    for (const Step& step : steps) {
        Frames(step.wait);
        EXPECT_EQ(Current(), step.current) << "after " << step.wait;
    }
    EXPECT_EQ(container->queuedCount(), 0u);
}

TEST_F(NotificationQueue, DestroyingTheCurrentOneWaitsForTheNextEnqueue) {
    container->EnqueueNotification(Make("a", 1.0f));
    GameNotification* b = Make("b", 1.0f);
    container->EnqueueNotification(b);
    container->TryDestroyCurrentNotification();
    EXPECT_EQ(Current(), "-");
    // The count covers waiting banners only, not the one on display: b waits here while nothing is
    // shown.
    EXPECT_EQ(container->queuedCount(), 1u);
    Frames(2.0f);
    EXPECT_EQ(Current(), "-") << "the queue is not advanced by time";
    EXPECT_FALSE(b->gameObject().activeSelf());
    // Enqueueing c restarts the empty display, but b is older and comes first, so c becomes the
    // one that waits.
    container->EnqueueNotification(Make("c", 1.0f));
    EXPECT_EQ(Current(), "b");
    EXPECT_EQ(container->queuedCount(), 1u);
}

TEST_F(NotificationQueue, RemovingCelebrationsKeepsTheOtherBanners) {
    CelebrationBadge* streak = MakeBadge("streak");
    container->EnqueueNotification(streak);
    container->EnqueueNotification(Make("friend", 1.0f));
    CelebrationBadge* revenge = MakeBadge("revenge");
    container->EnqueueNotification(revenge);
    container->EnqueueNotification(Make("task", 1.0f));
    EXPECT_EQ(Current(), "streak");
    container->RemoveAllNotifications<CelebrationBadge>();
    Frame();
    EXPECT_EQ(Current(), "-") << "the shown badge is destroyed; the queue waits";
    // friend, revenge and task were waiting behind streak. Removing by type takes revenge out and
    // leaves two, in their old order.
    EXPECT_EQ(container->queuedCount(), 2u);
    ASSERT_NE(engine::WeakRef<CelebrationBadge>(revenge).Get(), nullptr) << "a waiting badge stays as created";
    EXPECT_FALSE(revenge->gameObject().activeSelf()) << "and hidden";
    container->EnqueueNotification(Make("later", 1.0f));
    EXPECT_EQ(Current(), "friend");
    // Each call runs 11 steps, or 1.1 s, just longer than a one-second banner, so it moves the
    // display on by exactly one.
    Frames(1.05f);
    EXPECT_EQ(Current(), "task");
    Frames(1.05f);
    EXPECT_EQ(Current(), "later");
}

TEST_F(NotificationQueue, AchievementBannersWaitHiddenUntilShown) {
    // Achievement texts come through the localisation with the %value% token.
    engine::GameObject* object = engine::Templates::Get().Instantiate(AchievementNotification::PREFAB,
                                                                      &container->cachedTransform());
    auto* banner = object->GetComponent<AchievementNotification>();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(object->activeSelf());
    container->EnqueueNotification(banner);
    EXPECT_TRUE(object->activeSelf()) << "shown when the container shows it";
}

// A banner needs two things: the task's count has reached the description's count, and the match's
// progress lists the task. 501 has 2 of 2 and is listed. 502 has 1 of 1 but is not listed. 503 is
// listed but has 3 of 5.
TEST_F(NotificationQueue, TaskBannersFollowOnlyTheTasksTheMatchAdvanced) {
    // Tasks are built from pointers to these descriptions, so the descriptions are declared before
    // the board and outlive it.
    TaskDescription advanced, untouched, unfinished;
    advanced.id = 501;
    advanced.count = 2;
    untouched.id = 502;
    untouched.count = 1;
    unfinished.id = 503;
    unfinished.count = 5;
    TaskBoardItem board(&Item(20001));
    for (auto [description, count] : {std::pair{&advanced, 2}, std::pair{&untouched, 1}, std::pair{&unfinished, 3}}) {
        auto slot = std::make_shared<TaskSlot>();
        slot->task = Task(description);
        slot->task->count = count;
        board.slots.push_back(slot);
    }
    auto* controller = engine::GameObject::Create("Controller")->AddComponent<GameController>();
    GameController::instance = controller;
    auto* trigger = container->gameObject().AddComponent<MetaGameNotificationTrigger>();
    trigger->gameNotificationContainer = container;
    trigger->taskBoard = &board;
    // Lets the trigger run once while the controller has no rewards yet, so that it has to react
    // to their arrival later.
    Frame();
    EXPECT_EQ(Current(), "-") << "nothing before the rewards are ready";
    std::vector<TaskProgressNode> progress(2);
    progress[0].id = 501;
    progress[0].count = 1;
    progress[1].id = 503;
    progress[1].count = 2;
    // No frame is stepped between this call and the check, so the trigger must enqueue its banner
    // while the rewards are being set.
    controller->SetGameRewardsForTesting(std::make_shared<const GameRewards>(
        std::vector<std::shared_ptr<const Reward>>{}, std::move(progress)));
    auto* banner = dynamic_cast<TaskCompleteGameNotification*>(container->currentNotification());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->taskId, 501);
    EXPECT_EQ(container->queuedCount(), 0u) << "complete but not advanced, or advanced but not complete: no banner";
    // The static pointer outlives this test, so it is cleared before the engine's objects go away.
    GameController::instance = nullptr;
}

// ---------------------------------------------------------------- death tips

class DeathTips : public MatchMenuTest {
protected:
    // Opens the tip of the death when due; true when it opened (and closes it again).
    bool Die(SnakeDeathType type, int& callbacks) {
        bool calledAtOnce = false;
        DeathTipMenu::TryCreate(type, [&] {
            ++callbacks;
            calledAtOnce = true;
        });
        if (calledAtOnce) return false;
        MenuBase* tip = MenuBase::topMenu();
        EXPECT_NE(tip, nullptr);
        // EXPECT_NE lets the method continue, and the ASSERT macros can't be used in one that
        // returns a value, so null is tested again before the call.
        if (tip != nullptr) tip->OnBackClick();
        Frame();
        return true;
    }
};

TEST_F(DeathTips, TipsOpenForTheFirstDeathsOfTheirKindOnly) {
    struct Case {
        SnakeDeathType type;
        int deaths;
        int opened;
        const char* why;
    };
    const std::vector<Case> cases = {
        {SnakeDeathType::BodyCollision, 5, 3, "show count 3"},
        {SnakeDeathType::HeadCollision, 2, 0, "requirements fail"},
        {SnakeDeathType::Lava, 2, 0, "no template to open"},
        {SnakeDeathType::Fireball, 2, 0, "no tip for the type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        int callbacks = 0, opened = 0;
        for (int i = 0; i < c.deaths; ++i) opened += Die(c.type, callbacks) ? 1 : 0;
        EXPECT_EQ(opened, c.opened);
        // In the first case, three callbacks come from closing tips and two come at once, which
        // makes five for five deaths.
        EXPECT_EQ(callbacks, c.deaths) << "the game-over menu always follows";
    }
    // The counter is stored per tip under its id. A tip held back by its requirements must not use
    // up any of its showings.
    EXPECT_EQ(Prefs::RawGetInt("DeathTipShowCount40001", 0), 3);
    EXPECT_EQ(Prefs::RawGetInt("DeathTipShowCount40003", 0), 0);
}

TEST_F(DeathTips, TheHelpButtonOpensTheTipAndCountsIt) {
    auto* explanation = engine::GameObject::Create("Explanation")->AddComponent<SnakeDeathTypeExplanation>();
    explanation->content = engine::GameObject::Create("Content", &explanation->transform());
    explanation->helpButton = engine::GameObject::Create("Help", &explanation->transform());
    explanation->description = engine::GameObject::Create("Text", &explanation->transform())->AddComponent<engine::Text>();
    EXPECT_TRUE(explanation->TryShow(SnakeDeathType::BodyCollision));
    EXPECT_TRUE(explanation->content->activeSelf());
    EXPECT_TRUE(explanation->helpButton->activeSelf());
    EXPECT_EQ(explanation->description->text, "BodyCollisionHeader");
    explanation->OnHelpButtonClicked();
    EXPECT_EQ(TopAddress(), "Prefabs/DeathTips/BodyCollision");
    // The count is 1 although the explanation was shown as well, so opening the tip counts and
    // TryShow does not.
    EXPECT_EQ(HudPrefs::GetDeathTipShowCount(*Find<DeathTipDescription>(40001)), 1);
    EXPECT_TRUE(explanation->TryShow(SnakeDeathType::Lava));
    EXPECT_FALSE(explanation->helpButton->activeSelf()) << "a tip without a template has no help";
    explanation->Hide();
    EXPECT_FALSE(explanation->content->activeSelf());
    // Unlike Lava, Fireball has no description at all, so there is no text to show and the call
    // reports false.
    EXPECT_FALSE(explanation->TryShow(SnakeDeathType::Fireball));
    EXPECT_FALSE(explanation->content->activeSelf());
}

// ---------------------------------------------------------------- rewards menu and quitting

class RewardsAndQuit : public MatchMenuTest {
protected:
    RewardsAndQuit() {
        controller = engine::GameObject::Create("Controller")->AddComponent<GameController>();
        // The base constructor has already reset the services, so this pointer stays set. Done the
        // other way round, the reset would wipe it out.
        MatchMenuServices::Get().loadingScreen = &loading;
    }
    struct Loading final : ILoadingScreen {
        void ShowLoadingScreen() override { ++shown; }
        void HideLoadingScreen() override { ++hidden; }
        int shown = 0, hidden = 0;
    } loading;
    // Exactly one reward, which is what the check on the panel's shown rewards expects.
    std::shared_ptr<const GameRewards> SomeRewards() {
        std::vector<std::shared_ptr<const Reward>> list{std::make_shared<ResourceReward>(&Item(10031), 25)};
        return std::make_shared<const GameRewards>(std::move(list), std::vector<TaskProgressNode>{});
    }
    GameController* controller = nullptr;
};

TEST_F(RewardsAndQuit, TheRewardsMenuWaitsShowsOrSkips) {
    struct Case {
        const char* name;
        bool readyFirst;
        int rewards;  // -1: the grant failed (none)
        bool menuOpens;
    };
    const std::vector<Case> cases = {
        {"ready with rewards", true, 1, true},
        {"ready and empty", true, 0, false},
        {"granted later", false, 1, true},
        {"failed later", false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller = engine::GameObject::Create("Controller")->AddComponent<GameController>();
        // Null and empty differ: null stands for a failed grant, while an empty GameRewards is a
        // successful one with nothing in it. Both skip the menu and call back once.
        auto rewards = c.rewards > 0 ? SomeRewards()
                       : c.rewards == 0 ? std::make_shared<const GameRewards>() : nullptr;
        if (c.readyFirst) controller->SetGameRewardsForTesting(rewards);
        int done = 0;
        GameOverRewardsMenu::Create(controller, true, [&] { ++done; });
        if (!c.readyFirst) {
            EXPECT_EQ(done, 0);
            // The counters keep growing from case to case, so the difference is compared: 1 while
            // waiting and 0 when the screen is hidden again.
            EXPECT_EQ(loading.shown - loading.hidden, 1) << "the loading screen covers the wait";
            Frame();
            controller->SetGameRewardsForTesting(rewards);
            EXPECT_EQ(loading.shown, loading.hidden);
        }
        MenuBase* top = MenuBase::FindOpen(GameOverRewardsMenu::PREFAB_PATH);
        EXPECT_EQ(top != nullptr, c.menuOpens);
        EXPECT_EQ(done, c.menuOpens ? 0 : 1);
        if (top != nullptr) {
            auto* menu = top->gameObject().GetComponent<GameOverRewardsMenu>();
            EXPECT_FALSE(menu->collectButton->activeSelf());
            EXPECT_EQ(menu->rewardsPanel->shownRewards().size(), 1u);
            // The limit of 30 frames, half a second at the default step, turns a reveal that never
            // ends into a failed check instead of an endless loop.
            for (int i = 0; i < 30 && !menu->collectButton->activeSelf(); ++i) Frame();
            EXPECT_TRUE(menu->collectButton->activeSelf()) << "after the last reward was revealed";
            menu->OnNextButtonClicked();
            // The callback comes from the click itself, before any frame, while the menu is only
            // gone after the next one.
            EXPECT_EQ(done, 1);
            Frame();
            EXPECT_EQ(MenuBase::FindOpen(GameOverRewardsMenu::PREFAB_PATH), nullptr);
        }
        engine::Destroy(&controller->gameObject());
        Frame();
    }
}

TEST_F(RewardsAndQuit, AControllerGoneWhileWaitingLetsTheFlowGoOn) {
    int done = 0;
    GameOverRewardsMenu::Create(controller, true, [&] { ++done; });
    engine::Destroy(&controller->gameObject());
    // Two frames leave room for the controller to be destroyed and for the waiting flow to notice
    // it.
    Frame();
    Frame();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(loading.shown, loading.hidden);
    // With no controller from the start there is nothing to wait for: the call returns false and
    // still runs the callback, which raises the count to 2.
    EXPECT_FALSE(GameOverRewardsFlow::TryStart(nullptr, true, [&] { ++done; }));
    EXPECT_EQ(done, 2);
}

TEST_F(RewardsAndQuit, TheRestartButtonOpensOneConfirmationThatTheMatchEndCloses) {
    auto* button = engine::GameObject::Create("RestartButton")->AddComponent<RestartButton>();
    button->Initialize(controller);
    button->QuitGame();
    button->QuitGame();  // a second press in the same frame
    int confirmations = 0;
    for (MenuBase* menu : MenuBase::OpenMenus())
        if (menu->address() == QuitGameConfirmMenu::PREFAB_NAME && !menu->IsPendingDestroy()) ++confirmations;
    EXPECT_EQ(confirmations, 1);
    Frame();
    controller->SetGameRewardsForTesting(SomeRewards());
    Frame();
    Frame();
    EXPECT_EQ(MenuBase::topMenu(), nullptr) << "closed by itself once the rewards are ready";
}

TEST_F(RewardsAndQuit, TheBackKeyAsksToQuitOnlyWithoutAMenuOpen) {
    auto* button = engine::GameObject::Create("RestartButton")->AddComponent<RestartButton>();
    button->Initialize(controller);
    MenuBase* other = MenuBase::Create("Prefabs/Shop/NotEnoughCoinsMenu", nullptr, false);
    PressKey(engine::KeyCode::Back);
    EXPECT_EQ(button->confirmation(), nullptr);
    // The key press left the other menu open, so it is closed directly here. The same key then
    // opens the confirmation.
    other->OnBackClick();
    Frame();
    PressKey(engine::KeyCode::Back);
    EXPECT_NE(button->confirmation(), nullptr);
}

TEST_F(RewardsAndQuit, TheMainMenuKeyListenerPausesUntilTheConfirmationCloses) {
    int quits = 0;
    // The hook counts the request, so the test can go on after confirming.
    MatchMenuServices::Get().quitApplication = [&] { ++quits; };
    MenuBase* mainMenu = MenuBase::Create("Prefabs/Shop/NotEnoughCoinsMenu", nullptr, false);
    // The listener sits on a menu that is itself open, and this must not block it, unlike the
    // restart button, which stays silent while another menu is open.
    auto* listener = mainMenu->gameObject().AddComponent<QuitGameKeyListener>();
    Frame();
    PressKey(engine::KeyCode::Back);
    QuitGameConfirmMenu* confirmation = listener->confirmation();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    confirmation->OnCancelClick();
    Frame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(quits, 0);
    // A second press after cancelling must open a new confirmation, which shows that the listener
    // is active again. Confirming also has to bring the time scale back to 1.
    PressKey(engine::KeyCode::Back);
    ASSERT_NE(listener->confirmation(), nullptr);
    listener->confirmation()->OnConfirmClick();
    Frame();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
