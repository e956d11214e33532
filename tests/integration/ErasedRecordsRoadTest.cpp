// Records another owner erases or replaces while screens still show them, through the root on
// the offline backend (run in the sanitized tree, where a read of a freed record fails the run):
// a member kicked, a member who leaves and the guild left with the guild info menu, the guild's
// member list and a presence indicator open; a join whose member is kicked during the power-up
// choice; the chat panel after the guild manager replaced its guild; a sign-out while the login
// menu's badge downloads the platform user's picture.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "StartupFixture.h"
#include "backend/requests/ConnectionValidator.h"
#include "backend/requests/WebService.h"
#include "core/time/IGameDateTime.h"
#include "core/time/TimeUtils.h"
#include "data/nodes/GuildNodes.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/http/HttpClient.h"
#include "engine/render/Bitmap.h"
#include "engine/render/PngEncoding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "menus/account/FacebookIncentive.h"
#include "menus/account/GameLoginMenu.h"
#include "menus/friends/FriendEntries.h"
#include "menus/friends/JoinFriend.h"
#include "menus/guilds/ChatTextInput.h"
#include "menus/guilds/GuildChatPanel.h"
#include "menus/guilds/GuildInfoMenu.h"
#include "menus/guilds/SocialPanels.h"
#include "menus/main/MainMenu.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "menus/settings/SettingsMenu.h"
#include "menus/widgets/UserBadge.h"
#include "net/protocol/MessengerPayloads.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "social/AccountManager.h"
#include "social/ChatManager.h"
#include "social/GuildManager.h"
#include "social/PresenceManager.h"
#include "social/UserPresence.h"
#include "social/platforms/SocialPlatformFactory.h"
#include "support/ScriptedSocialPlatform.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace erased_records_road_test {
namespace {

constexpr const char* kMember = "member-9";  // in the guild, not a friend: the guild is why they are followed
// Both payloads are parsed in SetPresence, which fails the test if the result is not a presence
// node.
constexpr const char* kOffline = R"({"_t":"PresenceChangeMessagePayload","state":0})";
constexpr const char* kInDeathMatch =
    R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"DeathMatch"}}})";

// Answers nothing, or, holding, keeps each completion until the test answers it.
class HeldHttpClient final : public engine::IHttpClient {
public:
    // While false, a request's completion is dropped and its sender never hears back. While true,
    // completions pile up in held in the order they were sent.
    bool hold = false;
    std::vector<engine::HttpCompletion> held;
    std::uint64_t Send(engine::HttpRequest, engine::HttpCompletion completion) override {
        if (hold) held.push_back(std::move(completion));
        // Ids start at 1 and advance for dropped requests too, so no two requests share one.
        return ++sent_;
    }
    // A cancelled request's completion stays in held, so a test can still deliver an answer that
    // arrives after its sender gave up.
    void Cancel(std::uint64_t) override {}

private:
    std::uint64_t sent_ = 0;
};

template <class T>
T* Top() {
    // Looks only at the topmost menu: null means either that no menu is open or that the top one
    // has no T, even if a T lies beneath it.
    MenuBase* top = MenuBase::topMenu();
    return top != nullptr ? top->gameObject().GetComponent<T>() : nullptr;
}

struct ErasedRecordsRoad : Startup {
    ErasedRecordsRoad() {
        BackendStandIn::Set(nullptr);
        // The clients are set in the constructor so that they are in place before a test calls
        // Launch. Both share one object, so hold and held cover the requests of either.
        WebService::SetHttpClient(http);
        ConnectionValidator::SetHttpClient(http);
    }
    // The clients are set through static functions and would outlast this fixture, so they are
    // cleared here, before the Startup base is torn down.
    ~ErasedRecordsRoad() override {
        WebService::SetHttpClient(nullptr);
        ConnectionValidator::SetHttpClient(nullptr);
    }
    // Dereferences without a check, so it may be used only once Launch has brought up the main
    // controller.
    static MainController& Mc() { return *MainController::instance; }

