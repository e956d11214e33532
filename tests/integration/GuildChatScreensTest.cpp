// The own guild's chat panel through the root on the offline backend: the player owns a new guild,
// the panel lists the chat's lines and the guild's gifts from the device's messenger server, sends
// a line through its text box, claims a gift through the rewards dialog, and is drawn as stored by
// the headless and the OpenGL backends.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "backend/requests/ConnectionValidator.h"
#include "backend/requests/WebService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/http/HttpClient.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/guilds/ChatTextInput.h"
#include "menus/guilds/GuildChatEntries.h"
#include "menus/guilds/GuildChatPanel.h"
#include "menus/shop/ShopConfirmMenus.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "social/ChatManager.h"
#include "social/GuildGiftManager.h"
#include "social/GuildManager.h"
#include "social/PresenceManager.h"
#include "support/GlWindow.h"
#include "support/StoredPicture.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/PlayerBadge.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/nodes/ISocialEntry.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace brenmoor::testing {
namespace guild_chat_screens_test {

class OfflineOnlyHttpClient final : public engine::IHttpClient {
public:
    std::uint64_t Send(engine::HttpRequest, engine::HttpCompletion) override { return ++sent; }
    void Cancel(std::uint64_t) override {}
    std::uint64_t sent = 0;
};

struct GuildChatScreens : Startup {
    GuildChatScreens() {
        BackendStandIn::Set(nullptr);
        WebService::SetHttpClient(http);
        ConnectionValidator::SetHttpClient(http);
    }
    ~GuildChatScreens() override {
        WebService::SetHttpClient(nullptr);
        ConnectionValidator::SetHttpClient(nullptr);
    }

    // Launched, at the main menu, connected and owning a new guild.
    void StartInAGuild() {
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        mc = MainController::instance;
        ASSERT_TRUE(RunUntil([&] { return mc->messenger->IsConnected(); }, 300));
        guilds::Guild settings;
        settings.name("Night Owls");
        settings.joinPolicy(JoinPolicy::Public);
        bool created = false;
        mc->guildManager->CreateGuild(settings,
                                      [&](const IOwnDetailGuildResultNode* result) { created = IsGuildSuccess(result); });
        ASSERT_TRUE(RunUntil([&] { return created; }, 100));
        ASSERT_NE(mc->guildManager->guild(), nullptr);
    }

    // A line of the player's, back from the device's messenger server.
    void SayAndWait(const std::string& text) {
        const std::size_t before = mc->chatManager->chatMessages().size();
        ASSERT_TRUE(mc->chatManager->SendMessage(mc->guildManager->guild()->channel().value_or(""), text));
        ASSERT_TRUE(RunUntil([&] { return mc->chatManager->chatMessages().size() > before; }, 300));
    }

    // A gift shared with the player's guild; answers its message id.
    std::string GiftAndWait(const std::string& from, const std::string& message) {
        const auto* gift = DescriptionDatabase::instance().FindDescription<GuildGiftDescription>(
            [](const GuildGiftDescription& candidate) {
                return dynamic_cast<const GuildPurchasableGiftDescription*>(&candidate) == nullptr;
            });
        EXPECT_NE(gift, nullptr) << "the shipped gift";
        if (gift == nullptr) return {};
        const OfflineMessage* sent = mc->offlineFakeMessenger->CreateGuildGiftMessage(from, *gift, message);
        EXPECT_NE(sent, nullptr);
        if (sent == nullptr) return {};
        const std::string id = sent->messageId;
        EXPECT_TRUE(RunUntil([&] { return mc->guildGiftManager->receivedGifts().count(id) == 1; }, 100));
        return id;
    }

