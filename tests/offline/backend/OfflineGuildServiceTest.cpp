// The offline guild rules: invented guilds, joining, applying twice, answering applications,
// invites, leaving, removing users and changing roles, and creating a guild.
#include <gtest/gtest.h>

#include "OfflineBackendFixture.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/AccountItems.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "data/saves/SaveNodeExtensions.h"
#include "engine/reflection/EnumInfo.h"
#include "offline/backend/OfflineGuildService.h"

namespace brenmoor {
namespace {

using test::OfflineBackendTest;

// Holds the services under test on top of the base fixture's users, messenger and clock. Both
// services get raw pointers, and as members of the derived class they are destroyed before the
// base members they point to. A test calls a service, lets the answer arrive with Run, then checks
// what the callback stored and what users holds.
class OfflineGuildServiceTest : public OfflineBackendTest {
protected:
    OfflineGuildServiceTest() {
        Start();
        // The pointer is taken from users at this moment, so users must already be filled here. A
        // test that later assigned another service to users would leave guilds and validation
        // working on the old one.
        guilds = std::make_unique<OfflineGuildService>(users.get(), &messenger, &clock);
        validation = std::make_unique<OfflineGuildValidationService>(users.get(), &clock);
    }
    // The player's own guild with the given policy and the player in the given role.
    OwnDetailGuildNode& OwnGuild(JoinPolicy policy, std::optional<Role> role) {
        // The three names below exist so that a rule can be tried against a user of each rank.
        // With no role the player is left out of the guild altogether.
        auto own = std::make_unique<OwnDetailGuildNode>();
        own->id = "GUILD00001";
        own->joinPolicy = policy;
        own->ownerUserId = "owner";
        own->managerUserIds = std::vector<std::string>{"manager"};
        own->memberUserIds = std::vector<std::string>{"member"};
        // Runs after the lists are filled because the Owner role overwrites ownerUserId: "owner"
        // becomes "OfflineUserId", and the invented owner is gone rather than moved to another
        // list.
        if (role) GuildNodeExtensions::AddUser(*own, *role, "OfflineUserId");
        users->ownGuildNode(std::move(own));
        // own was moved from above, so the reference comes from the service. It stays valid until
        // the own guild is replaced or cleared.
        return *users->ownGuildNode();
    }
    std::unique_ptr<OfflineGuildService> guilds;
    std::unique_ptr<OfflineGuildValidationService> validation;
};

// Sends two searches before time moves, so both answers arrive in the same Run. The lambdas write
// to locals by reference, which works because the test runs the clock before those locals go out
// of scope.
TEST_F(OfflineGuildServiceTest, RecommendedGuildsAreCasualForTheRatioAndSearchTextNamesThem) {
    std::vector<PlayStyle> styles;
    guilds->FindRecommendedGuilds(std::string("de"), 0.5f, [&](const ISearchGuildsResultNode* result) {
        for (const ISearchGuildNode* guild : result->GetGuilds()) {
            styles.push_back(guild->GetPlayStyle());
            EXPECT_EQ(guild->GetLanguage(), "de");
            EXPECT_GE(guild->GetNumPlayers(), 1);
            // Strictly less than 30: a recommended guild still has room for one more player.
            EXPECT_LT(guild->GetNumPlayers(), 30);
            EXPECT_EQ(guild->GetId()->size(), 10u);
        }
    });
    std::vector<std::string> names;
    // The policy filter and the search text are checked together: an answer must carry the
    // requested policy and be named after the text, here "Club Fox" for "Fox".
    guilds->FindGuilds(std::nullopt, JoinPolicy::Apply, std::nullopt, std::string("Fox"),
                       [&](const ISearchGuildsResultNode* result) {
                           for (const ISearchGuildNode* guild : result->GetGuilds()) {
                               names.push_back(*guild->GetName());
                               EXPECT_EQ(guild->GetJoinPolicy(), JoinPolicy::Apply);
                           }
                       });
    // Has to stand before Run, since afterwards an immediate answer and a delayed one look the
    // same.
    EXPECT_TRUE(styles.empty()) << "the answer waits";
    Run(0.6f);
    ASSERT_GE(styles.size(), 10u);
    ASSERT_LE(styles.size(), 20u);
    // The ratio of 0.5 is rounded up in favour of casual guilds, which come first in the list.
    // With 11 results (11 + 1) / 2 gives 6, so indexes 0 to 5 are casual and 6 to 10 competitive.
    const size_t casual = (styles.size() + 1) / 2;
    for (size_t i = 0; i < styles.size(); ++i)
        EXPECT_EQ(styles[i], i < casual ? PlayStyle::Casual : PlayStyle::Competitive) << i;
    // Without this check an empty answer would let the loop below pass without comparing a single
    // name.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_EQ(name, "Club Fox");

    // The callback appends, so the styles of the first search must go before the second one. A
    // ratio of 0 leaves no casual share.
    styles.clear();
    guilds->FindRecommendedGuilds(std::nullopt, 0.0f, [&](const ISearchGuildsResultNode* result) {
        for (const ISearchGuildNode* guild : result->GetGuilds()) styles.push_back(guild->GetPlayStyle());
    });
    Run(0.6f);
    for (PlayStyle style : styles) EXPECT_EQ(style, PlayStyle::Competitive);
}

TEST_F(OfflineGuildServiceTest, JoiningMakesThePlayerTheFirstMemberOfAnOwnClub) {
    std::unique_ptr<OwnDetailGuildNode> joined;
    guilds->JoinGuild("JOINED0001", [&](const IOwnDetailGuildResultNode* result) {
        // The callback is only lent the result. A round trip through JSON makes a copy the test
        // owns and can inspect after Run, and the cast is needed because ToJSONString is called on
        // the concrete node, not on the interface.
        joined = JsonNode::Create<OwnDetailGuildNode>(
            dynamic_cast<const OwnDetailGuildNode*>(result->GetGuild())->ToJSONString());
    });
    // Joining has two halves: the own guild is set during the call, the answer comes later.
    // Checking before Run is what tells them apart.
    ASSERT_NE(users->ownGuildNode(), nullptr) << "saved at call time";
    Run(0.6f);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->id, "JOINED0001");
    EXPECT_EQ(joined->name, "Own club");
    EXPECT_EQ(joined->channel, "OfflineGuildChannel");
    EXPECT_EQ(joined->joinPolicy, JoinPolicy::Public);
    // Both the optional and the list are tested first, because front() on a missing or empty list
    // is undefined behaviour.
    ASSERT_TRUE(joined->memberUserIds && !joined->memberUserIds->empty());
    EXPECT_EQ(joined->memberUserIds->front(), "OfflineUserId");
    EXPECT_EQ(GuildNodeExtensions::GetRole(*joined, "OfflineUserId"), Role::Member);
    EXPECT_LE(joined->usersCount(), 30);
    // A second user service does not share memory with users, so it can know the guild id only
    // from what was stored.
    EXPECT_EQ(NewUserService()->ownGuildNode()->id, "JOINED0001") << "written to the save";

