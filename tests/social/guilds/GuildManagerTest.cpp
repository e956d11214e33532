// The game's guild manager: permissions, the own guild's subscription, the filters of guild
// messages, creation prices and the shared user-guild lookups.
#include "social/GuildManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GuildFakes.h"
#include "core/time/IGameDateTime.h"
#include "core/time/TimeUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/AccountItems.h"
#include "data/items/BrenmoorLocalUser.h"

namespace brenmoor::test {
namespace {

using Ids = std::vector<std::string>;

// Each key under "descriptions" repeats the path of a link, and the ids agree as well. The fixture
// looks up coins by 10031 and gems by 10032, so the ids must change in both places.
constexpr const char* kDatabase = R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10031, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 10032, "path": "Items/Gems", "typeName": "ItemDescription"},
  {"id": 10111, "path": "Items/Guild", "typeName": "GuildItemDescription"}
 ],
 "descriptions": {
  "Items/Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Gems": {"id": 10032, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Guild": {"id": 10111}
 }})";

// Time stands still until a test assigns now, and both getters return the same value, so no local
// time zone plays a part. The wait finishes without waiting.
class Clock final : public IGameDateTime {
public:
    // The value is a whole number of seconds. The freshness test relies on that: adding 600 ms
    // then lands inside the same second.
    DateTime now = DateTime(638405712000000000, DateTimeKind::Utc);  // 2024-01-10 12:00 UTC
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    engine::Routine WaitUntilDateTimeUtc(DateTime) override { co_return; }
};

// A message id created at the given time.
std::string IdAt(DateTime time, const char* suffix = "-1") {
    // The id starts with the seconds since the epoch as at least eight uppercase hex digits: 1,000
    // seconds give "000003E8-1". Dividing by 1000 drops the milliseconds, so 1,600 ms and 1,000 ms
    // give the same head. The suffix keeps ids from one second apart.
    char head[16];
    std::snprintf(head, sizeof head, "%08llX",
                  static_cast<unsigned long long>(TimeUtils::GetMillisecondsSinceEpoch(time) / 1000));
    return std::string(head) + suffix;
}

// The manager gets raw pointers to the fakes, the clock, the rules and the user. They are declared
// before it, so they are built earlier and destroyed later than the manager.
class GuildManagerTest : public ::testing::Test {
protected:
    GuildManagerTest() {
        // The database has to be installed before the lookups below, which supply the descriptions
        // for both the prices and the user's items.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        coins = DescriptionDatabase::instance().FindDescription<ItemDescription>(10031);
        gems = DescriptionDatabase::instance().FindDescription<ItemDescription>(10032);
        rules.initialCreationCosts.resourceCosts.emplace_back(coins, 100);
        rules.defaultCreationCosts.resourceCosts.emplace_back(gems, 50);
        rules.pollBasicGuildNodeTime = 60;
        // The user's id and items are set before UserReadyEvent hands the user to the manager.
        // With 500 coins and 80 gems the user can pay the first price of 100 coins and the later
        // price of 50 gems once.
        user.userId = "me";
        user.AddItem(*coins, 500);
        user.AddItem(*gems, 80);
        manager = std::make_unique<GuildManager>(mainController, &services, &services, &messenger, nullptr, &clock,
                                                 &rules, [this] { return ticks; });
        left = manager->LeftGuildEvent.Subscribe([this](const guilds::IGuild&) { ++leftCount; });
        // Makes the manager ask for the own guild and the invitations, so each test starts with
        // one callback waiting in ownGuilds and one in invites. LoadOwnGuild needs the first,
        // because back() on an empty list is undefined.
        mainController.UserReadyEvent.Invoke(&user);
    }
    ~GuildManagerTest() override {
        // The subscription ends while the manager that owns the event still exists, and the shared
        // database is cleared only when the manager is gone, so its teardown still finds one
        // installed.
        left.Unsubscribe();
        manager->Destroy();
        manager.reset();
        DescriptionDatabase::SetInstance(nullptr);
    }

