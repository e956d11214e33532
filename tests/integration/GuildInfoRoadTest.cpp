// The guild info menu, its member rows and the member menu through the root on the offline
// backend: the owner of a private guild made on the creation tab, whose info menu opens by
// itself, invites a friend from the menu, the friend's join
// (pushed by the device's messenger server, as the backend tells the guild's channel) appears
// at once, the friend is promoted from their row and then kicked; a badge's guild opens its
// info menu, which loads it from the device's guild service; the menus are drawn as stored.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "StartupFixture.h"
#include "core/time/IGameDateTime.h"
#include "core/time/TimeUtils.h"
#include "backend/requests/ConnectionValidator.h"
#include "backend/requests/WebService.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/nodes/GuildNodes.h"
#include "data/nodes/ISocialEntry.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/http/HttpClient.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/guilds/GuildForms.h"
#include "menus/guilds/GuildInfoMenu.h"
#include "menus/friends/JoinFriend.h"
#include "menus/guilds/GuildInviteMenu.h"
#include "menus/guilds/GuildMemberMenus.h"
#include "menus/main/MainMenu.h"
#include "net/protocol/MessengerPayloads.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "social/FriendsManager.h"
#include "social/GuildManager.h"
#include "social/friends/Friends.h"
#include "support/StoredPicture.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor::testing {
namespace guild_info_road_test {
namespace {

constexpr const char* kRulesLink = R"({"id": 10770, "path": "Guilds/Rules", "typeName": "GuildDescription"})";
constexpr const char* kRules = R"("Guilds/Rules": {"id": 10770, "pollBasicGuildNodeTime": 60, "maxUsers": 30,
  "nameMinLength": 3, "nameMaxLength": 20, "descriptionMinLength": 0, "descriptionMaxLength": 120})";
constexpr const char* kFriend = "friend-7";

class NoHttpClient final : public engine::IHttpClient {
public:
    std::uint64_t Send(engine::HttpRequest, engine::HttpCompletion) override { return 0; }
    void Cancel(std::uint64_t) override {}
};

engine::GameObject* FindChild(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindChild(child->gameObject(), name)) return found;
    return nullptr;
}

void Press(engine::GameObject& root, const std::string& name) {
    engine::GameObject* object = FindChild(root, name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(object->activeInHierarchy()) << name;
    object->GetComponent<engine::Button>()->Press();
}

struct GuildInfoRoad : Startup {
    GuildInfoRoad() {
        BackendStandIn::Set(nullptr);
        WebService::SetHttpClient(http);
        ConnectionValidator::SetHttpClient(http);
    }
    ~GuildInfoRoad() override {
        WebService::SetHttpClient(nullptr);
        ConnectionValidator::SetHttpClient(nullptr);
    }
    template <class Menu>
    static Menu* Top() {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? top->gameObject().GetComponent<Menu>() : nullptr;
    }
    // At the main menu with the messenger up and a friend.
    void LaunchWithAFriend() {
        InstallDatabase(kRulesLink, kRules);
        Launch();
        ASSERT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }));
        MainController* mc = MainController::instance;
        ASSERT_TRUE(RunUntil([mc] { return mc->messenger->IsConnected() && mc->friendsManager->friendsLoaded(); }, 300));
        mc->friendsManager->friendsModel().TryAddFriend(kFriend);
    }
    // A private guild made on the creation tab, whose info menu then opens by itself.
    GuildInfoMenu* CreatePrivateGuild() {
        engine::GameObject* object = engine::Templates::Get().Instantiate(
            CreateGuildPanel::PREFAB_NAME, &MainMenu::instance->gameObject().transform());
        auto* panel = object->GetComponent<CreateGuildPanel>();
        panel->mainInfoInput->nameInput->inputField->SetText("Night Owls");
        panel->mainInfoInput->descriptionInput->inputField->SetText("We fly at night.");
        panel->extraOptions->selectedJoinPolicy(JoinPolicy::Private);
        Press(*object, "CreateButton");
        const bool opened = RunUntil([] { return Top<GuildInfoMenu>() != nullptr && !Top<GuildInfoMenu>()->loading(); }, 100);
        EXPECT_TRUE(opened) << "a private guild's creation opens its info menu";
        engine::Destroy(object);
        GuildManager& guilds = *MainController::instance->guildManager;
        EXPECT_TRUE(guilds.guild() != nullptr && guilds.ownGuildSubscriptionTime().has_value());
        if (!opened || guilds.guild() == nullptr || !guilds.ownGuildSubscriptionTime()) return nullptr;
        // Channel messages date from their creation second, and those older than the
        // subscription are not the guild's news: the next ones come a second later.
        const auto second = [](DateTime time) { return TimeUtils::GetMillisecondsSinceEpoch(time) / 1000; };
        const std::int64_t subscribed = second(*guilds.ownGuildSubscriptionTime());
        for (int i = 0; i < 300 && second(MainController::instance->gameDateTime->NowUtc()) <= subscribed; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frame();
        }
        return Top<GuildInfoMenu>();
    }
    // The device's messenger server tells the guild's channel, as the backend does.
    static void Tell(const JsonNode& payload, const std::string& sender) {
        ASSERT_NE(MainController::instance->offlineFakeMessenger->CreateMessage(payload, sender), nullptr);
    }
    static UserGuildEntry* RowOf(const GuildInfoMenu& menu, const std::string& userId) {
        for (UserGuildEntry* row : menu.entries())
            if (row->userId == userId) return row;
        return nullptr;
    }
    static std::vector<std::string> RowIds(const GuildInfoMenu& menu) {
        std::vector<std::string> ids;
        for (const UserGuildEntry* row : menu.entries()) ids.push_back(row->userId);
        return ids;
    }
    static bool RowsLoaded(const GuildInfoMenu& menu) {
        return std::all_of(menu.entries().begin(), menu.entries().end(),
                           [](const UserGuildEntry* row) { return row->socialEntry != nullptr; });
    }

    std::shared_ptr<NoHttpClient> http = std::make_shared<NoHttpClient>();
};

