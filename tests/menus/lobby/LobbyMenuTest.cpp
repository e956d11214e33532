// The party lobby's screen over the loopback lobby client: guests joining and leaving, the
// leader changing, the start button, and the hand-over or the lost connection.
#include "menus/lobby/LobbyMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/ui/Text.h"
#include "net/realtime/Lobby.h"
#include "net/realtime/OfflineLobbyClient.h"
#include "social/GuestManager.h"
#include "engine/Application.h"
#include "engine/reflection/EnumInfo.h"
#include "services/AnalyticsTestSupport.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/attribution/AttributionBehaviour.h"
#include "services/attribution/AttributionEventToken.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace {

// Opens the real lobby menu over an offline client and feeds it server messages by hand. The
// create-game and error services write to a log instead of acting, and the error's close callback
// is kept so that a test decides when the dialog is dismissed.
class LobbyMenuTest : public engine::testing::EngineTest {
protected:
    LobbyMenuTest() {
        CoroutineManager::ClearDestroyed();
        RegisterLobbyMenus();
        LobbyMenuServices::Get() = {};
        LobbyMenuServices::Get().createGame = [this](const std::string& code) { log.push_back("create " + code); };
        LobbyMenuServices::Get().showServerError = [this](const std::string& m, std::function<void()> closed) {
            log.push_back("error " + m);
            errorClosed = std::move(closed);
        };
        auto owned = std::make_unique<OfflineLobbyClient>(nullptr, 1);
        // Ownership passes on from here, first to the lobby and then to the menu. The raw pointer
        // stays usable only while the menu's lobby exists, so a test must not call Receive after
        // closing the menu.
        client = owned.get();
        auto lobby = std::make_unique<Lobby>(std::move(owned), nullptr);
        user.userId = "me";
        auto guests = std::make_unique<GuestManager>(lobby.get(), nullptr, nullptr, user);
        client->Connect("t", "s", nullptr);
        menu = MenuBase::Create<LobbyMenu>(LobbyMenu::PREFAB, nullptr, false);
        // Set before Show, which already writes the player count as "1/8".
        menu->maxGuests = 8;
        menu->Show(std::move(lobby), std::move(guests));
    }
    // The service functions capture the fixture, so they are removed before its members are
    // destroyed.
    ~LobbyMenuTest() override { LobbyMenuServices::Get() = {}; }

    // Sends one lobby state packet with the removals first, then the additions, then the leader.
    // The caller numbers the guest messages, with additions and removals sharing one rising
    // sequence, so a removal after additions 1 and 2 is number 3. Leader messages count separately
    // from 101: a guest added as number 3 is still accepted after leader message 102.
    void Receive(std::vector<std::pair<std::uint16_t, const char*>> additions,
                 std::vector<std::pair<std::uint16_t, const char*>> removals = {}, const char* leader = nullptr) {
        IncomingLobbyStateMessage record = IncomingLobbyStateMessage::Create(engine::Allocator::Persistent);
        record.rawSequence = ++packet;
        for (const auto& [sequence, userId] : removals) {
            RemoveGuestReliableMessage m;
            m.rawSequence = sequence;
            m.userId = userId;
            record.reliableMessages.AddMessage(m);
        }
        for (const auto& [sequence, userId] : additions) {
            AddGuestReliableMessage m;
            m.rawSequence = sequence;
            m.guestUserId = userId;
            record.reliableMessages.AddMessage(m);
        }
        if (leader) {
            SetLeaderReliableMessage m;
            m.rawSequence = ++leaderSequence;
            m.leaderUserId = leader;
            record.reliableMessages.AddMessage(m);
        }
        client->ReceiveMessage(record);
        // The record was created with the persistent allocator, so its memory has to be released
        // by hand once the client has processed it.
        record.Dispose();
    }
    // User ids in the order the menu lists them. A row without a guest reads "?", so it shows up
    // in a comparison instead of being skipped.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (GuestLobbyEntry* entry : menu->Entries()) rows.push_back(entry->guest ? entry->guest->userId : "?");
        return rows;
    }
    bool StartLive() const { return menu->leaderPanel->startButton->activeSelf(); }

    BrenmoorLocalUser user;
    OfflineLobbyClient* client = nullptr;
    LobbyMenu* menu = nullptr;
    std::vector<std::string> log;
    std::function<void()> errorClosed;
    std::uint16_t packet = 0;
    std::uint16_t leaderSequence = 100;
};