    // The own guild arrives from the load started at user-ready.
    void LoadOwnGuild(std::unique_ptr<OwnDetailGuildNode> node) {
        // The result node lives only until this function returns, yet tests read the guild
        // afterwards, so the manager must take what it needs during the callback.
        OwnGuildSummaryResultNode result;
        result.guild = std::move(node);
        services.ownGuilds.back()(&result);
    }
    // An owner "me" with a manager, a member and the policy.
    void OwnGuild(JoinPolicy policy, const std::string& owner = "me", Ids managers = {"m"}, Ids members = {"x"}) {
        // The id stays "g" for each guild loaded this way, which is why the subscription tests
        // expect the topic "channel-g".
        LoadOwnGuild(OwnGuildNode("g", owner, std::move(managers), std::move(members), policy));
    }

    Clock clock;
    // The manager reads this through the lambda given to its constructor. No test here moves it,
    // so nothing measured with it grows old between two steps.
    std::int64_t ticks = 1'000;
    IMainController mainController;
    FakeGuildServices services;
    FakeMessenger messenger;
    GuildDescription rules;
    BrenmoorLocalUser user;
    const ItemDescription* coins = nullptr;
    const ItemDescription* gems = nullptr;
    std::unique_ptr<GuildManager> manager;
    engine::Subscription left;
    int leftCount = 0;
};

// Neither request has been answered yet. The manager already knows the user, but has no role to
// report, which differs from the role Member, and counts no users. Comparing the whole log also
// rules out further requests.
TEST_F(GuildManagerTest, UserReadyLoadsTheOwnGuildAndTheInvitations) {
    EXPECT_EQ(services.calls, (Ids{"GetOwnGuildInfo", "GetGuildInvites"}));
    EXPECT_EQ(manager->localUser(), &user);
    ASSERT_NE(manager->guildItem(), nullptr);
    EXPECT_EQ(manager->localUserRole(), std::nullopt);
    EXPECT_EQ(manager->totalUserCount(), 0);
}

TEST_F(GuildManagerTest, PermissionsFollowTheRanksAndTheJoinPolicy) {
    struct Case {
        const char* name;
        std::string owner;
        Ids managers;
        Ids members;
        JoinPolicy policy;
        Permission permission;
        // The user the action is aimed at. It is empty for answering applications and sending
        // invitations, which depend on the local user's rank and the join policy alone.
        std::string other;
        bool allowed;
    };
    const Case cases[] = {
        {"an owner alone may not change their own role", "me", {}, {}, JoinPolicy::Public, Permission::UpdateUserRole,
         "me", false},
        {"an owner with another user may", "me", {}, {"x"}, JoinPolicy::Public, Permission::UpdateUserRole, "me", true},
        {"an owner promotes a member", "me", {}, {"x"}, JoinPolicy::Public, Permission::UpdateUserRole, "x", true},
        {"a member promotes nobody", "o", {}, {"me", "x"}, JoinPolicy::Public, Permission::UpdateUserRole, "x", false},
        {"a member may not change their own role", "o", {}, {"me"}, JoinPolicy::Public, Permission::UpdateUserRole,
         "me", false},
        {"a manager may not remove a manager", "o", {"me", "m"}, {}, JoinPolicy::Public, Permission::RemoveUser, "m",
         false},
        {"a manager may not remove the owner", "o", {"me"}, {}, JoinPolicy::Public, Permission::RemoveUser, "o",
         false},
        {"a manager removes a member", "o", {"me"}, {"x"}, JoinPolicy::Public, Permission::RemoveUser, "x", true},
        {"the owner removes a manager", "me", {"m"}, {}, JoinPolicy::Public, Permission::RemoveUser, "m", true},
        {"nobody removes themself", "me", {"m"}, {}, JoinPolicy::Public, Permission::RemoveUser, "me", false},
        {"nobody removes a stranger", "me", {"m"}, {}, JoinPolicy::Public, Permission::RemoveUser, "s", false},
        {"applications are answered in Apply guilds", "me", {}, {}, JoinPolicy::Apply,
         Permission::AnswerGuildApplication, "", true},
        {"not by the owner of a Public guild", "me", {}, {}, JoinPolicy::Public, Permission::AnswerGuildApplication,
         "", false},
        {"not by the owner of a Private guild", "me", {}, {}, JoinPolicy::Private, Permission::AnswerGuildApplication,
         "", false},
        {"not by a member", "o", {}, {"me"}, JoinPolicy::Apply, Permission::AnswerGuildApplication, "", false},
        {"invitations leave Private guilds", "o", {"me"}, {}, JoinPolicy::Private, Permission::SendGuildInvite, "",
         true},
        {"not Apply guilds", "o", {"me"}, {}, JoinPolicy::Apply, Permission::SendGuildInvite, "", false},
    };
    for (const Case& c : cases) {
        // Loads a new guild over the previous one, so each row is judged by its own ranks and
        // policy. The pair of rows for an owner's own role differs only in the member "x", who
        // makes the guild two users instead of one.
        OwnGuild(c.policy, c.owner, c.managers, c.members);
        EXPECT_EQ(manager->LocalUserHasPermission(c.permission, c.other), c.allowed) << c.name;
    }

    // The owner of an Apply guild may answer applications but not send invitations, so exactly one
    // of the two permissions holds. That is what tells And from Or.
    OwnGuild(JoinPolicy::Apply, "me", {}, {"x"});
    const std::vector<Permission> both = {Permission::AnswerGuildApplication, Permission::SendGuildInvite};
    EXPECT_FALSE(manager->LocalUserHasPermissions("x", PermissionGroupType::And, both));
    EXPECT_TRUE(manager->LocalUserHasPermissions("x", PermissionGroupType::Or, both));
    // An empty list follows the usual logic: And has nothing that fails and allows, Or has nothing
    // that holds and refuses.
    EXPECT_TRUE(manager->LocalUserHasPermissions("x", PermissionGroupType::And, {}));
    EXPECT_FALSE(manager->LocalUserHasPermissions("x", PermissionGroupType::Or, {}));
    // A value forced into the enum from outside must refuse, even though one of the two
    // permissions is held.
    EXPECT_FALSE(manager->LocalUserHasPermissions("x", static_cast<PermissionGroupType>(7), both));
}

