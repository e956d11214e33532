// The guild forms and the guild invite menu through the root on the offline backend: the creation
// tab refuses an unaffordable price with the not-enough menu, then creates a private guild on the
// device's guild validation service, charges its price and opens the new guild's info menu; the
// edit menu changes the guild on the device's guild service; the invite menu lists the friends
// outside the guild and invites one; and all three are drawn as stored.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "backend/requests/ConnectionValidator.h"
#include "backend/requests/WebService.h"
#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/http/HttpClient.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/guilds/GuildForms.h"
#include "menus/guilds/GuildInfoMenu.h"
#include "menus/guilds/GuildInviteMenu.h"
#include "menus/guilds/GuildBrowser.h"
#include "menus/guilds/SocialScreen.h"
#include "menus/main/MainMenu.h"
#include "offline/backend/OfflineGuildService.h"
#include "offline/backend/OfflineUserService.h"
#include "data/items/Costs.h"
#include "core/collections/IdPool.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "social/FriendsManager.h"
#include "social/GuildManager.h"
#include "support/StoredPicture.h"
#include "ui/localization/Localization.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/CostFields.h"

namespace brenmoor::testing {
namespace guild_forms_road_test {
namespace {

using Ids = std::vector<std::string>;

// The guild rules (the first guild costs 100 coins) and three emblems, the second one hidden.
constexpr const char* kLinks = R"({"id": 10770, "path": "Guilds/Rules", "typeName": "GuildDescription"},
 {"id": 10781, "path": "Guilds/Avatars/Wolf", "typeName": "GuildAvatarDescription"},
 {"id": 10782, "path": "Guilds/Avatars/Old", "typeName": "GuildAvatarDescription"},
 {"id": 10783, "path": "Guilds/Avatars/Owl", "typeName": "GuildAvatarDescription"})";
// The two prices differ so that a test can tell which one was charged: 100 coins is the initial
// price, 300 the default one. Names run from 3 to 16 characters, so "Night Owls" with 10 fits
// while "Ow" with 2 is too short. A minimum of 0 lets a description stay empty.
constexpr const char* kRecords = R"("Guilds/Rules": {"id": 10770, "maxUsers": 30, "nameMinLength": 3,
  "nameMaxLength": 16, "descriptionMinLength": 0, "descriptionMaxLength": 60, "pollBasicGuildNodeTime": 60,
  "initialCreationCosts": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 100}]},
  "defaultCreationCosts": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 300}]}},
 "Guilds/Avatars/Wolf": {"id": 10781, "spriteReference": "Sprites/Guilds/Wolf"},
 "Guilds/Avatars/Old": {"id": 10782, "hide": true, "spriteReference": "Sprites/Guilds/Old"},
 "Guilds/Avatars/Owl": {"id": 10783, "spriteReference": "Sprites/Guilds/Owl"})";
// The same id as resourceItemDescription in both prices of kRecords. If they differed, the tests
// would hand out and count an item that the creation does not charge.
constexpr int32_t kCoins = 10031;

// Counts the requests and drops their completions, so a call that went over HTTP gets no answer
// and can still be noticed afterwards through sent. The ids it returns start at 1.
class NoHttpClient final : public engine::IHttpClient {
public:
    std::uint64_t Send(engine::HttpRequest, engine::HttpCompletion) override { return ++sent; }
    void Cancel(std::uint64_t) override {}
    std::uint64_t sent = 0;
};

// Depth first, with the root itself tested before its children. Repeated names such as
// "NextButton" make the choice of root matter: the tests pass the single input they mean, not the
// whole form.
engine::GameObject* FindChild(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindChild(child->gameObject(), name)) return found;
    return nullptr;
}

