// The main menu as the OpenGL window backend draws it, compared with a stored picture.
// Under CI the test runs inside xvfb-run; elsewhere it uses DISPLAY or starts a private Xvfb,
// and it skips, saying why, when no display can be had.
//
// To redraw the stored picture after a change to the menu (from the same renderer):
//   BRENMOOR_UPDATE_REFERENCE=1 xvfb-run -a build/rel/tests/integration_tests
//       --gtest_filter='MainMenuScreenshot.*'   (one command line)
// and look at tests/integration/reference/main_menu.png before committing it.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "StartupFixture.h"
#include "support/GlWindow.h"
#include "support/StoredPicture.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"

namespace brenmoor::testing {
namespace main_menu_screenshot_test {
namespace {

constexpr int kWidth = engine::Screen::kReferenceSize.x;
constexpr int kHeight = engine::Screen::kReferenceSize.y;
// Drivers may round a channel by a few steps and disagree on pixels an edge just touches;
// anything more is a change to the menu.
constexpr int kTolerance = 8;
constexpr double kMaxPixelShare = 0.01;


struct MainMenuScreenshot : Startup {
    MainMenuScreenshot() { BackendStandIn::Set(nullptr); }
};

TEST_F(MainMenuScreenshot, TheOpenGlBackendDrawsTheMainMenuAsStored) {
    GlWindow window = OpenGlWindow(engine, kWidth, kHeight);
    if (!window) GTEST_SKIP() << window.why;
    auto& display = window.display;

    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    // A few frames for the menu's layout and its first draw.
    for (int i = 0; i < 5; ++i) Frame();
    const engine::Bitmap image = display->ReadPixels();
    ASSERT_EQ(image.width(), kWidth);
    ASSERT_EQ(image.height(), kHeight);

    ExpectDrawnAsStored(image, {"main_menu", kTolerance, kMaxPixelShare});
    window.ui.Unsubscribe();
    display.reset();
}

}  // namespace
}  // namespace main_menu_screenshot_test
}  // namespace brenmoor::testing
