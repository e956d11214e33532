// The social screen's panels over a real guild manager: which inbox sections show and what the
// inbox tab counts, the players tab's member list following the guild, and the presence marks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuildBrowserTestFixture.h"
#include "engine/GameObject.h"
#include "menus/guilds/GuildInboxSections.h"
#include "menus/guilds/GuildInfoMenu.h"
#include "menus/guilds/SocialPanels.h"
#include "net/protocol/MessengerPayloads.h"
#include "social/UserPresence.h"

namespace brenmoor {
namespace social_panels_test {
namespace {

using guild_browser_test_fixture::GuildScreensTest;

// Adds nothing to the base fixture, whose manager, services and Load helpers the tests use; it
// just gives them their own suite name.
class SocialPanelsTest : public GuildScreensTest {};

// Visibility and count follow different rules. With two applications in a guild owned by "boss",
// "me" may not answer them: the section stays hidden and the empty panel shows, yet the counter
// gives 2.
TEST_F(SocialPanelsTest, TheInboxShowsWhatThePlayerMayAnswerWhileTheCounterCountsEverything) {
    struct Case {
        const char* name;
        const char* owner;  // of the own guild, none: no guild
        JoinPolicy policy;
        int applications;
        int invites;
        bool applicationsShown;
        bool invitesShown;
        bool emptyShown;
        int count;
    };
    const Case cases[] = {
        {"nothing at all", nullptr, JoinPolicy::Apply, 0, 0, false, false, true, 0},
        {"applications only a manager may answer", "boss", JoinPolicy::Apply, 2, 0, false, false, true, 2},
        {"applications the owner answers", "me", JoinPolicy::Apply, 2, 0, true, false, false, 2},
        {"an open guild takes no applications", "me", JoinPolicy::Public, 1, 0, false, false, true, 1},
        {"invitations", nullptr, JoinPolicy::Apply, 0, 3, false, true, false, 3},
    };
    for (const Case& c : cases) {
        // "me" is passed as a member in each guild case, so under "boss" the local user has no
        // rank that may answer applications.
        if (c.owner != nullptr) LoadOwnGuild(c.owner, {}, {"me"}, c.policy);
        std::vector<std::string> applicants;
        for (int i = 0; i < c.applications; ++i) applicants.push_back("a" + std::to_string(i));
        LoadApplications(applicants);
        std::vector<std::pair<std::string, std::string>> invites;
        for (int i = 0; i < c.invites; ++i) invites.emplace_back("g" + std::to_string(i), "s");
        LoadInvites(invites);

        engine::GameObject* root = engine::GameObject::Create("Inbox");
        // The root stays inactive while components are added and their fields wired. Activating it
        // earlier would start the panels with null references to their sections.
        root->SetActive(false);
        auto* inbox = root->AddComponent<SocialsInboxPanel>();
        auto* applications = root->AddComponent<GuildApplicationsPanel>();
        applications->root = engine::GameObject::Create("Applications", &root->transform());
        auto* invitations = root->AddComponent<GuildInvitesPanel>();
        invitations->root = engine::GameObject::Create("Invites", &root->transform());
        inbox->guildApplicationsPanel = applications;
        inbox->guildInvitesPanel = invitations;
        inbox->emptyInboxPanel = engine::GameObject::Create("Empty", &root->transform());
        auto* counter = root->AddComponent<SocialsInboxNotificationCounter>();
        int refreshed = 0;
        // Subscribed before activation, so no refresh from then on is missed. The lambda writes to
        // a local by reference, so the subscription must not outlive this iteration.
        auto counted = counter->RefreshEvent.Subscribe([&] { ++refreshed; });
        root->SetActive(true);
        EXPECT_EQ(applications->root->activeSelf(), c.applicationsShown) << c.name;
        EXPECT_EQ(invitations->root->activeSelf(), c.invitesShown) << c.name;
        EXPECT_EQ(inbox->emptyInboxPanel->activeSelf(), c.emptyShown) << c.name;
        EXPECT_EQ(counter->GetCount(), c.count) << c.name;

        // One more invitation shows its section and raises the count at once.
        LoadInvites(invites.empty() ? std::vector<std::pair<std::string, std::string>>{{"late", "s"}} : invites);
        // Four cases receive the single invitation "late", while the invitations case loads its
        // three again. Either way the section must be visible afterwards, even where it began
        // hidden.
        EXPECT_GT(refreshed, 0) << c.name;
        EXPECT_TRUE(invitations->root->activeSelf()) << c.name;
        EXPECT_FALSE(inbox->emptyInboxPanel->activeSelf()) << c.name;
        engine::DestroyImmediate(root);
        if (c.owner != nullptr) {
            // Leaves the guild and confirms it with an empty result, so that the next case starts
            // without one. The last case has no owner and comes right after a guild owned by "me",
            // so it depends on this.
            manager->LeaveGuild({});
            BaseGuildResultNode ok;
            services.bases.back()(&ok);
        }
    }
}

TEST_F(SocialPanelsTest, ThePlayersTabShowsTheMemberListExactlyWhileInAGuild) {
    engine::GameObject* root = engine::GameObject::Create("Players");
    root->SetActive(false);
    auto* players = root->AddComponent<PlayersPanel>();
    engine::GameObject* members = engine::GameObject::Create("Members", &root->transform());
    // The list starts switched off, so finding it on later shows that the panel did it.
    members->SetActive(false);
    players->guildUsersPanel = members->AddComponent<GuildUsersPanel>();
    root->SetActive(true);
    EXPECT_FALSE(members->activeSelf()) << "no guild";
    LoadOwnGuild("me", {}, {"x"});
    // No frame is stepped after loading or leaving, so the panel has to react while the change is
    // being handled.
    EXPECT_TRUE(members->activeSelf());
    manager->LeaveGuild({});
    BaseGuildResultNode ok;
    services.bases.back()(&ok);
    EXPECT_FALSE(members->activeSelf()) << "hidden at once on leaving";
    root->SetActive(false);
    LoadOwnGuild("me", {}, {"x"});
    // activeSelf reads the object's own flag, not its parent's. False therefore means the hidden
    // panel did not switch the list on, rather than that the inactive root conceals it.
    EXPECT_FALSE(members->activeSelf()) << "a hidden tab follows nothing";
    root->SetActive(true);
    // The guild was loaded while the tab was hidden, so the panel must look up the current state
    // on activation and not just wait for the next change.
    EXPECT_TRUE(members->activeSelf()) << "shown again with the guild";
}

TEST_F(SocialPanelsTest, ThePresenceMarksFollowTheirRecord) {
    engine::GameObject* root = engine::GameObject::Create("Indicator");
    auto* indicator = root->AddComponent<UserPresenceStateIndicator>();
    indicator->stateOffline = engine::GameObject::Create("Offline", &root->transform());
    indicator->stateBusy = engine::GameObject::Create("Busy", &root->transform());
    indicator->stateOnline = engine::GameObject::Create("Online", &root->transform());
    // Joins the names of all visible marks, each with a trailing space. Comparing with "busy "
    // thus also proves that the other two are hidden.
    auto marks = [indicator] {
        std::string shown;
        if (indicator->stateOffline->activeSelf()) shown += "offline ";
        if (indicator->stateBusy->activeSelf()) shown += "busy ";
        if (indicator->stateOnline->activeSelf()) shown += "online ";
        return shown;
    };
    auto presence = std::make_shared<UserPresence>("friend");
    indicator->Initialize(presence);
    // A record that has had no update yet counts as offline.
    EXPECT_EQ(marks(), "offline ");
    struct Step {
        const char* payload;
        std::string marks;
    };
    // The payloads go through the real message parser. State 2, sent with a game server context,
    // is expected as busy, 1 as online and 0 as offline.
    const Step steps[] = {
        {R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"DeathMatch"}}})",
         "busy "},
        {R"({"_t":"PresenceChangeMessagePayload","state":1})", "online "},
        {R"({"_t":"PresenceChangeMessagePayload","state":0})", "offline "},
    };
    // Incremented before use, this stamps the updates 10:00:01, 10:00:02 and 10:00:03, so each is
    // newer than the last.
    int second = 0;
    for (const Step& step : steps) {
        std::unique_ptr<JsonNode> node = MessengerPayloads::Create(step.payload);
        ASSERT_NE(dynamic_cast<IPresenceNode*>(node.get()), nullptr);
        ASSERT_TRUE(presence->TryUpdate(*dynamic_cast<IPresenceNode*>(node.get()),
                                       DateTime(2026, 3, 1, 10, 0, ++second, DateTimeKind::Utc)));
        // Initialize is not called again between updates, so the indicator must be following the
        // record itself.
        EXPECT_EQ(marks(), step.marks) << step.payload;
    }
    indicator->Initialize({});
    // The indicator holds the record weakly, so lock() succeeds here because the test's own
    // pointer keeps it alive.
    EXPECT_EQ(indicator->userPresence.lock(), presence) << "none keeps the record held";
    engine::DestroyImmediate(root);
}

}  // namespace
}  // namespace social_panels_test
}  // namespace brenmoor
