// Invitations into a friend's lobby: the confirmation a link or notification opens, the
// inbox row of a received invite, and the play-with-friends menus that start a lobby.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/ServerResultNode.h"
#include "backend/services/IMatchmakerService.h"
#include "core/app/CoroutineManager.h"
#include "core/app/GameActionQueue.h"
#include "core/app/GameConstants.h"
#include "core/utils/PointerClickFrame.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/nodes/SocialNode.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/lobby/InboxLobbyInviteEntry.h"
#include "menus/lobby/LobbyInviteConfirmMenu.h"
#include "menus/lobby/LobbyMenu.h"
#include "menus/lobby/PlayWithFriendsMenu.h"
#include "menus/lobby/StartLobbyMenu.h"
#include "data/saves/Json.h"
#include "services/notifications/NotificationDeepLinkHandlers.h"
#include "services/notifications/NotificationManager.h"
#include "social/InboxManager.h"
#include "social/InboxMessage.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/UICamera.h"

namespace brenmoor {
namespace {

// Stands in for the matchmaker and notes each request as text, such as "join WXYZ". It returns no
// request and does not call the callback, so a join stays unanswered and the menu that started it
// can still be found on top.
class JoinRecorder final : public IMatchmakerService {
public:
    const std::string& registeredName() const override { return name; }
    const std::string& baseUrl() const override { return name; }
    std::shared_ptr<IRequest> CreateLobby(const std::string& code, int32_t, LobbyCallback) override {
        calls.push_back("create " + code);
        return nullptr;
    }
    std::shared_ptr<IRequest> JoinLobby(const std::string& code, LobbyCallback) override {
        calls.push_back("join " + code);
        return nullptr;
    }
    std::string name = "Matchmaker";
    std::vector<std::string> calls;
};

// Gives the component of type T on the top menu, or null both when no menu is open and when the
// top menu is of another kind. Tests use the null result to prove that a menu did not open.
template <typename T>
T* TopOf() {
    MenuBase* top = MenuBase::topMenu();
    return top != nullptr ? top->gameObject().GetComponent<T>() : nullptr;
}

class LobbyInvitesTest : public engine::testing::EngineTest {
protected:
    LobbyInvitesTest() {
        CoroutineManager::ClearDestroyed();
        RegisterStartLobbyMenus();
        RegisterLobbyMenus();
        StartLobbyServices::Get() = {};
        StartLobbyServices::Get().matchmaker = &matchmaker;
        LobbyInviteConfirmServices& confirm = LobbyInviteConfirmServices::Get();
        confirm = {};
        confirm.gameActionQueue = [this] { return &queue; };
        // Keeps the continuation instead of running it, so a test can look at the state between
        // accepting an invitation and reaching the main menu.
        confirm.goToMainMenu = [this](std::function<void()> done) {
            log.push_back("main menu");
            backAtMainMenu = std::move(done);
        };
        InboxLobbyInviteServices::Get().inboxManager = [this] { return &inbox; };
    }
    ~LobbyInvitesTest() override {
        StartLobbyServices::Get() = {};
        LobbyInviteConfirmServices::Get() = {};
        InboxLobbyInviteServices::Get() = {};
        PlayWithFriendsServices::Get() = {};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.1f);
    }

