// The window as a player uses it: a pointer and keys driven through the X server (the XTest
// extension of Xvfb) reach the window's events, the HUD's controls and the local snake. The
// offline walk presses through the menus; the pointer alone steers. The window's cases skip,
// saying why, without a display or the X libraries; the last case needs neither.
#include <dlfcn.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "StartupFixture.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/saves/PrefName.h"
#include "data/saves/Prefs.h"
#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/XvfbDisplay.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "offline/server/CollisionManager.h"
#include "offline/server/OfflineFakeServer.h"
#include "presentation/snake/SnakeView.h"
#include "root/OfflineMatchRun.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/controls/ControlPanel.h"
#include "ui/controls/DefaultActionControls.h"
#include "ui/controls/DirectionJoystickControls.h"

namespace brenmoor::testing {
namespace window_pointer_steering_test {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kMagnetId = 10311;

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
        key_ = reinterpret_cast<KeyFn>(dlsym(xtst_, "XTestFakeKeyEvent"));
        keycode_ = reinterpret_cast<KeycodeFn>(dlsym(x11_, "XKeysymToKeycode"));
    }
    // Connects to the display DISPLAY names now (the test's own, once it has started it).
    bool Open() {
        if (display_ == nullptr && open_ && close_ && flush_ && root_ && tree_ && geometry_ && free_ && motion_ &&
            button_ && key_ && keycode_)
            display_ = open_(nullptr);
        return display_ != nullptr;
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
    // A key by its X key symbol (the space bar is 0x20).
    void Key(unsigned long keysym, bool down) {
        key_(display_, keycode_(display_, keysym), down ? 1 : 0, 0);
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
    using KeyFn = int (*)(void*, unsigned, int, unsigned long);
    using KeycodeFn = unsigned char (*)(void*, unsigned long);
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
    KeyFn key_ = nullptr;
    KeycodeFn keycode_ = nullptr;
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

// The head's heading on the ground in degrees, counter-clockwise from world +x (screen right;
// screen up is world +z).
float Heading(const SnakeModel& snake) { return snake.headRotationAngle; }

float Turned(float from, float to) {
    float d = to - from;
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}

struct WindowPointerSteering : Startup {
    WindowPointerSteering() { BackendStandIn::Set(nullptr); }

    // The game's window on the X screen, and the walk from the main menu into the offline
    // DeathMatch until the local snake has hatched; with a power-up id, the player is given
    // one at the main menu and chooses it before the match. Skips, saying why, without a window.
    void OpenAndPlay(int powerUpId = 0) {
        std::string why;
        if (!engine::testing::XvfbDisplay::Shared().StartOwn(why)) GTEST_SKIP() << "no display: " << why;
        if (!pointer.Open()) GTEST_SKIP() << "no X client libraries or XTest on the display";
        engine::DisplaySettings settings;
        settings.window = true;
        settings.width = kWidth;
        settings.height = kHeight;
        display = engine::Display::Create(engine, settings, &why);
        if (!display) GTEST_SKIP() << "no OpenGL window: " << why;
        ui = engine::UiRenderer::Attach(display->sceneRenderer());
        if (!pointer.FindWindow(kWidth, kHeight)) GTEST_SKIP() << "the window is not on the X screen at its size";

        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        const PowerUpDescription* powerUp = nullptr;
        if (powerUpId != 0) {
            powerUp = DescriptionDatabase::instance().FindDescription<PowerUpDescription>(powerUpId);
            ASSERT_NE(powerUp, nullptr);
            MainController::instance->localUser->AddItem(*powerUp, 1);
        }
        run = std::make_unique<OfflineMatchRun>(GameMode::DeathMatch, [](const std::string&) {},
                                                /*steerLocalSnake=*/false);
        for (int frame = 0; frame < 60 * 90; ++frame) {
            if (powerUp != nullptr && run->step() == OfflineMatchRun::Step::PowerUpSelection)
                if (auto* menu = engine::FindObjectOfType<PowerupSelectionMenu>())
                    for (PowerupSelectionEntry* entry : menu->powerUpSelectionPanel->entries())
                        if (entry->powerUpDescription == powerUp && entry->toggle != nullptr)
                            entry->toggle->SetIsOn(true);
            ASSERT_FALSE(run->Tick());
            engine.Step(1.0f / 60.0f);
            snake = LocalSnake();
            if (run->step() == OfflineMatchRun::Step::Match && snake != nullptr &&
                snake->IsHatched(engine::Time::time()))
                break;
        }
        ASSERT_NE(snake, nullptr) << "the local snake never hatched";
    }

    // The X server hands the pointer's and keys' events to the window's connection a moment
    // later.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine.Step(1.0f / 60.0f);
        }
    }

    void TearDown() override {
        ui.Unsubscribe();
        run.reset();
        display.reset();
    }

    // The same arena and bots on every run.
    engine::SeededRandom seeded{58};
    engine::ScopedRandomSource random{seeded};
    XPointer pointer;
    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
    std::unique_ptr<OfflineMatchRun> run;
    SnakeModel* snake = nullptr;
};

TEST_F(WindowPointerSteering, ADraggedPointerTurnsTheLocalSnakeEachWay) {
    ASSERT_NO_FATAL_FAILURE(OpenAndPlay());
    if (IsSkipped()) return;
    // A press in the free middle of the screen, then a drag across the snake's heading to its
    // left (side +1) or right (−1), held a moment. Screen vectors here are y up.
    int framesPressed = 0;
    const auto drag = [&](float side) {
        pointer.MoveTo(kWidth / 2, kHeight / 2);
        Frames(3);
        const float before = Heading(*snake);
        const glm::vec3 ahead = SnakeModel::GetDirectionFromAngle(before);
        const glm::vec2 across = glm::vec2(-ahead.z, ahead.x) * side * 150.0f;
        pointer.Press(true);
        Frames(3);
        for (int step = 1; step <= 10; ++step) {
            const glm::vec2 at = across * (static_cast<float>(step) / 10.0f);
            pointer.MoveTo(kWidth / 2 + static_cast<int>(at.x), kHeight / 2 - static_cast<int>(at.y));
            Frames(1);
            if (engine::Input::touchCount() > 0) ++framesPressed;
        }
        Frames(20);
        // The bots may kill the snake meanwhile: then it turned as far as it got.
        const float turned = LocalSnake() == snake ? Turned(before, Heading(*snake)) : 0.0f;
        pointer.Press(false);
        Frames(3);
        return turned;
    };
    const float left = drag(1.0f);
    if (LocalSnake() != snake) GTEST_SKIP() << "the bots killed the local snake while it was steered";
    const float right = drag(-1.0f);
    if (LocalSnake() != snake)
        GTEST_SKIP() << "the local snake died while steered to the right; left turned " << left << ", pressed "
                     << framesPressed << " frames";
    EXPECT_GT(framesPressed, 0) << "the pointer's press never reached the window";
    // The drag asks for about 67 degrees either way; the snake turns at its own rate.
    EXPECT_GT(left, 10.0f) << "a drag to the snake's left turned it by " << left << " degrees";
    EXPECT_LT(right, -10.0f) << "a drag to the snake's right turned it by " << right << " degrees";
}

TEST_F(WindowPointerSteering, TheSpaceBarUsesTheHeldPowerUp) {
    ASSERT_NO_FATAL_FAILURE(OpenAndPlay(kMagnetId));
    if (IsSkipped()) return;
    ASSERT_NE(snake->powerUpModel, nullptr) << "the chosen magnet is not held";
    ASSERT_TRUE(snake->powerUpModel->CanBeUsed());
    int used = 0;
    engine::Subscription counted = snake->powerUpModel->UsedEvent.Subscribe([&](PowerUpModel&, SnakeModel&) { ++used; });
    Frames(10);
    EXPECT_EQ(used, 0);
    pointer.Key(0x20, true);
    Frames(3);
    pointer.Key(0x20, false);
    Frames(30);
    EXPECT_EQ(used, 1) << "the space bar did not use the magnet";
    counted.Unsubscribe();
}

// Whatever lies over the arena, a press anywhere on the match screen reaches something that
// takes it (the steering control, a button): a read-out or a name badge that swallowed presses
// left the snake unsteerable where it lay. Headless: no window needed.
struct MatchScreenPresses : Startup {
    MatchScreenPresses() { BackendStandIn::Set(nullptr); }