    // The panel on a canvas of its own over the main menu, as the guilds tab holds it.
    UserGuildPanel* ShowPanel() {
        host = engine::GameObject::Create("GuildChatHost");
        engine::Canvas* canvas = dialog_look::ScaledCanvas(*host);
        canvas->sortingOrder = 900;
        engine::GameObject* backdrop = dialog_look::Child(*host, "Backdrop");
        engine::RectOf(*backdrop).StretchToParent();
        dialog_look::Fill(*backdrop, {0.08f, 0.1f, 0.18f, 1.0f});  // opaque: the main menu behind changes
        engine::GameObject* panel = engine::Templates::Get().Instantiate(UserGuildPanel::PREFAB, &host->transform());
        return panel != nullptr ? panel->GetComponent<UserGuildPanel>() : nullptr;
    }

    static bool Built(const UserGuildPanel& panel, std::size_t count) {
        if (panel.createMessagesCoroutine.IsRunning() || panel.sortCoroutine.IsRunning()) return false;
        if (panel.entries.size() != count) return false;
        for (const auto& entry : panel.entries)
            if (entry.Get() == nullptr || !entry->gameObject().activeSelf()) return false;
        return true;
    }

    template <class T>
    static std::vector<T*> EntriesOf(const UserGuildPanel& panel) {
        std::vector<T*> found;
        for (const auto& entry : panel.entries)
            if (auto* typed = dynamic_cast<T*>(entry.Get())) found.push_back(typed);
        return found;
    }

    static engine::Button* ButtonNamed(engine::GameObject& root, const std::string& name) {
        for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(true))
            if (button->gameObject().name() == name) return button;
        return nullptr;
    }

    // A line, a join notice and a gift, with the panel showing them all.
    UserGuildPanel* ShowTheDrawnChat() {
        SayAndWait("Hello, owls!");
        EXPECT_NE(mc->offlineFakeMessenger->CreateAcceptGuildApplicationMessage(mc->localUser->userId, "NewMember"),
                  nullptr);
        EXPECT_TRUE(RunUntil([&] { return mc->chatManager->chatMessages().size() == 2; }, 100));
        GiftAndWait("Pal", "For the whole guild");
        UserGuildPanel* panel = ShowPanel();
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr) return nullptr;
        EXPECT_TRUE(RunUntil([&] { return Built(*panel, 3); }, 200));
        for (int i = 0; i < 5; ++i) Frame();
        return panel;
    }

    std::shared_ptr<OfflineOnlyHttpClient> http = std::make_shared<OfflineOnlyHttpClient>();
    MainController* mc = nullptr;
    engine::GameObject* host = nullptr;
};