    // At the main menu, connected, owning a new guild whose channel takes news, with a member.
    void StartInAGuildWithAMember() {
        Launch();
        ASSERT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }));
        ASSERT_TRUE(RunUntil([] { return Mc().messenger->IsConnected(); }, 300));
        guilds::Guild settings;
        settings.name("Night Owls");
        settings.joinPolicy(JoinPolicy::Public);
        bool created = false;
        // The callback writes to a local by reference, so the wait below must see it arrive before
        // this function goes on.
        Mc().guildManager->CreateGuild(settings,
                                       [&](const IOwnDetailGuildResultNode* result) { created = IsGuildSuccess(result); });
        ASSERT_TRUE(RunUntil([&] { return created; }, 100));
        GuildManager& guilds = *Mc().guildManager;
        // Both values are dereferenced below: the time to work out when the channel takes news,
        // the guild to look up the member's role.
        ASSERT_TRUE(guilds.guild() != nullptr && guilds.ownGuildSubscriptionTime().has_value());
        // Channel messages older than the subscription's second are not the guild's news.
        const auto second = [](DateTime time) { return TimeUtils::GetMillisecondsSinceEpoch(time) / 1000; };
        const std::int64_t subscribed = second(*guilds.ownGuildSubscriptionTime());
        // The wait is on the clock, not on frames, hence the sleep. The gap is under one second,
        // and 300 rounds of 10 ms allow at least three, with frames run meanwhile to keep the
        // program going.
        for (int i = 0; i < 300 && second(Mc().gameDateTime->NowUtc()) <= subscribed; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frame();
        }
        // The member is the sender, since a join is announced by the one who joins. The guild's
        // role for them shows that the message was taken in.
        Tell(JoinGuildMessagePayload(), kMember);
        ASSERT_TRUE(RunUntil([] { return Mc().guildManager->guild()->GetRole(kMember).has_value(); }, 100));
        // The tests later wait for this count to fall to 0, which proves something only if it was
        // 1 to begin with.
        ASSERT_EQ(Mc().presenceManager->presences().count(kMember), 1u) << "followed as a member";
    }
    // The device's messenger server tells the guild's channel, as the backend does.
    static void Tell(const JsonNode& payload, const std::string& sender) {
        // ASSERT macros return from the function without a value, so this helper and SetPresence
        // have to be void.
        ASSERT_NE(Mc().offlineFakeMessenger->CreateMessage(payload, sender), nullptr);
    }
    // The last argument dates the entry in seconds from now: -30 means half a minute ago.
    static void SetPresence(const std::string& userId, const char* payload, int second) {
        std::unique_ptr<JsonNode> node = MessengerPayloads::Create(payload);
        auto* entry = dynamic_cast<IPresenceNode*>(node.get());
        ASSERT_NE(entry, nullptr) << payload;
        Mc().presenceManager->GetPresence(userId).TryUpdate(*entry, DateTime::UtcNow().AddSeconds(second));
    }
    // Null means that the user has no row. The tests look a row up afresh after a change instead
    // of keeping the pointer, as the menu may have dropped it.
    static UserGuildEntry* RowOf(const GuildInfoMenu& menu, const std::string& userId) {
        for (UserGuildEntry* row : menu.entries())
            if (row->userId == userId) return row;
        return nullptr;
    }
    // A host of its own over the main menu, as a screen holds these panels.
    engine::GameObject* Host(const char* name) {
        // Panels are parented under the host, and each test destroys it before checking for the
        // main menu.
        engine::GameObject* host = engine::GameObject::Create(name);
        dialog_look::ScaledCanvas(*host)->sortingOrder = 900;
        return host;
    }
    void RunSeconds(float seconds) {
        // Counts 30 frames to a second and cuts any fraction: 1.5 seconds run 45 frames, 0.5 run
        // 15.
        for (int i = 0; i < static_cast<int>(seconds * 30.0f); ++i) Frame();
    }

    std::shared_ptr<HeldHttpClient> http = std::make_shared<HeldHttpClient>();
};

