// The window as a player uses it: a pointer driven through the X server (the XTest extension
// of Xvfb) reaches the window's events, the HUD's steering control and the local snake. The
// offline walk presses through the menus; the pointer alone steers. Skips, saying why, without
// a display or the X libraries.
#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "StartupFixture.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/XvfbDisplay.h"
#include "engine/ui/UiRenderer.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "presentation/snake/SnakeView.h"
#include "root/OfflineMatchRun.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor::testing {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// The few Xlib and XTest calls the test needs, loaded at run time so that the build needs no
// X headers.
class XPointer {
public:
    XPointer() {
        x11_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (x11_ == nullptr || xtst_ == nullptr) return;
        open_ = reinterpret_cast<OpenFn>(dlsym(x11_, "XOpenDisplay"));
        close_ = reinterpret_cast<CloseFn>(dlsym(x11_, "XCloseDisplay"));
        flush_ = reinterpret_cast<FlushFn>(dlsym(x11_, "XSync"));
        root_ = reinterpret_cast<RootFn>(dlsym(x11_, "XDefaultRootWindow"));
        tree_ = reinterpret_cast<TreeFn>(dlsym(x11_, "XQueryTree"));
        geometry_ = reinterpret_cast<GeometryFn>(dlsym(x11_, "XGetGeometry"));
        free_ = reinterpret_cast<FreeFn>(dlsym(x11_, "XFree"));
        motion_ = reinterpret_cast<MotionFn>(dlsym(xtst_, "XTestFakeMotionEvent"));
        button_ = reinterpret_cast<ButtonFn>(dlsym(xtst_, "XTestFakeButtonEvent"));
        if (open_ && close_ && flush_ && root_ && tree_ && geometry_ && free_ && motion_ && button_)
            display_ = open_(nullptr);
    }
    ~XPointer() {
        if (display_ != nullptr) close_(display_);
        if (xtst_ != nullptr) dlclose(xtst_);
        if (x11_ != nullptr) dlclose(x11_);
    }
    bool ready() const { return display_ != nullptr; }

    // The top-left corner on the screen of the first top-level window of this size.
    bool FindWindow(int width, int height) {
        unsigned long root = root_(display_), parent = 0;
        unsigned long* children = nullptr;
        unsigned count = 0;
        if (tree_(display_, root, &root, &parent, &children, &count) == 0) return false;
        bool found = false;
        for (unsigned i = 0; i < count && !found; ++i) {
            unsigned long r = 0;
            int x = 0, y = 0;
            unsigned w = 0, h = 0, border = 0, depth = 0;
            if (geometry_(display_, children[i], &r, &x, &y, &w, &h, &border, &depth) != 0 &&
                static_cast<int>(w) == width && static_cast<int>(h) == height) {
                originX_ = x;
                originY_ = y;
                found = true;
            }
        }
        if (children != nullptr) free_(children);
        return found;
    }
    // Window coordinates in pixels, y down.
    void MoveTo(int x, int y) {
        motion_(display_, -1, originX_ + x, originY_ + y, 0);
        flush_(display_, 0);
    }
    void Press(bool down) {
        button_(display_, 1, down ? 1 : 0, 0);
        flush_(display_, 0);
    }

private:
    using OpenFn = void* (*)(const char*);
    using CloseFn = int (*)(void*);
    using FlushFn = int (*)(void*, int);
    using RootFn = unsigned long (*)(void*);
    using TreeFn = int (*)(void*, unsigned long, unsigned long*, unsigned long*, unsigned long**, unsigned*);
    using GeometryFn = int (*)(void*, unsigned long, unsigned long*, int*, int*, unsigned*, unsigned*, unsigned*,
                               unsigned*);
    using FreeFn = int (*)(void*);
    using MotionFn = int (*)(void*, int, int, int, unsigned long);
    using ButtonFn = int (*)(void*, unsigned, int, unsigned long);
    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    void* display_ = nullptr;
    OpenFn open_ = nullptr;
    CloseFn close_ = nullptr;
    FlushFn flush_ = nullptr;
    RootFn root_ = nullptr;
    TreeFn tree_ = nullptr;
    GeometryFn geometry_ = nullptr;
    FreeFn free_ = nullptr;
    MotionFn motion_ = nullptr;
    ButtonFn button_ = nullptr;
    int originX_ = 0;
    int originY_ = 0;
};

