// The debug menu of a developer build through the root on the offline backend: the main menu
// scene holds the hidden debug button, one debug menu opens over the main menu (drawn as
// tests/integration/reference/debug_menu.png), a user row waits for the account, the match
// rows act on a running offline match and the next-level row chooses the level of the next
// one, and the offline guild rows change the device's guild record and post through its
// messenger.
#if BRENMOOR_DEVTOOLS

#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/descriptions/LevelDescription.h"
#include "data/nodes/GuildLibrary.h"
#include "data/nodes/GuildNodes.h"
#include "devtools/DebugMenu.h"
#include "devtools/MatchDebugEntries.h"
#include "devtools/SocialDebugEntries.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "menus/main/MainMenu.h"
#include "offline/backend/OfflineGuildService.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "offline/server/CollisionManager.h"
#include "offline/server/OfflineFakeServer.h"
#include "presentation/snake/SnakeView.h"
#include "root/DevToolsWiring.h"
#include "root/OfflineMatchRun.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"
#include "social/GuildManager.h"
#include "social/guilds/library/Guild.h"
#include "support/StoredPicture.h"
#include "ui/localization/Localization.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace dev_tools_menu_test {

// The guild rules, with room for the added members.
constexpr const char* kRulesLink = R"({"id": 10770, "path": "Guilds/Rules", "typeName": "GuildDescription"})";
// The id 10770 and the path Guilds/Rules are spelt in both the link and this record, so a change
// has to be made in both.
constexpr const char* kRules = R"("Guilds/Rules": {"id": 10770, "maxUsers": 30})";

// Starts the game with BackendStandIn set to null and gives the tests typed access to the rows of
// the open menu. Rows are driven by calling their components directly, so a row that is still
// gated can be tried as well.
struct DevToolsMenu : Startup {
    DevToolsMenu() { BackendStandIn::Set(nullptr); }
    ~DevToolsMenu() override {
        // The level override and the time scale are static, so they outlive the fixture and would
        // carry over into a later test of the same process. The destructor puts them back even
        // when an ASSERT ended the test early.
        OfflineFakeServer::overrideNextLevelDescription = nullptr;
        engine::Time::SetTimeScale(1.0f);
        ui.Unsubscribe();
    }
    // Gives a T found under the open menu, or null when no menu is open. Callers that use the
    // result unchecked rely on an earlier DebugMenu::Create.
    template <class T>
    static T* Row() {
        return DebugMenu::instance != nullptr ? DebugMenu::instance->gameObject().GetComponentInChildren<T>(true)
                                              : nullptr;
    }
    // Null covers four cases: no snake manager, no local snake, a view without a model, and a dead
    // snake. A caller that gets a view can read its model at once.
    static SnakeView* LocalSnake() {
        SnakeManager* snakes = SnakeManager::instance;
        SnakeView* view = snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
        return view != nullptr && view->model() != nullptr && view->model()->isAlive ? view : nullptr;
    }
    // Creates the own guild on the device and waits for the answer.
    bool CreateGuild(JoinPolicy policy) {
        guilds::Guild settings;
        settings.name("Testers");
        settings.joinPolicy(policy);
        int answered = 0;
        bool created = false;
        MainController::instance->guildManager->CreateGuild(settings, [&](const IOwnDetailGuildResultNode* result) {
            ++answered;
            created = IsGuildSuccess(result);
        });
        // The result comes through the callback, so frames are run until it has been called, 100
        // at most. created is read only after that wait succeeds, because && evaluates its left
        // side first.
        return RunUntil([&] { return answered == 1; }, 100) && created;
    }

    // Only the drawing test fills these two. The subscription is declared last, so it is destroyed
    // before the display whose renderer it is attached to.
    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
};