// ---- a member's records go while the guild's screens show them ----

enum class MembershipChange { MemberKicked, MemberLeaves, GuildLeft };

struct MembershipCase {
    // Becomes the test's name suffix, so it must be unique among the cases and hold only letters,
    // digits and underscores.
    const char* name;
    MembershipChange change;
    // Under another menu meanwhile: the menu does not follow the guild while hidden.
    bool menuHidden;
};

class MembershipChanges : public ErasedRecordsRoad, public ::testing::WithParamInterface<MembershipCase> {};

TEST_P(MembershipChanges, TheInfoMenuTheMemberListAndTheIndicatorLetTheMembersRecordGo) {
    StartInAGuildWithAMember();
    SetPresence(kMember, kOffline, -30);  // offline: the rows' texts refresh every second

    GuildInfoMenu* menu = GuildInfoMenu::Create(Mc().guildManager->guild());
    ASSERT_NE(menu, nullptr);
    // A row that merely exists is not enough: it must have started, so that it is live and showing
    // the member before the record goes.
    ASSERT_TRUE(RunUntil([&] { return RowOf(*menu, kMember) != nullptr && RowOf(*menu, kMember)->started; }, 100));
    engine::GameObject* panels = Host("MemberListHost");
    engine::GameObject* listObject = engine::Templates::Get().Instantiate(GuildUsersPanel::PREFAB_NAME, &panels->transform());
    auto* list = listObject->GetComponent<GuildUsersPanel>();
    ASSERT_TRUE(RunUntil([list] { return list->friendEntries.size() == 1; }, 100)) << "the member, not the player";
    auto* indicator = engine::GameObject::Create("Indicator", &panels->transform())->AddComponent<UserPresenceStateIndicator>();
    indicator->stateOffline = engine::GameObject::Create("Offline", &indicator->transform());
    indicator->Initialize(Mc().presenceManager->GetPresenceHandle(kMember));
    // The indicator holds a handle that can expire, not an owner. It must be live here, or its
    // expiry after the change would prove nothing.
    ASSERT_FALSE(indicator->userPresence.expired());
    // Longer than the one-second refresh, so the rows have read the record at least once before it
    // goes.
    RunSeconds(1.5f);

    // Hidden only after its rows were built, so they still refer to the member when the record is
    // erased.
    if (GetParam().menuHidden) menu->gameObject().SetActive(false);
    switch (GetParam().change) {
        case MembershipChange::MemberKicked: {
            // A kick names its target in userId and comes from the owner. A member who leaves is
            // instead the sender, so that message needs no id, and leaving the guild oneself goes
            // through the guild manager.
            RemoveGuildUserMessagePayload kick;
            kick.userId = kMember;
            Tell(kick, Mc().localUser->userId);
            break;
        }
        case MembershipChange::MemberLeaves:
            Tell(LeaveGuildMessagePayload(), kMember);
            break;
        case MembershipChange::GuildLeft:
            Mc().guildManager->LeaveGuild({});
            break;
    }
    // All three changes must end here, with the member's presence entry erased: once the guild no
    // longer links the player to them, nothing else keeps them followed.
    ASSERT_TRUE(RunUntil([] { return Mc().presenceManager->presences().count(kMember) == 0; }, 100))
        << "the presence manager forgets the member";
    EXPECT_TRUE(indicator->userPresence.expired());
    // Another refresh interval passes with the record gone, so a row or panel still reading it
    // would do so now.
    RunSeconds(1.5f);
    // Switching the indicator off and on makes it go through disabling and enabling with an
    // expired handle.
    indicator->gameObject().SetActive(false);
    indicator->gameObject().SetActive(true);

    // Shown (again), the menu lists the guild as it is now; nothing reads the record that went.
    menu->gameObject().SetActive(true);
    RunSeconds(2.0f);
    // After the player has left there is no guild to list, so the manager's null guild is checked
    // instead of the rows.
    if (GetParam().change == MembershipChange::GuildLeft) {
        EXPECT_EQ(Mc().guildManager->guild(), nullptr);
    } else {
        EXPECT_EQ(RowOf(*menu, kMember), nullptr);
        EXPECT_TRUE(RunUntil([list] { return list->friendEntries.empty(); }, 30));
    }
    engine::Destroy(panels);
    menu->gameObject().GetComponent<MenuBase>()->OnBackClick();
    EXPECT_TRUE(RunUntil(AtMainMenu, 30));
}