    // A headless screen and the offline DeathMatch, the local snake left to the test's input,
    // played until that snake has hatched; nothing kills meanwhile.
    void PlayUntilHatched() {
        engine::DisplaySettings settings;
        settings.rasterize = false;  // presses and raycasts need no pixels
        settings.width = kWidth;
        settings.height = kHeight;
        std::string why;
        screen = engine::Display::Create(engine, settings, &why);
        ASSERT_TRUE(screen) << why;
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        match = std::make_unique<OfflineMatchRun>(GameMode::DeathMatch, [](const std::string&) {},
                                                /*steerLocalSnake=*/false);
        for (int frame = 0; frame < 60 * 90; ++frame) {
            ASSERT_FALSE(match->Tick());
            engine.Step(1.0f / 60.0f);
            localSnake = LocalSnake();
            if (match->step() == OfflineMatchRun::Step::Match && localSnake != nullptr &&
                localSnake->IsHatched(engine::Time::time()))
                break;
        }
        ASSERT_NE(localSnake, nullptr) << "the local snake never hatched";
        ASSERT_NE(OfflineFakeServer::current(), nullptr);
        OfflineFakeServer::current()->collisionManager()->harmfulCollisionActive = false;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(1.0f / 60.0f);
    }
    void TearDown() override {
        engine::Input::Reset();
        match.reset();
        screen.reset();
    }

