// The map of screens as a player walks it: from the main menu on the shipped data, through the
// root on the offline backend, each screen is reached by touching its buttons on the program's
// headless screen (a finger down and up at the button's middle, so a hidden or covered button
// is not pressed). A route fails on a button it cannot find or see, and on a press that opens
// nothing. A route whose first button stays hidden for want of shipped records (a battle pass,
// an offer) is skipped, saying so, and walked once the records ship.
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "core/utils/PointerClickFrame.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "menus/account/GameLoginMenu.h"
#include "menus/achievements/AchievementPanel.h"
#include "menus/battlepass/BattlePassTrack.h"
#include "menus/cards/CardSelectionMenus.h"
#include "menus/chests/QueuedChestMenu.h"
#include "menus/customize/SnakeCustomizeMenu.h"
#include "menus/guilds/SocialScreen.h"
#include "menus/inbox/InboxMenu.h"
#include "menus/leaderboards/LeaderboardMenu.h"
#include "menus/lobby/PlayWithFriendsMenu.h"
#include "menus/lobby/StartLobbyMenu.h"
#include "menus/main/MainMenu.h"
#include "menus/news/NewsMenu.h"
#include "menus/settings/SettingsMenu.h"
#include "menus/shop/ShopMenu.h"
#include "menus/shop/ShopOfferTemplates.h"
#include "menus/shop/SnakePackMenu.h"
#include "menus/tasks/TaskBoardMenus.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace main_menu_screens_walk {
namespace {

// One touch of a route: the object touched, found by name under the screen on top, and what it
// leads to: the template of the menu that then lies on top or, for a tab, the object it shows.
struct Touch {
    const char* button;
    const char* opens = nullptr;
    const char* shows = nullptr;
};

struct Route {
    const char* screen;
    std::vector<Touch> touches;
    // The first button is hidden while the shipped data hold no record for it (no battle pass,
    // no news, no message, no chest in the queue): the route is skipped then.
    const char* hiddenWithout = nullptr;
};

void PrintTo(const Route& route, std::ostream* out) { *out << route.screen; }

const std::vector<Route>& Routes() {
    static const std::vector<Route> routes = {
        {"shop", {{"ShopButton", PurchaseMenu::PREFAB}}},
        {"promoted offer", {{"ShopOfferButton/Content", ShopOfferTemplates::POPUP}}, "a promoted shop offer"},
        {"upsell offer", {{"ShopUpsellBundleButton/Content", ShopOfferTemplates::POPUP}}, "a targeted shop offer"},
        {"snake pack", {{"ShopPackButton/Content", SnakePackMenu::PREFAB}}, "a snake pack on sale"},
        {"battle pass", {{"BattlePassButton/Content", BattlePassMenu::PREFAB_PATH}}, "a running battle pass"},
        {"chest queue and a queued chest", {{"Unlock", QueuedChestMenu::PREFAB}}, "a chest in the queue"},
        {"profile", {{"PlayerLevelPanel", MainMenu::PROFILE_MENU_PREFAB}}},
        {"achievements",
         {{"PlayerLevelPanel", MainMenu::PROFILE_MENU_PREFAB}, {"AchievementsButton", AchievementsMenu::PREFAB}}},
        {"cards",
         {{"PlayerLevelPanel", MainMenu::PROFILE_MENU_PREFAB},
          {"CosmeticsButton", "Prefabs/Customization/CosmeticsMenu"},
          {"SelectedDeathEffectIcon", DeathEffectSelectionMenu::PREFAB}}},
        {"customisation", {{"CustomizeButton", SnakeCustomizeMenu::PREFAB}}},
        {"task board", {{"TaskBoardButton", TaskBoardMenu::PREFAB}}},
        {"leaderboards", {{"LeaderboardButton", LeaderboardMenu::PREFAB}}},
        {"weekly challenge", {{"WeeklyChallengePanel", nullptr, "WeeklyChallengePanel"}}},
        {"friends", {{"FriendsButton", SocialMenu::PREFAB}}},
        {"guilds", {{"FriendsButton", SocialMenu::PREFAB}, {"GuildsTab", nullptr, "GuildsTabPanel"}}},
        {"social inbox", {{"FriendsButton", SocialMenu::PREFAB}, {"SocialInboxTab", nullptr, "SocialInboxTabPanel"}}},
        {"play with friends: create",
         {{"PlayWithFriendsButton", PlayWithFriendsMenu::PREFAB}, {"CreateLobbyButton", CreateLobbyStep1Menu::PREFAB}}},
        {"play with friends: join",
         {{"PlayWithFriendsButton", PlayWithFriendsMenu::PREFAB}, {"JoinLobbyButton", ManualJoinLobbyMenu::PREFAB}}},
        {"inbox", {{"InboxButton/Button", InboxMenu::PREFAB}}, "a message in the inbox"},
        {"news", {{"NewsButton", NewsMenu::PREFAB}}, "news"},
        {"settings", {{"SettingsButton", SettingsMenu::PREFAB}}},
        {"accounts", {{"SettingsButton", SettingsMenu::PREFAB}, {"GameLoginButton", GameLoginMenu::PREFAB}}},
    };
    return routes;
}

engine::GameObject* FindNamed(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindNamed(child->gameObject(), name)) return found;
    return nullptr;
}