// The object must have a Button. On a missing name the ASSERT ends this helper alone, and the test
// continues after the call.
void Press(engine::GameObject& root, const std::string& name) {
    engine::GameObject* object = FindChild(root, name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->Press();
}

struct GuildFormsRoad : Startup {
    GuildFormsRoad() {
        BackendStandIn::Set(nullptr);
        WebService::SetHttpClient(http);
        ConnectionValidator::SetHttpClient(http);
    }
    // Clears the statically held clients, which would otherwise stay in place for the next test.
    ~GuildFormsRoad() override {
        WebService::SetHttpClient(nullptr);
        ConnectionValidator::SetHttpClient(nullptr);
    }
    // At the main menu with a connected messenger and the friend list loaded.
    bool LaunchToMainMenu() {
        // The test's own emblems in place of the shipped ones.
        InstallDatabaseWithout({"GuildAvatarDescription"}, kLinks, kRecords);
        Launch();
        // Startup is waited for in two stages, because the messenger and the friend list may
        // become ready after the menu does. The tests add friends and send messages through them,
        // so both must be up before the fixture reports success.
        if (!RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; })) return false;
        MainController* mc = MainController::instance;
        return RunUntil([mc] { return mc->messenger->IsConnected() && mc->friendsManager->friendsLoaded(); }, 300);
    }
    static MainController& Mc() { return *MainController::instance; }
    // The cast result is dereferenced at once, so this holds only while the guild service in use
    // is the offline one.
    static OfflineGuildService& Device() { return *dynamic_cast<OfflineGuildService*>(Mc().guildService.get()); }
    static int Coins() {
        return Mc().localUser->GetItemCount(*DescriptionDatabase::instance().FindDescription<ItemDescription>(kCoins),
                                            false);
    }
    // On the player and on the device's record of the player, which the creation is charged to.
    static void GiveCoins(int count) {
        const ItemDescription& coins = *DescriptionDatabase::instance().FindDescription<ItemDescription>(kCoins);
        Mc().localUser->AddItem(coins, count);
        IdPoolInt32 uids(900000);
        // The second record matters as much as the first: coins given to the player alone would
        // show in the interface but be missing where the creation is charged.
        LocalUserNodeExtensions::AddItem(*Mc().offlineUserService->localUserNode(), coins, uids, count);
    }
    // Only ever lowers the player's own balance, and leaves the device's record as it is. With 250
    // coins and a count of 40 it removes 210; with 30 coins it does nothing.
    static void KeepCoins(int count) {
        const ItemDescription& coins = *DescriptionDatabase::instance().FindDescription<ItemDescription>(kCoins);
        if (Coins() > count) Mc().localUser->TryRemoveItem(coins, Coins() - count);
    }
    // Puts the tab straight under the main menu, without the social screen around it. It is a
    // plain child object and not a menu in the chain, so whoever opens it has to remove it.
    static CreateGuildPanel* OpenCreationTab() {
        return engine::Templates::Get()
            .Instantiate(CreateGuildPanel::PREFAB_NAME, &MainMenu::instance->gameObject().transform())
            ->GetComponent<CreateGuildPanel>();
    }
    // The creation tab as the player finds it: the social screen's guilds tab, then Create.
    static CreateGuildPanel* OpenCreationTabInTheSocialScreen() {
        SocialMenu* social = SocialMenu::Create();
        if (social == nullptr || social->guildsPanel == nullptr) return nullptr;
        // The order counts: the guilds tab is shown first, then Create is clicked, and only then
        // is the panel looked for beneath findGuildPanelRoot.
        social->ShowTab(social->guildsTab);
        social->guildsPanel->OnClickCreate();
        return social->guildsPanel->findGuildPanelRoot->GetComponentInChildren<CreateGuildPanel>();
    }
    template <class T>
    static T* Top() {
        // Null both when no menu is open and when the top one is of another type, so it serves to
        // check that a menu appeared and also that one did not.
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? top->gameObject().GetComponent<T>() : nullptr;
    }
    static SendGuildInviteEntry* Row(const GuildInviteMenu& menu, const std::string& id) {
        for (SendGuildInviteEntry* entry : menu.Entries())
            if (entry->userId() == id) return entry;
        return nullptr;
    }
    // Keeps the order of the rows, so comparing the result checks the sequence of the friends as
    // well as who is listed.
    static Ids Listed(const GuildInviteMenu& menu) {
        Ids ids;
        for (SendGuildInviteEntry* entry : menu.Entries()) ids.push_back(entry->userId());
        return ids;
    }
    // A private guild of the player's, created through the tab.
    void CreatePrivateGuild(const std::string& name) {
        // 500 coins cover either price in the rules, so the creation does not depend on what the
        // player already owns.
        GiveCoins(500);
        CreateGuildPanel* tab = OpenCreationTab();
        tab->mainInfoInput->nameInput->inputField->SetText(name);
        tab->extraOptions->selectedJoinPolicy(JoinPolicy::Private);
        Press(tab->gameObject(), "CreateButton");
        // The info menu opening is the sign that the creation succeeded. If it fails, the ASSERT
        // leaves only this helper, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(RunUntil([] { return Top<GuildInfoMenu>() != nullptr; }, 100));
        Top<GuildInfoMenu>()->gameObject().GetComponent<MenuBase>()->OnBackClick();
        // Going back closes only the info menu, so the tab is destroyed by hand. The frame after
        // it lets both changes take effect before the test goes on.
        engine::Destroy(&tab->gameObject());
        Frame();
    }
    // Two friends, one of whom joins the guild.
    void FriendsWithOneMember() {
        // Adds three friends, of whom friend-2 then joins, so friend-1 and friend-3 are left to
        // invite. The player must already have a guild, since the wait below reads a role from it.
        for (const char* id : {"friend-1", "friend-2", "friend-3"}) Mc().friendsManager->friendsModel().TryAddFriend(id);
        ASSERT_NE(Mc().offlineFakeMessenger->CreateAcceptGuildApplicationMessage(Mc().localUser->userId, "friend-2"),
                  nullptr);
        ASSERT_TRUE(RunUntil([] { return Mc().guildManager->guild()->GetRole("friend-2").has_value(); }, 100));
    }

    std::shared_ptr<NoHttpClient> http = std::make_shared<NoHttpClient>();
};