    std::unique_ptr<engine::Display> screen;
    std::unique_ptr<OfflineMatchRun> match;
    SnakeModel* localSnake = nullptr;
};

TEST_F(MatchScreenPresses, EveryPointOfTheScreenReachesAPressHandler) {
    engine::DisplaySettings settings;
    settings.rasterize = false;  // presses and raycasts need no pixels
    settings.width = kWidth;
    settings.height = kHeight;
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, settings, &why);
    ASSERT_TRUE(display) << why;
    engine::SeededRandom seeded(58);
    engine::ScopedRandomSource random(seeded);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    OfflineMatchRun run(GameMode::DeathMatch, [](const std::string&) {});
    int hatchedFrames = 0;
    for (int frame = 0; frame < 60 * 90 && hatchedFrames < 120; ++frame) {
        ASSERT_FALSE(run.Tick());
        engine.Step(1.0f / 60.0f);
        SnakeModel* snake = LocalSnake();
        if (snake != nullptr && snake->IsHatched(engine::Time::time())) ++hatchedFrames;
    }
    ASSERT_EQ(hatchedFrames, 120) << "the local snake never hatched";
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    std::vector<std::string> deaf;
    for (int y = 4; y < kHeight; y += 8) {
        for (int x = 4; x < kWidth; x += 8) {
            const std::vector<engine::RaycastResult> hits = events->RaycastAll(glm::vec2(x, y));
            engine::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
            if (engine::ExecuteEvents::GetEventHandler<engine::IPointerDownHandler>(top) == nullptr)
                deaf.push_back(std::to_string(x) + "," + std::to_string(y) + " " +
                               (top != nullptr ? top->name() : std::string("nothing")));
        }
    }
    EXPECT_TRUE(deaf.empty()) << deaf.size() << " points take no press, the first " << deaf.front();
}