// The leader moves to the front and the others keep their order: "me" was there first, yet ann
// leads the list once named, followed by me and bob. The count includes the local guest, so two
// additions make "3/8".
TEST_F(LobbyMenuTest, GuestsJoinAndLeaveAndTheLeaderComesFirst) {
    EXPECT_EQ(Rows(), (std::vector<std::string>{"me"}));
    EXPECT_EQ(menu->playersCountText->text, "1/8");

    Receive({{1, "ann"}, {2, "bob"}}, {}, "ann");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"ann", "me", "bob"}));
    EXPECT_EQ(menu->playersCountText->text, "3/8");
    EXPECT_TRUE(menu->guestPanel->gameObject().activeSelf()) << "the local guest is not the leader";
    EXPECT_FALSE(menu->leaderPanel->gameObject().activeSelf());
    EXPECT_FALSE(menu->leaderOnlyElements[0]->activeSelf());

    Receive({}, {{3, "bob"}});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"ann", "me"}));
    EXPECT_EQ(menu->playersCountText->text, "2/8");
    EXPECT_EQ(MenuBase::topMenu()->gameObject().GetComponent<LobbyNotificationMenu>(), nullptr)
        << "the first leader named raises no promotion";
}

// The first leader named is ann, so the second message is a real change and raises the
// notification. Ann then leaves, which shows the two start buttons in turn: alone the leader gets
// the inactive one, and the arrival of cid brings the live one.
TEST_F(LobbyMenuTest, ALocalPromotionShowsTheNotificationAndTheLeaderControls) {
    Receive({{1, "ann"}}, {}, "ann");
    Receive({}, {}, "me");
    Receive({}, {{2, "ann"}});
    auto* notification = MenuBase::topMenu()->gameObject().GetComponent<LobbyNotificationMenu>();
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->errorText->text, "LobbyPromotedToLeader");
    bool ok = false;
    // Shows the open notification again with a callback of the test's own, to prove that OK runs
    // it.
    notification->Show("LobbyPromotedToLeader", [&] { ok = true; });
    notification->OnOkClick();
    EXPECT_TRUE(ok);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"me"}));
    EXPECT_TRUE(menu->leaderPanel->gameObject().activeSelf());
    EXPECT_FALSE(menu->guestPanel->gameObject().activeSelf());
    EXPECT_TRUE(menu->leaderOnlyElements[0]->activeSelf());
    EXPECT_FALSE(StartLive()) << "alone: only the inactive start button";
    EXPECT_TRUE(menu->leaderPanel->inactiveStartButton->activeSelf());
    Receive({{3, "cid"}});
    EXPECT_TRUE(StartLive());
    EXPECT_FALSE(menu->leaderPanel->inactiveStartButton->activeSelf());
}

// Naming the local guest is no promotion when there was no leader before, but the leader controls
// must still appear.
TEST_F(LobbyMenuTest, FirstLeaderIsTheLocalGuestWithoutANotification) {
    Receive({}, {}, "me");
    EXPECT_EQ(MenuBase::topMenu()->gameObject().GetComponent<LobbyNotificationMenu>(), nullptr);
    EXPECT_TRUE(menu->leaderPanel->gameObject().activeSelf());
}