TEST_F(GuildFormsRoad, TheCreationTabChargesThePriceCreatesAPrivateGuildOnTheDeviceAndOpensItsInfo) {
    ASSERT_TRUE(LaunchToMainMenu());
    CreateGuildPanel* tab = OpenCreationTab();
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->costField->cost, nullptr);
    // The player has no guild yet, so the tab must show the initial price of 100 and not the
    // default of 300.
    EXPECT_EQ(tab->costField->cost->GetCount(), 100);
    GuildMainInfoInput& info = *tab->mainInfoInput;
    EXPECT_EQ(info.avatarInput->numOptions(), 2) << "the hidden emblem is not offered";
    EXPECT_EQ(tab->extraOptions->anySelectedLanguage(), "en") << "the interface language is preselected";

    // The spaces around the name are there on purpose: the device must end up storing "Night Owls"
    // without them.
    info.nameInput->inputField->SetText("  Night Owls  ");
    info.descriptionInput->inputField->SetText("We fly at night");
    // One step forward goes from Wolf (10781) to Owl (10783), as the hidden 10782 is not among the
    // options. The stored avatarId is checked against this further down.
    Press(info.avatarInput->gameObject(), "NextButton");
    Press(tab->extraOptions->joinPolicyInput->gameObject(), "PreviousButton");
    EXPECT_EQ(tab->extraOptions->selectedJoinPolicy(), JoinPolicy::Private);

    // 40 coins are less than the price of 100, so pressing Create must lead to the not-enough menu
    // and leave the player without a guild.
    KeepCoins(40);
    Press(tab->gameObject(), "CreateButton");
    Frame();
    MenuBase* top = MenuBase::topMenu();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->address(), NotEnoughResourceMenus::NOT_ENOUGH_COINS_MENU_PREFAB);
    EXPECT_EQ(Mc().guildManager->guild(), nullptr);
    top->OnBackClick();
    Frame();

    GiveCoins(210);
    // Read after the gift and just before the press, so the difference measured later is the price
    // alone. The player now holds at least 210 coins, enough for the 100 asked.
    const int coins = Coins();
    Press(tab->gameObject(), "CreateButton");
    // Checked before any frame runs: the press itself must raise the loading panel, which stays up
    // until the creation has been answered.
    EXPECT_TRUE(tab->loadingPanel->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !tab->loading(); }, 100));
    EXPECT_FALSE(tab->loadingPanel->activeSelf());
    const guilds::IGuild* guild = Mc().guildManager->guild();
    ASSERT_NE(guild, nullptr);
    EXPECT_EQ(Mc().guildManager->localUserRole(), Role::Owner);
    EXPECT_EQ(Coins(), coins - 100) << "the first guild's price";
    // What the device's validation service made of the request.
    const OwnDetailGuildNode* stored = Device().ownGuildNode();
    ASSERT_NE(stored, nullptr);
    // The manager's guild and the device's record must be the same guild. The fields are then read
    // from the device's side, which shows what was really stored and not just what the form held.
    EXPECT_EQ(stored->id, guild->id());
    EXPECT_EQ(stored->name, "Night Owls");
    EXPECT_EQ(stored->description, "We fly at night");
    EXPECT_EQ(stored->avatarId, 10783);
    EXPECT_EQ(stored->language, "en");
    EXPECT_EQ(stored->joinPolicy, JoinPolicy::Private);
    GuildInfoMenu* infoMenu = Top<GuildInfoMenu>();
    ASSERT_NE(infoMenu, nullptr) << "the owner lands on the guild's info";
    ASSERT_NE(infoMenu->guild, nullptr);
    EXPECT_EQ(infoMenu->guild->id(), guild->id());
    // The count runs from the fixture's construction, so it covers the launch as well as the
    // creation.
    EXPECT_EQ(http->sent, 0u) << "nothing left the device";
}