// Two times are checked here: the one in the sent record, which tells the server where to start,
// and the one the manager keeps for judging messages. Without a chat line they differ, 1 in the
// record and the current time in the manager; with one, both come from that line.
TEST_F(GuildManagerTest, TheChannelIsSubscribedOnceFromTheChatsLastLineOrNow) {
    OwnGuild(JoinPolicy::Public);
    EXPECT_TRUE(messenger.sent.empty()) << "not connected yet";
    messenger.Connect();
    ASSERT_EQ(messenger.sent.size(), 1u);
    const auto* subscribe = messenger.SentAs<SubscribeUserToTopicReliableMessage>(0);
    ASSERT_NE(subscribe, nullptr);
    EXPECT_EQ(subscribe->topic.ToString(), "channel-g");
    EXPECT_EQ(subscribe->time, 1u) << "no chat line yet";
    EXPECT_EQ(manager->ownGuildSubscriptionTime(), clock.now);
    // An explicit second attempt on the same connection must add no record, since the guild's
    // channel already has its subscription.
    manager->TrySubscribeToGuild();
    EXPECT_EQ(messenger.sent.size(), 1u) << "already subscribed";

    // A reconnect subscribes again from the chat's last line.
    const DateTime lastLine = DateTime(clock.now.ticks - TimeSpan::FromSeconds(90).ticks, DateTimeKind::Utc);
    // The last line lies 90 seconds back, so a subscription time taken from the clock by mistake
    // would fail the checks below.
    manager->SetLastReceivedMessageTimeSource([&] { return std::optional<DateTime>(lastLine); });
    messenger.Drop();
    // Dropping the connection must clear the time; it is both the mark of a live subscription and
    // the reason the next Connect may subscribe again.
    EXPECT_EQ(manager->ownGuildSubscriptionTime(), std::nullopt);
    messenger.Connect();
    ASSERT_EQ(messenger.sent.size(), 2u);
    // The record's field has 32 bits, so the cast keeps the milliseconds modulo 4,294,967,296. The
    // full value is kept only in the manager's own time, which is checked separately.
    const auto millis = static_cast<std::uint64_t>(TimeUtils::GetMillisecondsSinceEpoch(lastLine));
    EXPECT_EQ(messenger.SentAs<SubscribeUserToTopicReliableMessage>(1)->time, static_cast<std::uint32_t>(millis));
    EXPECT_EQ(manager->ownGuildSubscriptionTime(), lastLine);
}

