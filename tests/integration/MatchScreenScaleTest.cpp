// The match screen at half the size of the stored match frame looks as that frame does: the
// HUD scales with the screen, the arena's camera keeps its view. The frame of the offline
// DeathMatch drawn at half the reference screen (same seed, same frame) is compared with each
// backend's stored picture, halved. The OpenGL case skips without a display.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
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
namespace {

constexpr glm::ivec2 kHalfScreen = engine::Screen::kReferenceSize / 2;

// Halving blurs every edge and text is drawn from a font half the size: more pixels than
// between two drivers differ a little, few differ much.
constexpr int kTolerance = 48;
constexpr double kMaxPixelShare = 0.02;

// Each pixel the mean of the 2x2 it covers.
engine::Bitmap Halved(const engine::Bitmap& image) {
    engine::Bitmap half(image.width() / 2, image.height() / 2);
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x) {
            glm::ivec4 sum(0);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) sum += glm::ivec4(image.At(2 * x + dx, 2 * y + dy));
            half.Set(x, y, glm::u8vec4((sum + glm::ivec4(2)) / 4));
        }
    return half;
}

struct MatchScreenScale : Startup {
    MatchScreenScale() { BackendStandIn::Set(nullptr); }

    // The stored frame's walk: two seconds after the local snake hatched; then the frame
    // against the backend's stored picture, halved.
    void DrawAndCompare(engine::Display& display, const std::string& backend) {
        engine::SeededRandom seeded(58);
        engine::ScopedRandomSource random(seeded);
        engine::Subscription ui = engine::UiRenderer::Attach(display.sceneRenderer());
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        OfflineMatchRun run(GameMode::DeathMatch, [](const std::string&) {});
        // Only the compared frame is rasterised headless: every frame at this size would cost
        // minutes under the sanitizers.
        auto* headless = dynamic_cast<engine::HeadlessRenderer*>(&display.renderer());
        int matchFrames = 0;
        for (int frame = 0; frame < 60 * 120 && matchFrames < 120; ++frame) {
            if (headless != nullptr) headless->SetRasterize(matchFrames == 119);
            ASSERT_FALSE(run.Tick());
            engine.Step(1.0f / 60.0f);
            GameController* controller = GameController::instance;
            SnakeView* local = controller != nullptr && controller->snakeManager() != nullptr
                                   ? controller->snakeManager()->localPlayerSnake()
                                   : nullptr;
            if (local != nullptr && local->model() != nullptr && local->model()->IsHatched(engine::Time::time()))
                ++matchFrames;
        }
        ASSERT_EQ(matchFrames, 120);
        const engine::Bitmap image = display.ReadPixels();
        ui.Unsubscribe();
        ASSERT_EQ(glm::ivec2(image.width(), image.height()), kHalfScreen);
        // The stored frame is the match frame's own picture: this case only compares with it.
        std::string why;
        const std::optional<engine::Bitmap> stored =
            engine::Bitmap::LoadPng(StoredPicturePath("match_frame_" + backend), &why);
        ASSERT_TRUE(stored.has_value()) << why;
        const engine::Bitmap expected = Halved(*stored);
        const engine::Bitmap::Difference d = engine::Bitmap::Compare(image, expected, kTolerance);
        ASSERT_TRUE(d.sameSize) << "stored " << stored->width() << "x" << stored->height();
        const auto allowed = static_cast<std::size_t>(static_cast<double>(d.pixelCount) * kMaxPixelShare);
        if (d.pixelsOver > allowed) {
            const std::string drawn = "brenmoor_match_frame_half_" + backend;
            image.SavePng(std::filesystem::temp_directory_path() / (drawn + ".png"));
            expected.SavePng(std::filesystem::temp_directory_path() / (drawn + "_expected.png"));
            ADD_FAILURE() << d.pixelsOver << " of " << d.pixelCount << " pixels differ by more than " << kTolerance
                          << "; the picture drawn is " << drawn << ".png in the temporary folder";
        }
    }
};

TEST_F(MatchScreenScale, TheHeadlessBackendAtHalfTheSizeDrawsTheStoredFrame) {
    engine::DisplaySettings settings;
    settings.width = kHalfScreen.x;
    settings.height = kHalfScreen.y;
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, settings, &why);
    ASSERT_TRUE(display) << why;
    DrawAndCompare(*display, "headless");
}

TEST_F(MatchScreenScale, TheOpenGlBackendAtHalfTheSizeDrawsTheStoredFrame) {
    GlWindow window = OpenGlWindow(engine, kHalfScreen.x, kHalfScreen.y, false);
    if (!window) GTEST_SKIP() << window.why;
    auto& display = window.display;
    DrawAndCompare(*display, "gl");
}

}  // namespace
}  // namespace brenmoor::testing