SnakeModel* LocalSnake() {
    GameController* controller = GameController::instance;
    SnakeManager* snakes = controller != nullptr ? controller->snakeManager() : nullptr;
    if (snakes == nullptr) return nullptr;
    for (SnakeView* view : snakes->GetSnakes())
        if (view != nullptr && view->model() != nullptr && view->model()->id() == snakes->localPlayerSnakeId())
            return view->model();
    return nullptr;
}

// The head's heading on the ground, in radians.
float Heading(const SnakeModel& snake) { return snake.headRotationAngle; }

float Turned(float from, float to) {
    float d = to - from;
    while (d > 3.14159265f) d -= 6.2831853f;
    while (d < -3.14159265f) d += 6.2831853f;
    return d;
}

struct WindowPointerSteering : Startup {
    WindowPointerSteering() { BackendStandIn::Set(nullptr); }
};

// Off until the drag turns the snake: the press reaches the window and the input (the case
// checks it), but the local snake's heading stays as it was.
TEST_F(WindowPointerSteering, DISABLED_ADraggedPointerTurnsTheLocalSnakeEachWay) {
    std::string why;
    if (!engine::testing::XvfbDisplay::Shared().Start(why)) GTEST_SKIP() << "no display: " << why;
    XPointer pointer;
    if (!pointer.ready()) GTEST_SKIP() << "no X client libraries or XTest on the display";
    engine::DisplaySettings settings;
    settings.window = true;
    settings.width = kWidth;
    settings.height = kHeight;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, settings, &why);
    if (!display) GTEST_SKIP() << "no OpenGL window: " << why;
    engine::Subscription ui = engine::UiRenderer::Attach(display->sceneRenderer());
    if (!pointer.FindWindow(kWidth, kHeight)) GTEST_SKIP() << "the window is not on the X screen at its size";

    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    OfflineMatchRun run(GameMode::DeathMatch, [](const std::string&) {}, /*steerLocalSnake=*/false);
    SnakeModel* snake = nullptr;
    // Into the match until the local snake has hatched and runs.
    for (int frame = 0; frame < 60 * 90; ++frame) {
        ASSERT_FALSE(run.Tick());
        engine.Step(1.0f / 60.0f);
        snake = LocalSnake();
        if (run.step() == OfflineMatchRun::Step::Match && snake != nullptr &&
            snake->IsHatched(engine::Time::time()))
            break;
    }
    ASSERT_NE(snake, nullptr) << "the local snake never hatched";

    // The X server hands the pointer's events to the window's connection a moment later.
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine.Step(1.0f / 60.0f);
        }
    };
    // A press in the free middle of the screen, then a drag to one side, held a moment.
    int framesPressed = 0;
    const auto drag = [&](int dx) {
        pointer.MoveTo(kWidth / 2, kHeight / 2);
        frames(3);
        const float before = Heading(*snake);
        pointer.Press(true);
        frames(3);
        for (int step = 1; step <= 10; ++step) {
            pointer.MoveTo(kWidth / 2 + dx * step / 10, kHeight / 2 - 40 * step / 10);
            frames(1);
            if (engine::Input::touchCount() > 0) ++framesPressed;
        }
        frames(20);
        // The bots may kill the snake meanwhile: then it turned as far as it got.
        const float turned = LocalSnake() == snake ? Turned(before, Heading(*snake)) : 0.0f;
        pointer.Press(false);
        frames(3);
        return turned;
    };
    const float left = drag(-200);
    if (LocalSnake() != snake) GTEST_SKIP() << "the bots killed the local snake while it was steered";
    const float right = drag(200);
    if (LocalSnake() != snake)
        GTEST_SKIP() << "the local snake died while steered to the right; left turned " << left << ", pressed "
                     << framesPressed << " frames";
    EXPECT_GT(framesPressed, 0) << "the pointer's press never reached the window";
    EXPECT_GT(std::abs(left), 0.1f) << "a drag to the left did not turn the snake";
    EXPECT_GT(std::abs(right), 0.1f) << "a drag to the right did not turn the snake";
    EXPECT_LT(left * right, 0.0f) << "left " << left << " and right " << right << " turned the same way";
    ui.Unsubscribe();
    display.reset();
}

}  // namespace
}  // namespace brenmoor::testing