TEST_F(DevToolsMenu, OneDebugMenuOpensOverTheMainMenuWithItsRowsAsTheBuildGatesThem) {
    ASSERT_TRUE(DevToolsBuilt());
    engine::DisplaySettings settings;
    settings.width = engine::Screen::kReferenceSize.x;
    settings.height = engine::Screen::kReferenceSize.y;
    settings.rasterize = false;  // the picture rasterises its frame alone
    std::string why;
    display = engine::Display::Create(engine, settings, &why);
    ASSERT_TRUE(display) << why;
    ui = engine::UiRenderer::Attach(display->sceneRenderer());
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));

    // The button is in the main menu scene and hidden.
    const auto buttons = engine::FindObjectsOfType<DebugButton>(true);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_FALSE(buttons[0]->gameObject().activeInHierarchy());

    ASSERT_NE(MainMenu::instance, nullptr);
    MenuBase* mainMenu = MainMenu::instance->gameObject().GetComponent<MenuBase>();
    ASSERT_NE(mainMenu, nullptr);
    // Counted before the first Create, so no fixed number is needed: with one menu open here, two
    // must be open after both calls.
    const std::size_t open = MenuBase::OpenMenus().size();
    DebugMenu* menu = DebugMenu::Create();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(DebugMenu::Create(), nullptr);
    EXPECT_EQ(MenuBase::OpenMenus().size(), open + 1) << "the second Create opens nothing";
    EXPECT_EQ(MenuBase::topMenu(), menu->gameObject().GetComponent<MenuBase>());
    EXPECT_EQ(MenuBase::topMenu()->prevMenu(), mainMenu);
    EXPECT_TRUE(mainMenu->hidden());
    Frame();

    // A user row has the loaded user and stays gated; component rows act.
    auto* timeScale = Row<TimeScaleDebugEntry>();
    ASSERT_NE(timeScale, nullptr);
    EXPECT_EQ(timeScale->user, MainController::instance->localUser.get());
    // The user is already set at this point, so a missing user is not what keeps the row disabled.
    EXPECT_FALSE(timeScale->enabled());
    auto* channels = Row<ToggleDebugChannelDebugEntry>();
    ASSERT_NE(channels, nullptr);
    EXPECT_EQ(channels->channelsDropdown->options.size(), 17u);
    // The guild rows know the run is offline; without a guild they say so.
    auto* own = Row<ForceUserToOwnGuildDebugEntry>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isOffline);
    EXPECT_EQ(own->feedback->text, "User must belong to a guild.");
    EXPECT_TRUE(Row<SendGuildInviteNotificationDebugEntry>()->buttons[0]->interactable);

    Frame();
    ExpectDrawnAsStored(display->ReadPixels(), {"debug_menu"});

    // The asterisk row switches the main controller's localisation.
    auto* localization = dynamic_cast<Localization*>(MainController::instance->localization);
    ASSERT_NE(localization, nullptr);
    auto* asterisks = Row<MainLocalizationAsteriskDebugEntry>();
    ASSERT_NE(asterisks, nullptr);
    // Comparing the pointers proves that the row holds the main controller's own object, so the
    // effect of the clicks can be read back from localization.
    EXPECT_EQ(asterisks->localization(), localization);
    asterisks->OnClick();
    EXPECT_TRUE(localization->debug());
    asterisks->OnClick();
    EXPECT_FALSE(localization->debug());

    menu->Close();
    Frame();
    EXPECT_EQ(DebugMenu::instance, nullptr);
    EXPECT_FALSE(mainMenu->hidden());
    EXPECT_NE(DebugMenu::Create(), nullptr) << "closed, it opens again";
}

TEST_F(DevToolsMenu, AUserRowOpenedBeforeTheAccountLoadsTakesTheUserWhenItIsReady) {
    Launch();
    // This wait ends as soon as the main controller exists, while the account is still expected to
    // be loading. If the user were there already, the next assertion would stop the test, as the
    // waiting state could not be seen.
    ASSERT_TRUE(RunUntil([] { return MainController::instance != nullptr; }));
    ASSERT_EQ(MainController::instance->localUser, nullptr) << "the account is already loaded";
    ASSERT_NE(DebugMenu::Create(), nullptr);
    auto* timeScale = Row<TimeScaleDebugEntry>();
    ASSERT_NE(timeScale, nullptr);
    EXPECT_EQ(timeScale->user, nullptr);
    for (engine::Button* button : timeScale->gameObject().GetComponentsInChildren<engine::Button>(true))
        EXPECT_FALSE(button->interactable);
    // The wait also ends when the menu goes away. The order of the two conditions matters: with no
    // menu the row is gone too, and || then skips the read through timeScale.
    ASSERT_TRUE(RunUntil([&] { return DebugMenu::instance == nullptr || timeScale->user != nullptr; }));
    ASSERT_NE(DebugMenu::instance, nullptr) << "the loading scene went before the user was ready";
    EXPECT_EQ(timeScale->user, MainController::instance->localUser.get());
    EXPECT_FALSE(timeScale->enabled());
}