    JoinRecorder matchmaker;
    GameActionQueue queue;
    InboxManager inbox{nullptr, nullptr};
    std::function<void()> backAtMainMenu;
};

// A queued tutorial refuses the invitation whatever is running. With nothing queued, a running
// tutorial refuses it too unless it is the final one. The final tutorial therefore appears twice
// in the table, allowed without a queued tutorial and refused with one.
TEST(LobbyInviteRules, TutorialsKeepInvitationsAwayUntilTheLastOne) {
    struct Case {
        bool queued;
        std::optional<int32_t> running;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {false, std::nullopt, true}, {false, GameConstants::FINAL_TUTORIAL_ID, true}, {false, 12001, false},
        {true, std::nullopt, false}, {true, GameConstants::FINAL_TUTORIAL_ID, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.queued << " " << c.running.value_or(-1));
        EXPECT_EQ(TutorialsAllowLobbyInvite(c.queued, c.running), c.allowed);
    }
}

TEST_F(LobbyInvitesTest, NoInvitationIsOfferedWhileTheApplicationLoadsOrATutorialForbidsIt) {
    EXPECT_TRUE(LobbyInviteConfirmMenu::CanCreate(&queue, nullptr));
    LobbyInviteConfirmServices::Get().tutorialsAllow = [](IGameActionQueue*, TutorialManager*) { return false; };
    EXPECT_FALSE(LobbyInviteConfirmMenu::CanCreate(&queue, nullptr));
    // Takes the refusing rule away again, so that the refusal expected at the end comes from the
    // loading scene and not from the tutorials.
    LobbyInviteConfirmServices::Get().tutorialsAllow = nullptr;
    // An empty builder is enough, because the check depends on which scene is loaded and not on
    // its contents.
    engine::SceneManager::Get().RegisterScene(GameConstants::APPLICATION_LOADING_SCENE, [](engine::Scene&) {});
    engine::SceneManager::Get().LoadScene(GameConstants::APPLICATION_LOADING_SCENE);
    Frames(2);
    EXPECT_FALSE(LobbyInviteConfirmMenu::CanCreate(&queue, nullptr));
}

// Letters are raised to upper case and characters such as spaces, semicolons, dashes and percent
// signs are dropped. Percent escapes are not decoded: "%27%3B--" loses its signs and keeps 2, 7, 3
// and B, giving "273B". When nothing is left, as for "--", no menu opens and the queue must not be
// paused.
TEST_F(LobbyInvitesTest, AReceivedCodeIsReducedToTheCodesAlphabetOrRefused) {
    struct Case {
        const char* received;
        const char* kept;  // none: no question is asked
    };
    const std::vector<Case> cases = {
        {"ab12", "AB12"}, {"AB 12;DROP", "AB12DROP"}, {"", nullptr}, {"%27%3B--", "273B"}, {"--", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received);
        LobbyInviteConfirmMenu* menu = LobbyInviteConfirmMenu::Create(c.received, "Mo", "DeathMatch");
        if (c.kept == nullptr) {
            EXPECT_EQ(menu, nullptr);
            EXPECT_FALSE(queue.paused);
            continue;
        }
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->gameCode, c.kept);
        EXPECT_TRUE(queue.paused) << "nothing queued starts under the question";
        // Destroying the menu is what releases the queue here, without an answer being given. It
        // also clears the way for the next case, as a second confirmation is refused while one is
        // open.
        engine::DestroyImmediate(&menu->gameObject());
        EXPECT_FALSE(queue.paused);
    }
}

TEST_F(LobbyInvitesTest, DecliningLeavesTheQueueRunning) {
    LobbyInviteConfirmMenu* menu = LobbyInviteConfirmMenu::Create("ABCD", "Mo", "DeathMatch");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title->text, LobbyInviteConfirmMenu::TitleIdentifier);
    // Asked while the first question is still open, so the refusal is due to that menu and not to
    // the code, which is a valid one.
    EXPECT_EQ(LobbyInviteConfirmMenu::Create("EFGH", "Al", "DeathMatch"), nullptr) << "one question at a time";
    menu->Decline();
    // The menu closes at the end of the frame, so the queue is checked after one step.
    Frames(1);
    EXPECT_FALSE(queue.paused);
    EXPECT_EQ(queue.QueuedCount(), 0u);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(matchmaker.calls.empty());
}

