// The social screen through the root on the offline backend: the main menu's friends button
// opens it; its guilds tab goes from the start panel to the finder, whose recommended cards
// come from the device's guild service, to the creation tab, which creates a guild, and then
// to the own guild's chat, where a line is sent and a gift from the device's messenger is
// claimed; the inbox tab lists an application to the new guild and a friend invite. The start
// panel, the finder with its cards and the inbox tab are drawn as stored. To redraw:
//   BRENMOOR_UPDATE_REFERENCE=1 build/release/tests/integration_tests --gtest_filter='SocialScreenRoad.*'
// and look at tests/integration/reference/social_*.png before committing them.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "backend/requests/ConnectionValidator.h"
#include "backend/requests/WebService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/Rewards.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/http/HttpClient.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/friends/FriendInvitesPanel.h"
#include "menus/friends/FriendsMenu.h"
#include "menus/friends/FriendsPanels.h"
#include "menus/guilds/ChatTextInput.h"
#include "menus/guilds/GuildBrowser.h"
#include "menus/guilds/GuildChatEntries.h"
#include "menus/guilds/GuildChatPanel.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/guilds/GuildForms.h"
#include "menus/guilds/GuildInboxSections.h"
#include "menus/guilds/GuildInfoMenu.h"
#include "menus/guilds/SocialPanels.h"
#include "menus/guilds/SocialScreen.h"
#include "menus/main/MainMenu.h"
#include "offline/backend/OfflineUserService.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "social/ChatManager.h"
#include "social/FriendsManager.h"
#include "social/GuildGiftManager.h"
#include "social/GuildManager.h"
#include "support/StoredPicture.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace social_screen_road_test {
namespace {

// The guild rules (the first guild costs 100 coins) and two emblems.
constexpr const char* kLinks = R"({"id": 10770, "path": "Guilds/Rules", "typeName": "GuildDescription"},
 {"id": 10781, "path": "Guilds/Avatars/Wolf", "typeName": "GuildAvatarDescription"},
 {"id": 10783, "path": "Guilds/Avatars/Owl", "typeName": "GuildAvatarDescription"})";
constexpr const char* kRecords = R"("Guilds/Rules": {"id": 10770, "maxUsers": 30, "nameMinLength": 3,
  "nameMaxLength": 16, "descriptionMinLength": 0, "descriptionMaxLength": 60, "pollBasicGuildNodeTime": 60,
  "pollSearchGuildsResultNodeTime": 60, "getGuildsMaxResults": 10, "chatMessageCharacterLimit": 120,
  "initialCreationCosts": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 100}]},
  "defaultCreationCosts": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 300}]}},
 "Guilds/Avatars/Wolf": {"id": 10781, "spriteReference": "Sprites/Guilds/Wolf"},
 "Guilds/Avatars/Owl": {"id": 10783, "spriteReference": "Sprites/Guilds/Owl"})";
constexpr int32_t kCoins = 10031;
constexpr int32_t kCoinsGift = 10750;

class NoHttpClient final : public engine::IHttpClient {
public:
    std::uint64_t Send(engine::HttpRequest, engine::HttpCompletion) override { return ++sent; }
    void Cancel(std::uint64_t) override {}
    std::uint64_t sent = 0;
};

engine::GameObject* FindChild(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindChild(child->gameObject(), name)) return found;
    return nullptr;
}