// Three changes, each with the menu shown and hidden, make the six cases.
INSTANTIATE_TEST_SUITE_P(ErasedRecordsRoad, MembershipChanges,
                         ::testing::Values(MembershipCase{"MemberKicked", MembershipChange::MemberKicked, false},
                                           MembershipCase{"MemberKickedMenuHidden", MembershipChange::MemberKicked, true},
                                           MembershipCase{"MemberLeaves", MembershipChange::MemberLeaves, false},
                                           MembershipCase{"MemberLeavesMenuHidden", MembershipChange::MemberLeaves, true},
                                           MembershipCase{"GuildLeft", MembershipChange::GuildLeft, false},
                                           MembershipCase{"GuildLeftMenuHidden", MembershipChange::GuildLeft, true}),
                         [](const ::testing::TestParamInfo<MembershipCase>& info) { return info.param.name; });

// ---- a join waiting for the power-up choice ----

TEST_F(ErasedRecordsRoad, AJoinWhoseMemberIsKickedDuringThePowerUpChoiceMakesNoGame) {
    StartInAGuildWithAMember();
    // The presence is set before the menu is created, so the member's row can offer the join from
    // the start.
    SetPresence(kMember, kInDeathMatch, -5);
    GuildInfoMenu* menu = GuildInfoMenu::Create(Mc().guildManager->guild());
    ASSERT_NE(menu, nullptr);
    UserGuildEntry* row = nullptr;
    // The row is looked up again on every poll and kept by reference, so the press below uses the
    // one that passed. The button must be active in the hierarchy, not just present.
    ASSERT_TRUE(RunUntil([&] {
        row = RowOf(*menu, kMember);
        return row != nullptr && row->joinButton != nullptr && row->joinButton->button != nullptr &&
               row->joinButton->button->activeInHierarchy();
    }, 100)) << "a member in a spectatable match can be joined";
    row->joinButton->button->GetComponent<engine::Button>()->Press();
    Frame();
    auto* powerUps = engine::FindObjectOfType<PowerupSelectionMenu>();
    ASSERT_NE(powerUps, nullptr);

    RemoveGuildUserMessagePayload kick;
    kick.userId = kMember;
    // The kick lands between the press on join and the choice of power-ups, while the join is
    // still pending. The wait that follows matters: going on before the presence is erased would
    // test an ordinary join.
    Tell(kick, Mc().localUser->userId);
    ASSERT_TRUE(RunUntil([] { return Mc().presenceManager->presences().count(kMember) == 0; }, 100));
    // Confirming the choice resumes the join, which must now find nobody. It has to end quietly:
    // no game, the power-up menu closed and the same guild menu on top again.
    powerUps->OnNextClick();
    RunSeconds(0.5f);
    EXPECT_EQ(Mc().gameManager->game(), nullptr) << "the member's presence went: nobody to join";
    EXPECT_EQ(engine::FindObjectOfType<PowerupSelectionMenu>(), nullptr);
    EXPECT_EQ(Top<GuildInfoMenu>(), menu);
}

// ---- the chat panel after its guild was replaced ----