TEST_F(LobbyMenuTest, TheMatchStartHandsTheCodeToTheGameManagerAndClosesTheMenu) {
    // The menu is destroyed during the test, so it is watched through a weak reference, which
    // turns null instead of dangling. The code is handed over at once, while the menu itself goes
    // with the next frame.
    engine::WeakRef<LobbyMenu> weak(menu);
    menu->lobby()->StartGameEvent.Invoke("ABC123");
    EXPECT_EQ(log, (std::vector<std::string>{"create ABC123"}));
    engine.Step(0.1f);
    EXPECT_EQ(weak.Get(), nullptr);
}

TEST_F(LobbyMenuTest, TheLeadersStartIsReportedWithTheLobbysCodeModeAndGuestCount) {
    Receive({{1, "ann"}, {2, "bob"}}, {}, "me");
    // Drops events sent while the lobby was set up, so that exactly the one from the start
    // remains.
    AnalyticsUtils::ClearSentEvents();
    // Sees the parameters with their types and in their order, whereas the list of sent events
    // holds them as text. The guest count is therefore checked twice, as "3" and as the integer 3.
    brenmoor::testing::RecordingAnalyticsSuite recorder;
    menu->ReadyLobby();
    ASSERT_EQ(AnalyticsUtils::sentEvents().size(), 1u);
    const SentAnalyticsEvent& event = AnalyticsUtils::sentEvents()[0];
    EXPECT_EQ(event.name, "lobbyStartGame");
    EXPECT_EQ(event.parameters.at("usersInLobby"), "3");
    EXPECT_EQ(event.parameters.at("lobbyCode"), menu->lobby()->gameCode());
    EXPECT_EQ(event.parameters.at("matchType"), std::string(engine::EnumName(menu->lobby()->gameMode())));
    // The guest count goes out as an integer, after the code and the mode.
    ASSERT_EQ(recorder.sent.size(), 1u);
    EXPECT_EQ(recorder.sent[0].Keys(),
              (std::vector<std::string>{"lobbyCode", "matchType", "usersInLobby", "clientVersion"}));
    ASSERT_TRUE(recorder.sent[0].Find("usersInLobby")->IsInt());
    EXPECT_EQ(recorder.sent[0].Find("usersInLobby")->AsInt(), 3);
}

// Records the tokens and overrides the remaining calls with empty bodies, so a test can see which
// events were reported.
class PartyStartAttribution final : public AttributionBehaviour {
public:
    void CreateConfig(bool) override {}
    void TrySendPurchaseCompletedEvent(const StoreProduct&, const std::vector<BaseItem*>&) override {}
    void SendAttributionEvent(const std::string& token) override { tokens.push_back(token); }
    std::vector<std::string> tokens;
};

// Starting works with or without an attribution component in the scene. The first start has none
// to tell; only the second is recorded, so the list holds one token and nothing is delivered
// afterwards for the earlier start.
TEST_F(LobbyMenuTest, TheLeadersStartTellsTheAttributionOfAPartyGame) {
    Receive({{1, "ann"}}, {}, "me");
    menu->ReadyLobby();  // without the attribution component: nothing to tell
    auto* attribution = engine::GameObject::Create("Attribution")->AddComponent<PartyStartAttribution>();
    menu->ReadyLobby();
    EXPECT_EQ(attribution->tokens, (std::vector<std::string>{AttributionEventToken::PARTY_GAME_START}));
    engine::DestroyImmediate(&attribution->gameObject());
}

TEST_F(LobbyMenuTest, TheScreenStaysOnWhileTheLobbyIsOpenAndGuestsSeeWhoWillStart) {
    Receive({{1, "ann"}}, {}, "ann");
    EXPECT_EQ(menu->guestPanel->waitForStartText->text, "WaitForStart");
    EXPECT_EQ(engine::Application::sleepTimeout(), engine::Application::NeverSleep);
    // The sleep setting belongs to the whole application, so the menu has to give it back when it
    // is destroyed. The fixture's menu pointer is invalid from here on.
    engine::DestroyImmediate(&menu->gameObject());
    EXPECT_EQ(engine::Application::sleepTimeout(), engine::Application::SystemSetting);
}