struct SocialScreenRoad : Startup {
    SocialScreenRoad() {
        BackendStandIn::Set(nullptr);
        WebService::SetHttpClient(http);
        ConnectionValidator::SetHttpClient(http);
    }
    ~SocialScreenRoad() override {
        WebService::SetHttpClient(nullptr);
        ConnectionValidator::SetHttpClient(nullptr);
    }
    static MainController& Mc() { return *MainController::instance; }
    static int Coins() {
        return Mc().localUser->GetItemCount(*DescriptionDatabase::instance().FindDescription<ItemDescription>(kCoins),
                                            false);
    }
    template <class T>
    static T* Top() {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? top->gameObject().GetComponent<T>() : nullptr;
    }
    // At the main menu with a connected messenger, the friend list loaded and no guild
    // invitation left from the device's made-up ones.
    bool LaunchToMainMenu() {
        InstallDatabase(kLinks, kRecords);
        Launch();
        if (!RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; })) return false;
        MainController* mc = MainController::instance;
        if (!RunUntil([mc] { return mc->messenger->IsConnected() && mc->friendsManager->friendsLoaded(); }, 300))
            return false;
        std::vector<std::string> guilds;
        for (const auto& invite : mc->guildManager->inboxInvites()) guilds.push_back(invite->guildId());
        for (const std::string& id : guilds) mc->guildManager->RejectGuildInvite(id, {});
        return RunUntil([mc] { return mc->guildManager->inboxInvites().empty(); }, 100);
    }
    SocialMenu* OpenSocialScreen() {
        engine::GameObject* button = FindChild(MainMenu::instance->gameObject(), "FriendsButton");
        EXPECT_NE(button, nullptr);
        if (button == nullptr) return nullptr;
        button->GetComponent<engine::Button>()->Press();
        RunUntil([] { return Top<SocialMenu>() != nullptr; }, 30);
        return Top<SocialMenu>();
    }
    void Draw(engine::Display* display, const std::string& name) {
        for (int i = 0; i < 5; ++i) Frame();
        if (display != nullptr) ExpectDrawnAsStored(display->ReadPixels(), {name});
    }

    std::shared_ptr<NoHttpClient> http = std::make_shared<NoHttpClient>();
};