// Accepting does not join at once. The menu first asks for the main menu and keeps the queue
// paused; the continuation then queues the join and releases the pause; the next queue update
// starts the action, which sends the join and opens its menu. The matchmaker sees the code already
// in upper case, "wxyz" having become "WXYZ".
TEST_F(LobbyInvitesTest, AcceptingJoinsTheLobbyFromTheMainMenuThroughTheQueue) {
    LobbyInviteConfirmMenu* menu = LobbyInviteConfirmMenu::Create("wxyz", "Mo", "DeathMatch");
    ASSERT_NE(menu, nullptr);
    menu->Accept();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"main menu"}));
    EXPECT_TRUE(queue.paused) << "still paused on the way back to the main menu";
    ASSERT_TRUE(backAtMainMenu);
    // Plays the arrival at the main menu. It queues the action and lifts the pause, but the action
    // starts with the queue's own update below.
    backAtMainMenu();
    EXPECT_FALSE(queue.paused);
    queue.Update();
    auto* action = dynamic_cast<LobbyInviteGameAction*>(queue.currentGameAction());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->gameCode(), "WXYZ");
    EXPECT_EQ(matchmaker.calls, (std::vector<std::string>{"join WXYZ"}));
    auto* join = TopOf<AutoJoinLobbyMenu>();
    ASSERT_NE(join, nullptr);
    // Destroy takes effect with the frame, so a step is needed before the queue's update can find
    // the join menu gone and finish the action.
    engine::Destroy(&join->gameObject());
    Frames(1);
    queue.Update();
    EXPECT_EQ(queue.currentGameAction(), nullptr) << "the action ends with its join menu";
}