// The error dialog and the menu close in two stages. The lost connection is reported at once and
// the menu stays through the next frame; dismissing the dialog then closes it.
TEST_F(LobbyMenuTest, ALostConnectionShowsTheErrorAndClosesWhenDismissed) {
    engine::WeakRef<LobbyMenu> weak(menu);
    menu->lobby()->DisconnectedEvent.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"error LostConnection"}));
    engine.Step(0.1f);
    ASSERT_NE(weak.Get(), nullptr) << "open until the dialog is dismissed";
    ASSERT_TRUE(errorClosed);
    errorClosed();
    engine.Step(0.1f);
    EXPECT_EQ(weak.Get(), nullptr);
    // The callback can outlive the menu, so it must not rely on the menu still being there.
    errorClosed();  // a second dismissal after the menu is gone does nothing
}

TEST_F(LobbyMenuTest, SharingKeepsTheLobbyAliveUntilTheApplicationReturns) {
    engine::PlatformRuntime::Reset();
    menu->InviteViaShare();
    EXPECT_TRUE(menu->lobby()->isSharing());
    ASSERT_EQ(engine::PlatformRuntime::Get().startedActivities().size(), 1u);
    // The share screen covers the application, which therefore pauses first. Only the resume that
    // follows ends the sharing, and ending it at the pause would drop the protection just when it
    // is needed.
    menu->OnApplicationPause(true);
    EXPECT_TRUE(menu->lobby()->isSharing());
    menu->OnApplicationPause(false);
    EXPECT_FALSE(menu->lobby()->isSharing());
    engine::PlatformRuntime::Reset();
}

// The time left is compared with the warning limit in seconds. With a limit of 10, a start 60 s
// away shows nothing, one 5 s away shows the warning, and a duration of 0 counts as starting now.
TEST_F(LobbyMenuTest, TheCountdownWarnsNearTheStartOrSaysStarting) {
    struct Case {
        std::uint32_t autoStartMilliseconds;
        float showWarningFrom;
        const char* shown;
    };
    // The lobby's start time is on the UTC clock, which the test's frames do not move.
    const std::vector<Case> cases = {
        {60000, 10.0f, ""},
        {5000, 10.0f, "LobbyGameStartIn"},
        {0, 10.0f, "LobbyGameStarting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autoStartMilliseconds);
        LobbyStartCountdown* countdown = menu->lobbyStartCountdown;
        ASSERT_NE(countdown, nullptr);
        countdown->showWarningFrom = c.showWarningFrom;
        countdown->gameObject().SetActive(false);
        countdown->gameObject().SetActive(true);  // restarts the routine
        IncomingLobbyStateMessage record = IncomingLobbyStateMessage::Create(engine::Allocator::Persistent);
        record.rawSequence = ++packet;
        JoinLobbyReliableMessage join;
        join.rawSequence = static_cast<std::uint16_t>(packet);
        join.autoStartDuration = c.autoStartMilliseconds;
        // The same leader in each case, and the first one named, so no promotion notification
        // comes up over the menu.
        join.leaderUserId = "me";
        record.reliableMessages.AddMessage(join);
        client->ReceiveMessage(record);
        record.Dispose();
        ASSERT_TRUE(menu->lobby()->startTime());
        // Twelve steps are 1.2 s of engine time, enough for the routine to refresh at least once.
        // The start itself hardly comes closer meanwhile, so the 5 s case stays within its
        // warning.
        for (int i = 0; i < 12; ++i) engine.Step(0.1f);  // past one second's refresh
        EXPECT_EQ(countdown->value->text, c.shown);
    }
}

TEST_F(LobbyMenuTest, BackingOutLeavesTheLobby) {
    engine::WeakRef<LobbyMenu> weak(menu);
    // Backing out needs no server answer or confirmation here: one frame later the menu is gone.
    menu->OnBackClick();
    engine.Step(0.1f);
    EXPECT_EQ(weak.Get(), nullptr);
}

}  // namespace
}  // namespace brenmoor
