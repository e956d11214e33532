// Many rounds of what replaces or erases the records the menus show, through the root on the
// offline backend with the settings and login menus open: sign-in and sign-out, a guild joined
// with its info menu open, a member who leaves, the player kicked, a guild left, background and
// foreground, and the restarts (plain, to a selected account, to a new account) with a background
// and a foreground before the next start-up. Run in the sanitized tree it reads no freed record;
// at the start of every cycle, and again after its guild rounds, the live users, the presence
// records and the long-lived subscriptions are what they were at the first, and after every round
// each presence record is of a friend, a member of the player's guild or a user the first had.
#include <cstddef>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "backend/nodes/UserResultNode.h"
#include "backend/requests/ConnectionValidator.h"
#include "backend/requests/WebService.h"
#include "data/items/LiveLocalUsers.h"
#include "data/nodes/GuildLibrary.h"
#include "engine/Transform.h"
#include "engine/http/HttpClient.h"
#include "engine/ui/Button.h"
#include "menus/account/GameLoginMenu.h"
#include "menus/guilds/GuildInfoMenu.h"
#include "menus/main/MainMenu.h"
#include "menus/settings/SettingsMenu.h"
#include "net/protocol/MessengerPayloads.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "social/AccountManager.h"
#include "social/FriendsManager.h"
#include "social/GuildManager.h"
#include "social/PresenceManager.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace restart_soak_test {
namespace {

constexpr int kCycles = 36;  // eight rounds each

class SoakNoHttpClient final : public engine::IHttpClient {
public:
    std::uint64_t Send(engine::HttpRequest, engine::HttpCompletion) override { return 0; }
    void Cancel(std::uint64_t) override {}
};

engine::GameObject* SoakFindChild(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = SoakFindChild(child->gameObject(), name)) return found;
    return nullptr;
}

// What must not grow from cycle to cycle.
struct Counts {
    int liveUsers = 0;
    size_t presences = 0;
    size_t userReady = 0;
    size_t initialization = 0;
    size_t backgrounded = 0;
    size_t sceneLoaded = 0;
    size_t analyticsSending = 0;
    size_t presenceUpdated = 0;
    size_t guildEvents = 0;

    bool operator==(const Counts&) const = default;
    std::string Text() const {
        std::ostringstream out;
        out << "users " << liveUsers << ", presences " << presences << ", user ready " << userReady
            << ", initialization " << initialization << ", backgrounded " << backgrounded << ", scene loaded "
            << sceneLoaded << ", analytics " << analyticsSending << ", presence updated " << presenceUpdated
            << ", guild events " << guildEvents;
        return out.str();
    }
};

struct RestartSoak : Startup {
    RestartSoak() {
        BackendStandIn::Set(nullptr);
        WebService::SetHttpClient(http);
        ConnectionValidator::SetHttpClient(http);
    }
    ~RestartSoak() override {
        WebService::SetHttpClient(nullptr);
        ConnectionValidator::SetHttpClient(nullptr);
    }

    static MainController& Mc() { return *MainController::instance; }
    static GuildManager& Guilds() { return *Mc().guildManager; }
    static std::string Me() { return Mc().localUser->userId; }

    // The records of users that are neither friends nor members of the player's guild, and
    // were not there at the first.
    static std::vector<std::string> StrayPresences(const std::set<std::string>& firstIds) {
        MainController& mc = Mc();
        const guilds::IGuild* guild = Guilds().guild();
        std::vector<std::string> stray;
        for (const auto& [id, record] : mc.presenceManager->presences()) {
            if (firstIds.contains(id)) continue;
            if (guild != nullptr && guild->GetRole(id).has_value()) continue;
            if (mc.friendsManager != nullptr && mc.friendsManager->friends().IsFriend(id)) continue;
            stray.push_back(id);
        }
        return stray;
    }
    static std::set<std::string> PresenceIds() {
        std::set<std::string> ids;
        for (const auto& [id, record] : Mc().presenceManager->presences()) ids.insert(id);
        return ids;
    }

