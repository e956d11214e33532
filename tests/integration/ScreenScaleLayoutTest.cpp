// The main screens at three window shapes (16:9, 4:3 and 21:9), as the player opens them on the
// offline backend through the root: the main menu, the shop, the settings and the play-with-
// friends menus reached by touching their buttons, a connection error over the main menu, and
// a DeathMatch's HUD. Every screen scales from the one reference screen, so every text shown is
// at least 14 pixels high and no widget runs off the screen (what a mask clips off is not shown
// and does not count).
#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LayoutFaults.h"
#include "StartupFixture.h"
#include "core/utils/PointerClickFrame.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/Time.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/snake/SnakeModel.h"
#include "menus/ErrorMenus.h"
#include "ui/hud/IngameUIPanel.h"
#include "menus/lobby/PlayWithFriendsMenu.h"
#include "menus/main/MainMenu.h"
#include "menus/settings/SettingsMenu.h"
#include "menus/shop/ShopMenu.h"
#include "root/OfflineMatchRun.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace screen_scale_layout {
namespace {

using layout_faults::WindowShape;

engine::GameObject* FindNamedUnder(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindNamedUnder(child->gameObject(), name)) return found;
    return nullptr;
}

struct ScreenScaleLayout : Startup, ::testing::WithParamInterface<WindowShape> {
    ScreenScaleLayout() {
        BackendStandIn::Set(nullptr);
        PointerClickFrame::ResetForTesting();
    }
    ~ScreenScaleLayout() override {
        engine::Input::Reset();
        ui.Unsubscribe();
    }

    std::vector<std::string> Faults(const std::string& screen) const {
        return LayoutFaults(screen, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)});
    }

    // A finger down and up on the named button of the screen on top, then the new screen's layout.
    void Touch(const std::string& button) {
        MenuBase* top = MenuBase::topMenu();
        ASSERT_NE(top, nullptr);
        engine::GameObject* found = FindNamedUnder(top->gameObject(), button);
        ASSERT_NE(found, nullptr) << "no " << button << " on " << top->gameObject().templateAddress();
        ASSERT_TRUE(found->activeInHierarchy()) << button << " is hidden";
        engine::EventSystem::LayoutCanvases();
        const glm::vec2 at = engine::RectOf(*found).screenRect().center();
        engine::Input::PointerDown(0, at);
        Frame();
        engine::Input::PointerUp(0, at);
        for (int i = 0; i < 4; ++i) Frame();
    }

    static std::string TopAddress() {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? top->gameObject().templateAddress() : std::string("none");
    }

    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
};

TEST_P(ScreenScaleLayout, EveryTextIsReadableAndEveryWidgetLiesOnTheScreen) {
    const WindowShape& shape = GetParam();
    ASSERT_TRUE(OpenScreen(display, ui, shape.width, shape.height));
    Launch();
    ASSERT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }));
    for (int i = 0; i < 10; ++i) Frame();
    std::vector<std::string> faults = Faults("main menu");

    // Each screen reached by a touch, then closed again to the main menu.
    struct Opened {
        const char* screen;
        const char* button;
        const char* address;
    };
    const Opened touched[] = {
        {"shop", "ShopButton", PurchaseMenu::PREFAB},
        {"settings", "SettingsButton", SettingsMenu::PREFAB},
        {"play with friends", "PlayWithFriendsButton", PlayWithFriendsMenu::PREFAB},
    };
    for (const Opened& opened : touched) {
        ASSERT_NO_FATAL_FAILURE(Touch(opened.button));
        ASSERT_TRUE(RunUntil([&] { return TopAddress() == opened.address; }, 60))
            << opened.button << " opens " << opened.address << "; on top: " << TopAddress();
        for (int i = 0; i < 5; ++i) Frame();
        for (std::string& fault : Faults(opened.screen)) faults.push_back(std::move(fault));
        MenuBase::topMenu()->OnBackClick();
        ASSERT_TRUE(RunUntil([] { return MenuBase::topMenu() == MainMenu::instance->menuBase(); }, 60))
            << opened.screen << " does not close";
    }

    ASSERT_NE(ConnectionErrorMenu::Create(ConnectionErrorMenu::SERVER_DISCONNECTION_ERROR_MESSAGE, MenuBase::topMenu(), ""),
              nullptr);
    for (int i = 0; i < 3; ++i) Frame();
    for (std::string& fault : Faults("connection error")) faults.push_back(std::move(fault));
    MenuBase::topMenu()->OnBackClick();
    for (int i = 0; i < 3; ++i) Frame();

    // The match two seconds after the local snake hatched: its HUD filled in.
    OfflineMatchRun run(GameMode::DeathMatch, [](const std::string&) {});
    int matchFrames = 0;
    for (int frame = 0; frame < 60 * 120 && matchFrames < 120; ++frame) {
        ASSERT_FALSE(run.Tick()) << "the walk ended before the match";
        engine.Step(1.0f / 60.0f);
        GameController* controller = GameController::instance;
        SnakeView* local = controller != nullptr && controller->snakeManager() != nullptr
                               ? controller->snakeManager()->localPlayerSnake()
                               : nullptr;
        if (local != nullptr && local->model() != nullptr && local->model()->IsHatched(engine::Time::time()))
            ++matchFrames;
    }
    ASSERT_EQ(matchFrames, 120) << "no match under way";
    for (std::string& fault : Faults("match")) faults.push_back(std::move(fault));

    std::string all;
    for (const std::string& fault : faults) all += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << shape.name << ":" << all;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenScaleLayout, ::testing::ValuesIn(layout_faults::kWindowShapes),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace screen_scale_layout
}  // namespace brenmoor::testing
