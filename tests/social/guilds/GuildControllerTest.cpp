// The guild library's controller: the order of state change, callback and event for each
// result, and the guild messages it applies.
#include "social/guilds/library/GuildManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuildFakes.h"
#include "net/protocol/MessengerPayloads.h"

namespace brenmoor::test {
namespace {

using Ids = std::vector<std::string>;

// Drives the controller by hand, with no network and no engine frames. A request stores its
// callback in the matching list of the fake services, and the test answers by calling the newest
// entry with a result node it filled in. Until then nothing has been answered, so a test can check
// what changed at once and what waited. Events and logged callbacks write to one log, which makes
// their order part of each expectation.
class GuildControllerTest : public ::testing::Test {
protected:
    GuildControllerTest() {
        // The controller was built with the address of rules, so it sees this value although it is
        // set later. Three is reached by an owner, one manager and one plain member.
        rules.maxUsers = 3;
        watch.push_back(controller.RetrievedGuildEvent.Subscribe([this] { log.push_back("retrieved"); }));
        watch.push_back(controller.UpdateGuildEvent.Subscribe([this] { log.push_back("updated"); }));
        watch.push_back(controller.UpdateInboxApplicationsEvent.Subscribe([this] { log.push_back("applications"); }));
        watch.push_back(controller.UpdateInboxInvitesEvent.Subscribe([this] { log.push_back("invites"); }));
        // The event passes on the guild that was left, whose id may be absent.
        watch.push_back(controller.LeftGuildEvent.Subscribe(
            [this](const guilds::IGuild& left) { log.push_back("left " + left.id().value_or("")); }));
        watch.push_back(controller.MemberAddedEvent.Subscribe([this](const std::string& u) { log.push_back("added " + u); }));
    }

    // Loads the own guild "g" with the given members.
    void LoadOwnGuild(std::unique_ptr<OwnDetailGuildNode> node) {
        // Goes through the normal load, so the controller takes the guild as it would from the
        // backend. The entry at the back is the request just made.
        controller.GetOwnGuildInfo();
        // The result ends with this method, while the controller goes on using the guild it
        // carried.
        OwnGuildSummaryResultNode result;
        result.guild = std::move(node);
        services.ownGuilds.back()(&result);
        // Drops the events of the load itself, so a test's log starts with its own action.
        log.clear();
    }
    void LoadInbox(const Ids& applicants, const std::vector<std::pair<std::string, std::string>>& invites) {
        controller.GetGuildApplications();
        GuildApplicationsResultNode applications;
        // The list is made present even when it stays empty, because a result without a list
        // leaves the inbox as it was.
        applications.applications.emplace();
        for (const std::string& user : applicants) {
            auto node = std::make_unique<GuildApplicationNode>();
            node->guildId = "g";
            node->userId = user;
            applications.applications->push_back(std::move(node));
        }
        services.applications.back()(&applications);
        controller.GetGuildInvites();
        GuildInvitesResultNode received;
        received.invites.emplace();
        for (const auto& [guildId, sender] : invites) {
            auto node = std::make_unique<GuildInviteNode>();
            node->guildId = guildId;
            node->senderId = sender;
            received.invites->push_back(std::move(node));
        }
        // This answer replaces the held invitations, so a test can call the method again to
        // restore its starting state.
        services.invites.back()(&received);
        log.clear();
    }
    Ids Applicants() const {
        Ids out;
        for (const auto& application : controller.inboxApplications()) out.push_back(application->userId());
        return out;
    }
    Ids InviteGuilds() const {
        Ids out;
        for (const auto& invite : controller.inboxInvites()) out.push_back(invite->guildId());
        return out;
    }
    template <class Face>
    guilds::GuildManager::Callback<Face> Logged() {
        // The result is ignored, only the callback's place among the events matters.
        return [this](const Face*) { log.push_back("callback"); };
    }