TEST_F(ErasedRecordsRoad, TheChatPanelSendsAndOpensThroughTheGuildTheManagerHoldsNow) {
    StartInAGuildWithAMember();
    engine::GameObject* host = Host("GuildChatHost");
    auto* panel = engine::Templates::Get().Instantiate(UserGuildPanel::PREFAB, &host->transform())->GetComponent<UserGuildPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->chatTextInput, nullptr);
    Frame();
    // Retrieving the own guild replaces the manager's record and raises no update.
    bool retrieved = false;
    Mc().guildManager->GetOwnGuildInfo([&](const IOwnGuildSummaryResultNode* result) { retrieved = result != nullptr; });
    ASSERT_TRUE(RunUntil([&] { return retrieved; }, 100));
    ASSERT_NE(Mc().guildManager->guild(), nullptr);
    // Compares addresses, not contents: the panel must give the record that the manager holds now,
    // not the one it was opened with.
    EXPECT_EQ(panel->guild(), Mc().guildManager->guild());

    // The chat may already hold messages, so the test looks for growth over this count instead of
    // a fixed number.
    const std::size_t before = Mc().chatManager->chatMessages().size();
    // Raising the input's event sends the line without typing, along the path the panel listens
    // on.
    panel->chatTextInput->SendMessageEvent.Invoke(std::string("Still here"));
    EXPECT_TRUE(RunUntil([&] { return Mc().chatManager->chatMessages().size() > before; }, 300))
        << "the line went to the guild's channel";
    panel->OnClickInfo();
    // The menu is on top before its data has arrived, so the flag below is read only once loading
    // is over.
    ASSERT_TRUE(RunUntil([] { return Top<GuildInfoMenu>() != nullptr && !Top<GuildInfoMenu>()->loading(); }, 100));
    EXPECT_TRUE(Top<GuildInfoMenu>()->isPlayerGuild) << "the info button names the own guild";
    Top<GuildInfoMenu>()->gameObject().GetComponent<MenuBase>()->OnBackClick();
    engine::Destroy(host);
    EXPECT_TRUE(RunUntil(AtMainMenu, 30));
}

// ---- signing out while the login menu's badge downloads the picture ----

ScriptedSocialPlatform* StandInFacebook() {
    MainController* mc = MainController::instance;
    // Null until startup has created the account manager, so this can be polled from the first
    // frame. The cast also gives null if the platform is not the scripted one.
    if (mc == nullptr || !mc->accountManager) return nullptr;
    return dynamic_cast<ScriptedSocialPlatform*>(mc->accountManager->FindSocialPlatform(SocialPlatform::Facebook));
}

struct SignedInWithAPicture : ErasedRecordsRoad {
    SignedInWithAPicture() {
        // Installed in the constructor so that the account manager gets the scripted platform when
        // Launch builds it.
        SocialPlatformFactory::SetStandInManagers([](IAdPrivacyManager*, IGameActionQueue*) {
            SocialPlatformFactory::ManagerList list;
            auto platform = std::make_unique<ScriptedSocialPlatform>(SocialPlatform::Facebook);
            platform->uid = "fb-1";
            platform->displayName = "Ada";
            platform->pictureUrl = "https://pictures.example/fb-1.png";
            // The token is held before Authenticate is called, so the sign-in stays pending until
            // the test calls Deliver.
            platform->holdToken = true;
            platform->Authenticate(nullptr, nullptr);
            list.push_back(std::move(platform));
            return list;
        });
    }
    ~SignedInWithAPicture() override { SocialPlatformFactory::SetStandInManagers(nullptr); }
};