    static Counts Measure() {
        MainController& mc = Mc();
        Counts counts;
        counts.liveUsers = LiveLocalUsers();
        counts.presences = mc.presenceManager->presences().size();
        counts.userReady = mc.UserReadyEvent.Count();
        counts.initialization = mc.InitializationEvent.Count();
        counts.backgrounded = mc.BackgroundedEvent.Count();
        counts.sceneLoaded = engine::SceneManager::Get().SceneLoadedEvent.Count();
        counts.analyticsSending = AnalyticsSuite::AnalyticsEventSendingEvent.Count();
        counts.presenceUpdated = mc.presenceManager->UpdatedEvent.Count();
        GuildManager& guilds = Guilds();
        counts.guildEvents = guilds.RetrievedGuildEvent.Count() + guilds.UpdateGuildEvent.Count() +
                             guilds.MemberAddedEvent.Count() + guilds.MemberRemovedEvent.Count() +
                             guilds.MemberKickedEvent.Count() + guilds.LeftGuildEvent.Count();
        return counts;
    }

    void Press(engine::GameObject& root, const std::string& name) {
        engine::GameObject* object = SoakFindChild(root, name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<engine::Button>()->Press();
        Frame();
    }
    // At the main menu with the messenger up, and the settings and the login menu over it.
    void ReachTheLoginMenu() {
        ASSERT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }, 400));
        ASSERT_TRUE(RunUntil([] { return Mc().messenger->IsConnected(); }, 300));
        Press(MainMenu::instance->gameObject(), "SettingsButton");
        SettingsMenu* settings = engine::FindObjectOfType<SettingsMenu>();
        ASSERT_NE(settings, nullptr);
        Press(settings->gameObject(), "GameLoginButton");
        ASSERT_NE(engine::FindObjectOfType<GameLoginMenu>(), nullptr);
    }
    static GameLoginMenuSocialPlatformEntryStatus* FirstPlatformRow() {
        GameLoginMenu* menu = engine::FindObjectOfType<GameLoginMenu>();
        if (menu == nullptr) return nullptr;
        for (engine::Transform* child : menu->socialPlatformEntriesContainer->transform().children())
            if (!child->gameObject().IsPendingDestroy())
                if (auto* row = child->gameObject().GetComponent<GameLoginMenuSocialPlatformEntry>()) return row->status;
        return nullptr;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Joins a guild and shows its info menu over the login menu.
    void JoinWithTheInfoMenuOpen(const std::string& guildId) {
        bool joined = false;
        Guilds().JoinGuild(guildId, false, [&](const IOwnDetailGuildResultNode* result) {
            joined = IsGuildSuccess(result);
        });
        ASSERT_TRUE(RunUntil([&] { return joined && Guilds().guild() != nullptr; }, 100));
        ASSERT_TRUE(RunUntil([] { return Guilds().ownGuildSubscriptionTime().has_value(); }, 100));
        GuildInfoMenu* menu = GuildInfoMenu::Create(Guilds().guild());
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(RunUntil([menu] { return !menu->loading(); }, 100));
    }
    void CloseMenusDownToTheLoginMenu() {
        for (int i = 0; i < 8 && MenuBase::topMenu() != nullptr &&
                        MenuBase::topMenu()->gameObject().GetComponent<GameLoginMenu>() == nullptr;
             ++i) {
            MenuBase::topMenu()->OnBackClick();
            Frame();
        }
        Frames(2);
        ASSERT_NE(MenuBase::topMenu(), nullptr);
        ASSERT_NE(MenuBase::topMenu()->gameObject().GetComponent<GameLoginMenu>(), nullptr);
    }

    // One round; `cycle` and `round` name the records it makes.
    void Round(int cycle, int round) {
        const std::string member = "soak-member-" + std::to_string(cycle);
        OfflineFakeMessenger& device = *Mc().offlineFakeMessenger;
        switch (round) {
            case 0: {  // sign in with the login menu (and its user badge) open
                GameLoginMenuSocialPlatformEntryStatus* row = FirstPlatformRow();
                ASSERT_NE(row, nullptr);
                row->OnSignInButtonClicked();
                Frames(5);
                break;
            }
            case 1: {  // and out
                GameLoginMenuSocialPlatformEntryStatus* row = FirstPlatformRow();
                ASSERT_NE(row, nullptr);
                row->OnSignOutButtonClicked();
                Frames(5);
                break;
            }
            case 2:  // a guild joined, and a member who joins it, with its info menu open
                JoinWithTheInfoMenuOpen("SoakGuild-" + std::to_string(cycle));
                ASSERT_NE(device.CreateAcceptGuildApplicationMessage(Me(), member), nullptr);
                ASSERT_TRUE(RunUntil([&] { return Guilds().guild()->GetRole(member).has_value(); }, 100));
                Frames(40);  // the rows' one-second timers run
                break;
            case 3:  // the member leaves
                ASSERT_NE(device.CreateMessage(LeaveGuildMessagePayload(), member), nullptr);
                ASSERT_TRUE(RunUntil([&] { return !Guilds().guild()->GetRole(member).has_value(); }, 100));
                Frames(40);
                break;
            case 4:  // the player is kicked while the info menu is still open
                ASSERT_NE(device.CreateRemoveGuildUserMessage("soak-owner", Me()), nullptr);
                ASSERT_TRUE(RunUntil([] { return Guilds().guild() == nullptr; }, 100));
                Frames(40);
                break;
            case 5: {  // another guild joined and left, then the menus closed
                JoinWithTheInfoMenuOpen("SoakOther-" + std::to_string(cycle));
                bool left = false;
                Guilds().LeaveGuild([&](const IBaseGuildResultNode* result) { left = IsGuildSuccess(result); });
                ASSERT_TRUE(RunUntil([&] { return left && Guilds().guild() == nullptr; }, 100));
                Frames(40);
                CloseMenusDownToTheLoginMenu();
                break;
            }
            case 6:  // background and foreground
                engine.RaisePause(true);
                Frame();
                engine.RaisePause(false);
                Frames(2);
                break;
            case 7:  // a restart: plain, to a selected account or to a new one
                if (cycle % 3 == 0) {
                    Mc().RestartApp();
                } else if (cycle % 3 == 1) {
                    SwitchAccountResultNode selected;
                    selected.analyticsId = "soak-analytics-" + std::to_string(cycle);
                    Mc().accountManager->AccountSelectedEvent.Invoke(selected);
                } else {
                    Mc().accountManager->NewAccountEvent.Invoke();
                }
                ASSERT_TRUE(RunUntil([] { return Mc().localUser == nullptr; }, 10)) << "torn down";
                // The phone backgrounds and foregrounds the application before the next start-up.
                engine.RaisePause(true);
                engine.RaisePause(false);
                ReachTheLoginMenu();
                break;
        }
    }

    std::shared_ptr<SoakNoHttpClient> http = std::make_shared<SoakNoHttpClient>();
};