// Each movement control the settings offer steers the running match's snake: a press and a
// drag across the heading, as a finger makes them on the phone (fed to the engine's input
// headless), turn it to that side. The controls are rebuilt in place for each type, as the
// tutorial does after changing the setting.
TEST_F(MatchScreenPresses, EachControlTypeTurnsTheLocalSnakeBothWays) {
    engine::DisplaySettings settings;
    settings.rasterize = false;  // presses and raycasts need no pixels
    settings.width = kWidth;
    settings.height = kHeight;
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, settings, &why);
    ASSERT_TRUE(display) << why;
    engine::SeededRandom seeded(58);
    engine::ScopedRandomSource random(seeded);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    OfflineMatchRun run(GameMode::DeathMatch, [](const std::string&) {}, /*steerLocalSnake=*/false);
    SnakeModel* snake = nullptr;
    for (int frame = 0; frame < 60 * 90; ++frame) {
        ASSERT_FALSE(run.Tick());
        engine.Step(1.0f / 60.0f);
        snake = LocalSnake();
        if (run.step() == OfflineMatchRun::Step::Match && snake != nullptr && snake->IsHatched(engine::Time::time()))
            break;
    }
    ASSERT_NE(snake, nullptr) << "the local snake never hatched";
    // Nothing kills while the controls are tried.
    ASSERT_NE(OfflineFakeServer::current(), nullptr);
    OfflineFakeServer::current()->collisionManager()->harmfulCollisionActive = false;
    const auto frames = [this](int count) {
        for (int i = 0; i < count; ++i) engine.Step(1.0f / 60.0f);
    };
    const glm::vec2 centre(kWidth / 2.0f, kHeight / 2.0f);

    struct Case {
        ControlType type;
        // Where the press begins, from the screen's centre and the joystick's resting place,
        // and how far along `across` (the drag's direction, unit, y up) it is dragged.
        bool fromJoystick;
        float pressAlong;
        float dragAlong;
    };
    const Case cases[] = {
        {ControlType::Arrow, false, 0.0f, 150.0f},
        {ControlType::Joystick, true, 40.0f, 100.0f},
        {ControlType::Touch, false, 150.0f, 150.0f},
        {ControlType::Arrow3D, false, 0.0f, 150.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ControlsPrefs::ControlTypeName(c.type));
        ControlsPrefs::SetControlType(c.type);
        ASSERT_NE(ControlPanel::instance, nullptr);
        ControlPanel::instance->SetUpControls();
        frames(2);
        glm::vec2 origin = centre;
        if (c.fromJoystick) {
            auto* joystick = dynamic_cast<DirectionJoystickControls*>(ControlPanel::instance->directionControls);
            ASSERT_NE(joystick, nullptr);
            ASSERT_NE(joystick->defaultPosition, nullptr);
            origin = joystick->defaultPosition->screenRect().center();
        }
        for (const float side : {1.0f, -1.0f}) {
            ASSERT_EQ(LocalSnake(), snake);
            const float before = Heading(*snake);
            const glm::vec3 ahead = SnakeModel::GetDirectionFromAngle(before);
            const glm::vec2 across = glm::vec2(-ahead.z, ahead.x) * side;
            engine::Input::PointerDown(-1, origin + across * c.pressAlong);
            frames(1);
            for (int step = 1; step <= 10; ++step) {
                const float along = c.pressAlong + (c.dragAlong - c.pressAlong) * static_cast<float>(step) / 10.0f;
                engine::Input::PointerMove(-1, origin + across * along);
                frames(1);
            }
            frames(20);
            const float turned = Turned(before, Heading(*snake));
            engine::Input::PointerUp(-1, origin + across * c.dragAlong);
            frames(3);
            if (side > 0.0f)
                EXPECT_GT(turned, 10.0f) << "a drag to the snake's left turned it by " << turned << " degrees";
            else
                EXPECT_LT(turned, -10.0f) << "a drag to the snake's right turned it by " << turned << " degrees";
        }
    }
    engine::Input::Reset();
}

