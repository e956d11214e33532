// A frame of the main job's offline DeathMatch (fixed seed, fixed frame) as each backend draws
// it, compared with a stored picture per backend: the local snake in the middle with its
// neighbours, pellets and the HUD. The OpenGL case runs under xvfb-run on CI, uses DISPLAY or
// a private Xvfb elsewhere, and skips, saying why, without a display.
//
// To redraw the stored pictures after a change to what a match shows:
//   BRENMOOR_UPDATE_REFERENCE=1 xvfb-run -a build/rel/tests/integration_tests
//       --gtest_filter='MatchFrameScreenshot.*'   (one command line)
// and look at tests/integration/reference/match_frame_*.png before committing them.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "StartupFixture.h"
#include "support/GlWindow.h"
#include "support/StoredPicture.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/ui/UiRenderer.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "presentation/snake/SnakeView.h"
#include "root/OfflineMatchRun.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor::testing {
namespace match_frame_screenshot_test {
namespace {

constexpr int kWidth = engine::Screen::kReferenceSize.x;
constexpr int kHeight = engine::Screen::kReferenceSize.y;
constexpr std::int32_t kSeed = 58;
// Seconds after the local snake hatched: the snakes around it have hatched and moved.
constexpr float kMatchSeconds = 2.0f;
// Drivers round a channel by a few steps and disagree on pixels an edge just touches;
// anything more is a change to what a match shows.
constexpr int kTolerance = 10;
constexpr double kMaxPixelShare = 0.02;

struct MatchFrameScreenshot : Startup {
    MatchFrameScreenshot() { BackendStandIn::Set(nullptr); }

    // Plays the offline DeathMatch from the main menu at 60 frames a second until the match
    // has run kMatchSeconds, and reads the frame drawn last.
    void DrawMatchFrame(engine::Display& display, engine::Bitmap& image) {
        engine::SeededRandom seeded(kSeed);
        engine::ScopedRandomSource random(seeded);
        engine::Subscription ui = engine::UiRenderer::Attach(display.sceneRenderer());
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        OfflineMatchRun run(GameMode::DeathMatch, [](const std::string&) {});
        // Headless, only the compared frame is rasterised: the frames before it would cost
        // minutes under the sanitizers.
        auto* headless = dynamic_cast<engine::HeadlessRenderer*>(&display.renderer());
        const int lastFrame = static_cast<int>(kMatchSeconds * 60.0f);
        int matchFrames = 0;
        for (int frame = 0; frame < 60 * 120 && matchFrames < lastFrame; ++frame) {
            if (headless != nullptr) headless->SetRasterize(matchFrames == lastFrame - 1);
            ASSERT_FALSE(run.Tick()) << "the walk ended before the match frame";
            engine.Step(1.0f / 60.0f);
            GameController* controller = GameController::instance;
            SnakeView* local = controller != nullptr && controller->snakeManager() != nullptr
                                   ? controller->snakeManager()->localPlayerSnake()
                                   : nullptr;
            if (local != nullptr && local->model() != nullptr && local->model()->IsHatched(engine::Time::time()))
                ++matchFrames;
        }
        ASSERT_EQ(run.step(), OfflineMatchRun::Step::Match);
        GameController* controller = GameController::instance;
        ASSERT_NE(controller, nullptr);
        int visible = 0;
        for (SnakeView* snake : controller->snakeManager()->GetSnakes())
            if (snake != nullptr && snake->isVisible()) ++visible;
        EXPECT_GE(visible, 2) << "the frame should show the local snake and a neighbour";
        image = display.ReadPixels();
        ui.Unsubscribe();
    }

    void CompareWithReference(const engine::Bitmap& image, const std::string& backend) {
        ASSERT_EQ(image.width(), kWidth);
        ASSERT_EQ(image.height(), kHeight);
        ExpectDrawnAsStored(image, {"match_frame_" + backend, kTolerance, kMaxPixelShare});
    }
};

TEST_F(MatchFrameScreenshot, TheHeadlessBackendDrawsTheMatchFrameAsStored) {
    engine::DisplaySettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, settings, &why);
    ASSERT_TRUE(display) << why;
    engine::Bitmap image;
    ASSERT_NO_FATAL_FAILURE(DrawMatchFrame(*display, image));
    CompareWithReference(image, "headless");
}

TEST_F(MatchFrameScreenshot, TheOpenGlBackendDrawsTheMatchFrameAsStored) {
    GlWindow window = OpenGlWindow(engine, kWidth, kHeight, false);
    if (!window) GTEST_SKIP() << window.why;
    auto& display = window.display;
    engine::Bitmap image;
    ASSERT_NO_FATAL_FAILURE(DrawMatchFrame(*display, image));
    CompareWithReference(image, "gl");
}

}  // namespace
}  // namespace match_frame_screenshot_test
}  // namespace brenmoor::testing