TEST_F(RestartSoak, HundredsOfRoundsReadNoFreedRecordAndLeaveNothingBehind) {
    Launch();
    ReachTheLoginMenu();
    if (HasFatalFailure()) return;
    const Counts first = Measure();
    const std::set<std::string> firstIds = PresenceIds();
    EXPECT_EQ(first.liveUsers, 1) << "the run's own user only";
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        const Counts start = Measure();
        ASSERT_EQ(start, first) << "cycle " << cycle << " starts with " << start.Text() << "; the first with "
                                << first.Text();
        for (int round = 0; round < 8; ++round) {
            if (round == 6) {
                const Counts afterGuilds = Measure();
                ASSERT_EQ(afterGuilds, first) << "cycle " << cycle << " after its guild rounds: " << afterGuilds.Text();
            }
            Round(cycle, round);
            ASSERT_FALSE(HasFatalFailure()) << "cycle " << cycle << ", round " << round;
            // A record nobody follows, made in this round, would stay until the next restart.
            ASSERT_EQ(StrayPresences(firstIds), std::vector<std::string>{})
                << "cycle " << cycle << ", round " << round;
        }
    }
    EXPECT_EQ(Measure(), first) << Measure().Text();
}

}  // namespace
}  // namespace restart_soak_test
}  // namespace brenmoor::testing
