// The guild dialogs and the guild badge through the root on the offline backend: each dialog
// opens over the main menu without hiding it, with its texts; a confirmation runs its action only
// when confirmed, after it closed; the badge looks a player's guild up through the guild
// manager's cache on the device's guild service; and both are drawn as stored.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "backend/requests/ConnectionValidator.h"
#include "backend/requests/WebService.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/http/HttpClient.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/main/MainMenu.h"
#include "social/GuildManager.h"
#include "support/StoredPicture.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace guild_dialogs_offline_test {
namespace {

// The guild rules with a user-guild cache of a minute.
constexpr const char* kRulesLink = R"({"id": 10770, "path": "Guilds/Rules", "typeName": "GuildDescription"})";
// The id and path repeat those in kRulesLink, which names this record, so change them together.
constexpr const char* kRules = R"("Guilds/Rules": {"id": 10770, "pollBasicGuildNodeTime": 60, "maxUsers": 30})";

// Drops each request along with its completion and answers with id 0. A lookup that went over HTTP
// instead of the device's service would therefore get no answer, and the wait for it would run
// out.
class NoHttpClient final : public engine::IHttpClient {
public:
    std::uint64_t Send(engine::HttpRequest, engine::HttpCompletion) override { return 0; }
    void Cancel(std::uint64_t) override {}
};

// Searches depth first and tests the root before its children. When a name occurs twice, the match
// in the earlier child's subtree wins; null means that nothing in the tree has the name.
engine::GameObject* FindChild(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindChild(child->gameObject(), name)) return found;
    return nullptr;
}

// The named object must carry a Button. A failed ASSERT here leaves only this helper, so the
// calling test goes on to its next line with the failure recorded.
void Press(engine::GameObject& root, const std::string& name) {
    engine::GameObject* object = FindChild(root, name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->Press();
}

struct GuildDialogsOffline : Startup {
    GuildDialogsOffline() {
        BackendStandIn::Set(nullptr);
        WebService::SetHttpClient(http);
        ConnectionValidator::SetHttpClient(http);
    }
    // Both clients are set through static functions and would outlast the fixture, so they are
    // taken back here; otherwise the next test would start with this one's client.
    ~GuildDialogsOffline() override {
        WebService::SetHttpClient(nullptr);
        ConnectionValidator::SetHttpClient(nullptr);
    }
    bool LaunchToMainMenu() {
        // The guild rules have to be installed before Launch, so that they are in place when the
        // game starts.
        InstallDatabase(kRulesLink, kRules);
        Launch();
        // The wait also asks for MainMenu::instance because MainMenuBase and the tests dereference
        // it without a check of their own.
        return RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; });
    }
    static MenuBase* MainMenuBase() { return MainMenu::instance->gameObject().GetComponent<MenuBase>(); }
    template <class Dialog>
    static Dialog* TopDialog() {
        // Null means either that no menu is open or that the top one is of another type. A
        // non-null result thus shows both that the dialog opened and that it lies on top of the
        // chain.
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? top->gameObject().GetComponent<Dialog>() : nullptr;
    }
    // Makes the badge from its template under the given parent. It has no player yet: the caller
    // must still call Initialize, which starts the guild lookup.
    static GuildBadge* BadgeOn(engine::GameObject& parent) {
        return engine::Templates::Get()
            .Instantiate(GuildBadge::PREFAB_NAME, &parent.transform())
            ->GetComponent<GuildBadge>();
    }

    // Member initialisers run before the constructor's body, so the client exists by the time the
    // constructor hands it out.
    std::shared_ptr<NoHttpClient> http = std::make_shared<NoHttpClient>();
};