    std::unique_ptr<OwnDetailGuildNode> summary;
    // Asks for the guild that the join above left behind, so it depends on that join. A failing
    // ASSERT inside the lambda ends the lambda, not the test.
    guilds->GetOwnGuildInfo([&](const IOwnGuildSummaryResultNode* result) {
        ASSERT_NE(result->GetGuild(), nullptr);
        EXPECT_EQ(*result->GetGuild()->GetId(), "JOINED0001");
    });
    Run(0.6f);
}

// Lowers maxUsers to the smallest sizes, where the share left for invented users shrinks to one or
// nothing, and checks that the lists still get their minimum.
TEST_F(OfflineGuildServiceTest, SmallGuildsStillInventAtLeastOneMemberAndOneManager) {
    auto* rules = DescriptionDatabase::instance().FindDescription<GuildDescription>();
    ASSERT_NE(rules, nullptr);
    struct Case {
        int32_t maxUsers;
        std::size_t members;   // a draw from 1 to 1 (or 0) gives 1
        std::size_t managers;
    };
    // The description belongs to the shared database, so the configured limit is kept here and put
    // back after the loop.
    const int32_t configured = rules->maxUsers;
    for (const Case c : {Case{2, 1, 1}, Case{3, 1, 1}}) {
        SCOPED_TRACE(c.maxUsers);
        rules->maxUsers = c.maxUsers;
        // Drops the guild joined by the previous case, so that both cases join from the same
        // state.
        users->ownGuildNode(nullptr);
        std::unique_ptr<OwnDetailGuildNode> joined;
        guilds->JoinGuild("SMALL00001", [&](const IOwnDetailGuildResultNode* result) {
            joined = JsonNode::Create<OwnDetailGuildNode>(
                dynamic_cast<const OwnDetailGuildNode*>(result->GetGuild())->ToJSONString());
        });
        Run(0.6f);
        ASSERT_NE(joined, nullptr);
        ASSERT_TRUE(joined->memberUserIds.has_value());
        // Size 1 together with the player at the front means that the player fills the single
        // member place instead of being added on top of an invented member.
        EXPECT_EQ(joined->memberUserIds->size(), c.members);
        EXPECT_EQ(joined->memberUserIds->front(), "OfflineUserId");
        EXPECT_EQ(joined->managerUserIds->size(), c.managers);
    }
    rules->maxUsers = configured;
}

// Sends the same application twice before either answer arrives, then tries once more from inside
// a guild. The stored list is the measure: it holds one entry after the first part and still one
// at the end.
TEST_F(OfflineGuildServiceTest, AnApplicationSentTwiceIsStoredOnceAndNotWhileInAGuild) {
    users->ownGuildNode(nullptr);
    // Each answer has its own random delay: keep them by call.
    std::vector<int> withApplication(2, -1);
    // Builds a callback for one call: the index is captured by value, the vector by reference. A
    // slot holds -1 until its answer comes, then 1 if an application came with it and 0 if not.
    auto record = [&](size_t call) {
        return [&withApplication, call](const IGuildApplicationResultNode* result) {
            withApplication[call] = result->GetApplication() != nullptr ? 1 : 0;
            EXPECT_EQ(result->guildError(), GuildError::None);
        };
    };
    guilds->SendGuildApplication("TARGET0001", record(0));
    guilds->SendGuildApplication("TARGET0001", record(1));
    Run(0.6f);
    // The repeated application is no error, as the callback expects None for both. It differs only
    // in carrying no application, hence 1 for the first call and 0 for the second.
    EXPECT_EQ(withApplication, (std::vector<int>{1, 0}));
    ASSERT_EQ(users->sentGuildApplicationNodes()->size(), 1u);
    EXPECT_EQ(users->sentGuildApplicationNodes()->front()->userId, "OfflineUserId");
    EXPECT_EQ(messenger.GetMessages().size(), 1u) << "one notification";

    OwnGuild(JoinPolicy::Public, Role::Member);
    // Starts as None, so a missing answer cannot be mistaken for the expected refusal.
    GuildError error = GuildError::None;
    guilds->SendGuildApplication("OTHER00001", [&](const IGuildApplicationResultNode* r) { error = r->guildError(); });
    Run(0.6f);
    EXPECT_EQ(error, GuildError::UserInGuild);
    EXPECT_EQ(users->sentGuildApplicationNodes()->size(), 1u);
}

TEST_F(OfflineGuildServiceTest, TheGuildRulesAnswerTheirErrors) {
    // One row is one call against one guild set-up. When hasGuild is false, policy and role are
    // not used. call receives the answer callback as its argument, so calls with different
    // parameters fit the same table.
    struct Case {
        const char* name;
        JoinPolicy policy;
        std::optional<Role> role;  // none: no own guild at all
        bool hasGuild;
        std::function<void(std::function<void(const IBaseGuildResultNode*)>)> call;
        GuildError expected;
    };
    auto accept = [this](auto callback) { guilds->AcceptGuildApplication("applicant", callback); };
    auto invite = [this](auto callback) { guilds->SendGuildInvite("friend", callback); };
    auto inviteSelf = [this](auto callback) { guilds->SendGuildInvite("OfflineUserId", callback); };
    auto remove = [this](auto callback) { guilds->RemoveGuildUser("manager", callback); };
    auto removeSelf = [this](auto callback) { guilds->RemoveGuildUser("OfflineUserId", callback); };
    auto removeStranger = [this](auto callback) { guilds->RemoveGuildUser("stranger", callback); };
    // The refusals are set up so that one condition fails at a time. "accept as member" keeps the
    // Apply policy with which the owner row succeeds, so the role alone decides. "invite oneself"
    // uses a manager of a private guild, who may invite others. The last row has to stay last,
    // because the check after the loop reads the guild it leaves.
    const std::vector<Case> cases = {
        {"accept without guild", JoinPolicy::Apply, std::nullopt, false, accept, GuildError::UserNotInGuild},
        {"accept in a public guild", JoinPolicy::Public, Role::Owner, true, accept,
         GuildError::GuildJoinPolicyInvalid},
        {"accept as member", JoinPolicy::Apply, Role::Member, true, accept, GuildError::GuildPermissionsInsufficient},
        {"accept as owner", JoinPolicy::Apply, Role::Owner, true, accept, GuildError::None},
        {"invite without guild", JoinPolicy::Private, std::nullopt, false, invite, GuildError::UserNotInGuild},
        {"invite oneself", JoinPolicy::Private, Role::Manager, true, inviteSelf, GuildError::UserInvalid},
        {"invite as member", JoinPolicy::Private, Role::Member, true, invite, GuildError::UserCannotInviteUser},
        {"invite as manager of a public guild", JoinPolicy::Public, Role::Manager, true, invite,
         GuildError::GuildJoinPolicyInvalid},
        {"invite as manager of a private guild", JoinPolicy::Private, Role::Manager, true, invite, GuildError::None},
        {"remove oneself", JoinPolicy::Public, Role::Owner, true, removeSelf, GuildError::UserInvalid},
        {"remove a stranger", JoinPolicy::Public, Role::Owner, true, removeStranger, GuildError::UserNotInGuild},
        {"remove a manager as manager", JoinPolicy::Public, Role::Manager, true, remove,
         GuildError::GuildPermissionsInsufficient},
        {"remove a manager as owner", JoinPolicy::Public, Role::Owner, true, remove, GuildError::None},
    };
    for (const Case& c : cases) {
        // Each row starts without a guild; otherwise the "without guild" rows would see the one
        // from the row before.
        users->ownGuildNode(nullptr);
        if (c.hasGuild) {
            OwnDetailGuildNode& own = OwnGuild(c.policy, c.role);
            // The player as owner replaces the invented one.
            if (c.role == Role::Owner) {
                EXPECT_EQ(own.ownerUserId, "OfflineUserId");
            }
        }
        // The predicate accepts every message, which empties the queue, so messages queued by one
        // row do not pile up for the next.
        messenger.RemoveMessages([](const OfflineMessage&) { return true; });
        // RoleInvalid is expected by no row, so a call that is never answered fails the
        // comparison.
        GuildError got = GuildError::RoleInvalid;
        c.call([&got](const IBaseGuildResultNode* result) { got = result->guildError(); });
        Run(0.6f);
        EXPECT_EQ(got, c.expected) << c.name;
    }
    // The last case removed the manager.
    EXPECT_FALSE(GuildNodeExtensions::GetRole(*users->ownGuildNode(), "manager").has_value());
}

// Needs the Apply policy and the Owner role, the combination for which accepting succeeds. The
// rejection runs on the same queue, so an unchanged total of 2 shows that it added nothing.
TEST_F(OfflineGuildServiceTest, AcceptingAnApplicationQueuesTwoMessages) {
    OwnGuild(JoinPolicy::Apply, Role::Owner);
    GuildError error = GuildError::RoleInvalid;
    guilds->AcceptGuildApplication("applicant", [&](const IBaseGuildResultNode* r) { error = r->guildError(); });
    Run(0.6f);
    EXPECT_EQ(error, GuildError::None);
    EXPECT_EQ(messenger.GetMessages().size(), 2u);
    guilds->RejectGuildApplication("applicant", [&](const IBaseGuildResultNode* r) { error = r->guildError(); });
    Run(0.6f);
    EXPECT_EQ(messenger.GetMessages().size(), 2u) << "a rejection sends nothing";
}

TEST_F(OfflineGuildServiceTest, LeavingAsOwnerAndPromotingAndDemoting) {
    OwnGuild(JoinPolicy::Public, Role::Owner);
    // Promote the member, demote the manager, and hand over ownership.
    std::vector<std::string> errors;
    // Collects error names as text, which makes a failed comparison readable. The order of the
    // answers does not matter for the three calls below, as all of them expect "None".
    auto record = [&](const IDetailGuildResultNode* result) {
        errors.push_back(std::string(engine::EnumName(result->guildError())));
        ASSERT_NE(result->GetGuild(), nullptr);
    };
    guilds->UpdateGuildUserRole("member", Role::Manager, record);
    guilds->UpdateGuildUserRole("manager", Role::Member, record);
    // "newcomer" is in none of the guild's lists, so this covers setting a role for someone who is
    // not yet a member: the user is added.
    guilds->UpdateGuildUserRole("newcomer", Role::Member, record);
    Run(0.6f);
    EXPECT_EQ(errors, (std::vector<std::string>{"None", "None", "None"}));
    // Refers to the live guild and is read again after the next change, which works because role
    // changes edit the guild in place. It must not be used after LeaveGuild, which clears the
    // guild.
    OwnDetailGuildNode& own = *users->ownGuildNode();
    EXPECT_EQ(GuildNodeExtensions::GetRole(own, "member"), Role::Manager);
    EXPECT_EQ(GuildNodeExtensions::GetRole(own, "manager"), Role::Member);
    EXPECT_EQ(GuildNodeExtensions::GetRole(own, "newcomer"), Role::Member);

    // "member" was made a manager above, so the handover has to take the name out of the manager
    // list as well as set ownerUserId, and the former owner drops to manager.
    guilds->UpdateGuildUserRole("member", Role::Owner, record);
    Run(0.6f);
    EXPECT_EQ(own.ownerUserId, "member");
    EXPECT_EQ(GuildNodeExtensions::GetRole(own, "OfflineUserId"), Role::Manager) << "the old owner is a manager";
    ASSERT_TRUE(own.managerUserIds.has_value());
    EXPECT_EQ(std::count(own.managerUserIds->begin(), own.managerUserIds->end(), "member"), 0)
        << "the owner is not also a manager";

    GuildError left = GuildError::RoleInvalid;
    guilds->LeaveGuild([&](const IBaseGuildResultNode* r) { left = r->guildError(); });
    EXPECT_EQ(users->ownGuildNode(), nullptr);
    // Called before the first answer has arrived, yet it already finds no guild, because leaving
    // takes effect during the call. The two answers go to separate variables since their delays
    // may differ.
    guilds->LeaveGuild([&](const IBaseGuildResultNode* r) { errors.push_back(std::string(engine::EnumName(r->guildError()))); });
    Run(0.6f);
    EXPECT_EQ(left, GuildError::None);
    EXPECT_EQ(errors.back(), "UserNotInGuild");
}

TEST_F(OfflineGuildServiceTest, UpdatesWithoutAnOwnGuildChangeNothingAndAnswerAGuildError) {
    users->ownGuildNode(nullptr);
    OwnDetailGuildNode edit;
    edit.name = "Renamed";
    guilds->UpdateGuild(edit);
    EXPECT_EQ(users->ownGuildNode(), nullptr);
    // error and withGuild start with the opposite of what is expected, so both checks fail if no
    // answer comes.
    GuildError error = GuildError::None;
    bool withGuild = true;
    guilds->UpdateGuildUserRole("someone", Role::Manager, [&](const IDetailGuildResultNode* r) {
        error = r->guildError();
        withGuild = r->GetGuild() != nullptr;
    });
    Run(0.6f);
    EXPECT_EQ(error, GuildError::UserNotInGuild);
    EXPECT_FALSE(withGuild);
    EXPECT_EQ(users->ownGuildNode(), nullptr);

    // Now the same edit meets an existing guild. UpdateGuild has no callback and the results are
    // read without Run, so the change must be made during the call.
    OwnGuild(JoinPolicy::Public, Role::Owner);
    edit.description = "Text";
    edit.joinPolicy = JoinPolicy::Private;
    guilds->UpdateGuild(edit);
    EXPECT_EQ(users->ownGuildNode()->name, "Renamed");
    EXPECT_EQ(users->ownGuildNode()->joinPolicy, JoinPolicy::Private);
}

TEST_F(OfflineGuildServiceTest, CreatingAGuildPaysListsTheOwnerOnceAndMarksTheGuildItem) {
    auto* rules = DescriptionDatabase::instance().FindDescription<GuildDescription>();
    const auto* coins = DescriptionDatabase::instance().FindDescription<ItemDescription>(10031);
    // The first guild pays the initial price; once one was created, the default price.
    rules->initialCreationCosts.resourceCosts.emplace_back(coins, 200);
    rules->defaultCreationCosts.resourceCosts.emplace_back(coins, 1000);
    OwnDetailGuildNode draft;
    draft.name = "Mine";
    draft.avatarId = 10302;
    draft.joinPolicy = JoinPolicy::Apply;
    // The player is listed as a manager on purpose: creation makes the player the owner and must
    // strip the name from this list, leaving "helper".
    draft.managerUserIds = std::vector<std::string>{"OfflineUserId", "helper"};
    std::unique_ptr<OwnDetailGuildNode> created;
    validation->CreateGuild(draft, [&](const IOwnDetailGuildResultNode* result) {
        EXPECT_EQ(result->GetError(), "");
        created = JsonNode::Create<OwnDetailGuildNode>(
            dynamic_cast<const OwnDetailGuildNode*>(result->GetGuild())->ToJSONString());
    });
    Run(0.6f);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->ownerUserId, "OfflineUserId");
    EXPECT_EQ(*created->managerUserIds, std::vector<std::string>{"helper"});
    EXPECT_EQ(created->channel, "OfflineGuildChannel");
    EXPECT_EQ(created->name, "Mine");
    LocalUserNode& user = *users->localUserNode();
    // 300 coins left after paying 200 means the player started with 500. The default price of 1000
    // could not have been paid from that.
    EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(user, *coins), 300);
    const auto* item = LocalUserNodeExtensions::FindItem<GuildItemNode>(user);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->createdGuild);

    // Not enough coins left for another: refused, nothing changes.
    std::string error;
    // This refusal also proves the switch of price: 300 coins would cover the initial 200 again,
    // but not the default 1000.
    validation->CreateGuild(draft, [&](const IOwnDetailGuildResultNode* result) { error = result->GetError(); });
    Run(0.6f);
    EXPECT_EQ(error, "CostsNotMet");
    EXPECT_EQ(users->ownGuildNode()->id, created->id);

    // There is no callback and no Run here, so the flag has to reach the settings item during the
    // call.
    validation->SetDisableGuildInvites(true);
    const auto* settings = LocalUserNodeExtensions::FindItem<UserSettingsItemNode>(user);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->disableGuildInvites);
}

}  // namespace
}  // namespace brenmoor
