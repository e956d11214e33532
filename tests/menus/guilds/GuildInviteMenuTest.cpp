// The guild invite menu over a real guild manager whose guild services the test answers: which
// friends are listed, which rows show the invite button and the sent label, an invitation sent
// and refused, a user who may not invite, and no friend to ask about.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/services/IUserService.h"
#include "core/app/IMainController.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/guilds/GuildInviteMenu.h"
#include "social/GuildManager.h"
#include "social/guilds/GuildFakes.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace guild_invite_menu_test {
namespace {

using Ids = std::vector<std::string>;

// Keeps each profile lookup for the test to answer.
class Profiles final : public IUserService {
public:
    const std::string& registeredName() const override { return name; }
    // Both getters return a reference and so need a string that outlives the call; one member
    // serves both.
    const std::string& baseUrl() const override { return name; }
    // This lookup and the next drop their callbacks, so code waiting for either would never get an
    // answer in these tests.
    void GetOrCreateUser(const std::string&, UserCallback) override {}
    void GetSocials(const std::vector<std::string>&, SocialsCallback) override {}
    std::shared_ptr<IRequest> GetBasicSocials(const std::vector<std::string>& ids,
                                              std::function<void(SocialProfilesResultNode*)> callback) override {
        // The ids and the callback are stored together, so the same index in both lists belongs to
        // one lookup.
        asked.push_back(ids);
        pending.push_back(std::move(callback));
        // No request handle is given, so the caller has to cope with a lookup it cannot cancel.
        return nullptr;
    }
    std::string name = "User";
    std::vector<Ids> asked;
    std::vector<std::function<void(SocialProfilesResultNode*)>> pending;
};

// Opening the menu takes friends from the fixture's list, removes those already in the guild and
// looks up the profiles of the rest. Tests load the guild first, create the menu, then answer the
// lookup, because rows exist only after that answer. Sending an invitation goes through the real
// manager to the fake service, where AnswerInvite completes it.
class GuildInviteMenuTest : public engine::testing::EngineTest {
protected:
    GuildInviteMenuTest() {
        user.userId = "me";
        manager = std::make_unique<GuildManager>(mainController, &services, &services, &messenger, nullptr, nullptr,
                                                 &rules);
        mainController.UserReadyEvent.Invoke(&user);
        GuildInviteServices& invites = GuildInviteServices::Get();
        invites.userService = [this] { return &profiles; };
        invites.guildManager = [this] { return manager.get(); };
        // The list is read when the menu asks for it, so a test can change the friends up to the
        // moment it creates the menu.
        invites.friendIds = [this] { return friends; };
        RegisterGuildInviteMenuTemplates();
        RegisterGuildDialogTemplates();
    }
    ~GuildInviteMenuTest() override {
        // The lookups capture this fixture and are shared between tests, so they are cleared
        // before the manager is destroyed.
        GuildInviteServices::Get() = {};
        manager->Destroy();
        // A row's flag lookup loads the shipped database; the next test starts without one.
        DescriptionDatabase::SetInstance(nullptr);
    }

    // The own guild: the player owns it (or is one of its members) with a member "m1".
    void OwnGuild(JoinPolicy policy, bool owner = true) {
        OwnGuildSummaryResultNode result;
        // "m1" belongs to the guild in both variants, so that friend is filtered out whatever role
        // the player has.
        result.guild = owner ? test::OwnGuildNode("g", "me", {}, {"m1"}, policy)
                             : test::OwnGuildNode("g", "boss", {}, {"m1", "me"}, policy);
        services.ownGuilds.back()(&result);
    }
    // The last profile lookup answered; the ids in `refusing` switched guild invitations off.
    void AnswerProfiles(const Ids& refusing = {}) {
        SocialProfilesResultNode result;
        result.basicSocials.emplace();
        for (const std::string& id : profiles.asked.back()) {
            auto social = std::make_unique<BasicSocialNode>();
            social->userId = id;
            social->name = "Name of " + id;
            // The flag is set for each id asked about, so an id in the refusing list that was
            // never looked up has no effect.
            social->disableGuildInvites = std::find(refusing.begin(), refusing.end(), id) != refusing.end();
            result.basicSocials->push_back(std::move(social));
        }
        profiles.pending.back()(&result);
    }
    void AnswerInvite(const char* error) {
        GuildInviteResultNode result;
        // A null argument leaves the error unset, which is the answer for an invitation that was
        // accepted by the service.
        if (error != nullptr) result.error = error;
        services.sentInvites.back()(&result);
    }
    static Ids Listed(const GuildInviteMenu& menu) {
        Ids ids;
        for (SendGuildInviteEntry* entry : menu.Entries()) ids.push_back(entry->userId());
        return ids;
    }
    // Gives null for a friend who is not listed, so callers check the result before using the row.
    static SendGuildInviteEntry* Row(const GuildInviteMenu& menu, const std::string& id) {
        for (SendGuildInviteEntry* entry : menu.Entries())
            if (entry->userId() == id) return entry;
        return nullptr;
    }