TEST_F(GuildChatScreens, ThePanelListsTheChatSendsALineAndClaimsAGiftOnTheDevice) {
    ASSERT_NO_FATAL_FAILURE(StartInAGuild());
    ASSERT_NO_FATAL_FAILURE(SayAndWait("first line"));
    const std::string giftId = GiftAndWait("Pal", "");
    ASSERT_FALSE(giftId.empty());

    UserGuildPanel* panel = ShowPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->guildManager, mc->guildManager.get()) << "the root's managers";
    EXPECT_EQ(panel->chatManager, mc->chatManager.get());
    ASSERT_TRUE(RunUntil([&] { return Built(*panel, 2); }, 200));
    EXPECT_EQ(panel->nameText->text, "Night Owls");
    EXPECT_TRUE(panel->messagePanel->activeSelf()) << "the chat is connected";
    EXPECT_FALSE(panel->offlineNoticePanel->activeSelf());
    EXPECT_EQ(panel->chatTextInput->transform().localScale().x, 1.0f) << "the text box takes its size when shown";
    ASSERT_NE(panel->guildPlayersOnlineIndicator, nullptr);
    EXPECT_TRUE(panel->guildPlayersOnlineIndicator->enabled());
    const int online = mc->presenceManager->GetOnlineCount(mc->guildManager->guild()->allUserIds());
    EXPECT_EQ(panel->guildPlayersOnlineIndicator->text->text, std::to_string(online) + "/1 online");

    // The player's own line sits on the right; the gift with no message reads the gift notice.
    std::vector<TextMessageChatEntry*> lines = EntriesOf<TextMessageChatEntry>(*panel);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_NE(lines[0]->badge(), nullptr);
    EXPECT_EQ(lines[0]->badge()->transform().parent(), lines[0]->rightPanel);
    EXPECT_TRUE(lines[0]->tooltipTrigger->activeSelf()) << "the owner may hide lines";
    std::vector<GuildGiftChatMessageEntry*> gifts = EntriesOf<GuildGiftChatMessageEntry>(*panel);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0]->messageText->text, "A gift for the guild!");
    EXPECT_TRUE(gifts[0]->claimButton->activeSelf());

    // A line typed into the box goes out on the guild's channel and comes back as a new row.
    panel->chatTextInput->input->SetText("second line");
    engine::Button* send = ButtonNamed(panel->gameObject(), "SendButton");
    ASSERT_NE(send, nullptr);
    send->Press();
    EXPECT_EQ(panel->chatTextInput->input->text(), "") << "the box empties";
    ASSERT_TRUE(RunUntil([&] { return Built(*panel, 3); }, 300));
    lines = EntriesOf<TextMessageChatEntry>(*panel);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->messageText->text, "second line");
    EXPECT_EQ(panel->entries.back()->transform().GetSiblingIndex(), 2u) << "the newest line last";

    // Claiming the gift shows its rewards, then the row reads claimed.
    engine::Button* claim = ButtonNamed(gifts[0]->gameObject(), "ClaimButton");
    ASSERT_NE(claim, nullptr);
    claim->Press();
    ASSERT_TRUE(RunUntil([] {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr && top->gameObject().GetComponent<ConfirmRewardsMenu>() != nullptr;
    }, 100));
    EXPECT_TRUE(mc->guildGiftManager->receivedGifts().at(giftId)->claimed());
    EXPECT_FALSE(gifts[0]->claimButton->activeSelf());
    EXPECT_TRUE(gifts[0]->claimedLabel->activeSelf());

    // Closing the panel lets the rows go.
    host->SetActive(false);
    EXPECT_TRUE(panel->entries.empty());
    Frame();
    EXPECT_TRUE(panel->entriesContainer->children().empty());
    EXPECT_EQ(http->sent, 0u) << "nothing left the device";
}

// A line longer than one chat record can carry is refused in the box, which keeps it and says
// why, instead of vanishing on the way; a shorter one then goes out and the notice goes.
TEST_F(GuildChatScreens, ALineTooLongToSendStaysInTheBoxWithTheNotice) {
    ASSERT_NO_FATAL_FAILURE(StartInAGuild());
    UserGuildPanel* panel = ShowPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Built(*panel, 0) && panel->messagePanel->activeSelf(); }, 200));
    engine::GameObject* notice = panel->chatTextInput->lineTooLongNotice;
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->activeSelf());
    engine::Button* send = ButtonNamed(panel->gameObject(), "SendButton");
    ASSERT_NE(send, nullptr);

    // As many glyphs as the box takes, each four bytes: more than one record carries.
    const int glyphs = panel->chatTextInput->input->characterLimit > 0 ? panel->chatTextInput->input->characterLimit : 600;
    std::string tooLong;
    for (int i = 0; i < glyphs; ++i) tooLong += "\xF0\x9F\x90\x8D";
    ASSERT_FALSE(ChatManager::FitsOneMessage("guild", tooLong));
    panel->chatTextInput->input->SetText(tooLong);
    send->Press();
    EXPECT_EQ(panel->chatTextInput->input->text(), tooLong) << "kept for shortening";
    EXPECT_TRUE(notice->activeSelf());
    auto* caption = notice->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "This message is too long to send. Please shorten it.");
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(mc->chatManager->chatMessages().empty()) << "nothing went out";

    panel->chatTextInput->input->SetText("short enough");
    send->Press();
    EXPECT_EQ(panel->chatTextInput->input->text(), "");
    EXPECT_FALSE(notice->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return Built(*panel, 1); }, 300));
}