TEST_F(GuildInfoRoad, ThePrivateGuildsOwnerInvitesAFriendWhoJoinsAndIsPromotedThenKicked) {
    LaunchWithAFriend();
    GuildInfoMenu* menu = CreatePrivateGuild();
    ASSERT_NE(menu, nullptr);
    MainController* mc = MainController::instance;
    GuildManager& guilds = *mc->guildManager;
    const std::string me = mc->localUser->userId;

    EXPECT_EQ(menu->gameObject().templateAddress(), "Prefabs/Socials/Guilds/GuildInfoMenu");
    EXPECT_TRUE(menu->isPlayerGuild);
    EXPECT_EQ(menu->nameText->text, "Night Owls");
    EXPECT_EQ(menu->optionsDisplay->joinPolicyDisplay->value(), "By invitation");
    EXPECT_EQ(menu->optionsDisplay->usersCounterDisplay->value(), "1/30");
    EXPECT_EQ(RowIds(*menu), (std::vector<std::string>{me}));
    EXPECT_TRUE(menu->editGuildButton->activeSelf() && menu->inviteGuildButton->activeSelf() &&
                menu->leaveGuildButton->activeSelf());
    EXPECT_FALSE(menu->joinGuildButton->gameObject().activeSelf());

    // Invite: the friend is listed and invited with one touch.
    Press(menu->gameObject(), "InviteGuildButton");
    ASSERT_TRUE(RunUntil([] { return Top<GuildInviteMenu>() != nullptr; }, 30));
    GuildInviteMenu* invites = Top<GuildInviteMenu>();
    ASSERT_TRUE(RunUntil([invites] { return !invites->Entries().empty(); }, 100));
    SendGuildInviteEntry* entry = nullptr;
    for (SendGuildInviteEntry* candidate : invites->Entries())
        if (candidate->userId() == kFriend) entry = candidate;
    ASSERT_NE(entry, nullptr);
    entry->OnInviteClick();
    ASSERT_TRUE(RunUntil([&] {
        const auto& sent = guilds.sentInvitesUserIds();
        return std::find(sent.begin(), sent.end(), kFriend) != sent.end();
    }, 100));
    invites->gameObject().GetComponent<MenuBase>()->OnBackClick();
    Frame();
    ASSERT_EQ(Top<GuildInfoMenu>(), menu);

    // The friend accepts: their join reaches the open menu at once.
    Tell(JoinGuildMessagePayload(), kFriend);
    ASSERT_TRUE(RunUntil([&] { return RowOf(*menu, kFriend) != nullptr; }, 100));
    EXPECT_EQ(menu->optionsDisplay->usersCounterDisplay->value(), "2/30");
    UserGuildEntry* row = RowOf(*menu, kFriend);
    EXPECT_EQ(row->role, Role::Member);
    ASSERT_TRUE(RunUntil([row] { return row->socialEntry != nullptr; }, 100));
    EXPECT_TRUE(row->showPresence());
    EXPECT_TRUE(row->joinButton->gameObject().activeSelf());
    ASSERT_TRUE(row->editUserButton->gameObject().activeSelf()) << "the owner may act on the member";
    EXPECT_FALSE(RowOf(*menu, me)->joinButton->gameObject().activeSelf()) << "no presence on the player's own row";

    // Promote from the row's role button.
    row->editUserButton->OnClickUpdate();
    EditGuildUserMenu* member = Top<EditGuildUserMenu>();
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->roles, (std::vector<Role>{Role::Member, Role::Manager, Role::Owner}));
    Press(member->gameObject(), "EditRoleButton");
    Press(member->gameObject(), "NextButton");
    EXPECT_EQ(member->roleInput->selectedOption(), "Manager");
    Press(member->gameObject(), "ConfirmEditRoleButton");
    ASSERT_TRUE(RunUntil([] { return Top<EditGuildUserMenu>() == nullptr; }, 100));
    EXPECT_EQ(guilds.guild()->GetRole(kFriend), Role::Manager);
    // The guild's update rebuilt the rows: the friend is listed once, as a manager.
    EXPECT_EQ(RowIds(*menu), (std::vector<std::string>{me, kFriend}));
    row = RowOf(*menu, kFriend);
    ASSERT_TRUE(RunUntil([row] { return row->socialEntry != nullptr; }, 100));
    EXPECT_EQ(row->role, Role::Manager);
    EXPECT_EQ(row->editUserButton->roleText->text, "Manager");

    // Kick: asked first; the removal reaches the guild's channel and the row goes.
    row->editUserButton->OnClickUpdate();
    member = Top<EditGuildUserMenu>();
    ASSERT_NE(member, nullptr);
    Press(member->gameObject(), "RemoveUserButton");
    GuildConfirmMenu* confirm = Top<GuildConfirmMenu>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->titleText->text, "Remove this member from the guild?");
    Press(confirm->gameObject(), "ConfirmButton");
    ASSERT_TRUE(RunUntil([] { return Top<EditGuildUserMenu>() == nullptr; }, 100));
    ASSERT_TRUE(RunUntil([&] { return RowOf(*menu, kFriend) == nullptr; }, 100));
    EXPECT_EQ(menu->optionsDisplay->usersCounterDisplay->value(), "1/30");
    EXPECT_FALSE(guilds.guild()->GetRole(kFriend).has_value());
}