TEST_F(DevToolsMenu, MatchRowsActOnTheRunningOfflineMatchAndTheNextLevelIsTheChosenOne) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    ASSERT_NE(DebugMenu::Create(), nullptr);
    auto* nextLevel = Row<SelectNextLevelDebugEntry>();
    ASSERT_NE(nextLevel, nullptr);
    int island = -1;
    for (std::size_t i = 0; i < nextLevel->levelDescriptions.size(); ++i)
        if (nextLevel->levelDescriptions[i]->name == "Island") island = static_cast<int>(i);
    ASSERT_GE(island, 0);
    const LevelDescription* chosen = nextLevel->levelDescriptions[island];
    // The dropdown has one option ahead of the levels, so its values run one higher than the list:
    // a level at index 4 is option 5.
    nextLevel->levelsDropdown->SetValue(island + 1);
    nextLevel->OnCompleteClick();
    Frame();
    EXPECT_EQ(DebugMenu::instance, nullptr) << "back to the main menu";
    ASSERT_EQ(OfflineFakeServer::overrideNextLevelDescription, chosen);

    // Declared before run, whose callback writes into this list. Locals are destroyed in reverse
    // order, so the list outlives the run.
    std::vector<std::string> lines;
    OfflineMatchRun run(GameMode::EndlessMode, [&](const std::string& line) { lines.push_back(line); });
    bool ended = false;
    // At most 3600 frames of a sixtieth of a second, or 60 simulated seconds. The loop leaves once
    // the server, the game controller and a live local snake are there together, since the checks
    // below use all three.
    for (int frame = 0; frame < 60 * 60 && !ended; ++frame) {
        ended = run.Tick();
        engine.Step(1.0f / 60.0f);
        if (OfflineFakeServer::current() != nullptr && GameController::instance != nullptr && LocalSnake() != nullptr)
            break;
    }
    ASSERT_FALSE(ended) << (lines.empty() ? std::string("no output") : lines.back());
    OfflineFakeServer* server = OfflineFakeServer::current();
    ASSERT_NE(server, nullptr);
    ASSERT_NE(server->levelDescription(), nullptr);
    EXPECT_EQ(server->levelDescription()->name, "Island");

    ASSERT_NE(DebugMenu::Create(), nullptr) << "over the match";
    // Collisions.
    CollisionManager* referee = server->collisionManager();
    ASSERT_NE(referee, nullptr);
    // The row toggles, so the starting state has to be known. Two clicks leave the flag on again,
    // which the green screen part below needs in order to show that its own click switches it off.
    ASSERT_TRUE(referee->harmfulCollisionActive);
    Row<ToggleCollision>()->OnClick();
    EXPECT_FALSE(referee->harmfulCollisionActive);
    Row<ToggleCollision>()->OnClick();
    EXPECT_TRUE(referee->harmfulCollisionActive);

    // Time scale.
    auto* timeScale = Row<TimeScaleDebugEntry>();
    timeScale->timeScaleInputField->SetText("3");
    timeScale->SetTimeScale();
    Frame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 3.0f);
    timeScale->ResetTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    // Pellet count input.
    auto* pellets = Row<SetPelletCountDebugEntry>();
    pellets->pelletCountInput->SetText("25x");
    // The stray letter does not make the parse fail: 25x gives 25.
    EXPECT_EQ(pellets->TryGetPelletCount(), 25u);

    // Green screen, twice.
    engine::Camera* camera = GameController::instance->playerCamera();
    ASSERT_NE(camera, nullptr);
    // A copy, since the row overwrites the camera's field and the old colour is needed for the
    // comparison after the second click.
    const glm::vec4 colour = camera->backgroundColor;
    auto* greenScreen = Row<ToggleLevelGreenScreenDebugEntry>();
    greenScreen->OnClick();
    engine::GameObject* level = nullptr;
    for (engine::GameObject* root : engine::SceneManager::Get().GetActiveScene().GetRootGameObjects())
        if (root->name() == "Level") level = root;
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->activeSelf());
    EXPECT_EQ(camera->backgroundColor, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    // The first click hides the level, paints the background opaque green and switches harmful
    // collisions off; the second has to undo all three.
    EXPECT_FALSE(referee->harmfulCollisionActive);
    Frame();
    greenScreen->OnClick();
    EXPECT_TRUE(level->activeSelf());
    EXPECT_EQ(camera->backgroundColor, colour);
    EXPECT_TRUE(referee->harmfulCollisionActive);

    // Invincibility: the local snake holds a ghost.
    Row<ToggleInvincibilityDebugEntry>()->OnClick();
    ASSERT_NE(LocalSnake(), nullptr);
    // The cast gives null both for another kind of power-up and for none at all, so either one
    // fails here.
    EXPECT_NE(dynamic_cast<GhostPowerUpModel*>(LocalSnake()->model()->powerUpModel), nullptr);
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_NE(OfflineFakeServer::current(), nullptr) << "the match runs on";
}