TEST_F(GuildFormsRoad, TheEditMenuChangesTheGuildOnTheDeviceAndCloses) {
    ASSERT_TRUE(LaunchToMainMenu());
    ASSERT_NO_FATAL_FAILURE(CreatePrivateGuild("Night Owls"));
    GuildEditMenu* menu = GuildEditMenu::Create(*Mc().guildManager->guild());
    ASSERT_NE(menu, nullptr);
    Frame();
    EXPECT_EQ(menu->mainInfoInput->name(), "Night Owls");
    EXPECT_EQ(menu->optionsInput->selectedJoinPolicy(), JoinPolicy::Private);
    EXPECT_EQ(menu->optionsInput->anySelectedLanguage(), "en");
    menu->mainInfoInput->nameInput->inputField->SetText("Day Owls");
    menu->mainInfoInput->descriptionInput->inputField->SetText("Now by day");
    Press(menu->optionsInput->playStyleInput->gameObject(), "NextButton");
    // The language list has the any choice, stored as an empty string, just before "en", so one
    // step back from the preselected language selects it.
    Press(menu->optionsInput->languageInput->gameObject(), "PreviousButton");
    EXPECT_EQ(menu->optionsInput->anySelectedLanguage(), "") << "the any choice before English";
    Press(menu->gameObject(), "ConfirmButton");
    Frame();
    // There is a single frame between the press and these checks, so the edit must have closed the
    // menu and reached both the manager and the device by then.
    EXPECT_EQ(MenuBase::FindOpen(GuildEditMenu::PREFAB_NAME), nullptr);
    const guilds::IGuild& guild = *Mc().guildManager->guild();
    EXPECT_EQ(guild.name(), "Day Owls");
    EXPECT_EQ(guild.playStyle(), PlayStyle::Competitive);
    const OwnDetailGuildNode* stored = Device().ownGuildNode();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->name, "Day Owls");
    EXPECT_EQ(stored->description, "Now by day");
    EXPECT_EQ(stored->playStyle, PlayStyle::Competitive);
    EXPECT_EQ(stored->language, "");
    // The form has no field for the owner, so this makes sure that saving the edit does not lose
    // or replace it.
    EXPECT_EQ(stored->ownerUserId, Mc().localUser->userId);
}

TEST_F(GuildFormsRoad, TheInviteMenuListsTheFriendsOutsideTheGuildAndInvitesOne) {
    ASSERT_TRUE(LaunchToMainMenu());
    ASSERT_NO_FATAL_FAILURE(CreatePrivateGuild("Night Owls"));
    ASSERT_NO_FATAL_FAILURE(FriendsWithOneMember());
    GuildInviteMenu* menu = GuildInviteMenu::Create();
    ASSERT_NE(menu, nullptr);
    // The rows are read only once the loading panel has gone, which marks the list as filled.
    ASSERT_TRUE(RunUntil([&] { return !menu->loadingPanel->activeSelf(); }, 100));
    EXPECT_EQ(Listed(*menu), (Ids{"friend-1", "friend-3"})) << "the member is not listed";
    SendGuildInviteEntry* row = Row(*menu, "friend-3");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->sendLabel->activeSelf());
    Press(row->gameObject(), "InviteButton");
    // The label turns on with the press itself, before the service has answered. The wait that
    // follows then confirms that the manager recorded the invitation.
    EXPECT_TRUE(row->sendLabel->activeSelf());
    ASSERT_TRUE(RunUntil([] { return !Mc().guildManager->sentInvitesUserIds().empty(); }, 100));
    EXPECT_EQ(Mc().guildManager->sentInvitesUserIds(), (Ids{"friend-3"}));
    EXPECT_EQ(Top<GuildErrorMenu>(), nullptr) << "the device's service took the invitation";
    Press(menu->gameObject(), "CloseButton");
    Frame();

    // Opened again, the invited friend shows the sent label.
    menu = GuildInviteMenu::Create();
    // This is a new menu with new rows, so the label seen on friend-3 must come from the recorded
    // invitation and not from the earlier press. Friend-1 serves as the counterexample.
    ASSERT_TRUE(RunUntil([&] { return !menu->loadingPanel->activeSelf(); }, 100));
    ASSERT_NE(Row(*menu, "friend-3"), nullptr);
    EXPECT_TRUE(Row(*menu, "friend-3")->sendLabel->activeSelf());
    EXPECT_FALSE(Row(*menu, "friend-1")->sendLabel->activeSelf());
}