    IMainController mainController;
    test::FakeGuildServices services;
    test::FakeMessenger messenger;
    GuildDescription rules;
    BrenmoorLocalUser user;
    std::unique_ptr<GuildManager> manager;
    Profiles profiles;
    // One friend who is already a guild member, followed by three who can be asked about.
    Ids friends{"m1", "f1", "f2", "f3"};
};

TEST_F(GuildInviteMenuTest, MembersAndRefusersAreLeftOutAndAnInvitedFriendShowsTheSentLabel) {
    OwnGuild(JoinPolicy::Private);
    // The invitation to f3 is sent and answered before the menu exists, so its label must come
    // from the manager's record and not from a click on the row.
    manager->SendGuildInvite("f3", {});
    AnswerInvite(nullptr);
    ASSERT_EQ(manager->sentInvitesUserIds(), (Ids{"f3"}));

    GuildInviteMenu* menu = GuildInviteMenu::Create();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->gameObject().templateAddress(), "Prefabs/Socials/Guilds/GuildInviteMenu");
    // One lookup for all three candidates. The filter on members works on ids alone, before the
    // request, while the filter on refusers needs the profiles and can only follow the answer.
    ASSERT_EQ(profiles.asked, (std::vector<Ids>{{"f1", "f2", "f3"}})) << "guild members are not asked about";
    EXPECT_TRUE(menu->loadingPanel->activeSelf());
    AnswerProfiles({"f2"});
    EXPECT_FALSE(menu->loadingPanel->activeSelf());
    EXPECT_EQ(Listed(*menu), (Ids{"f1", "f3"})) << "a friend refusing guild invitations is not listed";

    const struct {
        const char* id;
        bool button;
        // A row opened for a friend invited earlier shows the label together with the button; the
        // button is hidden only by a click in the open menu.
        bool sentLabel;
    } rows[] = {{"f1", true, false}, {"f3", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        SendGuildInviteEntry* entry = Row(*menu, row.id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->inviteButton->activeSelf(), row.button);
        EXPECT_EQ(entry->sendLabel->activeSelf(), row.sentLabel);
        EXPECT_EQ(entry->playerName->text, std::string("Name of ") + row.id);
    }
}

// The row changes on the click, before any answer: button off, label on. The later refusal opens
// the dialog but does not turn the row back.
TEST_F(GuildInviteMenuTest, ARefusedInvitationIsToldByTheDialogAndTheRowKeepsItsSentLabel) {
    OwnGuild(JoinPolicy::Private);
    GuildInviteMenu* menu = GuildInviteMenu::Create();
    AnswerProfiles();
    SendGuildInviteEntry* f1 = Row(*menu, "f1");
    ASSERT_NE(f1, nullptr);
    f1->OnInviteClick();
    EXPECT_EQ(services.calls.back(), "SendGuildInvite f1");
    EXPECT_FALSE(f1->inviteButton->activeSelf());
    EXPECT_TRUE(f1->sendLabel->activeSelf());
    AnswerInvite("OtherUserDisabledInvites");
    // The top menu may be null, so it is checked before its object is used; either way the
    // assertion below reports the missing dialog.
    GuildErrorMenu* dialog = MenuBase::topMenu() != nullptr
                                 ? MenuBase::topMenu()->gameObject().GetComponent<GuildErrorMenu>()
                                 : nullptr;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->messageText->text, "GuildError_OtherUserDisabledInvites");
    EXPECT_TRUE(f1->sendLabel->activeSelf()) << "the sent label stays";
    // The manager and the row part ways here: the refused friend is not in the sent list, although
    // the row still shows the label.
    EXPECT_TRUE(manager->sentInvitesUserIds().empty());
}

// Two different reasons lead to the same result: a member lacks the role in a private guild, and a
// public guild has no invitations even for its owner.
TEST_F(GuildInviteMenuTest, WithoutThePermissionNoButtonShowsAndNothingIsSent) {
    // A plain member of a private guild, and the owner of a guild open to all.
    const struct {
        JoinPolicy policy;
        bool owner;
    } cases[] = {{JoinPolicy::Private, false}, {JoinPolicy::Public, true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(engine::EnumName(row.policy));
        OwnGuild(row.policy, row.owner);
        GuildInviteMenu* menu = GuildInviteMenu::Create();
        AnswerProfiles();
        EXPECT_FALSE(menu->canInvite());
        // Friends are still listed without the permission; only the button is missing.
        SendGuildInviteEntry* f1 = Row(*menu, "f1");
        ASSERT_NE(f1, nullptr);
        EXPECT_FALSE(f1->inviteButton->activeSelf());
        // The handler is called directly, past the hidden button, to show that it checks the
        // permission itself.
        f1->OnInviteClick();
        EXPECT_FALSE(f1->sendLabel->activeSelf());
        // The list is never cleared between the cases, so it also proves that the earlier case
        // sent nothing.
        EXPECT_TRUE(services.sentInvites.empty());
        engine::DestroyImmediate(&menu->gameObject());
    }
}

TEST_F(GuildInviteMenuTest, NoFriendOutsideTheGuildShowsTheEmptyStateWithoutALookup) {
    OwnGuild(JoinPolicy::Private);
    // With m1 as the only friend and already in the guild, no ids are left to look up. No answer
    // will ever come, so the menu has to show its empty state and hide the loading panel on its
    // own.
    friends = {"m1"};
    GuildInviteMenu* menu = GuildInviteMenu::Create();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(profiles.asked.empty());
    EXPECT_TRUE(menu->emptyPanel->activeSelf());
    EXPECT_FALSE(menu->loadingPanel->activeSelf());
}

}  // namespace
}  // namespace guild_invite_menu_test
}  // namespace brenmoor