// "Name" anywhere under the screen, or "Name/Child/..." below it.
engine::GameObject* FindButton(engine::GameObject& screen, const std::string& path) {
    const std::size_t slash = path.find('/');
    engine::GameObject* first = FindNamed(screen, path.substr(0, slash));
    if (first == nullptr || slash == std::string::npos) return first;
    engine::Transform* below = first->transform().Find(path.substr(slash + 1));
    return below != nullptr ? &below->gameObject() : nullptr;
}

struct MainMenuScreensWalk : Startup, ::testing::WithParamInterface<Route> {
    MainMenuScreensWalk() {
        BackendStandIn::Set(nullptr);
        // Each case's engine counts frames from the start: a click kept from the last case
        // would take this one's frame.
        PointerClickFrame::ResetForTesting();
    }
    ~MainMenuScreensWalk() override {
        engine::Input::Reset();
        ui.Unsubscribe();
    }

    // The screen on top: the newest open menu, the main menu under all.
    static engine::GameObject* Screen() {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? &top->gameObject() : nullptr;
    }
    static std::string ScreenAddress() {
        engine::GameObject* screen = Screen();
        return screen != nullptr ? screen->templateAddress() : std::string("no screen");
    }

    // A finger down and up at the middle of the object, a frame apart; what lay on top there.
    std::string TouchAt(engine::GameObject& button) {
        engine::EventSystem::LayoutCanvases();
        const glm::vec2 at = engine::RectOf(button).screenRect().center();
        std::string hit = "nothing at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
        if (engine::EventSystem::current() == nullptr) hit = "no event system";
        if (engine::EventSystem* events = engine::EventSystem::current()) {
            const std::vector<engine::RaycastResult> hits = events->RaycastAll(at);
            if (!hits.empty() && hits.front().gameObject != nullptr) hit = hits.front().gameObject->name();
        }
        engine::Input::PointerDown(0, at);
        Frame();
        engine::Input::PointerUp(0, at);
        Frame();
        return hit;
    }

    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
};

TEST_P(MainMenuScreensWalk, EachButtonOfTheRouteOpensItsScreen) {
    const Route& route = GetParam();
    ASSERT_TRUE(OpenScreen(display, ui));
    Launch();
    ASSERT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }));
    // Its layout and first draw, and whatever the start-up queues over it.
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_EQ(Screen(), &MainMenu::instance->gameObject()) << "something lies over the main menu: " << ScreenAddress();

    for (std::size_t step = 0; step < route.touches.size(); ++step) {
        const Touch& touch = route.touches[step];
        engine::GameObject* screen = Screen();
        ASSERT_NE(screen, nullptr);
        const std::string from = screen->templateAddress();
        engine::GameObject* button = FindButton(*screen, touch.button);
        if ((button == nullptr || !button->activeInHierarchy()) && step == 0 && route.hiddenWithout != nullptr)
            GTEST_SKIP() << route.screen << ": the main menu shows no " << touch.button << " without "
                         << route.hiddenWithout << " in the shipped data";
        ASSERT_NE(button, nullptr) << route.screen << ": no " << touch.button << " on " << from;
        ASSERT_TRUE(button->activeInHierarchy()) << route.screen << ": " << touch.button << " is hidden on " << from;
        // A button that waits for the player's data (the friends, once the messenger is in)
        // becomes pressable within a few seconds.
        if (auto* pressable = button->GetComponent<engine::Button>()) {
            ASSERT_TRUE(RunUntil([pressable] { return pressable->IsInteractable(); }, 300))
                << route.screen << ": " << touch.button << " on " << from << " never becomes pressable";
        }
        const std::string hit = TouchAt(*button);
        if (touch.opens != nullptr) {
            EXPECT_TRUE(RunUntil([&] { return ScreenAddress() == touch.opens; }, 60))
                << route.screen << ": " << touch.button << " on " << from << " opens " << touch.opens
                << "; on top: " << ScreenAddress() << "; the touch met " << hit
                << (MenuBase::FindOpen(touch.opens) != nullptr ? " (open beneath)" : "");
        } else {
            EXPECT_EQ(ScreenAddress(), from) << route.screen << ": " << touch.button << " left " << from;
            engine::GameObject* shown = FindNamed(*Screen(), touch.shows);
            ASSERT_NE(shown, nullptr) << route.screen << ": no " << touch.shows << " on " << from;
            EXPECT_TRUE(RunUntil([shown] { return shown->activeInHierarchy(); }, 30))
                << route.screen << ": " << touch.button << " does not show " << touch.shows;
        }
        if (::testing::Test::HasFailure()) return;
        // The new screen's layout before the next touch.
        for (int i = 0; i < 3; ++i) Frame();
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, MainMenuScreensWalk, ::testing::ValuesIn(Routes()),
                         [](const ::testing::TestParamInfo<Route>& info) {
                             std::string name;
                             for (const char* c = info.param.screen; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace main_menu_screens_walk
}  // namespace brenmoor::testing