// The creation tab (in English and French), the edit menu and the invite menu over the main
// menu, drawn by the headless backend. To redraw:
//   BRENMOOR_UPDATE_REFERENCE=1 build/release/tests/integration_tests --gtest_filter='GuildFormsRoad.*Drawn*'
// and look at tests/integration/reference/guild_*.png before committing them.
TEST_F(GuildFormsRoad, TheFormsAndTheInviteMenuAreDrawnAsStored) {
    engine::DisplaySettings displaySettings;
    displaySettings.width = engine::Screen::kReferenceSize.x;
    displaySettings.height = engine::Screen::kReferenceSize.y;
    displaySettings.rasterize = false;  // the picture rasterises its frame alone
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, displaySettings, &why);
    ASSERT_TRUE(display) << why;
    engine::Subscription ui = engine::UiRenderer::Attach(display->sceneRenderer());
    ASSERT_TRUE(LaunchToMainMenu());
    auto* localization = dynamic_cast<Localization*>(ILocalization::instance());
    ASSERT_NE(localization, nullptr);
    // Lets five frames pass so that the layout can settle, then compares the display with the
    // stored picture of that name.
    const auto draw = [&](const std::string& name) {
        for (int i = 0; i < 5; ++i) Frame();
        ExpectDrawnAsStored(display->ReadPixels(), {name});
    };
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        localization->LoadLanguage(language);
        // Made in the language, as the option names are read when the tab is first shown.
        CreateGuildPanel* tab = OpenCreationTabInTheSocialScreen();
        ASSERT_NE(tab, nullptr);
        // Two characters are below the minimum of 3, so the picture shows the form with a name
        // that is too short.
        tab->mainInfoInput->nameInput->inputField->SetText("Ow");
        draw(std::string("guild_create_panel_") + language);
        ASSERT_NE(Top<SocialMenu>(), nullptr);
        Top<SocialMenu>()->gameObject().GetComponent<MenuBase>()->OnBackClick();
        // The social screen must be gone before the next language is loaded, so that the second
        // picture starts from the main menu too.
        ASSERT_TRUE(RunUntil(AtMainMenu, 30));
    }
    // The remaining pictures exist in English only, so the language is set back after the French
    // pass.
    localization->LoadLanguage("en");

    ASSERT_NO_FATAL_FAILURE(CreatePrivateGuild("Night Owls"));
    GuildEditMenu* edit = GuildEditMenu::Create(*Mc().guildManager->guild());
    ASSERT_NE(edit, nullptr);
    draw("guild_edit_menu");
    edit->gameObject().GetComponent<MenuBase>()->OnBackClick();
    Frame();

    ASSERT_NO_FATAL_FAILURE(FriendsWithOneMember());
    GuildInviteMenu* invite = GuildInviteMenu::Create();
    ASSERT_NE(invite, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !invite->loadingPanel->activeSelf(); }, 100));
    // Pressed before the picture is taken, so it shows friend-3 with the sent label next to
    // friend-1 without one.
    Press(Row(*invite, "friend-3")->gameObject(), "InviteButton");
    draw("guild_invite_menu");
    // Detaches the interface while the display it draws to is still alive.
    ui.Unsubscribe();
}

}  // namespace
}  // namespace guild_forms_road_test
}  // namespace brenmoor::testing