// Leaving the guild elsewhere while its menu is open: the menu shows it as a guild of others
// at once, without the owner's buttons, the presence or the live updates.
TEST_F(GuildInfoRoad, TheOwnGuildsMenuTurnsIntoAnotherGuildsMenuWhenThePlayerLeaves) {
    LaunchWithAFriend();
    GuildInfoMenu* menu = CreatePrivateGuild();
    ASSERT_NE(menu, nullptr);
    GuildManager& guilds = *MainController::instance->guildManager;
    ASSERT_TRUE(menu->isPlayerGuild);
    bool left = false;
    guilds.LeaveGuild([&](const IBaseGuildResultNode* r) { left = IsGuildSuccess(r); });
    ASSERT_TRUE(RunUntil([&] { return left; }, 100));
    ASSERT_EQ(guilds.guild(), nullptr);
    ASSERT_EQ(Top<GuildInfoMenu>(), menu) << "left elsewhere: the menu stays open";
    EXPECT_FALSE(menu->isPlayerGuild);
    EXPECT_EQ(menu->nameText->text, "Night Owls");
    EXPECT_FALSE(menu->leaveGuildButton->activeSelf());
    EXPECT_FALSE(menu->editGuildButton->activeSelf());
    EXPECT_FALSE(menu->inviteGuildButton->activeSelf());
    for (const UserGuildEntry* row : menu->entries()) EXPECT_FALSE(row->showPresence()) << row->userId;
    // No longer the player's guild: its channel's news no longer reaches the menu.
    const std::vector<std::string> rows = RowIds(*menu);
    guilds.MemberAddedEvent.Invoke(kFriend);
    EXPECT_EQ(RowIds(*menu), rows);
}

