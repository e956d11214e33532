// The member's role button and menu over a real guild manager whose guild services the test
// answers: who may act on whom, the roles offered, the role change and the removal with their
// answers, and the menu closing when its member goes.
#include "menus/guilds/GuildMemberMenus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/SocialResultNodes.h"
#include "core/app/IMainController.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/utils/GuildUtils.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/guilds/GuildForms.h"
#include "menus/guilds/GuildInfoMenu.h"
#include "net/protocol/MessengerPayloads.h"
#include "social/GuildManager.h"
#include "social/guilds/GuildFakes.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace guild_member_menus_test {
namespace {

using Ids = std::vector<std::string>;
using Roles = std::vector<Role>;

// The fixture wires a real GuildManager to fakes and plays the server itself: a test triggers a
// request, then calls the callback that the fake recorded, with a result built on the stack.
// Messages from other guild members go straight into the manager's TryHandle methods. The local
// user is "me" in every test, so a test sets the local rank by where it places "me" in the guild.
class GuildMemberMenusTest : public engine::testing::EngineTest {
protected:
    // The user's id is set before UserReadyEvent hands the user over, and the manager is built
    // before the event is raised.
    GuildMemberMenusTest() {
        user.userId = "me";
        rules.maxUsers = 30;
        manager = std::make_unique<GuildManager>(mainController, &services, &services, &messenger, nullptr, nullptr,
                                                 &rules, [] { return std::int64_t{1'000}; });
        mainController.UserReadyEvent.Invoke(&user);
        // GuildInfoServices is one object shared through Get(), so it is emptied before use and
        // nothing carries over from another test. Both lambdas capture this and read the members
        // when called, which ties them to the fixture's lifetime.
        GuildInfoServices& info = GuildInfoServices::Get();
        info = {};
        info.guildManager = [this] { return manager.get(); };
        info.localUser = [this] { return &user; };
        RegisterGuildDialogTemplates();
        RegisterGuildMemberMenuTemplates();
    }
    // The shared services are emptied first, because their lambdas point into this fixture.
    // Destroy then runs while the fakes, rules and user the manager was given still exist.
    ~GuildMemberMenusTest() override {
        GuildInfoServices::Get() = {};
        manager->Destroy();
    }

    // Answers the latest recorded own-guild request. The tests call this right after construction,
    // so a request must already be there: back() on an empty list is undefined. The result is a
    // local, and the pointer passed to the callback is good only during the call.
    void OwnGuild(const std::string& owner, Ids managers, Ids members) {
        OwnGuildSummaryResultNode result;
        result.guild = test::OwnGuildNode("g", owner, std::move(managers), std::move(members), JoinPolicy::Private);
        services.ownGuilds.back()(&result);
    }
    static std::shared_ptr<const ISocialEntry> Profile(const std::string& id) {
        auto profile = std::make_shared<BasicSocialNode>();
        profile->userId = id;
        profile->name = "Name " + id;
        return profile;
    }
    // Text and button sit on one child object, so switching the button off hides the role name
    // too. The child belongs to parent and goes with it. roleText has to be set before Initialize,
    // as the first test reads the role name from it straight afterwards.
    static EditGuildUserButton* RoleButton(engine::GameObject& parent) {
        engine::GameObject* object = engine::GameObject::Create("EditUserButton", &parent.transform());
        auto* button = object->AddComponent<EditGuildUserButton>();
        button->roleText = object->AddComponent<engine::Text>();
        return button;
    }
    // Gives null both when no menu is open and when the top menu is of another kind, such as a
    // dialog lying over the member menu.
    static EditGuildUserMenu* TopMemberMenu() {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? top->gameObject().GetComponent<EditGuildUserMenu>() : nullptr;
    }
    // Delivers the removal as a message sent by another member, so no request of the local user is
    // involved. The message id is derived from the user id, for example "kick-x".
    void Kick(const std::string& by, const std::string& userId) {
        RemoveGuildUserMessagePayload payload;
        payload.userId = userId;
        manager->TryHandleRemoveGuildUserMessage(by, "kick-" + userId, payload);
    }
    void Leave(const std::string& userId) {
        manager->TryHandleLeaveGuildMessage(userId, "leave-" + userId, LeaveGuildMessagePayload());
    }
    void Step() { engine.Step(1.0f / 60.0f); }

    // The manager takes the addresses of the members above it. Declared last, it is destroyed
    // first, so keep it below them.
    IMainController mainController;
    test::FakeGuildServices services;
    test::FakeMessenger messenger;
    GuildDescription rules;
    BrenmoorLocalUser user;
    std::unique_ptr<GuildManager> manager;
};

// Each row loads a guild, builds a button for one member and compares both the button and the menu
// behind it with the table.
TEST_F(GuildMemberMenusTest, TheRoleButtonIsOfferedWithinTheRankRulesAndTheMenuOffersRolesUpToTheLocalUsers) {
    struct Case {
        const char* name;
        std::string owner;
        Ids managers;
        Ids members;
        std::string other;
        Role otherRole;
        bool offered;
        Roles roles;  // when offered
        bool remove;
    };
    const Role M = Role::Member, Mg = Role::Manager, O = Role::Owner;
    // The local user's rank caps the offered roles: with "me" among the managers of "o", the list
    // for "x" is Member and Manager, without Owner. The manager's own row keeps the menu, but its
    // remove button is hidden.
    const Case cases[] = {
        {"the owner on a member", "me", {"m"}, {"x"}, "x", M, true, {M, Mg, O}, true},
        {"the owner on a manager", "me", {"m"}, {"x"}, "m", Mg, true, {M, Mg, O}, true},
        {"a manager on a member", "o", {"me"}, {"x"}, "x", M, true, {M, Mg}, true},
        {"a manager's own row", "o", {"me"}, {"x"}, "me", Mg, true, {M, Mg}, false},
        {"a manager on the owner", "o", {"me"}, {"x"}, "o", O, false, {}, false},
        {"a manager on another manager", "o", {"me", "m"}, {"x"}, "m", Mg, false, {}, false},
        {"a member on a member", "o", {}, {"me", "x"}, "x", M, false, {}, false},
        {"a member's own row", "o", {}, {"me", "x"}, "me", M, false, {}, false},
        {"the owner alone in the guild", "me", {}, {}, "me", O, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnGuild(c.owner, c.managers, c.members);
        engine::GameObject* row = engine::GameObject::Create("Row");
        EditGuildUserButton* button = RoleButton(*row);
        button->Initialize(Profile(c.other), c.otherRole);
        EXPECT_EQ(button->roleText->text, GuildUtils::GetRoleName(c.otherRole));
        EXPECT_EQ(button->gameObject().activeSelf(), c.offered);

        // Remembering the top menu lets the refused cases prove that nothing new opened, whatever
        // was on top before.
        MenuBase* before = MenuBase::topMenu();
        // The handler is called directly, so it also runs where the button is inactive. The
        // refusal must therefore come from the handler and not just from the button being hidden.
        button->OnClickUpdate();
        EditGuildUserMenu* menu = TopMemberMenu();
        if (!c.offered) {
            EXPECT_EQ(MenuBase::topMenu(), before) << "a button without the permission opens nothing";
            engine::DestroyImmediate(row);
            continue;
        }
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->roles, c.roles);
        EXPECT_EQ(menu->selectedRole(), c.otherRole) << "the carousel starts at the member's role";
        EXPECT_EQ(menu->roleDisplay->value(), GuildUtils::GetRoleName(c.otherRole));
        EXPECT_EQ(menu->removeUserButton->activeSelf(), c.remove);
        EXPECT_EQ(menu->nameText->text, "Name " + c.other);
        EXPECT_FALSE(menu->editing());
        // Immediate destruction takes this menu off the screen before the next case looks at the
        // top menu.
        engine::DestroyImmediate(&menu->gameObject());
        engine::DestroyImmediate(row);
    }
}

TEST_F(GuildMemberMenusTest, ARoleChangeSendsTheChosenRoleAndARefusalKeepsTheMenuForAnotherTry) {
    OwnGuild("me", {"m"}, {"x"});
    EditGuildUserMenu* menu = EditGuildUserMenu::Create(Profile("x"), Role::Member);
    ASSERT_NE(menu, nullptr);
    // The menu may destroy itself later, so its survival is read through the weak reference; the
    // raw pointer must not be used once that gives null.
    engine::WeakRef<EditGuildUserMenu> alive(menu);
    menu->OnClickEditRole();
    EXPECT_TRUE(menu->editing());
    menu->OnClickCancelEditRole();
    EXPECT_FALSE(menu->editing());
    menu->OnClickEditRole();
    // The owner is offered Member, Manager and Owner, and the carousel starts at Member, so one
    // step lands on Manager.
    menu->roleInput->OnClickNext();
    EXPECT_EQ(menu->selectedRole(), Role::Manager);

    menu->OnClickConfirmEditRole();
    // The recorded call names the member but not the role, which is why the selection is checked
    // just before.
    EXPECT_EQ(services.calls.back(), "UpdateGuildUserRole x");
    EXPECT_TRUE(menu->loading());
    EXPECT_TRUE(menu->loadingPanel->activeSelf());
    DetailGuildResultNode refused;
    refused.error = "RoleAlreadyUpdated";
    // The callback runs synchronously, so the loading state is already cleared without a frame
    // step.
    services.details.back()(&refused);
    EXPECT_FALSE(menu->loading());
    EXPECT_FALSE(menu->loadingPanel->activeSelf());
    ASSERT_NE(MenuBase::topMenu()->gameObject().GetComponent<GuildErrorMenu>(), nullptr) << "a refusal is told by the error dialog";
    engine::DestroyImmediate(&MenuBase::topMenu()->gameObject());
    // A frame passes before the check, so that a close put off until the end of the frame would
    // show up here.
    Step();
    ASSERT_NE(alive.Get(), nullptr) << "the menu stays for another try";

    menu->OnClickConfirmEditRole();
    DetailGuildResultNode done;
    // The answer carries the whole guild with "x" moved to the managers. The manager's role for
    // "x" is then read back as Manager, which shows the answer was stored.
    done.guild = test::OwnGuildNode("g", "me", {"m", "x"}, {});
    services.details.back()(&done);
    Step();
    EXPECT_EQ(alive.Get(), nullptr) << "success closes the menu";
    EXPECT_EQ(manager->guild()->GetRole("x"), Role::Manager);
}

TEST_F(GuildMemberMenusTest, RemovalAsksFirstAndTheMenuClosesWhenItsMemberIsKickedOrLeaves) {
    OwnGuild("me", {"m"}, {"x", "y", "z"});
    EditGuildUserMenu* menu = EditGuildUserMenu::Create(Profile("x"), Role::Member);
    ASSERT_NE(menu, nullptr);
    engine::WeakRef<EditGuildUserMenu> alive(menu);
    menu->OnClickRemoveUser();
    auto* confirm = MenuBase::topMenu()->gameObject().GetComponent<GuildConfirmMenu>();
    ASSERT_NE(confirm, nullptr);
    // The list may be empty at this point, and calling back() on it would be undefined, hence the
    // emptiness check first.
    EXPECT_TRUE(services.calls.empty() || services.calls.back() != "RemoveGuildUser x") << "nothing sent before confirming";
    confirm->OnConfirmClick();
    EXPECT_EQ(services.calls.back(), "RemoveGuildUser x");
    EXPECT_TRUE(menu->loading());
    // A refused removal must end the loading state and leave the menu open, since the rest of the
    // test still needs x's menu.
    BaseGuildResultNode refused = test::ErrorResult("GuildPermissionsInsufficient");
    services.bases.back()(&refused);
    Step();
    ASSERT_NE(alive.Get(), nullptr);
    EXPECT_FALSE(menu->loading());

    // Another member going leaves the menu open; its own member going closes it.
    struct Case {
        const char* name;
        std::string member;
        bool kicked;
    };
    const Case cases[] = {{"kicked by another manager", "y", true}, {"leaving", "z", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This menu opens while x's menu is still there, so each pass also shows that a departure
        // closes the matching menu and leaves the other alone.
        EditGuildUserMenu* other = EditGuildUserMenu::Create(Profile(c.member), Role::Member);
        engine::WeakRef<EditGuildUserMenu> otherAlive(other);
        // "nobody" is in neither list of the guild, so this removal concerns no open menu.
        Kick("m", "nobody");
        Step();
        ASSERT_NE(otherAlive.Get(), nullptr);
        c.kicked ? Kick("m", c.member) : Leave(c.member);
        Step();
        EXPECT_EQ(otherAlive.Get(), nullptr);
    }
    ASSERT_NE(alive.Get(), nullptr) << "x's menu is still there";
    Kick("m", "x");
    Step();
    EXPECT_EQ(alive.Get(), nullptr);
}

TEST_F(GuildMemberMenusTest, AMemberRowReChecksItsRoleButtonOnEveryRoleChange) {
    OwnGuild("o", {"me"}, {"x", "y"});
    engine::GameObject* object = engine::GameObject::Create("Row");
    auto* row = object->AddComponent<UserGuildEntry>();
    row->editUserButton = RoleButton(*object);
    row->SetUserRole(Role::Member);
    row->userId = "x";
    Step();  // the row's first activation
    auto profile = std::make_shared<BasicSocialNode>();
    profile->userId = "x";
    row->socialEntry = profile;
    row->RefreshContent(*profile);
    EXPECT_TRUE(row->editUserButton->gameObject().activeSelf());
    EXPECT_EQ(row->editUserButton->roleText->text, GuildUtils::GetRoleName(Role::Member));

    // Another member's change may change what the local user may do, and does not rename this row.
    PromoteGuildUserMessagePayload promotion;
    promotion.userId = "y";
    promotion.role = Role::Manager;
    // "y" becoming a manager reaches the row for "x" as well. The row must keep its own role and
    // its button, because "me" as a manager may still act on the member "x".
    manager->TryHandlePromoteGuildRoleMessage("o", "promote-y", promotion);
    EXPECT_EQ(row->role, Role::Member);
    EXPECT_TRUE(row->editUserButton->gameObject().activeSelf());

    promotion.userId = "x";
    manager->TryHandlePromoteGuildRoleMessage("o", "promote-x", promotion);
    // Nothing refreshes the row by hand here: role, text and visibility all change from the
    // promotion message alone.
    EXPECT_EQ(row->role, Role::Manager);
    EXPECT_EQ(row->editUserButton->roleText->text, GuildUtils::GetRoleName(Role::Manager));
    EXPECT_FALSE(row->editUserButton->gameObject().activeSelf()) << "a manager cannot act on another manager";
    engine::DestroyImmediate(object);
}

}  // namespace
}  // namespace guild_member_menus_test
}  // namespace brenmoor
