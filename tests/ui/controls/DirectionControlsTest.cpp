/*
 * Drives the drag arrow, the joystick, the ground arrow and the touch ray with made-up pointer
 * events, then checks the heading, the reach and the pictures they produce. The fixtures bind a
 * control to a real snake view heading along +x, and that heading is the starting point the
 * expected values build on. Screen x becomes world x and screen y becomes world z, while
 * magnitudes stay between 0 and 1. A press has to come before the drags that belong to it, and a
 * release leaves the last heading in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Screen.h"
#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/Direction3DArrowControls.h"
#include "ui/controls/DirectionControls.h"
#include "ui/controls/DirectionJoystickControls.h"
#include "ui/controls/RectPoints.h"

namespace brenmoor {
namespace {

using testing::ControlsTest;

// Compares component by component with a small tolerance, since normalised headings such as
// (-0.7071, 0, -0.7071) are not exact. The EXPECT form lets the remaining rows run after a
// mismatch, and the text tells which row it was.
void ExpectVec(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// One drag of a path with the result expected after it. The steps run in order on the same arrow
// without a new press, so each row starts from the state the previous one left.
struct PathStep {
    const char* what;
    glm::vec2 position;  // the pointer, relative to the press at (100, 100)
    glm::vec3 direction;
    float magnitude;
};

class DirectionArrow : public ControlsTest {
protected:
    // Initialize comes before the step and takes the heading from the view, so every test starts
    // with direction (1, 0, 0). The picture is a child object of its own, which lets the tests see
    // it shown and hidden apart from the control.
    DirectionArrow() {
        engine::GameObject* object = engine::GameObject::Create("Arrow");
        arrow = object->AddComponent<DirectionArrowControls>();
        engine::GameObject* image = engine::GameObject::Create("ArrowImage", &object->transform());
        arrow->arrowTransform = image->AddComponent<engine::RectTransform>();
        arrow->Initialize(views.MakeView(), nullptr);
        engine.Step(1.0f / 60.0f);
    }
    DirectionArrowControls* arrow = nullptr;
};

// The press point is not the centre of the control: the centre lies 64 units behind it, against
// the heading. With a press at (100, 100) and heading +x the centre is (36, 100), so an unmoved
// finger already counts as a full drag of (64, 0).
TEST_F(DirectionArrow, PointerPathsGiveDirectionAndMagnitude) {
    ExpectVec(arrow->direction(), {1.0f, 0.0f, 0.0f}, "tail to head");
    std::vector<glm::vec3> events;
    auto subscription = arrow->DirectionChangeEvent.Subscribe([&](glm::vec3 d) { events.push_back(d); });
    std::vector<glm::vec2> presses;
    auto press = arrow->BeginDirectionChangeEvent.Subscribe([&](glm::vec2 p) { presses.push_back(p); });
    const glm::vec2 at(100.0f, 100.0f);
    auto down = Pointer(at, at);
    arrow->OnPointerDown(down);
    EXPECT_EQ(presses, std::vector<glm::vec2>{at});
    EXPECT_TRUE(arrow->arrowTransform->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(arrow->normalizedMagnitude(), 1.0f);

    // Adding (64, 0) to each position gives the drag from the centre. The third row becomes (0,
    // 32), which points up with magnitude 32 / 64 = 0.5; the fourth becomes (0, 400), capped at 1;
    // the last becomes (-64, -64), about 90.5 long, so it is capped as well.
    const PathStep steps[] = {
        {"back at the press point: the arrow stays at the initial offset", {0, 0}, {1, 0, 0}, 1.0f},
        {"onto the centre: a zero-length drag steers nowhere", {-64, 0}, {0, 0, 0}, 0.0f},
        {"inside the reach", {-64, 32}, {0, 0, 1}, 0.5f},
        {"beyond the reach", {-64, 400}, {0, 0, 1}, 1.0f},
        {"down and left", {-128, -64}, {-std::sqrt(0.5f), 0, -std::sqrt(0.5f)}, 1.0f},
    };
    for (const PathStep& step : steps) {
        auto drag = Pointer(at, at + step.position);
        arrow->OnDrag(drag);
        ExpectVec(arrow->direction(), step.direction, step.what);
        EXPECT_NEAR(arrow->normalizedMagnitude(), step.magnitude, 1e-5f) << step.what;
        EXPECT_FALSE(std::isnan(arrow->direction().x)) << step.what;
        // Never nearer the centre than the minimum, except without a heading at all.
        const float least = glm::length(step.direction) > 0.0f ? 64.0f - 1e-3f : 0.0f;
        if (least == 0.0f) {
            EXPECT_EQ(arrow->direction2D, glm::vec2(0.0f)) << step.what;
        }
        EXPECT_GE(glm::length(glm::vec2(arrow->arrowTransform->anchoredPosition)), least) << step.what;
    }
    // Each drag raises the event once, even when the heading stays the same as in the first and
    // fourth rows, and the press itself raises none.
    EXPECT_EQ(events.size(), std::size(steps));

    // The release point is far up and to the right of the press, so a release that steered would
    // turn the heading away from down and left.
    auto up = Pointer(at, at + glm::vec2(300.0f, 300.0f));
    arrow->OnPointerUp(up);
    EXPECT_FALSE(arrow->arrowTransform->gameObject().activeSelf());
    ExpectVec(arrow->direction(), {-std::sqrt(0.5f), 0, -std::sqrt(0.5f)}, "kept after release");
}

// The control follows the pointer id that pressed first. Presses, drags and releases with id 2
// change nothing while id 1 is held, and id 1 can go on steering afterwards: its drag of (-64, 10)
// is (0, 10) from the centre, which is straight up.
TEST_F(DirectionArrow, ASecondFingerNeitherSteersNorReleases) {
    const glm::vec2 at(100.0f, 100.0f);
    auto down = Pointer(at, at, 1);
    arrow->OnPointerDown(down);
    auto second = Pointer({300, 300}, {300, 300}, 2);
    arrow->OnPointerDown(second);
    auto secondDrag = Pointer({300, 300}, {300, 500}, 2);
    arrow->OnDrag(secondDrag);
    ExpectVec(arrow->direction(), {1, 0, 0}, "second finger ignored");
    arrow->OnPointerUp(secondDrag);
    EXPECT_TRUE(arrow->arrowTransform->gameObject().activeSelf());
    auto drag = Pointer(at, at + glm::vec2(-64.0f, 10.0f), 1);
    arrow->OnDrag(drag);
    ExpectVec(arrow->direction(), {0, 0, 1}, "the first finger still steers");
}

// Initialize is not called on this arrow and it has no picture assigned, so the press and the drag
// must get by without a snake. The press event still goes out once, and the direction stays zero.
TEST_F(DirectionArrow, WithoutASnakeOnlyThePressIsReported) {
    auto* other = engine::GameObject::Create("Unbound")->AddComponent<DirectionArrowControls>();
    int presses = 0;
    auto press = other->BeginDirectionChangeEvent.Subscribe([&](glm::vec2) { ++presses; });
    auto down = Pointer({0, 0}, {0, 0});
    other->OnPointerDown(down);
    auto drag = Pointer({0, 0}, {0, 50});
    other->OnDrag(drag);
    EXPECT_EQ(presses, 1);
    ExpectVec(other->direction(), {0, 0, 0}, "unbound");
    // The angle is measured from straight up with counter-clockwise positive, so right is -90 and
    // left is 90. A zero vector has no angle of its own and gives 0.
    EXPECT_FLOAT_EQ(DirectionArrowControls::ArrowAngle({1.0f, 0.0f}), -90.0f);
    EXPECT_FLOAT_EQ(DirectionArrowControls::ArrowAngle({-1.0f, 0.0f}), 90.0f);
    EXPECT_FLOAT_EQ(DirectionArrowControls::ArrowAngle({0.0f, 0.0f}), 0.0f);
}

// The arrow is pressed first so that its picture is showing when the model reports the death. The
// control must also let go of the view, so snake() becomes null.
TEST_F(DirectionArrow, TheSnakesDeathHidesTheArrowAndUnbinds) {
    auto down = Pointer({0, 0}, {0, 0});
    arrow->OnPointerDown(down);
    views.model->DeadEvent(*views.model);
    EXPECT_FALSE(arrow->arrowTransform->gameObject().activeSelf());
    EXPECT_EQ(arrow->snake(), nullptr);
}

// ---------------------------------------------------------------- joystick

class DirectionJoystick : public ControlsTest {
protected:
    // The static setting is stored before the component exists, and the canvas is laid out before
    // the step and Initialize, so that sizes are known when the joystick binds. A background of
    // 200 gives a radius of 100. The joystick fills the 640 by 360 screen, which puts its local
    // origin at screen point (320, 180).
    void Build(bool joystickStatic, float backgroundSize = 200.0f) {
        Prefs::Set(PrefName::JoystickStatic, joystickStatic);
        engine::Screen::SetSize({640, 360});
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;  // placed by pixel
        canvasObject->AddComponent<engine::RectTransform>();
        engine::GameObject* object = engine::GameObject::Create("Joystick", &canvasObject->transform());
        object->AddComponent<engine::RectTransform>()->StretchToParent();
        joystick = object->AddComponent<DirectionJoystickControls>();
        engine::GameObject* background = engine::GameObject::Create("Background", &object->transform());
        joystick->backgroundJoystickTransform = background->AddComponent<engine::RectTransform>();
        joystick->backgroundJoystickTransform->sizeDelta = glm::vec2(backgroundSize);
        joystick->backgroundJoystickImage = background->AddComponent<engine::Image>();
        engine::GameObject* knob = engine::GameObject::Create("Knob", &background->transform());
        joystick->joystickTransform = knob->AddComponent<engine::RectTransform>();
        joystick->joystickImage = knob->AddComponent<engine::Image>();
        engine::GameObject* rest = engine::GameObject::Create("Rest", &background->transform());
        joystick->defaultPosition = rest->AddComponent<engine::RectTransform>();
        canvas->Layout();
        engine.Step(1.0f / 60.0f);
        joystick->Initialize(views.MakeView(), nullptr);
    }
    // Screen point of a local point of the full-screen joystick rectangle.
    static glm::vec2 Screen(glm::vec2 local) { return local + glm::vec2(320.0f, 180.0f); }

    engine::Canvas* canvas = nullptr;
    DirectionJoystickControls* joystick = nullptr;
};

// The hit zone reaches 110, a tenth past the radius of 100, and is kept squared so it can be
// compared with a squared distance. A press within it steers at once from the resting centre,
// which stays at (0, 0).
TEST_F(DirectionJoystick, APressInsideTheHitZoneMovesOnlyTheKnob) {
    Build(false);
    EXPECT_FLOAT_EQ(joystick->radius, 100.0f);
    EXPECT_FLOAT_EQ(joystick->hitboxSqrSize, 110.0f * 110.0f);
    struct Row {
        const char* what;
        glm::vec2 press;
        glm::vec3 direction;
        float magnitude;
        glm::vec2 knob;
    };
    // Magnitude is distance over radius: 50 / 100 gives 0.5. The press at 105 is past the rim yet
    // inside 110, so the magnitude is capped at 1 and the knob is held at 100. The press on the
    // centre has no heading and gives zero for both rather than dividing by a zero length.
    const Row rows[] = {
        {"right, half reach", {50, 0}, {1, 0, 0}, 0.5f, {50, 0}},
        {"up, full reach", {0, 100}, {0, 0, 1}, 1.0f, {0, 100}},
        {"inside the hit zone past the rim: knob pinned", {0, -105}, {0, 0, -1}, 1.0f, {0, -100}},
        {"the very centre: zero direction", {0, 0}, {0, 0, 0}, 0.0f, {0, 0}},
    };
    for (const Row& row : rows) {
        auto down = Pointer(Screen(row.press), Screen(row.press));
        joystick->OnPointerDown(down);
        ExpectVec(joystick->direction(), row.direction, row.what);
        EXPECT_NEAR(joystick->normalizedMagnitude(), row.magnitude, 1e-5f) << row.what;
        EXPECT_NEAR(joystick->joystickTransform->anchoredPosition.x, row.knob.x, 1e-4f) << row.what;
        EXPECT_NEAR(joystick->joystickTransform->anchoredPosition.y, row.knob.y, 1e-4f) << row.what;
        EXPECT_EQ(joystick->joystickCenter, glm::vec2(0.0f)) << row.what;
        auto up = Pointer(Screen(row.press), Screen(row.press));
        joystick->OnPointerUp(up);
    }
}

TEST_F(DirectionJoystick, APressOutsideTheHitZoneBringsTheJoystickUnderTheFinger) {
    Build(false);
    // The press is 200 from the centre, beyond 110, so the joystick moves instead of steering: 200
    // minus a radius of 100 along +x puts the centre at (100, 0), and the heading is preserved.
    auto down = Pointer(Screen({200, 0}), Screen({200, 0}));
    joystick->OnPointerDown(down);
    // Full reach along the current heading (+x): the centre lies one radius behind the finger.
    EXPECT_EQ(joystick->joystickCenter, glm::vec2(100.0f, 0.0f));
    EXPECT_EQ(joystick->backgroundJoystickTransform->anchoredPosition, glm::vec2(100.0f, 0.0f));
    EXPECT_EQ(joystick->joystickTransform->anchoredPosition, glm::vec2(200.0f, 0.0f));
    ExpectVec(joystick->direction(), {1, 0, 0}, "unchanged");
}

// The finger ends 250 above the centre, 150 past the rim. A moving joystick shifts its centre by
// that excess to (0, 150), so the finger is exactly one radius away again; a static one keeps its
// centre and only caps the reach. Release returns the centre to (0, 0) in both cases.
TEST_F(DirectionJoystick, DraggingPastTheRimTrailsTheCentreUnlessStatic) {
    for (bool isStatic : {false, true}) {
        Build(isStatic);
        auto down = Pointer(Screen({0, 0}), Screen({0, 0}));
        joystick->OnPointerDown(down);
        auto drag = Pointer(Screen({0, 0}), Screen({0, 250}));
        joystick->OnDrag(drag);
        ExpectVec(joystick->direction(), {0, 0, 1}, isStatic ? "static" : "moving");
        EXPECT_FLOAT_EQ(joystick->normalizedMagnitude(), 1.0f);
        EXPECT_EQ(joystick->joystickCenter, isStatic ? glm::vec2(0.0f) : glm::vec2(0.0f, 150.0f));
        EXPECT_EQ(joystick->joystickTransform->anchoredPosition, glm::vec2(0.0f, 100.0f));
        // A drag onto the centre changes nothing.
        auto still = Pointer(Screen({0, 0}), Screen(joystick->joystickCenter));
        // Unlike a press on the centre, which gives a zero direction, a drag onto it keeps the
        // previous heading.
        joystick->OnDrag(still);
        ExpectVec(joystick->direction(), {0, 0, 1}, "zero drag");
        auto up = Pointer(Screen({0, 0}), Screen({0, 250}));
        joystick->OnPointerUp(up);
        EXPECT_EQ(joystick->joystickCenter, glm::vec2(0.0f));
        ExpectVec(joystick->direction(), {0, 0, 1}, "kept on release");
        // The canvas goes with everything under it, so the next pass builds its joystick without
        // the previous one still in the scene.
        engine::DestroyImmediate(&canvas->gameObject());
    }
}

// A background of size 0 gives a radius of 0, so distance over radius has no usable value. Neither
// the press nor the drag may let that reach the direction or the magnitude.
TEST_F(DirectionJoystick, AJoystickWithoutSizeNeverGivesANan) {
    Build(false, 0.0f);
    auto down = Pointer(Screen({30, 40}), Screen({30, 40}));
    joystick->OnPointerDown(down);
    auto drag = Pointer(Screen({30, 40}), Screen({-30, 10}));
    joystick->OnDrag(drag);
    EXPECT_FALSE(std::isnan(joystick->direction().x));
    // A NaN fails both comparisons, so these bounds cover it for the magnitude too.
    EXPECT_GE(joystick->normalizedMagnitude(), 0.0f);
    EXPECT_LE(joystick->normalizedMagnitude(), 1.0f);
}

// The element is centred on the 640 by 360 screen, so (320, 180) is its local origin. The optional
// result is empty once the width is 0.
TEST(RectPoints, AScreenPointOverARectangleOfNoSizeIsNoPoint) {
    engine::Engine engine(engine::testing::QuietSettings());
    engine::Screen::SetSize({640, 360});
    auto* canvasObject = engine::GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;  // placed by pixel
    canvasObject->AddComponent<engine::RectTransform>();
    auto* element = engine::GameObject::Create("E", &canvasObject->transform())->AddComponent<engine::RectTransform>();
    element->sizeDelta = glm::vec2(100.0f, 50.0f);
    canvas->Layout();
    const auto centre = RectPoints::ScreenPointToLocalPoint(*element, {320.0f, 180.0f});
    ASSERT_TRUE(centre.has_value());
    EXPECT_EQ(*centre, glm::vec2(0.0f));
    // This is the bottom right corner of the 100 by 50 rectangle: 370 - 320 = 50 and 155 - 180 =
    // -25. A point on the edge still converts.
    EXPECT_EQ(*RectPoints::ScreenPointToLocalPoint(*element, {370.0f, 155.0f}), glm::vec2(50.0f, -25.0f));
    element->sizeDelta = glm::vec2(0.0f, 50.0f);
    // Laid out again so that the new width reaches the rectangle before it is asked for a point.
    canvas->Layout();
    EXPECT_FALSE(RectPoints::ScreenPointToLocalPoint(*element, {320.0f, 180.0f}).has_value());
}

// ---------------------------------------------------------------- 3D arrow and touch

TEST_F(ControlsTest, TheGroundArrowLiesAheadByTheDragConvertedThroughTheScreenDensity) {
    struct Row {
        float dpi;
        float usedDpi;
    };
    // A density of 0 means the screen does not know it, and 300 is used in its place. The 32 unit
    // drag below then gives offsets of 0.002 at 160, 0.001 at 320 and about 0.00107 at 300.
    const Row rows[] = {{160.0f, 160.0f}, {320.0f, 320.0f}, {0.0f, 300.0f}};
    SnakeView* view = views.MakeView();
    for (const Row& row : rows) {
        engine::Screen::SetDpi(row.dpi);
        auto* arrow = engine::GameObject::Create("Arrow3D")->AddComponent<Direction3DArrowControls>();
        arrow->Initialize(view, nullptr);
        EXPECT_FLOAT_EQ(arrow->dpi, row.usedDpi);
        const glm::vec2 at(10.0f, 10.0f);
        auto down = Pointer(at, at);
        arrow->OnPointerDown(down);
        EXPECT_FLOAT_EQ(arrow->normalizedMagnitude(), 1.0f);
        auto drag = Pointer(at, at + glm::vec2(-64.0f, 32.0f));  // v = (0, 32)
        arrow->OnDrag(drag);
        ExpectVec(arrow->direction(), {0, 0, 1}, "up");
        EXPECT_FLOAT_EQ(arrow->normalizedMagnitude(), 0.5f);
        // zoom 1 without a camera
        EXPECT_NEAR(arrow->arrowPositionOffsetFromTarget.z, 32.0f * 0.01f / row.usedDpi, 1e-7f);
        auto far = Pointer(at, at + glm::vec2(-64.0f, 640.0f));
        arrow->OnDrag(far);
        EXPECT_FLOAT_EQ(arrow->normalizedMagnitude(), 1.0f);
        engine::DestroyImmediate(&arrow->gameObject());
    }
    // The density is set through a static call and the last row left it at 0, so a usable value is
    // put back.
    engine::Screen::SetDpi(160.0f);
}

// The plane is level at the height of the head, y = 2. The ray starts at y = 10 and falls as fast
// as it moves along x, so it drops 8 and meets the plane at x = 8.
TEST(DirectionTouch, TheRayMeetsThePlaneThroughTheHead) {
    const glm::vec3 head(5.0f, 2.0f, 5.0f);
    const glm::vec3 hit = DirectionTouchControls::PlaneHit({0, 10, 0}, glm::normalize(glm::vec3(1, -1, 0)), head);
    EXPECT_NEAR(hit.x, 8.0f, 1e-5f);
    EXPECT_NEAR(hit.y, 2.0f, 1e-5f);
    // A ray along the plane meets it nowhere: the ray's origin stands in.
    EXPECT_EQ(DirectionTouchControls::PlaneHit({1, 10, 1}, {1, 0, 0}, head), glm::vec3(1, 10, 1));
}

}  // namespace
}  // namespace brenmoor