TEST_F(DevToolsMenu, OfflineGuildRowsChangeTheDeviceGuildAndPostThroughItsMessenger) {
    InstallDatabase(kRulesLink, kRules);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    ASSERT_TRUE(RunUntil([&] { return mc->messenger->IsConnected(); }, 300));
    ASSERT_TRUE(CreateGuild(JoinPolicy::Apply));
    GuildManager& guilds = *mc->guildManager;
    // The cast reaches the guild record kept by the offline service, so that the record and the
    // guild manager's view of it can be compared after a row has acted.
    auto* device = dynamic_cast<OfflineGuildService*>(mc->guildService.get());
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->ownGuildNode(), nullptr);

    ASSERT_NE(DebugMenu::Create(), nullptr);
    Frame();
    EXPECT_EQ(Row<ForceUserToOwnGuildDebugEntry>()->feedback->text, "User already owns guild.");
    EXPECT_FALSE(Row<ForceUserToOwnGuildDebugEntry>()->buttons[0]->interactable);

    // A manager joins the device's guild and the manager's guild follows.
    auto* add = Row<AddUserToLocalGuildDebugEntry>();
    // Option 0 is the manager role, as the feedback confirms.
    add->_roleDropdown->SetValue(0);
    add->OnConfirmClick();
    EXPECT_EQ(add->feedback->text, "Success. Added 1 Manager.");
    const auto& managers = device->ownGuildNode()->managerUserIds;
    ASSERT_TRUE(managers.has_value());
    ASSERT_EQ(managers->size(), 1u);
    ASSERT_NE(guilds.guild(), nullptr);
    EXPECT_EQ(guilds.guild()->managerUserIds(), managers);

    // Application and invite payloads go out through the device's messenger.
    const std::size_t before = mc->offlineFakeMessenger->GetMessages().size();
    auto* application = Row<SendGuildApplicationNotificationDebugEntry>();
    EXPECT_EQ(application->feedback->text, "");
    application->OnClick();
    // rfind with position 0 matches only at the start of the text, so this is a prefix test that
    // leaves the user id after it open.
    EXPECT_EQ(application->feedback->text.rfind("Success. Payload sent for user ", 0), 0u) << application->feedback->text;
    auto* invite = Row<SendGuildInviteNotificationDebugEntry>();
    invite->OnClick();
    EXPECT_NE(invite->feedback->text.find(" and guild "), std::string::npos) << invite->feedback->text;
    EXPECT_EQ(mc->offlineFakeMessenger->GetMessages().size(), before + 2);
    Frame();
}

}  // namespace dev_tools_menu_test
}  // namespace brenmoor::testing

#endif