TEST_F(GuildManagerTest, MembershipMessagesApplyOnlyWhenFreshAndOnce) {
    OwnGuild(JoinPolicy::Public);
    messenger.Connect();
    // The optional is dereferenced without a check, so the guild must be loaded and the messenger
    // connected by now; otherwise there is no subscription time.
    const DateTime subscribed = *manager->ownGuildSubscriptionTime();
    const DateTime before = DateTime(subscribed.ticks - TimeSpan::FromSeconds(1).ticks, DateTimeKind::Utc);
    JoinGuildMessagePayload join;
    int added = 0;
    auto onAdded = manager->MemberAddedEvent.Subscribe([&](const std::string&) { ++added; });
    struct Case {
        const char* name;
        std::string id;
        int sequence;
        // The running total after the row, not the number added by it. Only the second row raises
        // it, from 0 to 1, and the later rows must leave it there.
        int added;
    };
    const Case cases[] = {
        {"created a second before the subscription: registered, not applied", IdAt(before), 1, 0},
        {"created at the subscription", IdAt(subscribed, "-2"), 2, 1},
        {"the same message again in this connection", IdAt(subscribed, "-2"), 2, 1},
        {"an id without a creation time", "zz000000-3", 3, 1},
        {"an id too short to carry one", "1234", 4, 1},
    };
    for (const Case& c : cases) {
        // The payload names nobody: the sender "n" is the one who joins. A repeat has the same id
        // and sequence as the message before it.
        messenger.Deliver(c.id, "n", c.sequence, join);
        EXPECT_EQ(added, c.added) << c.name;
    }
    EXPECT_EQ(manager->guild()->GetRole("n"), Role::Member);

    // Subscribed part-way through a second: a join created later in that second is dated to the
    // second's start by its id, and still applies; one from the second before does not.
    messenger.Drop();
    // The clock moves before Connect, because with no chat source set the new subscription takes
    // its time from the clock.
    clock.now = DateTime(clock.now.ticks + TimeSpan::FromMilliseconds(600).ticks, DateTimeKind::Utc);
    messenger.Connect();
    // With the subscription at 600 ms into a second, an id from that second reads as 0 ms, 600 ms
    // too early by exact comparison. Freshness therefore has to be judged in whole seconds.
    // Senders "p" and "q" are new, so earlier joins do not affect the count.
    const DateTime midSecond = *manager->ownGuildSubscriptionTime();
    messenger.Deliver(IdAt(DateTime(midSecond.ticks - TimeSpan::FromSeconds(1).ticks, DateTimeKind::Utc), "-20"), "p",
                      20, join);
    EXPECT_EQ(added, 1) << "the second before the subscription's";
    messenger.Deliver(IdAt(midSecond, "-21"), "q", 21, join);
    EXPECT_EQ(added, 2) << "later in the subscription's own second";

    // A notification addressed to the user applies whenever it was created.
    SendGuildInviteNotificationMessagePayload invite;
    // Counting from here shows that the notification causes exactly one request, the reload of the
    // invitations, although its id is older than the subscription.
    const std::size_t calls = services.calls.size();
    messenger.Deliver(IdAt(before, "-7"), "s", 10, invite);
    EXPECT_EQ(services.calls.size(), calls + 1);
    EXPECT_EQ(services.calls.back(), "GetGuildInvites");
}