TEST_F(GuildDialogsOffline, TheErrorAndSuccessDialogsShowTheirTextsOverTheShownMenu) {
    ASSERT_TRUE(LaunchToMainMenu());
    const struct {
        GuildError error;
        const char* text;
    } errors[] = {{GuildError::OtherUserDisabledInvites, "This player does not accept guild invitations."},
                  {GuildError::GuildFull, "This guild is full."},
                  {GuildError::NameInvalid, "Choose another name."},
                  // What a failure without a guild error name reads as: never a dialog with no message.
                  {GuildError::None, "Something went wrong. Please try again later."}};
    // Each pass closes its own dialog and checks that the main menu is on top again, so the next
    // error starts from the same state and dialogs cannot pile up unnoticed.
    for (const auto& row : errors) {
        SCOPED_TRACE(engine::EnumName(row.error));
        ASSERT_NE(GuildErrorMenu::Create(row.error), nullptr);
        Frame();
        // Fetched through the menu chain and not from Create's return value, which proves that the
        // dialog really became the top menu.
        GuildErrorMenu* menu = TopDialog<GuildErrorMenu>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->gameObject().templateAddress(), "Prefabs/Socials/Guilds/GuildErrorMenu");
        EXPECT_EQ(menu->messageText->text, row.text);
        EXPECT_TRUE(MainMenu::instance->gameObject().activeInHierarchy()) << "the menu beneath stays shown";
        Press(menu->gameObject(), "OkButton");
        Frame();
        EXPECT_EQ(MenuBase::topMenu(), MainMenuBase());
    }

    ASSERT_NE(GuildSuccessMenu::Create(LocalizationIdentifier::GuildSuccessMenu_ApplicationSentTitle,
                                       LocalizationIdentifier::GuildSuccessMenu_ApplicationSentBody),
              nullptr);
    // No frame runs between Create and these checks, so the success dialog must be on top with
    // both texts filled in by the time Create returns.
    GuildSuccessMenu* success = TopDialog<GuildSuccessMenu>();
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->gameObject().templateAddress(), "Prefabs/Socials/Guilds/GuildSuccessMenu");
    EXPECT_EQ(success->titleText->text, "Application sent");
    EXPECT_EQ(success->bodyText->text, "The guild will look at your application soon.");
    EXPECT_TRUE(MainMenu::instance->gameObject().activeInHierarchy());
    Press(success->gameObject(), "OkButton");
    Frame();
    EXPECT_TRUE(RunUntil(AtMainMenu, 30));
}

TEST_F(GuildDialogsOffline, AConfirmationRunsItsActionOnlyWhenConfirmedAndOnceItHasClosed) {
    ASSERT_TRUE(LaunchToMainMenu());
    MainController* mc = MainController::instance;
    // In a guild of one's own, invited to another one.
    guilds::Guild settings;
    settings.name("Night Owls");
    settings.joinPolicy(JoinPolicy::Public);
    bool created = false;
    // The answer may arrive some frames later, so the callback only sets a flag and the wait below
    // watches it. A refused creation leaves the flag false and fails the test there.
    mc->guildManager->CreateGuild(settings, [&](const IOwnDetailGuildResultNode* result) {
        created = IsGuildSuccess(result);
    });
    ASSERT_TRUE(RunUntil([&] { return created; }, 100));

    std::vector<std::string> ran;
    // Builds an action that logs its label together with the state of the menu chain when it runs.
    // Confirming with "left" logs "left" if the main menu is on top by then, but "left (dialog
    // still on top)" if the action ran too early, and that no longer equals the expected entry.
    // The action keeps a reference to ran and the bare pointer to the label, so both must outlive
    // it; string literals do.
    auto record = [&](const char* what) {
        return [&ran, what] {
            // By then the dialog has gone from the menu chain.
            ran.push_back(std::string(what) + (MenuBase::topMenu() == MainMenuBase() ? "" : " (dialog still on top)"));
        };
    };
    const struct {
        LocalizationIdentifier title;
        const char* text;
    } questions[] = {{LocalizationIdentifier::GuildConfirmMenu_LeaveGuild, "Leave your guild?"},
                     {LocalizationIdentifier::GuildConfirmMenu_RemoveUser, "Remove this member from the guild?"}};
    for (const auto& row : questions) {
        SCOPED_TRACE(row.text);
        ASSERT_NE(GuildConfirmMenu::Create(row.title, record("confirmed")), nullptr);
        GuildConfirmMenu* menu = TopDialog<GuildConfirmMenu>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->gameObject().templateAddress(), "Prefabs/Socials/Guilds/GuildConfirmMenu");
        EXPECT_EQ(menu->titleText->text, row.text);
        EXPECT_TRUE(MainMenu::instance->gameObject().activeInHierarchy());
        Press(menu->gameObject(), "CancelButton");
        Frame();
        EXPECT_EQ(MenuBase::topMenu(), MainMenuBase()) << "cancel closes";
        // Looked at after a frame has passed, so an action put off until the dialog closed would
        // show up here as well.
        EXPECT_TRUE(ran.empty()) << "and runs nothing";
    }
    GuildConfirmMenu::Create(LocalizationIdentifier::GuildConfirmMenu_LeaveGuild, record("left"));
    Press(TopDialog<GuildConfirmMenu>()->gameObject(), "ConfirmButton");
    Frame();
    // Comparing the whole list checks three things at once: the action ran, it ran a single time,
    // and it ran after the dialog had closed.
    EXPECT_EQ(ran, (std::vector<std::string>{"left"}));

    // The question names the invitation's guild, not the current one.
    ran.clear();
    ASSERT_NE(AlreadyInGuildConfirmMenu::Create("Foxes", record("joined")), nullptr);
    AlreadyInGuildConfirmMenu* already = TopDialog<AlreadyInGuildConfirmMenu>();
    ASSERT_NE(already, nullptr);
    EXPECT_EQ(already->gameObject().templateAddress(), "Prefabs/Socials/Guilds/AlreadyInGuildConfirmMenu");
    EXPECT_EQ(already->messageText->text, "You will leave your current guild to join Foxes.");
    Press(already->gameObject(), "ConfirmButton");
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"joined"}));
    EXPECT_TRUE(RunUntil(AtMainMenu, 30));
}