// The return value tells whether the handler claims the notification, which is separate from
// whether a prompt appears. An invite that has only its code is claimed and shows nothing, while a
// complete invite that may not be shown now is left unclaimed. A notification of another name is
// not claimed even with all the invite's fields.
TEST_F(LobbyInvitesTest, TheInviteNotificationOffersTheConfirmationWhenItMay) {
    struct Prompt final : ILobbyInvitePrompt {
        bool canShow = true;
        std::vector<std::string>* log = nullptr;
        bool CanShow(GameActionQueue*, TutorialManager*) override { return canShow; }
        void Show(const std::string& code, const std::string& name, const std::string& mode) override {
            log->push_back(code + "|" + name + "|" + mode);
        }
    };
    struct Case {
        const char* name;
        std::map<std::string, std::string> data;
        bool canShow;
        bool handled;
        std::vector<std::string> shown;
    };
    const std::map<std::string, std::string> full = {{"lobbyCode", "AB12"}, {"friendName", "Mo"}, {"matchType", "1"}};
    const std::vector<Case> cases = {
        {"FriendLobbyInviteNotification", full, true, true, {"AB12|Mo|1"}},
        // Not shown now: left for a later handler.
        {"FriendLobbyInviteNotification", full, false, false, {}},
        {"FriendLobbyInviteNotification", {{"lobbyCode", "AB12"}}, true, true, {}},
        {"NewsNotification", full, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> shown;
        auto prompt = std::make_unique<Prompt>();
        prompt->canShow = c.canShow;
        // The prompt moves into the handler on the next line and writes through this pointer, so
        // the list is declared before the handler and outlives it.
        prompt->log = &shown;
        NotificatioLobbyInviteDeepLinkHandler handler(&queue, nullptr, std::move(prompt));
        // The launch data as the notification carries it.
        JsonValue data{JsonValue::Object{}};
        data.Add("notificationName", JsonValue(std::string(c.name)));
        for (const auto& [key, value] : c.data) data.Add(key, JsonValue(value));
        // The fields go through JSON text, so the handler has to parse them as it would the data
        // of a launch. The match type reaches the prompt as the string "1", unchanged.
        EXPECT_EQ(handler.TryHandle(PlatformNotification::FromData(1, Json::Serialize(data))), c.handled);
        EXPECT_EQ(shown, c.shown);
    }
}

// A profile with a fixed id and name, which lets a test decide when the sender becomes known.
struct Sender final : SocialNode {
    explicit Sender(std::string id, std::string shownName) : id_(std::move(id)), name_(std::move(shownName)) {}
    std::string GetUserId() const override { return id_; }
    std::string GetName() const override { return name_; }
    std::string id_, name_;
};

// Runs the same row through both answers. Accepting joins and leaves the message in the inbox;
// declining deletes it and contacts nobody. The inbox and the matchmaker are shared by the two
// rounds, so the first must leave both as it found them.
TEST_F(LobbyInvitesTest, AnInviteRowShowsTheSenderOnceKnownAndIsAcceptedOrDeclined) {
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "declined");
        matchmaker.calls.clear();
        // A deleted message stays held until it expires: each case has its own id.
        auto message =
            std::make_shared<LobbyInviteInboxMessage>(accept ? "m1" : "m2", "ann", GameMode::DeathMatch, "inv1");
        inbox.AddMessage(message);
        // Holds in the second round only because the first one deleted its message.
        EXPECT_EQ(inbox.unseenCount(), 1);
        engine::GameObject* list = engine::GameObject::Create("Inbox");
        auto* row = dynamic_cast<InboxLobbyInviteEntry*>(message->CreateInboxEntry(&list->transform()));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->gameCodeText->text, "inv1");
        EXPECT_EQ(row->originNameText->text, "") << "the sender's profile has not arrived";
        // The row is already built, so the name has to reach it through the message's change. No
        // frame is stepped, which means the text follows at once.
        message->SetOriginSocialEntry(std::make_shared<Sender>("ann", "Ann"));
        EXPECT_EQ(row->originNameText->text, "Ann");

        if (accept) {
            row->Accept();
            EXPECT_EQ(matchmaker.calls, (std::vector<std::string>{"join inv1"})) << "the invite's code as sent";
            ASSERT_NE(TopOf<AutoJoinLobbyMenu>(), nullptr);
            EXPECT_EQ(inbox.messages().size(), 1u) << "accepting keeps the invite";
            // Closes the join menu, since the matchmaker gives no answer that would end it, and
            // the second round should start without a menu on top.
            engine::DestroyImmediate(&MenuBase::topMenu()->gameObject());
            inbox.DeleteMessage(*message);
        } else {
            // Starts at -1 so that a count of 0 proves the event was raised and is not just the
            // initial value.
            int counted = -1;
            auto counting = inbox.CountChangedEvent.Subscribe([&counted](int count) { counted = count; });
            row->Decline();
            EXPECT_TRUE(message->deleted);
            EXPECT_TRUE(inbox.messages().empty());
            EXPECT_EQ(counted, 0);
            EXPECT_TRUE(matchmaker.calls.empty());
        }
        engine::DestroyImmediate(list);
    }
}

// A row must not keep its message alive. The message is not given to the inbox here, so the test's
// pointer is its owner, and resetting it destroys the message while the row still exists. Once
// shown again, the row has to report no message, and both answers must do nothing.
TEST_F(LobbyInvitesTest, ARowWhoseMessageTheInboxDroppedReadsNothingWhenShownAgain) {
    auto message = std::make_shared<LobbyInviteInboxMessage>("m1", "ann", GameMode::DeathMatch, "inv1");
    engine::GameObject* list = engine::GameObject::Create("Inbox");
    auto* row = dynamic_cast<InboxLobbyInviteEntry*>(message->CreateInboxEntry(&list->transform()));
    ASSERT_NE(row, nullptr);
    list->SetActive(false);  // a menu over the inbox hides it
    message.reset();         // removed or expired meanwhile
    list->SetActive(true);
    // Steps past the reactivation so that the row's per-frame work also runs without a message.
    Frames(2);
    EXPECT_EQ(row->inviteInboxMessage(), nullptr);
    row->Accept();
    row->Decline();
    EXPECT_TRUE(matchmaker.calls.empty());
    EXPECT_EQ(TopOf<AutoJoinLobbyMenu>(), nullptr);
    engine::DestroyImmediate(list);
}