TEST_F(GuildInfoRoad, ABadgesGuildOpensItsInfoMenuWhichLoadsItFromTheDevice) {
    LaunchWithAFriend();
    BasicGuildNode node;
    node.id = "GuildFromSearch";
    node.name = "Foxes";
    ASSERT_TRUE(GuildDialogServices::Get().openGuildInfo);
    GuildDialogServices::Get().openGuildInfo(node);
    GuildInfoMenu* menu = Top<GuildInfoMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->loading());
    EXPECT_EQ(menu->nameText->text, "Foxes");
    ASSERT_TRUE(RunUntil([menu] { return !menu->loading(); }, 100));
    EXPECT_FALSE(menu->isPlayerGuild);
    EXPECT_TRUE(menu->detailsContainer->activeSelf());
    EXPECT_FALSE(menu->entries().empty());
    EXPECT_FALSE(menu->leaveGuildButton->activeSelf() || menu->editGuildButton->activeSelf());
    for (const UserGuildEntry* row : menu->entries()) EXPECT_FALSE(row->showPresence()) << row->userId;
    Press(menu->gameObject(), "CloseButton");
    EXPECT_TRUE(RunUntil(AtMainMenu, 30));
}

// The own guild's and another guild's info menus and the member menu, drawn by the headless
// backend. To redraw:
//   BRENMOOR_UPDATE_REFERENCE=1 build/release/tests/integration_tests --gtest_filter='GuildInfoRoad.*Drawn*'
// and look at tests/integration/reference/guild_info_menu_*.png and guild_member_menu.png first.
TEST_F(GuildInfoRoad, TheInfoMenusAndTheMemberMenuAreDrawnAsStored) {
    engine::DisplaySettings displaySettings;
    displaySettings.width = engine::Screen::kReferenceSize.x;
    displaySettings.height = engine::Screen::kReferenceSize.y;
    displaySettings.rasterize = false;  // the picture rasterises its frame alone
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, displaySettings, &why);
    ASSERT_TRUE(display) << why;
    engine::Subscription ui = engine::UiRenderer::Attach(display->sceneRenderer());
    LaunchWithAFriend();
    GuildInfoMenu* own = CreatePrivateGuild();
    ASSERT_NE(own, nullptr);
    Tell(JoinGuildMessagePayload(), kFriend);
    ASSERT_TRUE(RunUntil([own] { return RowOf(*own, kFriend) != nullptr; }, 100));
    ASSERT_TRUE(RunUntil([own] { return RowsLoaded(*own); }, 100));
    for (int i = 0; i < 5; ++i) Frame();
    ExpectDrawnAsStored(display->ReadPixels(), {"guild_info_menu_own"});

    RowOf(*own, kFriend)->editUserButton->OnClickUpdate();
    ASSERT_NE(Top<EditGuildUserMenu>(), nullptr);
    for (int i = 0; i < 5; ++i) Frame();
    ExpectDrawnAsStored(display->ReadPixels(), {"guild_member_menu"});
    Top<EditGuildUserMenu>()->gameObject().GetComponent<MenuBase>()->OnBackClick();
    own->gameObject().GetComponent<MenuBase>()->OnBackClick();
    ASSERT_TRUE(RunUntil(AtMainMenu, 30));

    // Out of the guild, another guild offers joining it.
    bool left = false;
    MainController::instance->guildManager->LeaveGuild([&](const IBaseGuildResultNode* r) { left = IsGuildSuccess(r); });
    ASSERT_TRUE(RunUntil([&] { return left; }, 100));
    BasicGuildNode node;
    node.id = "GuildFromSearch";
    GuildInfoMenu* other = GuildInfoMenu::Create(node);
    // Each member's row draws the member's avatar picture whenever it draws the avatar at all,
    // never the plain square the picture goes in.
    std::vector<std::string> plain;
    ASSERT_TRUE(RunUntil([&] {
        for (const UserGuildEntry* row : other->entries()) {
            const engine::Image* avatar = row->playerBadge != nullptr ? row->playerBadge->avatarImage : nullptr;
            if (avatar == nullptr || !avatar->gameObject().activeInHierarchy()) continue;
            const AvatarDescription* chosen = row->socialEntry != nullptr ? row->socialEntry->avatar() : nullptr;
            const std::string shown = avatar->sprite != nullptr && avatar->sprite->texture != nullptr ? avatar->sprite->texture->name : "";
            if (chosen == nullptr || shown.rfind(chosen->spriteReference, 0) != 0) plain.push_back(row->userId + ": \"" + shown + "\"");
        }
        return !other->loading() && RowsLoaded(*other);
    }, 300)) << other->entries().size() << " rows, loading " << other->loading();
    EXPECT_EQ(plain, std::vector<std::string>{});
    for (int i = 0; i < 5; ++i) Frame();
    ExpectDrawnAsStored(display->ReadPixels(), {"guild_info_menu_other"});
    ui.Unsubscribe();
}

}  // namespace
}  // namespace guild_info_road_test
}  // namespace brenmoor::testing