TEST_F(GuildDialogsOffline, ABadgeLooksThePlayersGuildUpOnceWithinTheCachesLifetime) {
    ASSERT_TRUE(LaunchToMainMenu());
    engine::GameObject& mainMenu = MainMenu::instance->gameObject();

    GuildBadge* bot = BadgeOn(mainMenu);
    bot->Initialize("bot-3", true);
    // Checked straight after Initialize, without a frame. The expression is false only if both
    // objects are inactive, so neither a guild nor a loading sign may show.
    EXPECT_FALSE(bot->container->activeSelf() || bot->loadingIndicator->activeSelf()) << "a bot's badge stays empty";
    EXPECT_EQ(bot->guildNode(), nullptr);

    GuildBadge* first = BadgeOn(mainMenu);
    first->Initialize("friend-9", false);
    // The first lookup of this player has nothing cached to draw on, so the test lets frames run
    // until the node arrives.
    ASSERT_TRUE(RunUntil([first] { return first->guildNode() != nullptr; }, 100));
    ASSERT_TRUE(first->guildNode()->GetName().has_value());
    // The name is taken from the node that was looked up, so the label checks hold whatever guild
    // the device's service gives this player.
    const std::string name = *first->guildNode()->GetName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(first->nameText->text, name);
    EXPECT_TRUE(first->container->activeSelf());
    EXPECT_FALSE(first->loadingIndicator->activeSelf());
    EXPECT_EQ(first->guildAvatarDisplay->avatarId(), first->guildNode()->GetAvatarId());

    // Another badge of the same player: from the cache, before any frame runs.
    GuildBadge* second = BadgeOn(mainMenu);
    second->Initialize("friend-9", false);
    // There is deliberately no wait here: a second trip to the guild service would leave the node
    // null at this point. The rules keep a looked-up guild for 60 seconds, far longer than the
    // test needs between the two badges.
    ASSERT_NE(second->guildNode(), nullptr);
    EXPECT_EQ(second->guildNode()->GetId(), first->guildNode()->GetId());
    EXPECT_EQ(second->nameText->text, name);
}

// An error dialog over the main menu and a badge on it, drawn by the headless backend. To redraw:
//   BRENMOOR_UPDATE_REFERENCE=1 build/release/tests/integration_tests --gtest_filter='GuildDialogsOffline.*Drawn*'
// and look at tests/integration/reference/guild_error_menu_and_badge.png before committing it.
TEST_F(GuildDialogsOffline, TheErrorDialogAndABadgeAreDrawnAsStored) {
    engine::DisplaySettings displaySettings;
    // The display takes the reference size, so the pixels read back have the same dimensions on
    // each run and can be compared with the stored picture.
    displaySettings.width = engine::Screen::kReferenceSize.x;
    displaySettings.height = engine::Screen::kReferenceSize.y;
    displaySettings.rasterize = false;  // the picture rasterises its frame alone
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, displaySettings, &why);
    ASSERT_TRUE(display) << why;
    // Attached before the launch, so the interface is already connected to the renderer when the
    // first menus appear.
    engine::Subscription ui = engine::UiRenderer::Attach(display->sceneRenderer());
    ASSERT_TRUE(LaunchToMainMenu());
    ASSERT_NE(GuildErrorMenu::Create(GuildError::OtherUserDisabledInvites), nullptr);
    GuildErrorMenu* menu = TopDialog<GuildErrorMenu>();
    ASSERT_NE(menu, nullptr);
    GuildBadge* badge = BadgeOn(menu->gameObject());
    engine::RectOf(badge->gameObject()).anchoredPosition = {0.0f, 80.0f};
    badge->Initialize("friend-9", false);
    // Without this wait the picture could catch the badge while it is still loading, and it would
    // vary with the timing of the lookup.
    ASSERT_TRUE(RunUntil([badge] { return badge->guildNode() != nullptr; }, 100));
    for (int i = 0; i < 5; ++i) Frame();
    ExpectDrawnAsStored(display->ReadPixels(), {"guild_error_menu_and_badge"});
    // Ends the subscription while the display and its scene renderer still exist.
    ui.Unsubscribe();
}

}  // namespace
}  // namespace guild_dialogs_offline_test
}  // namespace brenmoor::testing