// The sender "o" carries out the removal, and the payload's userId names who goes. Because that is
// the local user, the manager must drop the guild, report it and give up the channel.
TEST_F(GuildManagerTest, ARemovalOfTheLocalUserLeavesTheGuildOnceAndUnsubscribes) {
    OwnGuild(JoinPolicy::Public, "o", {"m"}, {"me"});
    messenger.Connect();
    RemoveGuildUserMessagePayload removal;
    removal.userId = "me";
    messenger.Deliver(IdAt(clock.now, "-1"), "o", 1, removal);
    // The same message once more. A second leave would raise leftCount to 2 or send a third
    // record, and the checks below allow neither.
    messenger.Deliver(IdAt(clock.now, "-1"), "o", 1, removal);
    EXPECT_EQ(manager->guild(), nullptr);
    EXPECT_EQ(leftCount, 1);
    ASSERT_EQ(messenger.sent.size(), 2u);
    // Index 0 holds the subscription made on Connect, so the unsubscribe record comes at index 1.
    const auto* unsubscribe = messenger.SentAs<UnsubscribeUserFromReliableMessage>(1);
    ASSERT_NE(unsubscribe, nullptr);
    EXPECT_EQ(unsubscribe->topic.ToString(), "channel-g");
    EXPECT_EQ(manager->ownGuildSubscriptionTime(), std::nullopt);
}

// The rows share one user and one manager, so their order matters: items and the createdGuild flag
// carry over from row to row.
TEST_F(GuildManagerTest, TheFirstGuildCostsTheInitialPriceAndLaterOnesTheDefault) {
    // Connected from the start, so that a created guild can be subscribed to at once, as the
    // callback below checks.
    messenger.Connect();
    int spent = 0;
    std::vector<int> deductedCounts;
    // Notes the count of the first cost, or -1 when the event comes with no list or an empty one,
    // so a free creation can be told from a paid one.
    auto spend = manager->SpendCurrencyEvent.Subscribe([&](const std::vector<ResourceCostDescription>* costs) {
        ++spent;
        deductedCounts.push_back(costs != nullptr && !costs->empty() ? costs->front().count : -1);
    });
    int joined = 0;
    auto club = manager->JoinClubEvent.Subscribe([&] { ++joined; });
    struct Case {
        const char* name;
        const char* error;
        int coinsLeft;
        int gemsLeft;
        bool flag;
    };
    // The failed rows leave the flag false, so the third still pays the initial price: 500 - 100 =
    // 400 coins. The fourth pays 80 - 50 = 30 gems. For the fifth, 30 gems do not cover 50, yet
    // the backend has made the guild, so it is kept and nothing is deducted.
    const Case cases[] = {
        {"refused by the backend: nothing is charged", "CostsNotMet", 500, 80, false},
        {"a web error charges nothing either", "Service Unavailable", 500, 80, false},
        {"the first guild: the initial price", "", 400, 80, true},
        {"a later guild: the default price", "", 400, 30, true},
        {"a later guild the user cannot afford: charged nothing", "", 400, 30, true},
    };
    for (const Case& c : cases) {
        guilds::Guild settings;
        settings.name("Mine");
        bool subscribedInCallback = false;
        // Reads the subscription time inside the callback, which shows that the manager subscribes
        // before it reports the new guild and not some time after.
        manager->CreateGuild(settings, [&](const IOwnDetailGuildResultNode*) {
            subscribedInCallback = manager->ownGuildSubscriptionTime().has_value();
        });
        OwnDetailGuildResultNode result;
        if (*c.error != '\0')
            result.error = c.error;
        else
            result.guild = OwnGuildNode("new", "me");
        services.joins.back()(&result);
        EXPECT_EQ(user.GetItemCount(*coins, false), c.coinsLeft) << c.name;
        EXPECT_EQ(user.GetItemCount(*gems, false), c.gemsLeft) << c.name;
        EXPECT_EQ(manager->guildItem()->createdGuild, c.flag) << c.name;
        EXPECT_EQ(subscribedInCallback, *c.error == '\0') << c.name;
        // Leave again so that the next creation subscribes afresh.
        if (manager->guild() != nullptr) {
            // Without the leave, the next row would find the old subscription time still set, and
            // its check inside the callback would prove nothing.
            manager->LeaveGuild({});
            const BaseGuildResultNode ok = ErrorResult("");
            services.bases.back()(&ok);
        }
    }
    // One event for each of the three successes, the uncharged one included; the two failures
    // raise none.
    EXPECT_EQ(spent, 3);
    EXPECT_EQ(deductedCounts, (std::vector<int>{100, 50, -1}));
    EXPECT_EQ(joined, 0) << "creating is not joining";
}

