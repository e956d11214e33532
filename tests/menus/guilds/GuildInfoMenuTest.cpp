// The guild info menu and the member list panel over a real guild manager whose guild services
// the test answers: the join button per policy, the own guild's buttons per role, the member
// rows' order, the live updates of the own guild, the load from a badge, and the panel
// following joins and kicks.
#include "menus/guilds/GuildInfoMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/app/IMainController.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/nodes/GuildNodes.h"
#include "data/utils/GuildUtils.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/friends/FriendEntries.h"
#include "menus/friends/FriendsServices.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/guilds/GuildMemberMenus.h"
#include "net/protocol/MessengerPayloads.h"
#include "social/GuildManager.h"
#include "social/guilds/GuildFakes.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace guild_info_menu_test {
namespace {

using Ids = std::vector<std::string>;

// Equality compares id and role, so two lists of rows match only if members, roles and order all
// agree.
struct Row {
    std::string userId;
    Role role;
    bool operator==(const Row&) const = default;
};

// The manager is real and only its services and messenger are fakes. Tests put the user in a guild
// through OwnGuild, open a menu from a guild or a badge, press its buttons, and then run the
// recorded callbacks by hand. Changes made by other users arrive through the manager's message
// handlers, as in Kick and Promote. The menus find the manager, the user and the screens to open
// through shared service objects, which the constructor fills and the destructor resets.
class GuildInfoMenuTest : public engine::testing::EngineTest {
protected:
    GuildInfoMenuTest() {
        user.userId = "me";
        // This is the upper figure of the member counter, as in "4/30".
        rules.maxUsers = 30;
        // The same fake fills two of the manager's service parameters, so all calls land in one
        // list and back() gives the latest of either kind. The clock is constant, so no time
        // passes for the manager during a test.
        manager = std::make_unique<GuildManager>(mainController, &services, &services, &messenger, nullptr, nullptr,
                                                 &rules, [] { return std::int64_t{1'000}; });
        // OwnGuild answers the last recorded own guild fetch, so the user has to be announced
        // before a test calls it.
        mainController.UserReadyEvent.Invoke(&user);
        GuildInfoServices& info = GuildInfoServices::Get();
        // The service object is shared by the whole process; emptying it first drops lookups that
        // captured another fixture.
        info = {};
        info.guildManager = [this] { return manager.get(); };
        info.localUser = [this] { return &user; };
        info.openInviteMenu = [this] { opened.push_back("invite"); };
        info.openEditMenu = [this](const guilds::IGuild& guild) { opened.push_back("edit " + *guild.id()); };
        FriendsServices::Get() = {};
        FriendsServices::Get().localUser = [this] { return &user; };
        RegisterGuildDialogTemplates();
        RegisterGuildInfoTemplates();
        RegisterGuildMemberMenuTemplates();
    }
    ~GuildInfoMenuTest() override {
        // The lookups capture this fixture, so they are dropped before the manager is destroyed
        // and no later caller can reach it through them.
        GuildInfoServices::Get() = {};
        FriendsServices::Get() = {};
        manager->Destroy();
    }

    void OwnGuild(const std::string& owner, Ids managers, Ids members, JoinPolicy policy = JoinPolicy::Private) {
        OwnGuildSummaryResultNode result;
        result.guild = test::OwnGuildNode("g", owner, std::move(managers), std::move(members), policy);
        // Answering the latest recorded fetch again replaces the own guild, which is how the table
        // tests change roles and policy from case to case.
        services.ownGuilds.back()(&result);
    }
    // The id is "other" while the own guild is "g", so a menu opened on this one must not take it
    // for the player's guild.
    static guilds::Guild Foreign(JoinPolicy policy, const std::string& owner = "o", Ids managers = {},
                                 Ids members = {"a"}) {
        return guilds::Guild(*test::OwnGuildNode("other", owner, std::move(managers), std::move(members), policy));
    }
    static std::vector<Row> Rows(const GuildInfoMenu& menu) {
        std::vector<Row> rows;
        for (const UserGuildEntry* row : menu.entries()) rows.push_back({row->userId, row->role});
        return rows;
    }
    // A missing object counts as not shown, so a button that does not exist passes the same check
    // as a hidden one.
    static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeSelf(); }
    static std::string Counter(const GuildInfoMenu& menu) {
        return menu.optionsDisplay->usersCounterDisplay->value();
    }
    void Kick(const std::string& by, const std::string& userId) {
        RemoveGuildUserMessagePayload payload;
        payload.userId = userId;
        manager->TryHandleRemoveGuildUserMessage(by, "kick-" + userId, payload);
    }
    // The sender is fixed to "o", so the guild under test has to be owned by that user for the
    // promotion to come from its owner.
    void Promote(const std::string& userId, Role role) {
        PromoteGuildUserMessagePayload payload;
        payload.userId = userId;
        payload.role = role;
        manager->TryHandlePromoteGuildRoleMessage("o", "promote-" + userId, payload);
    }
    // One frame at 60 per second. Tests run it before checking whether a menu is gone, so that a
    // closing menu has a frame in which to disappear.
    void Step() { engine.Step(1.0f / 60.0f); }

    IMainController mainController;
    test::FakeGuildServices services;
    test::FakeMessenger messenger;
    GuildDescription rules;
    BrenmoorLocalUser user;
    // Members are destroyed in reverse order, so the manager goes before the services, messenger,
    // rules and user it was given by address or reference.
    std::unique_ptr<GuildManager> manager;
    std::vector<std::string> opened;
};

// The button needs both a policy that lets the user in and a user without a guild: Public joins
// directly, Apply sends an application, and Private or an existing guild hides it.
TEST_F(GuildInfoMenuTest, AnotherGuildOffersJoiningOrApplyingByItsPolicyOnlyToAUserWithoutAGuild) {
    struct Case {
        const char* name;
        bool inAGuild;
        JoinPolicy policy;
        bool joinShown;
        std::string call;  // what a touch sends
    };
    const Case cases[] = {
        {"public", false, JoinPolicy::Public, true, "JoinGuild other"},
        {"by application", false, JoinPolicy::Apply, true, "SendGuildApplication other"},
        {"private", false, JoinPolicy::Private, false, ""},
        {"public, the user in a guild", true, JoinPolicy::Public, false, ""},
        {"by application, the user in a guild", true, JoinPolicy::Apply, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The guild stays loaded for the rest of the test, so the cases with a guild have to come
        // after those without. The requests sent by the earlier cases are never answered, so they
        // do not put the user in a guild either.
        if (c.inAGuild) OwnGuild("o", {}, {"me"});
        const guilds::Guild shown = Foreign(c.policy);
        GuildInfoMenu* menu = GuildInfoMenu::Create(shown);
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->isPlayerGuild);
        EXPECT_FALSE(Shown(menu->editGuildButton) || Shown(menu->leaveGuildButton) || Shown(menu->inviteGuildButton));
        EXPECT_EQ(Shown(&menu->joinGuildButton->gameObject()), c.joinShown);
        EXPECT_EQ(menu->nameText->text, "Guild other");
        EXPECT_EQ(menu->optionsDisplay->joinPolicyDisplay->value(), GuildUtils::GetJoinPolicyName(c.policy));
        // Presence is reserved for the own guild, so no row of a foreign guild may ask for it.
        for (const UserGuildEntry* row : menu->entries()) EXPECT_FALSE(row->showPresenceInternal) << row->userId;
        if (c.joinShown) {
            EXPECT_EQ(menu->joinGuildButton->buttonLabel->text, GuildUtils::GetJoinPolicyButtonLabel(c.policy));
            // Pressing the button component rather than calling the handler also covers the link
            // between the two.
            menu->joinGuildButton->gameObject().GetComponent<engine::Button>()->Press();
            EXPECT_EQ(services.calls.back(), c.call);
            // The request has no answer yet, so the button must still be busy and its panel
            // visible.
            EXPECT_TRUE(menu->joinGuildButton->loading());
            EXPECT_TRUE(Shown(menu->joinGuildButton->loadingPanel));
        }
        engine::DestroyImmediate(&menu->gameObject());
    }
}

TEST_F(GuildInfoMenuTest, AJoinThatSucceedsClosesTheMenuAndARefusalShowsTheErrorDialog) {
    const guilds::Guild shown = Foreign(JoinPolicy::Public);
    GuildInfoMenu* menu = GuildInfoMenu::Create(shown);
    // The raw pointer dangles once the menu closes; the weak reference can still be asked whether
    // it is there.
    engine::WeakRef<GuildInfoMenu> alive(menu);
    menu->joinGuildButton->OnClickJoinGuild();
    OwnDetailGuildResultNode full;
    // An answer with an error and no guild is a refusal: it must end the loading state and leave
    // the menu open, so that a second try is possible.
    full.error = "GuildFull";
    services.joins.back()(&full);
    EXPECT_FALSE(menu->joinGuildButton->loading());
    ASSERT_NE(MenuBase::topMenu()->gameObject().GetComponent<GuildErrorMenu>(), nullptr);
    // The dialog is removed by hand, so the second attempt starts from the info menu alone and the
    // step that follows shows that the menu outlives its dialog.
    engine::DestroyImmediate(&MenuBase::topMenu()->gameObject());
    Step();
    ASSERT_NE(alive.Get(), nullptr);

    menu->joinGuildButton->OnClickJoinGuild();
    OwnDetailGuildResultNode joined;
    // The returned guild lists "me" as a member, which is what the final check on the manager
    // relies on.
    joined.guild = test::OwnGuildNode("other", "o", {}, {"a", "me"}, JoinPolicy::Public);
    services.joins.back()(&joined);
    Step();
    EXPECT_EQ(alive.Get(), nullptr);
    EXPECT_TRUE(manager->LocalUserHasGuild());
}

// Editing belongs to the owner under either policy. Inviting needs a private guild and the role of
// owner or manager. Leaving is offered to everyone, and joining to no one.
TEST_F(GuildInfoMenuTest, TheOwnGuildOffersLeavingEditingForTheOwnerAndInvitingForAPrivateGuildsManagers) {
    struct Case {
        const char* name;
        std::string owner;
        Ids managers;
        Ids members;
        JoinPolicy policy;
        bool edit;
        bool invite;
        // Expected top to bottom: owner, managers, members. With an empty owner id no owner row
        // appears, so the last case starts with its two managers.
        std::vector<Row> rows;
    };
    const Role M = Role::Member, Mg = Role::Manager, O = Role::Owner;
    const Case cases[] = {
        {"the owner of a private guild", "me", {"m"}, {"x"}, JoinPolicy::Private, true, true,
         {{"me", O}, {"m", Mg}, {"x", M}}},
        {"the owner of a public guild", "me", {"m"}, {"x"}, JoinPolicy::Public, true, false,
         {{"me", O}, {"m", Mg}, {"x", M}}},
        {"a manager of a private guild", "o", {"me"}, {"x"}, JoinPolicy::Private, false, true,
         {{"o", O}, {"me", Mg}, {"x", M}}},
        {"a manager of a public guild", "o", {"me"}, {"x"}, JoinPolicy::Public, false, false,
         {{"o", O}, {"me", Mg}, {"x", M}}},
        {"a member of a private guild", "o", {}, {"me", "x"}, JoinPolicy::Private, false, false,
         {{"o", O}, {"me", M}, {"x", M}}},
        {"a guild whose owner left", "", {"m", "me"}, {"x"}, JoinPolicy::Private, false, true,
         {{"m", Mg}, {"me", Mg}, {"x", M}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnGuild(c.owner, c.managers, c.members, c.policy);
        GuildInfoMenu* menu = GuildInfoMenu::Create(*manager->guild());
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isPlayerGuild);
        EXPECT_EQ(Shown(menu->editGuildButton), c.edit);
        EXPECT_EQ(Shown(menu->inviteGuildButton), c.invite);
        EXPECT_TRUE(Shown(menu->leaveGuildButton));
        EXPECT_FALSE(Shown(&menu->joinGuildButton->gameObject()));
        EXPECT_EQ(Rows(*menu), c.rows);
        // The local user's own row is the one exception, whatever role it has.
        for (const UserGuildEntry* row : menu->entries())
            EXPECT_EQ(row->showPresence(), row->userId != "me") << "presence for everyone but the local user";
        if (c.edit) {
            menu->OnClickEditGuild();
            // The id in the text is the own guild's "g", which shows that the editor is handed the
            // guild on display.
            EXPECT_EQ(opened.back(), "edit g");
        }
        if (c.invite) {
            menu->OnClickInviteGuild();
            EXPECT_EQ(opened.back(), "invite");
        }
        // The menu follows the own guild while it is open, so it goes before the next case swaps
        // that guild.
        engine::DestroyImmediate(&menu->gameObject());
    }
}

// The count runs through the whole test: o, me, x and y make 4, kicking x gives 3, z joining gives
// 4 again, and y kicked while the menu is hidden gives 3 once it is shown.
TEST_F(GuildInfoMenuTest, TheOwnGuildsMenuFollowsKicksJoinsAndThePromotionOfTheLocalUser) {
    OwnGuild("o", {}, {"me", "x", "y"});
    GuildInfoMenu* menu = GuildInfoMenu::Create(*manager->guild());
    EXPECT_EQ(Counter(*menu), "4/30");
    EXPECT_FALSE(Shown(menu->inviteGuildButton));

    Kick("o", "x");
    EXPECT_EQ(Rows(*menu), (std::vector<Row>{{"o", Role::Owner}, {"me", Role::Member}, {"y", Role::Member}}));
    EXPECT_EQ(Counter(*menu), "3/30");

    // The guild is private by default here, so the manager role alone is enough to bring up the
    // invite button; editing still needs the owner.
    Promote("me", Role::Manager);
    EXPECT_TRUE(Shown(menu->inviteGuildButton)) << "without reopening the menu";
    EXPECT_FALSE(Shown(menu->editGuildButton));

    manager->TryHandleJoinGuildMessage("z", "join-z", JoinGuildMessagePayload());
    EXPECT_EQ(Counter(*menu), "4/30");
    // Calling back() on an empty list is undefined, so the test stops here if the rows are
    // missing.
    ASSERT_FALSE(menu->entries().empty());
    // A newcomer joins as a plain member and is placed after the existing ones.
    EXPECT_EQ(Rows(*menu).back(), (Row{"z", Role::Member}));

    // A hidden menu stops listening and catches up when shown again.
    menu->gameObject().SetActive(false);
    Kick("o", "y");
    // The manager has already dropped y, but the hidden menu still holds its four old rows.
    EXPECT_EQ(Rows(*menu).size(), 4u);
    menu->gameObject().SetActive(true);
    EXPECT_EQ(Rows(*menu).size(), 3u);
    EXPECT_EQ(Counter(*menu), "3/30");
    engine::DestroyImmediate(&menu->gameObject());
}

// The first round confirms and is refused, the second confirms and succeeds. Both go through the
// same menu, so the refusal must restore a state from which leaving can be started again.
TEST_F(GuildInfoMenuTest, LeavingAsksFirstAndClosesTheMenuOnlyOnSuccess) {
    OwnGuild("o", {}, {"me"});
    GuildInfoMenu* menu = GuildInfoMenu::Create(*manager->guild());
    engine::WeakRef<GuildInfoMenu> alive(menu);
    // The click itself only opens the confirmation; the request goes out on OnConfirmClick.
    menu->OnClickLeaveGuild();
    auto* confirm = MenuBase::topMenu()->gameObject().GetComponent<GuildConfirmMenu>();
    ASSERT_NE(confirm, nullptr);
    confirm->OnConfirmClick();
    EXPECT_EQ(services.calls.back(), "LeaveGuild");
    // The menu stays busy from the confirmation until the answer, whichever way the answer turns
    // out.
    EXPECT_TRUE(menu->loading());
    BaseGuildResultNode refused = test::ErrorResult("GuildNotFound");
    services.bases.back()(&refused);
    EXPECT_FALSE(menu->loading());
    ASSERT_NE(MenuBase::topMenu()->gameObject().GetComponent<GuildErrorMenu>(), nullptr);
    engine::DestroyImmediate(&MenuBase::topMenu()->gameObject());
    Step();
    ASSERT_NE(alive.Get(), nullptr);

    menu->OnClickLeaveGuild();
    MenuBase::topMenu()->gameObject().GetComponent<GuildConfirmMenu>()->OnConfirmClick();
    BaseGuildResultNode left;
    services.bases.back()(&left);
    // The menu is checked one frame after the answer, and only through the weak reference, because
    // the pointer may no longer be valid.
    Step();
    EXPECT_EQ(alive.Get(), nullptr);
    EXPECT_FALSE(manager->LocalUserHasGuild());
}

// A badge carries just an id, a name and an avatar. The menu shows those at once, keeps the
// details hidden behind the loading panel, and fills in members and the join button when the full
// guild arrives.
TEST_F(GuildInfoMenuTest, FromABadgeTheMenuLoadsTheGuildAndAFailedLoadClosesItWithTheError) {
    struct Case {
        const char* name;
        std::string error;
    };
    const Case cases[] = {{"found", ""}, {"not found", "GuildNotFound"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BasicGuildNode node;
        node.id = "other";
        node.name = "Foxes";
        node.avatarId = 3;
        GuildInfoMenu* menu = GuildInfoMenu::Create(node);
        ASSERT_NE(menu, nullptr);
        engine::WeakRef<GuildInfoMenu> alive(menu);
        EXPECT_EQ(services.calls.back(), "GetGuild other");
        EXPECT_TRUE(menu->loading());
        EXPECT_TRUE(Shown(menu->loadingPanel));
        // Nothing is known about the members yet, so the details must stay hidden rather than
        // appear empty.
        EXPECT_FALSE(Shown(menu->detailsContainer));
        EXPECT_EQ(menu->nameText->text, "Foxes");
        EXPECT_EQ(menu->avatarDisplay->avatarId(), 3);
        DetailGuildResultNode result;
        if (c.error.empty()) {
            result.guild = test::OwnGuildNode("other", "o", {"m"}, {"a"}, JoinPolicy::Apply);
        } else {
            result.error = c.error;
        }
        services.details.back()(&result);
        Step();
        if (!c.error.empty()) {
            // A failed load takes the menu away and leaves the error dialog on top, so the user
            // never sees a menu without its guild.
            EXPECT_EQ(alive.Get(), nullptr);
            EXPECT_NE(MenuBase::topMenu()->gameObject().GetComponent<GuildErrorMenu>(), nullptr);
            engine::DestroyImmediate(&MenuBase::topMenu()->gameObject());
            // From here on the menu pointer is dangling, so the checks for a loaded guild must be
            // skipped.
            continue;
        }
        ASSERT_NE(alive.Get(), nullptr);
        EXPECT_FALSE(menu->loading());
        EXPECT_TRUE(Shown(menu->detailsContainer));
        EXPECT_FALSE(Shown(menu->loadingPanel));
        EXPECT_EQ(Rows(*menu), (std::vector<Row>{{"o", Role::Owner}, {"m", Role::Manager}, {"a", Role::Member}}));
        EXPECT_TRUE(Shown(&menu->joinGuildButton->gameObject()));
        engine::DestroyImmediate(&menu->gameObject());
    }
    // A load answered after its menu has gone is dropped.
    BasicGuildNode node;
    node.id = "late";
    // The menu goes while its request is still unanswered, leaving the callback in the fake.
    engine::DestroyImmediate(&GuildInfoMenu::Create(node)->gameObject());
    DetailGuildResultNode late;
    late.guild = test::OwnGuildNode("late", "o");
    // No expectation follows. The point is that running the stored callback must not touch the
    // destroyed menu.
    services.details.back()(&late);
}

TEST_F(GuildInfoMenuTest, OpeningWithoutAGuildOpensNothing) {
    MenuBase* before = MenuBase::topMenu();
    // The cast selects the overload that takes a guild pointer; a bare nullptr would not name its
    // type.
    EXPECT_EQ(GuildInfoMenu::Create(static_cast<const guilds::IGuild*>(nullptr)), nullptr);
    EXPECT_EQ(MenuBase::topMenu(), before);
}

// The list starts as m, o and x, without the local user. Then z joins, x is kicked and m leaves,
// all before the next frame, and o and z remain.
TEST_F(GuildInfoMenuTest, TheMemberListPanelListsTheOtherMembersAndFollowsJoinsLeavesAndKicks) {
    OwnGuild("o", {"m"}, {"me", "x"});
    engine::GameObject* object = engine::GameObject::Create("Panel");
    // The object is inactive while the panel is added, so activation is a separate step and can be
    // undone at the end to check that the rows are cleared.
    object->SetActive(false);
    auto* panel = object->AddComponent<GuildUsersPanel>();
    object->SetActive(true);
    Step();
    Step();
    auto ids = [panel] {
        std::vector<std::string> out;
        for (const FriendEntry* row : panel->friendEntries) out.push_back(row->userId);
        // Sorting limits the comparison to who is listed; the panel's own order is not part of
        // this test.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(ids(), (Ids{"m", "o", "x"})) << "everyone but the local user";
    manager->TryHandleJoinGuildMessage("z", "join-z", JoinGuildMessagePayload());
    Kick("o", "x");
    manager->TryHandleLeaveGuildMessage("m", "leave-m", LeaveGuildMessagePayload());
    Step();
    EXPECT_EQ(ids(), (Ids{"o", "z"}));
    object->SetActive(false);
    EXPECT_TRUE(panel->friendEntries.empty());
    engine::DestroyImmediate(object);
}

}  // namespace
}  // namespace guild_info_menu_test
}  // namespace brenmoor