// With the setting on, two quick taps on the screen's free area boost while the second is
// held, whichever movement control lies over it: the full-screen ones pass their presses on
// to the free area; beside the joystick the free area is the screen outside its corner.
TEST_F(MatchScreenPresses, ADoubleTapBoostsWithEachControlType) {
    engine::SeededRandom seeded(58);
    engine::ScopedRandomSource random(seeded);
    ASSERT_NO_FATAL_FAILURE(PlayUntilHatched());
    // A boost spends pellets: the snake carries some, not only what it happened to eat since hatching.
    localSnake->SetPelletCount(10.0f);
    Prefs::Set(PrefName::DoubleTapBoost, true);
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    // The object a press at p reaches.
    const auto pressed = [events](glm::vec2 p) {
        const std::vector<engine::RaycastResult> hits = events->RaycastAll(p);
        return engine::ExecuteEvents::GetEventHandler<engine::IPointerDownHandler>(
            hits.empty() ? nullptr : hits.front().gameObject);
    };
    // Two taps `gapFrames` apart, the second held: whether the HUD and the snake boost while
    // it is held, and whether they stop when it is released.
    struct Outcome {
        bool heldBoosts = false;
        bool releaseStops = false;
    };
    const auto doubleTap = [&](glm::vec2 at, int gapFrames) {
        Outcome outcome;
        DefaultActionControls* actions = ControlPanel::instance->defaultActionControls();
        engine::Input::PointerDown(-1, at);
        Frames(1);
        engine::Input::PointerUp(-1, at);
        Frames(gapFrames);
        engine::Input::PointerDown(-1, at);
        Frames(3);
        outcome.heldBoosts = actions->isSpeedingUp() && localSnake->isSpeedingUp;
        engine::Input::PointerUp(-1, at);
        Frames(3);
        outcome.releaseStops = !actions->isSpeedingUp() && !localSnake->isSpeedingUp;
        Frames(30);
        return outcome;
    };
    for (const ControlType type : {ControlType::Arrow, ControlType::Joystick, ControlType::Touch, ControlType::Arrow3D}) {
        SCOPED_TRACE(ControlsPrefs::ControlTypeName(type));
        ControlsPrefs::SetControlType(type);
        ASSERT_NE(ControlPanel::instance, nullptr);
        ControlPanel::instance->SetUpControls();
        Frames(2);
        ASSERT_NE(ControlPanel::instance->defaultActionControls(), nullptr);
        // The screen's middle, or beside the joystick the first point of the middle row
        // whose press reaches the free area itself.
        glm::vec2 at(kWidth / 2.0f, kHeight / 2.0f);
        if (type == ControlType::Joystick) {
            auto* area = engine::FindObjectOfType<LastInputEventHandler>();
            ASSERT_NE(area, nullptr);
            bool found = false;
            for (float x = 4.0f; x < kWidth && !found; x += 8.0f)
                if (pressed(glm::vec2(x, kHeight / 2.0f)) == &area->gameObject()) {
                    at = glm::vec2(x, kHeight / 2.0f);
                    found = true;
                }
            ASSERT_TRUE(found) << "no free area beside the joystick";
        } else {
            ASSERT_EQ(pressed(at), &ControlPanel::instance->directionControls->gameObject());
        }
        ASSERT_EQ(LocalSnake(), localSnake);
        // 0.1 s apart they boost; 0.5 s apart they do not.
        const Outcome quick = doubleTap(at, 6);
        EXPECT_TRUE(quick.heldBoosts) << "a double tap did not boost";
        EXPECT_TRUE(quick.releaseStops) << "releasing the second tap did not end the boost";
        EXPECT_FALSE(doubleTap(at, 30).heldBoosts) << "taps 0.5 s apart boosted";
    }
    // With the setting off, quick taps never boost.
    Prefs::Set(PrefName::DoubleTapBoost, false);
    EXPECT_FALSE(doubleTap(glm::vec2(kWidth / 2.0f, kHeight / 2.0f), 6).heldBoosts);
}

}  // namespace
}  // namespace window_pointer_steering_test
}  // namespace brenmoor::testing