// The join depends on the answer to the leave, so the two requests must go out one after the
// other. The callback given by the caller hears of the outcome either way.
TEST_F(GuildManagerTest, JoiningByInviteLeavesFirstAndStopsWhenTheLeaveFails) {
    OwnGuild(JoinPolicy::Public, "o", {}, {"me"});
    std::vector<std::string> answers;
    auto record = [&](const IBaseGuildResultNode* result) { answers.push_back(result->GetError()); };
    manager->JoinGuildViaInvite("h", record);
    ASSERT_EQ(services.calls.back(), "LeaveGuild");
    // The caller receives the error of the leave itself, once, and no join request follows, so the
    // user does not end up moving halfway.
    const BaseGuildResultNode failed = ErrorResult("UserNotInGuild");
    services.bases.back()(&failed);
    EXPECT_EQ(answers, Ids{"UserNotInGuild"});
    EXPECT_NE(services.calls.back(), "JoinGuild h");

    int joined = 0;
    // Subscribed after the failed attempt, so the count belongs to the second attempt alone.
    auto club = manager->JoinClubEvent.Subscribe([&] { ++joined; });
    manager->JoinGuildViaInvite("h", record);
    const BaseGuildResultNode ok = ErrorResult("");
    // Only this answer may release the join. back() is the latest waiting callback in bases, the
    // one left by the second LeaveGuild.
    services.bases.back()(&ok);
    ASSERT_EQ(services.calls.back(), "JoinGuild h");
    OwnDetailGuildResultNode result;
    result.guild = OwnGuildNode("h", "o2", {}, {"me"});
    services.joins.back()(&result);
    EXPECT_EQ(manager->guild()->id(), "h");
    EXPECT_EQ(joined, 1);
    // An empty error is the success seen by the same callback that received "UserNotInGuild"
    // before.
    EXPECT_EQ(answers.back(), "");
}

TEST_F(GuildManagerTest, TwoLookupsOfOneUserShareOneRequestAndAnErrorIsKept) {
    // Keeps plain pointers, so reading seen[0] after the callbacks have returned works only
    // because the manager's cache still owns the node.
    std::vector<const BasicGuildResultNode*> seen;
    auto record = [&](const std::shared_ptr<const BasicGuildResultNode>& result) { seen.push_back(result.get()); };
    manager->GetCachedOrRetrieveUserGuild("u", record);
    manager->GetCachedOrRetrieveUserGuild("u", record);
    ASSERT_EQ(services.userGuilds.size(), 1u);
    BasicGuildResultNode answer;
    answer.error = "GuildNotFound";
    // The single answer serves both waiting callers. The manager passes them one shared node and
    // not this local one, which the comparison of the two pointers relies on.
    services.userGuilds[0](&answer);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]) << "the same result, first asker first";
    EXPECT_EQ(seen[0]->guildError(), GuildError::GuildNotFound);
    // Asked after the answer has arrived, so this lookup tests the stored result, where the second
    // one tested joining a request still under way.
    manager->GetCachedOrRetrieveUserGuild("u", record);
    EXPECT_EQ(services.userGuilds.size(), 1u) << "the error answer is served from the cache";

    // The language is the same in both calls, so only the ratio can make them separate entries.
    // Neither search is answered, which leaves two open requests for Destroy.
    manager->FindCachedOrRetrieveRecommendedGuilds("en", GuildManager::RECOMMENDED_GUILDS_CASUAL_RATIO, {});
    manager->FindCachedOrRetrieveRecommendedGuilds("en", GuildManager::SEARCH_GUILDS_CASUAL_RATIO, {});
    EXPECT_EQ(services.searches.size(), 2u) << "ratios 0.7 and 0.5 are different entries";
    // The fixture's destructor calls Destroy again after this, so a second call must do no harm.
    manager->Destroy();
    // The two searches were the last calls to make handles, so theirs are the final two in the
    // list; the lookup of "u" made an earlier one.
    EXPECT_TRUE(services.handles[services.handles.size() - 1]->cancelled);
    EXPECT_TRUE(services.handles[services.handles.size() - 2]->cancelled);
}

}  // namespace
}  // namespace brenmoor::test