TEST_F(SignedInWithAPicture, SigningOutWhileTheBadgeDownloadsThePictureKeepsItOnNoOne) {
    // Set before Launch, so held collects the completions of all requests from startup on, not
    // just the picture's.
    http->hold = true;
    Launch();
    ASSERT_TRUE(RunUntil([] { return StandInFacebook() != nullptr; }));
    ScriptedSocialPlatform* facebook = StandInFacebook();
    facebook->Deliver();
    ASSERT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }));
    ASSERT_TRUE(RunUntil([] { return Mc().localUser->facebookId == "fb-1"; }, 100)) << "linked to this account";
    const auto press = [](engine::GameObject& root, const std::string& name) {
        // The true argument takes in inactive buttons as well. Only the first button with the name
        // is pressed; the comma expression then returns true.
        for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(true))
            if (button->gameObject().name() == name) return button->Press(), true;
        return false;
    };
    ASSERT_TRUE(press(MainMenu::instance->gameObject(), "SettingsButton"));
    Frame();
    SettingsMenu* settings = engine::FindObjectOfType<SettingsMenu>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(press(settings->gameObject(), "GameLoginButton"));
    Frame();
    // The login menu claims the Facebook link's reward first: collected, the menu shows again.
    if (RunUntil([] { return engine::FindObjectOfType<FacebookIncentiveRewardsMenu>() != nullptr; }, 300)) {
        auto* rewards = engine::FindObjectOfType<FacebookIncentiveRewardsMenu>();
        // The collect button is not active at once, so the click waits for it.
        ASSERT_TRUE(RunUntil([rewards] { return rewards->collectButton->activeSelf(); }, 120));
        rewards->OnCollectButtonClicked();
        // The closed menu alone is not enough; the action queue must be idle too, so that no
        // action is still in progress when the login menu is looked for.
        ASSERT_TRUE(RunUntil([] {
            return engine::FindObjectOfType<FacebookIncentiveRewardsMenu>() == nullptr &&
                   Mc().gameActionQueue->currentGameAction() == nullptr;
        }, 60));
    }

    ASSERT_NE(engine::FindObjectOfType<GameLoginMenu>(), nullptr)
        << "on top: " << (MenuBase::topMenu() != nullptr ? MenuBase::topMenu()->gameObject().name() : "none");
    GameLoginMenuSocialPlatformEntryStatus* status = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        // The row is recognised by its platform pointer, not by a label, and inactive rows are
        // searched as well.
        for (auto* candidate : engine::FindObjectsOfType<GameLoginMenuSocialPlatformEntryStatus>(true))
            if (candidate->socialPlatformManager == facebook) status = candidate;
        return status != nullptr;
    }, 30)) << "the login menu's Facebook row";
    ASSERT_NE(status->userBadge, nullptr);
    // Signing out earlier would leave no download to interrupt, so the badge must be waiting for
    // its picture first.
    ASSERT_TRUE(RunUntil([status] { return status->userBadge->isDownloading(); }, 60)) << "backed up: the badge shows";
    const std::size_t pictures = http->held.size();
    ASSERT_GE(pictures, 1u);

    // The sign-out comes before any answer, so the picture arrives for a user who is no longer
    // there.
    status->OnSignOutButtonClicked();
    EXPECT_FALSE(facebook->authenticated());
    // A real, decodable PNG is sent, so a missing picture at the end cannot be put down to bad
    // data.
    engine::Bitmap bitmap(16, 16);
    bitmap.Fill({0.2f, 0.4f, 0.6f, 1.0f});
    const std::vector<std::uint8_t> png = engine::EncodePng(bitmap);
    // The exchange empties held before the loop. A completion may send a new request, which would
    // append to held and invalidate the iteration if the loop ran over it directly.
    for (engine::HttpCompletion& completion : std::exchange(http->held, {})) {
        engine::HttpResponse response;
        response.outcome = engine::HttpOutcome::Success;
        response.body.assign(png.begin(), png.end());
        // A request may have been sent with an empty completion, and calling that would throw.
        if (completion) completion(std::move(response));
    }
    RunSeconds(0.5f);
    // The badge must stop waiting as well as drop the picture, or it would be stuck downloading
    // after the sign-out.
    EXPECT_FALSE(status->userBadge->isDownloading());
    EXPECT_EQ(facebook->localGameUser().profileImage, nullptr) << "the signed-out user's picture went nowhere";
    EXPECT_TRUE(facebook->localGameUser().uid.empty());
}

}  // namespace
}  // namespace erased_records_road_test
}  // namespace brenmoor::testing
