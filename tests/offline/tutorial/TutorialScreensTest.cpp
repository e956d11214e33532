/*
 * Exercises the tutorial's notification prompt, end screen, rewards menu and highlighted area,
 * each built in code under an inactive root. Activating the root and stepping frames starts them,
 * after which the tests call their handlers directly or press their buttons. The effects land in a
 * test user, a recording validation service and a few counters that the fixture puts into the
 * shared services. Because those services are global, the fixture's values hold for whatever the
 * screens ask during the test.
 */
#include <memory>
#include <string>
#include <vector>

#include "backend/services/IValidationService.h"
#include "data/items/AccountItems.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Rewards.h"
#include "data/saves/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "offline/tutorial/screens/TutorialEndScreenButtons.h"
#include "offline/tutorial/screens/TutorialMenuSteps.h"
#include "offline/tutorial/screens/TutorialRewardsMenu.h"
#include "offline/tutorial/screens/TutorialTemplates.h"
#include "offline/tutorial/screens/TutorialWidgets.h"
#include "tests/offline/tutorial/TutorialScriptFixture.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/RewardsPanel.h"

namespace brenmoor::testing {
namespace {

class SettingsValidation final : public IValidationService {
public:
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    // Only the notification value is kept, one entry for each update, so a repeated send would
    // show up as a second entry.
    void UpdateUserSettings(UserSettingsItem& settings) override { sent.push_back(settings.notification); }
    std::vector<int32_t> sent;

private:
    std::string name_ = "Validation";
};

class TutorialScreensTest : public TutorialScriptTest {
protected:
    TutorialScreensTest() {
        settingsDescription.id = 90;
        // The user needs a settings item of its own, because the prompt test looks it up and
        // writes to it before the prompt runs.
        user.AddItem(settingsDescription, 1);
        // The base constructor has already reset this table and filled in its own entries, so only
        // the additional ones are set here.
        TutorialScriptServices& services = TutorialScriptServices::current();
        services.localUser = &user;
        services.validationService = &validation;
        services.askPostNotificationsPermission = [this] { ++permissionRequests; };
        services.openEndlessLobbyMenu = [this] { ++lobbyMenus; };
    }
    // Declared before the user that holds an item made from it, so the description outlives that
    // item.
    UserSettingsItemDescription settingsDescription;
    BrenmoorLocalUser user;
    SettingsValidation validation;
    int permissionRequests = 0;
    int lobbyMenus = 0;
};

TEST_F(TutorialScreensTest, TheNotificationPromptSwitchesEveryChannelAndNamesTheAnswer) {
    struct Case {
        bool allow;
        int32_t channels;
        int requests;
        const char* answer;
    };
    for (const Case& c : {Case{true, 15, 1, "YES"}, Case{false, 0, 0, "NO"}}) {
        // Sent events, requests and updates are cleared for each round, since both rounds share
        // one fixture.
        AnalyticsUtils::ClearSentEvents();
        permissionRequests = 0;
        validation.sent.clear();
        // The setting starts at the opposite of the expected result, so a prompt that changed
        // nothing would fail. Allowing goes from 0 to 15, with the four lowest bits set, and
        // refusing goes from 15 to 0.
        user.FindItem<UserSettingsItem>()->notification = c.allow ? 0 : 15;
        MakeManager<TutorialPrefabScriptManager>();
        engine::GameObject* object = engine::GameObject::Create("Prompt", &root->transform());
        auto* prompt = object->AddComponent<TutorialChestNotifications>();
        prompt->analyticsEndEventName = TutorialAnalyticsStepName::Tutorial_9_2_NotificationResponse;
        root->SetActive(true);
        Frames(2);
        prompt->SetNotificationPermission(c.allow);
        Frames(3);
        // The second argument is the opposite of the answer, so a preference that was never stored
        // cannot pass just by giving that value back.
        EXPECT_EQ(Prefs::Is(PrefName::AllowNotifications, !c.allow), c.allow);
        EXPECT_EQ(validation.sent, std::vector<int32_t>{c.channels});
        EXPECT_EQ(permissionRequests, c.requests);
        const SentAnalyticsEvent* end = LastStepEvent("Tutorial_9_2_NotificationResponse");
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->parameters.at("miscOption"), c.answer);
        EXPECT_EQ(StepNames().size(), 1u);  // ended once, not again when the tutorial stops
        // This counter is not cleared between the rounds, so the second round, with allow false,
        // ends at two.
        EXPECT_EQ(finishCalls, c.allow ? 1 : 2);
    }
}

TEST_F(TutorialScreensTest, PlayNowTwiceRecordsOneAnswerAndStartsOneMatch) {
    auto* manager = MakeManager<TutorialPrefabScriptManager>();
    engine::GameObject* object = engine::GameObject::Create("EndScreen", &root->transform());
    auto* screen = object->AddComponent<TutorialEndScreen>();
    screen->analyticsEndEventName = TutorialAnalyticsStepName::Tutorial_10_2_WhatsNextRepsonse;
    // There is no prefab to wire these references, so the test connects the screen, its button and
    // the manager by hand.
    screen->startGameButton = object->AddComponent<TutorialStartGameButton>();
    screen->startGameButton->tutorialScriptManager = manager;
    root->SetActive(true);
    Frames(2);
    // Three answers arrive before the next frame and the first one wins: the second press and the
    // switch to customising change nothing.
    screen->StartGame();
    screen->StartGame();
    screen->CustomizeSnake();
    EXPECT_EQ(screen->response, TutorialEndScreen::Response::PlayNow);
    Frames(4);
    // The menu opens once despite two presses, checked after a few frames so that a late second
    // opening would be seen.
    EXPECT_EQ(lobbyMenus, 1);
    EXPECT_EQ(finishCalls, 1);
    ASSERT_EQ(StepNames(), std::vector<std::string>{"Tutorial_10_2_WhatsNextRepsonse"});
    EXPECT_EQ(LastStepEvent("Tutorial_10_2_WhatsNextRepsonse")->parameters.at("miscOption"), "PlayNow");
}

TEST_F(TutorialScreensTest, EmptyRewardsGoStraightToTheTearDownAndRewardsWaitForCollect) {
    // The test never builds the rewards menu itself, so the templates must be registered before
    // the script reaches its end.
    RegisterTutorialTemplates();
    // The round without rewards goes first, so no menu from an earlier round can be around when
    // none is expected.
    for (bool withRewards : {false, true}) {
        rewards.clear();
        // One entry is enough to make the fixture pass a rewards pointer instead of null; what the
        // reward holds does not matter here.
        if (withRewards) rewards.push_back(std::make_shared<ResourceReward>(nullptr, 1));
        auto* manager = MakeManager<TutorialPrefabScriptManager>();
        int completed = 0;
        manager->OnComplete().Add([&completed] { ++completed; });
        root->SetActive(true);
        Frames(30);  // the entry's appearance included
        // The counter runs on across the rounds, giving one and then two.
        EXPECT_EQ(finishCalls, withRewards ? 2 : 1);
        TutorialRewardsMenu* menu = engine::FindObjectOfType<TutorialRewardsMenu>();
        if (!withRewards) {
            EXPECT_EQ(menu, nullptr);
            EXPECT_EQ(completed, 1);
            continue;
        }
        ASSERT_NE(menu, nullptr);
        // The tutorial is already reported as finished, yet completion is held back until the
        // rewards are collected.
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(menu->collectButton->activeSelf());  // the panel has shown the rewards
        EXPECT_EQ(menu->rewardsPanel->shownRewards().size(), 1u);
        // The manager's object is gone by now; the tear-down still reaches its listeners.
        menu->collectButton->GetComponent<engine::Button>()->Press();
        EXPECT_EQ(completed, 1);
        // The menu is given one frame to disappear after the press.
        Frames(1);
        EXPECT_EQ(engine::FindObjectOfType<TutorialRewardsMenu>(), nullptr);
    }
}

// A highlight over a real button on a lower canvas, on a dimmed background.
class HighlightTest : public TutorialScreensTest {
protected:
    // Everything is placed relative to the centre of its parent, so position (0, 0) on an 800 by
    // 600 canvas is screen point (400, 300).
    engine::RectTransform& Place(engine::GameObject& object, glm::vec2 position, glm::vec2 size) {
        auto& rect = engine::RectOf(object);
        rect.Place({0.5f, 0.5f}, position, size, {0.5f, 0.5f});
        return rect;
    }
};

TEST_F(HighlightTest, ATapOnTheHighlightEndsTheStepAndReachesTheElementBeneath) {
    engine::EventSystem* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // Real input is switched off, so the only taps are the ones the test passes to the handler.
    events->readInput = false;
    engine::GameObject* menuRoot = engine::GameObject::Create("Menu");
    // A fixed size makes the tap coordinates below independent of the machine's window.
    menuRoot->AddComponent<engine::Canvas>()->screenSizeOverride = {800, 600};
    engine::GameObject* buttonObject = engine::GameObject::Create("Chest", &menuRoot->transform());
    Place(*buttonObject, {0, 0}, {100, 100});
    buttonObject->AddComponent<engine::Image>();
    int clicks = 0;
    buttonObject->AddComponent<engine::Button>()->onClick.Add([&clicks] { ++clicks; });

    MakeManager();
    engine::GameObject* stepObject = engine::GameObject::Create("Highlight", &root->transform());
    auto* step = stepObject->AddComponent<HighlightAreaStep>();
    auto* overlay = stepObject->AddComponent<engine::Canvas>();
    overlay->screenSizeOverride = {800, 600};
    // Puts the overlay above the menu canvas, so a tap has to be passed down to reach the button.
    overlay->sortingOrder = 10;
    engine::GameObject* dim = engine::GameObject::Create("Dim", &stepObject->transform());
    Place(*dim, {0, 0}, {800, 600});
    engine::GameObject* hole = engine::GameObject::Create("Hole", &stepObject->transform());
    Place(*hole, {0, 0}, {100, 100});
    hole->AddComponent<engine::Image>();
    auto* handler = hole->AddComponent<HighlightAreaPointerHandler>();
    handler->background = dim->AddComponent<engine::Image>();
    AddStep(*root, "next");
    root->SetActive(true);
    Frames(2);
    // Lays out the canvases explicitly, so the rectangles are up to date before the first tap is
    // tested against them.
    engine::EventSystem::LayoutCanvases();

    engine::PointerEventData tap;
    // The 100 by 100 button around (400, 300) covers x from 350 to 450 and y from 250 to 350, so
    // this point misses it.
    tap.position = {700.0f, 500.0f};  // only the dimmed background beneath
    handler->OnPointerClick(tap);
    Frames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(step->finishing());

    tap.position = {400.0f, 300.0f};
    handler->OnPointerClick(tap);
    // The click arrives within the call itself, before any further frame.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(step->finishing());
    // Both images must still accept raycasts after the tap has been passed on, or they would stop
    // catching later ones.
    EXPECT_TRUE(hole->GetComponent<engine::Image>()->raycastTarget);
    EXPECT_TRUE(handler->background->raycastTarget);
    Frames(2);
    // The probe behind the highlight has started, which shows that the step really ended and the
    // script moved on.
    EXPECT_EQ(log, std::vector<std::string>{"next"});
}

}  // namespace
}  // namespace brenmoor::testing
