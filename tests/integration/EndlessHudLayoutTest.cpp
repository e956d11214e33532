// An Endless match's HUD at three window shapes, played from the main menu on the offline
// backend: the board in the top-right corner lists the leaders and the player's own row, and
// the boost and power-up buttons in the corner below it cover none of its rows.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LayoutFaults.h"
#include "StartupFixture.h"
#include "core/utils/PointerClickFrame.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/Time.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/modes/EndlessLeaderboardPanel.h"
#include "presentation/snake/SnakeView.h"
#include "root/OfflineMatchRun.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor::testing {
namespace endless_hud_layout {
namespace {

struct Shape {
    int width;
    int height;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case names its shape as
// 1280x720 instead of dumping the struct's bytes.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.width << "x" << shape.height; }

// Both axes must intersect, and the comparisons are strict: spans of 0 to 100 and 100 to 200 only
// touch, as 100 < 100 is false, so a button flush against a row passes.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// Searches depth first, a parent before its children, and the first match wins. Null means that no
// object in this subtree has the name.
engine::GameObject* FindNamed(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindNamed(child->gameObject(), name)) return found;
    return nullptr;
}

struct EndlessHudLayout : Startup, ::testing::WithParamInterface<Shape> {
    EndlessHudLayout() {
        BackendStandIn::Set(nullptr);
        PointerClickFrame::ResetForTesting();
    }
    // The body runs before the members are destroyed, so the subscription ends while the display
    // still exists.
    ~EndlessHudLayout() override {
        engine::Input::Reset();
        ui.Unsubscribe();
    }

    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
};

TEST_P(EndlessHudLayout, TheCornerButtonsCoverNoRowOfTheBoard) {
    ASSERT_TRUE(OpenScreen(display, ui, GetParam().width, GetParam().height));
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    OfflineMatchRun run(GameMode::EndlessMode, [](const std::string&) {});
    // Two seconds after the player's snake hatched, so the board holds its full set of rows.
    int matchFrames = 0;
    // At 1/60 of a second a step, 7200 frames allow two minutes of game time to reach and play the
    // match; the loop stops early at the 120th hatched frame.
    for (int frame = 0; frame < 60 * 120 && matchFrames < 120; ++frame) {
        ASSERT_FALSE(run.Tick()) << "the walk ended before the match";
        engine.Step(1.0f / 60.0f);
        GameController* controller = GameController::instance;
        // Until the match is built, the controller, the manager and the snake can each be null;
        // such frames run but are not counted.
        SnakeView* local = controller != nullptr && controller->snakeManager() != nullptr
                               ? controller->snakeManager()->localPlayerSnake()
                               : nullptr;
        if (local != nullptr && local->model() != nullptr && local->model()->IsHatched(engine::Time::time()))
            ++matchFrames;
    }
    ASSERT_EQ(matchFrames, 120) << "no match under way";
    // The rectangles below are read after this pass, so they reflect what the last step put on the
    // canvases.
    engine::EventSystem::LayoutCanvases();

    auto* board = engine::FindObjectOfType<EndlessLeaderboardPanel>();
    ASSERT_NE(board, nullptr);
    std::vector<engine::GameObject*> rows;
    // Each active direct child counts as a row; an inactive one shows nothing that a button could
    // cover.
    for (engine::Transform* child : board->transform().children())
        if (child->gameObject().activeInHierarchy()) rows.push_back(&child->gameObject());
    EXPECT_GE(rows.size(), 6u) << "the board shows the leaders and the player";

    for (const char* name : {"SpeedUpButton", "PowerUpButton", "TimedPowerUpButton", "CountPowerUpButton"}) {
        engine::GameObject* button = nullptr;
        // The assignment inside the condition leaves button null when no canvas holds the name,
        // which the checks below rely on.
        for (engine::Canvas* canvas : engine::Canvas::All())
            if ((button = FindNamed(canvas->gameObject(), name)) != nullptr) break;
        // Only the boost button has to exist. A power-up button that is absent or inactive is
        // skipped.
        if (std::string(name) == "SpeedUpButton") {
            ASSERT_NE(button, nullptr) << "no boost button";
        }
        if (button == nullptr || !button->activeInHierarchy()) continue;
        const engine::Rect drawn = engine::RectOf(*button).screenRect();
        for (engine::GameObject* row : rows)
            EXPECT_FALSE(Overlap(drawn, engine::RectOf(*row).screenRect()))
                << name << " covers the board's row " << row->name() << " at " << GetParam().width << "x"
                << GetParam().height;
    }
    // And the HUD reads as every screen does.
    std::string all;
    // Faults are joined into one string so that a single failure lists them all.
    for (const std::string& fault : LayoutFaults("endless", {static_cast<float>(GetParam().width),
                                                              static_cast<float>(GetParam().height)}))
        all += "\n  " + fault;
    EXPECT_TRUE(all.empty()) << all;
}

// Width over height is about 1.78, 1.33 and 2.33, so the corner is tried at a middling, a narrow
// and a wide shape.
INSTANTIATE_TEST_SUITE_P(Shapes, EndlessHudLayout,
                         ::testing::Values(Shape{1280, 720}, Shape{1024, 768}, Shape{1680, 720}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, hence the x between the numbers.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace endless_hud_layout
}  // namespace brenmoor::testing