TEST_F(SocialScreenRoad, TheGuildsTabCreatesAGuildWhoseChatSendsAndClaimsAGift) {
    engine::DisplaySettings settings;
    settings.width = engine::Screen::kReferenceSize.x;
    settings.height = engine::Screen::kReferenceSize.y;
    settings.rasterize = false;  // the picture rasterises its frame alone
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, settings, &why);
    ASSERT_TRUE(display) << why;
    engine::Subscription ui = engine::UiRenderer::Attach(display->sceneRenderer());
    ASSERT_TRUE(LaunchToMainMenu());
    SocialMenu* menu = OpenSocialScreen();
    ASSERT_NE(menu, nullptr) << "the friends button opens the social screen";
    EXPECT_NE(menu->gameObject().GetComponent<FriendsMenu>()->friendsPanel, nullptr) << "with the friends list in it";
    EXPECT_TRUE(menu->playersPanel->gameObject().activeInHierarchy()) << "on the players tab";

    // The guilds tab: the start panel, then the finder with the device's recommended guilds.
    menu->ShowTab(menu->guildsTab);
    GuildsPanel& guilds = *menu->guildsPanel;
    ASSERT_TRUE(guilds.gameObject().activeInHierarchy());
    EXPECT_TRUE(guilds.initialPanelRoot->activeSelf());
    EXPECT_FALSE(guilds.findGuildPanelRoot->activeSelf());
    Draw(display.get(), "social_guilds_start");

    guilds.OnClickBrowse();
    EXPECT_TRUE(guilds.findGuildPanelRoot->activeSelf());
    auto* recommended = guilds.findGuildPanelRoot->GetComponentInChildren<RecommendedGuildsPanel>();
    ASSERT_NE(recommended, nullptr);
    ASSERT_TRUE(RunUntil([recommended] { return !recommended->entries().empty(); }, 100));
    EXPECT_FALSE(recommended->loadingPanel->activeSelf());
    for (SearchGuildEntry* card : recommended->entries()) {
        EXPECT_FALSE(card->guildId.empty());
        EXPECT_FALSE(card->nameText->text.empty());
        ASSERT_NE(card->entryDetails, nullptr);
        EXPECT_NE(card->entryDetails->numPlayersDetail->nameText->text.find("/30"), std::string::npos);
    }
    // A card opens the guild's info menu once its details are in.
    recommended->entries().front()->OnClickEntry();
    ASSERT_TRUE(RunUntil([] { return Top<GuildInfoMenu>() != nullptr; }, 100)) << "the card opens the guild's info";
    EXPECT_FALSE(recommended->loadingPanel->activeSelf());
    MenuBase::topMenu()->OnBackClick();
    ASSERT_TRUE(RunUntil([menu] { return Top<SocialMenu>() == menu; }, 30));

    // Fixed cards for the picture: the device's guilds are made up afresh at each run.
    SearchGuildsResultNode shown;
    shown.guilds.emplace();
    const char* names[] = {"Night Owls", "Green Vipers", "Sand Dunes"};
    for (int i = 0; i < 3; ++i) {
        auto guild = std::make_unique<SearchGuildNode>();
        guild->id = "picture-" + std::to_string(i);
        guild->name = names[i];
        guild->description = "A guild to play with every evening";
        guild->avatarId = i % 2 == 0 ? 10781 : 10783;
        guild->joinPolicy = static_cast<JoinPolicy>(i);
        guild->playStyle = static_cast<PlayStyle>(i % 2);
        guild->language = i == 1 ? "fr" : "";
        guild->numPlayers = 12 + i;
        shown.guilds->push_back(std::move(guild));
    }
    recommended->RefreshEntries(&shown);
    Draw(display.get(), "social_guild_finder");

    // The creation tab creates the guild; the tab turns to the own guild's chat by itself.
    guilds.OnClickCreate();
    auto* create = guilds.findGuildPanelRoot->GetComponentInChildren<CreateGuildPanel>();
    ASSERT_NE(create, nullptr) << "the creation form in the finder";
    ASSERT_TRUE(create->gameObject().activeInHierarchy());
    // The price is paid on the device's record and by the player alike.
    const ItemDescription* coinItem = DescriptionDatabase::instance().FindDescription<ItemDescription>(kCoins);
    Mc().localUser->AddItem(*coinItem, 500);
    RewardsDescription purse;
    purse.resourceRewards.emplace_back(coinItem, 500);
    ASSERT_NE(Mc().offlineUserService, nullptr);
    Mc().offlineUserService->ApplyRewards(purse);
    const int coins = Coins();
    create->mainInfoInput->nameInput->inputField->SetText("Night Owls");
    create->extraOptions->selectedJoinPolicy(JoinPolicy::Apply);
    create->OnClickCreate();
    EXPECT_TRUE(create->loading());
    ASSERT_TRUE(RunUntil([] { return Mc().guildManager->LocalUserHasGuild(); }, 300))
        << (Top<GuildErrorMenu>() != nullptr ? Top<GuildErrorMenu>()->messageText->text : "");
    EXPECT_EQ(Coins(), coins - 100) << "the first guild's price";
    EXPECT_TRUE(guilds.userGuildPanelRoot->activeSelf());
    EXPECT_FALSE(guilds.findGuildPanelRoot->activeSelf());
    auto* chat = guilds.userGuildPanelRoot->GetComponentInChildren<UserGuildPanel>();
    ASSERT_NE(chat, nullptr) << "the own guild's chat panel in the tab";
    ASSERT_TRUE(chat->gameObject().activeInHierarchy());
    EXPECT_EQ(chat->nameText->text, "Night Owls");

    // The players tab now lists the guild's members under the friends.
    menu->ShowTab(menu->playersTab);
    EXPECT_TRUE(menu->playersPanel->guildUsersPanel->gameObject().activeInHierarchy());
    menu->ShowTab(menu->guildsTab);
    ASSERT_TRUE(chat->gameObject().activeInHierarchy());

    // A line sent from the chat's box comes back from the device's messenger.
    ASSERT_TRUE(RunUntil([chat] { return chat->messagePanel != nullptr && chat->messagePanel->activeSelf(); }, 300))
        << "the chat is connected";
    ASSERT_NE(chat->chatTextInput, nullptr);
    chat->chatTextInput->OnSubmit("hello guild");
    ASSERT_TRUE(RunUntil([chat] {
        for (const auto& ref : chat->entries)
            if (ChatMessageEntryBase* entry = ref.Get();
                entry != nullptr && dynamic_cast<const TextChatMessage*>(entry->chatMessage.get()) != nullptr)
                return true;
        return false;
    }, 300)) << "the line has its row";

    // A gift from the device's messenger gets its row and is claimed from it.
    const auto* gift = DescriptionDatabase::instance().FindDescription<GuildGiftDescription>(kCoinsGift);
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(Mc().offlineFakeMessenger->CreateGuildGiftMessage("gift-giver", *gift, "thanks"), nullptr);
    GuildGiftChatMessageEntry* giftRow = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& ref : chat->entries)
            if (auto* row = dynamic_cast<GuildGiftChatMessageEntry*>(ref.Get())) giftRow = row;
        return giftRow != nullptr;
    }, 300));
    const int beforeClaim = Coins();
    giftRow->OnClaim();
    ASSERT_TRUE(RunUntil([&] { return giftRow->giftMessage->claimed(); }, 300));
    EXPECT_TRUE(RunUntil([&] { return Coins() == beforeClaim + 50; }, 100)) << "the gift's coins";
    // The rewards shown for the gift close back to the social screen.
    for (int i = 0; i < 5 && Top<SocialMenu>() == nullptr && MenuBase::topMenu() != nullptr; ++i) {
        MenuBase::topMenu()->OnBackClick();
        Frame();
    }
    ASSERT_EQ(Top<SocialMenu>(), menu);

    // The inbox tab: an application to the new guild and a friend invite. The device makes up
    // applications of its own for the new guild; they are turned down first.
    auto applied = [](const std::string& id) {
        for (const auto& application : Mc().guildManager->inboxApplications())
            if (application->userId() == id) return true;
        return false;
    };
    ASSERT_NE(Mc().offlineFakeMessenger->CreateSendGuildApplicationNotificationMessage("3002"), nullptr);
    ASSERT_NE(Mc().offlineFakeMessenger->CreateFriendInviteMessage("4002"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return applied("3002") && Mc().friendsManager->friendsModel().HasFriendInvite("4002"); }, 300));
    std::vector<std::string> madeUp;
    for (const auto& application : Mc().guildManager->inboxApplications())
        if (application->userId() != "3002") madeUp.push_back(application->userId());
    for (const std::string& id : madeUp) Mc().guildManager->RejectGuildApplication(id, {});
    ASSERT_TRUE(RunUntil([] { return Mc().guildManager->inboxApplications().size() == 1; }, 100));
    menu->ShowTab(menu->inboxTab);
    SocialsInboxPanel& inbox = *menu->socialsInboxPanel;
    ASSERT_TRUE(inbox.gameObject().activeInHierarchy());
    ASSERT_TRUE(RunUntil([&] {
        return inbox.guildApplicationsPanel->entries().size() == 1 && inbox.guildApplicationsPanel->entries()[0]->IsViewed();
    }, 100));
    EXPECT_TRUE(inbox.guildApplicationsPanel->root->activeSelf());
    EXPECT_TRUE(inbox.friendInvitesPanel->root->activeSelf());
    EXPECT_FALSE(inbox.guildInvitesPanel->root->activeSelf());
    EXPECT_FALSE(inbox.emptyInboxPanel->activeSelf());
    Draw(display.get(), "social_inbox");

    // Accepting the application makes the applicant a member of the guild.
    inbox.guildApplicationsPanel->entries()[0]->OnClickAcceptApplication();
    ASSERT_TRUE(RunUntil([] { return Mc().guildManager->inboxApplications().empty(); }, 100));
    EXPECT_TRUE(RunUntil([&] { return inbox.guildApplicationsPanel->entries().empty(); }, 10));
    EXPECT_EQ(http->sent, 0u) << "nothing left the device";
    ui.Unsubscribe();
}

}  // namespace
}  // namespace social_screen_road_test
}  // namespace brenmoor::testing