// The chat panel with a line, a join notice and a gift, drawn by the headless backend. To redraw:
//   BRENMOOR_UPDATE_REFERENCE=1 build/release/tests/integration_tests --gtest_filter='GuildChatScreens.*Drawn*'
// and look at tests/integration/reference/guild_chat_panel*.png before committing them.
TEST_F(GuildChatScreens, TheChatPanelIsDrawnAsStoredHeadless) {
    engine::DisplaySettings settings;
    settings.width = engine::Screen::kReferenceSize.x;
    settings.height = engine::Screen::kReferenceSize.y;
    settings.rasterize = false;  // the picture rasterises its frame alone
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, settings, &why);
    ASSERT_TRUE(display) << why;
    engine::Subscription ui = engine::UiRenderer::Attach(display->sceneRenderer());
    ASSERT_NO_FATAL_FAILURE(StartInAGuild());
    ASSERT_NE(ShowTheDrawnChat(), nullptr);
    ExpectDrawnAsStored(display->ReadPixels(), {"guild_chat_panel"});
    ui.Unsubscribe();
}

TEST_F(GuildChatScreens, TheChatPanelIsDrawnAsStoredByOpenGl) {
    GlWindow window = OpenGlWindow(engine);
    if (!window) GTEST_SKIP() << window.why;
    ASSERT_NO_FATAL_FAILURE(StartInAGuild());
    ASSERT_NE(ShowTheDrawnChat(), nullptr);
    ExpectDrawnAsStored(window.display->ReadPixels(), {"guild_chat_panel_gl"});
    window.ui.Unsubscribe();
    window.display.reset();
}

// Every row draws its sender's avatar picture from the first frame it shows, never the plain
// square the picture is drawn in.
TEST_F(GuildChatScreens, EveryRowShowsItsSendersAvatarFromItsFirstFrame) {
    ASSERT_NO_FATAL_FAILURE(StartInAGuild());
    SayAndWait("Hello, owls!");
    ASSERT_NE(mc->offlineFakeMessenger->CreateAcceptGuildApplicationMessage(mc->localUser->userId, "NewMember"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return mc->chatManager->chatMessages().size() == 2; }, 100));
    GiftAndWait("Pal", "For the whole guild");
    UserGuildPanel* panel = ShowPanel();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> wrong;
    std::set<std::string> senders;
    const auto look = [&] {
        for (const auto& row : panel->entries) {
            if (row.Get() == nullptr || !row->gameObject().activeInHierarchy()) continue;
            for (PlayerBadge* badge : row->gameObject().GetComponentsInChildren<PlayerBadge>()) {
                const ISocialEntry* sender = badge->socialEntry();
                const AvatarDescription* avatar = sender != nullptr ? sender->avatar() : nullptr;
                const engine::Image* image = badge->avatarImage;
                const std::string shown =
                    image != nullptr && image->sprite != nullptr && image->sprite->texture != nullptr ? image->sprite->texture->name : "";
                if (sender == nullptr || avatar == nullptr || avatar->spriteReference.empty() ||
                    shown.rfind(avatar->spriteReference, 0) != 0)
                    wrong.push_back(row->messageId() + ": \"" + shown + "\"");
                if (sender != nullptr) senders.insert(sender->GetUserId());
            }
        }
    };
    ASSERT_TRUE(RunUntil([&] {
        look();
        return Built(*panel, 3);
    }, 200));
    look();
    EXPECT_EQ(wrong, std::vector<std::string>{});
    EXPECT_EQ(senders, (std::set<std::string>{mc->localUser->userId, "NewMember", "Pal"})) << "each row its sender";
}

}  // namespace guild_chat_screens_test
}  // namespace brenmoor::testing