    FakeGuildServices services;
    GuildDescription rules;
    guilds::GuildManager controller{&services, &services, &rules};
    std::vector<std::string> log;
    // Declared last and so destroyed first: the subscriptions end before the controller and the
    // log they write to.
    std::vector<engine::Subscription> watch;
};

TEST_F(GuildControllerTest, AnsweringAnApplicationDropsItOnlyWhereTheAnswerSettlesIt) {
    struct Case {
        const char* error;
        Ids left;
        Ids log;
    };
    // Besides success, two errors settle an application: the applicant is in another guild, or the
    // application no longer exists. Lacking permission or a web error says nothing about the
    // application, so it stays and no inbox event is raised.
    const Case cases[] = {
        {"", Ids{"b"}, Ids{"applications", "callback"}},
        {"OtherUserInGuild", Ids{"b"}, Ids{"applications", "callback"}},
        {"GuildApplicationNotFound", Ids{"b"}, Ids{"applications", "callback"}},
        {"GuildPermissionsInsufficient", Ids{"a", "b"}, Ids{"callback"}},
        {"Service Unavailable", Ids{"a", "b"}, Ids{"callback"}},
    };
    for (const Case& c : cases) {
        // Loaded again for each case, since a settled answer has removed applicant a.
        LoadOwnGuild(OwnGuildNode("g", "me"));
        LoadInbox(Ids{"a", "b"}, {});
        controller.AcceptGuildApplication("a", Logged<IBaseGuildResultNode>());
        const BaseGuildResultNode result = ErrorResult(c.error);
        services.bases.back()(&result);
        EXPECT_EQ(Applicants(), c.left) << c.error;
        // Where the application goes, the inbox changes before the callback runs, so the caller
        // already sees the shorter list.
        EXPECT_EQ(log, c.log) << c.error;
    }
}

TEST_F(GuildControllerTest, JoiningSetsTheGuildBeforeTheCallbackAndClearsInvitesByTheRules) {
    struct Case {
        const char* name;
        bool viaInvite;
        const char* error;
        bool withGuild;
        Ids invitesLeft;
        Ids log;
    };
    // The place of the inbox event differs: a successful join clears the invites into j before the
    // callback, while a full guild drops them after it. The invite into h stays in each case.
    const Case cases[] = {
        {"success clears the invites into the joined guild", true, "", true, Ids{"h"},
         Ids{"invites", "callback", "retrieved"}},
        {"a full guild by invitation drops its invites", true, "GuildFull", false, Ids{"h"},
         Ids{"callback", "invites"}},
        {"a full guild found by search drops nothing", false, "GuildFull", false, Ids{"j", "h"}, Ids{"callback"}},
        {"a web error is no success", false, "Service Unavailable", false, Ids{"j", "h"}, Ids{"callback"}},
    };
    for (const Case& c : cases) {
        // A new controller for each case, so the guild joined in the first does not carry over. It
        // shares the fake services, where the entry at the back belongs to its own latest request.
        guilds::GuildManager fresh(&services, &services, &rules);
        std::vector<std::string> events;
        auto retrieved = fresh.RetrievedGuildEvent.Subscribe([&] { events.push_back("retrieved"); });
        auto invites = fresh.UpdateInboxInvitesEvent.Subscribe([&] { events.push_back("invites"); });
        fresh.GetGuildInvites();
        GuildInvitesResultNode received;
        received.invites.emplace();
        for (const char* guildId : {"j", "h"}) {
            auto node = std::make_unique<GuildInviteNode>();
            node->guildId = guildId;
            node->senderId = "s";
            received.invites->push_back(std::move(node));
        }
        services.invites.back()(&received);
        // Removes the event raised by loading the invites.
        events.clear();
        bool hadGuildInCallback = false;
        fresh.JoinGuild("j", c.viaInvite, [&](const IOwnDetailGuildResultNode*) {
            // Has to be read inside the callback: after the answer it could no longer be told
            // whether the guild was set before or after the callback ran.
            hadGuildInCallback = fresh.guild() != nullptr;
            events.push_back("callback");
        });
        OwnDetailGuildResultNode result;
        // The error is optional and stays unset for the successful case.
        if (*c.error != '\0') result.error = c.error;
        if (c.withGuild) result.guild = OwnGuildNode("j", "o");
        services.joins.back()(&result);
        Ids left;
        for (const auto& invite : fresh.inboxInvites()) left.push_back(invite->guildId());
        EXPECT_EQ(left, c.invitesLeft) << c.name;
        EXPECT_EQ(events, c.log) << c.name;
        // Only the successful case carries a guild, and it must be in place when the callback
        // runs.
        EXPECT_EQ(hadGuildInCallback, c.withGuild) << c.name;
    }
}

TEST_F(GuildControllerTest, RejectingAnInvitationThatIsGoneStillDropsItLocally) {
    struct Case {
        const char* error;
        Ids left;
    };
    // An invitation that is not found is gone anyway, so it is dropped as after a success. A guild
    // that is not found keeps both invitations into j.
    const Case cases[] = {{"", Ids{"h"}}, {"InviteNotFound", Ids{"h"}}, {"GuildNotFound", Ids{"j", "j", "h"}}};
    for (const Case& c : cases) {
        // Two senders invited the user into j, and one reject by guild id removes both entries.
        LoadInbox({}, {{"j", "a"}, {"j", "b"}, {"h", "c"}});
        controller.RejectGuildInvite("j", Logged<IBaseGuildResultNode>());
        const BaseGuildResultNode result = ErrorResult(c.error);
        services.bases.back()(&result);
        EXPECT_EQ(InviteGuilds(), c.left) << c.error;
    }
    // A failed reload that carries no list keeps the invitations (and still tells the inbox).
    log.clear();
    // The last case above kept its invitations, so the inbox still holds three here.
    controller.GetGuildInvites();
    // The list of invites is left absent here, which differs from a present but empty list.
    GuildInvitesResultNode failed;
    failed.error = "Service Unavailable";
    services.invites.back()(&failed);
    EXPECT_EQ(InviteGuilds(), (Ids{"j", "j", "h"}));
    EXPECT_EQ(log, Ids{"invites"});
}

TEST_F(GuildControllerTest, OwnGuildLoadsAndLeavingFollowTheirSteps) {
    EXPECT_FALSE(controller.maxUsersCapReached()) << "no guild, even with a cap of 0";
    LoadOwnGuild(OwnGuildNode("g", "me", Ids{"m"}, Ids{"x"}));
    EXPECT_TRUE(controller.LocalUserHasGuild());
    // The owner me, the manager m and the member x make three, which equals the cap.
    EXPECT_TRUE(controller.maxUsersCapReached());
    // Kept as a pointer to check that the same guild object stays, not an equal one made anew.
    const guilds::IGuild* before = controller.guild();

    // A load that answers without a guild keeps the one held, and still counts as loaded.
    controller.GetOwnGuildInfo(Logged<IOwnGuildSummaryResultNode>());
    OwnGuildSummaryResultNode empty;
    services.ownGuilds.back()(&empty);
    EXPECT_EQ(controller.guild(), before);
    // The callback comes before the event here, while leaving a guild raises its events before the
    // callback.
    EXPECT_EQ(log, (Ids{"callback", "retrieved"}));

    // Gives the guild an application to lose on leaving, and clears the log for the steps below.
    LoadInbox(Ids{"a"}, {});
    controller.LeaveGuild(Logged<IBaseGuildResultNode>());
    const BaseGuildResultNode failed = ErrorResult("Service Unavailable");
    services.bases.back()(&failed);
    EXPECT_NE(controller.guild(), nullptr) << "a web error does not leave";
    controller.LeaveGuild(Logged<IBaseGuildResultNode>());
    const BaseGuildResultNode ok = ErrorResult("");
    services.bases.back()(&ok);
    EXPECT_EQ(controller.guild(), nullptr);
    // The first callback belongs to the failed attempt, which raised no event. The successful one
    // updates the applications, announces the guild left and then calls back.
    EXPECT_EQ(log, (Ids{"callback", "applications", "left g", "callback"}));
}

TEST_F(GuildControllerTest, MessagesChangeMembersAndNotificationsAreNotRepeated) {
    LoadOwnGuild(OwnGuildNode("g", "me", Ids{}, Ids{"x"}));
    JoinGuildMessagePayload join;
    // For a join the new member is the sender of the message, and the payload carries nothing that
    // the test has to fill in.
    controller.TryHandleJoinGuildMessage("n", "id", join);
    controller.TryHandleJoinGuildMessage("n", "id2", join);
    EXPECT_EQ(controller.guild()->GetRole("n"), Role::Member);
    EXPECT_EQ(log, (Ids{"added n", "added n"})) << "the event comes whether or not the record changed";

    PromoteGuildUserMessagePayload promote;
    // Here the sender is the one who acts, and the payload names the member concerned.
    promote.userId = "x";
    promote.role = Role::Manager;
    controller.TryHandlePromoteGuildRoleMessage("me", "id3", promote);
    EXPECT_EQ(controller.guild()->GetRole("x"), Role::Manager);
    RemoveGuildUserMessagePayload remove;
    remove.userId = "x";
    controller.TryHandleRemoveGuildUserMessage("me", "id4", remove);
    // A user who is not in the guild has no role at all, which is different from the lowest role.
    EXPECT_EQ(controller.guild()->GetRole("x"), std::nullopt);

    log.clear();
    controller.TryHandleSendGuildApplicationNotificationMessage("a", DateTime());
    controller.TryHandleSendGuildApplicationNotificationMessage("a", DateTime());
    // No service answer was played, so the application was made from the notification itself.
    EXPECT_EQ(Applicants(), Ids{"a"});
    EXPECT_EQ(log, Ids{"applications"}) << "a second notification from the same applicant adds nothing";

    LoadInbox({}, {{"h", "s"}});
    const std::size_t calls = services.calls.size();
    SendGuildInviteNotificationMessagePayload invite;
    controller.TryHandleSendGuildInviteNotificationMessage("s", DateTime(), invite);
    // The match is by sender, and s already has an invitation in the inbox, so nothing is
    // requested.
    EXPECT_EQ(services.calls.size(), calls) << "the sender's invitation is already in the inbox";
    controller.TryHandleSendGuildInviteNotificationMessage("t", DateTime(), invite);
    // An invitation from an unknown sender is not built from the message. The controller asks the
    // backend for the list again.
    EXPECT_EQ(services.calls.back(), "GetGuildInvites");
}

TEST_F(GuildControllerTest, UpdatesApplyAtOnceAndRoleAnswersTakeTheBackendsLists) {
    LoadOwnGuild(OwnGuildNode("g", "me", Ids{}, Ids{"x"}));
    // Only the name and the join policy are set, so everything else in this guild is absent.
    guilds::Guild edit;
    edit.name("Renamed");
    edit.joinPolicy(JoinPolicy::Private);
    controller.UpdateGuild(edit);
    // No answer has been played yet, so the change was made within UpdateGuild.
    EXPECT_EQ(controller.guild()->name(), "Renamed");
    EXPECT_EQ(controller.guild()->ownerUserId(), "me") << "absent lists and owner are kept";
    EXPECT_EQ(controller.guild()->channel(), "channel-g");
    EXPECT_EQ(log, Ids{"updated"});

    std::vector<std::string> roles;
    auto changed = controller.MemberRoleChangedEvent.Subscribe(
        [&](const std::string& by, const std::string& user, Role role) {
            roles.push_back(by + " " + user + " " + std::to_string(static_cast<int>(role)));
        });
    controller.UpdateGuildUserRole("me", "x", Role::Manager, {});
    DetailGuildResultNode answer;
    // The answer lists x among the managers, where the loaded guild had x as a plain member.
    answer.guild = OwnGuildNode("g", "me", Ids{"x"}, Ids{});
    // A role change is answered with a detailed guild, so its callback waits in details and not in
    // bases.
    services.details.back()(&answer);
    EXPECT_EQ(controller.guild()->GetRole("x"), Role::Manager);
    // The event gives the acting user, the member and the new role, and 100 is the numeric value
    // of the manager role.
    EXPECT_EQ(roles, Ids{"me x 100"});
}

}  // namespace
}  // namespace brenmoor::test