// Being seen is decided from the row's rectangle on the UI camera's screen, hence the real camera
// and canvas. The row is a quarter of the screen in each direction. Centred on the left edge it
// has half its width outside, one eighth of the screen, and that is enough to leave the message
// unseen.
TEST_F(LobbyInvitesTest, AnInviteIsSeenOnlyOnceItsRowIsFullyOnScreen) {
    engine::GameObject* eye = engine::GameObject::Create("UICamera");
    engine::Camera* camera = eye->AddComponent<engine::Camera>();
    eye->AddComponent<UICamera>();
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    const glm::vec2 screen(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
    struct Case {
        const char* name;
        glm::vec2 position;  // of the row's centre, from the screen's centre
        bool seen;
    };
    const std::vector<Case> cases = {
        {"inside", {0.0f, 0.0f}, true},
        {"partly off the left", {-screen.x / 2.0f, 0.0f}, false},
        {"partly off the top", {0.0f, screen.y / 2.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh message, because the first case marks its own as seen.
        auto message = std::make_shared<LobbyInviteInboxMessage>(c.name, "", GameMode::EndlessMode, "CODE");
        auto* row = InboxLobbyInviteEntry::Create(*message, &canvas->transform());
        ASSERT_NE(row, nullptr);
        engine::RectOf(row->gameObject()).Place({0.5f, 0.5f}, c.position, {screen.x / 4.0f, screen.y / 4.0f});
        // The check runs with the frames, so the row is placed first and then given time to be
        // looked at.
        Frames(2);
        EXPECT_EQ(message->seen, c.seen);
        engine::DestroyImmediate(&row->gameObject());
    }
}

TEST_F(LobbyInvitesTest, TheInboxKeepsOneMessagePerIdAndCountsTheUnseen) {
    auto first = std::make_shared<LobbyInviteInboxMessage>("m1", "ann", GameMode::EndlessMode, "AAAA");
    inbox.AddMessage(first);
    // Another object with the same id. The inbox goes by the id, so this one is ignored and
    // neither the size nor the unseen count grows.
    inbox.AddMessage(std::make_shared<LobbyInviteInboxMessage>("m1", "ann", GameMode::EndlessMode, "AAAA"));
    inbox.AddMessage(std::make_shared<LobbyInviteInboxMessage>("m2", "bob", GameMode::EndlessMode, "BBBB"));
    EXPECT_EQ(inbox.messages().size(), 2u);
    std::vector<int> counts;
    // Subscribed after the messages were added, so the list records the changes caused by Seen
    // alone. Two unseen messages become one, and the second call changes nothing and raises no
    // event.
    auto counting = inbox.CountChangedEvent.Subscribe([&counts](int count) { counts.push_back(count); });
    first->Seen();
    first->Seen();
    EXPECT_EQ(counts, (std::vector<int>{1})) << "seen once";
    EXPECT_EQ(inbox.unseenCount(), 1);
}

// Walks from the menu into both branches and back. The steps depend on each other: the create
// steps have to be closed again before the join button can be tried from the same menu.
TEST_F(LobbyInvitesTest, ThePlayWithFriendsMenuLeadsToTheCreateAndJoinMenus) {
    // The record of the frame that last took a click is shared by all buttons and survives a test,
    // so it is cleared to keep an earlier click from blocking the first one here.
    PointerClickFrame::ResetForTesting();
    std::vector<MenuName> tutorials;
    PlayWithFriendsServices::Get().triggerTutorial = [&tutorials](MenuName menu) { tutorials.push_back(menu); };
    PlayWithFriendsMenu* menu = PlayWithFriendsMenu::Create();
    ASSERT_NE(menu, nullptr);
    Frames(1);
    EXPECT_EQ(tutorials, (std::vector<MenuName>{MenuName::PlayWithFriends}));

    auto* create = menu->gameObject().GetComponentInChildren<CreateLobbyMenuButton>();
    auto* join = menu->gameObject().GetComponentInChildren<JoinLobbyMenuButton>();
    ASSERT_NE(create, nullptr);
    ASSERT_NE(join, nullptr);
    create->OnPointerClick();
    // The first click has used up this frame, so the create step stays on top and no join menu may
    // appear.
    join->OnPointerClick();  // a second click of the same frame is not taken
    auto* step1 = TopOf<CreateLobbyStep1Menu>();
    ASSERT_NE(step1, nullptr);
    EXPECT_EQ(TopOf<ManualJoinLobbyMenu>(), nullptr);

    // Without a power-up choice to offer, the mode leads straight to the drawn code.
    step1->powerupSelectionMenuPrefab = "Prefabs/None";
    DeathMatchModeDescription deathMatch;
    deathMatch.gameMode = GameMode::DeathMatch;
    // The choice carries the description's mode into the second step, which is already on top when
    // the call returns.
    step1->SelectGameMode(&deathMatch);
    auto* step2 = TopOf<CreateLobbyStep2Menu>();
    ASSERT_NE(step2, nullptr);
    EXPECT_EQ(step2->gameMode, GameMode::DeathMatch);
    EXPECT_FALSE(step2->customized);
    EXPECT_EQ(step2->steps, 2) << "the lobby replaces both create steps";

    // Goes back two menus at once, over both create steps. The frame that follows also makes the
    // join button's next click count as a new one.
    MenuBase::topMenu()->OnBackClick(2, true);
    Frames(1);
    ASSERT_EQ(TopOf<PlayWithFriendsMenu>(), menu);
    join->OnPointerClick();
    EXPECT_NE(TopOf<ManualJoinLobbyMenu>(), nullptr);
}

// Nobody online hides the container, one friend takes the singular text and more take the plural.
// The text is not compared while hidden, since it may still hold an earlier value.
TEST_F(LobbyInvitesTest, TheFriendsOnlineIndicatorFollowsThePresenceCount) {
    struct Case {
        int online;
        bool shown;
        const char* text;
    };
    const std::vector<Case> cases = {{0, false, ""}, {1, true, "FriendOnline"}, {3, true, "FriendsOnline"}};
    engine::GameObject* holder = engine::GameObject::Create("Indicator");
    auto* indicator = holder->AddComponent<FriendsOnlineIndicator>();
    indicator->container = engine::GameObject::Create("Container", &holder->transform());
    indicator->text =
        engine::GameObject::Create("Text", &indicator->container->transform())->AddComponent<engine::Text>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.online);
        indicator->Refresh(c.online);
        EXPECT_EQ(indicator->container->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(indicator->text->text, c.text);
        }
    }
}

TEST_F(LobbyInvitesTest, AModeToggleShowsThePanelOfItsState) {
    engine::GameObject* holder = engine::GameObject::Create("Toggle");
    auto* toggle = holder->AddComponent<engine::Toggle>();
    auto* mode = holder->AddComponent<GameModeToggle>();
    mode->activePanel = engine::GameObject::Create("Active", &holder->transform());
    mode->inactivePanel = engine::GameObject::Create("Inactive", &holder->transform());
    // The panels are assigned before this first frame, so they are in place by the time the
    // component starts and follows the toggle.
    Frames(1);
    for (bool on : {true, false}) {
        // Changing the toggle must swap the panels at once, as no frame is stepped before the
        // check. The two panels are opposites in both states.
        toggle->SetIsOn(on);
        EXPECT_EQ(mode->activePanel->activeSelf(), on);
        EXPECT_EQ(mode->inactivePanel->activeSelf(), !on);
    }
}

}  // namespace
}  // namespace brenmoor
