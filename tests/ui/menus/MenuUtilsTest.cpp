// Where interface rectangles lie on screen, centring a scroll view on an entry, and cost display.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/window/Screen.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuUtils.h"
#include "ui/widgets/ScrollRectInitialPosition.h"

namespace brenmoor {
namespace {

// Sets up a screen of 400 by 300 with a canvas measured in pixels, so the coordinates in the cases
// are screen coordinates and the screen's centre is (200, 150).
class MenuUtilsTest : public engine::testing::EngineTest {
protected:
    MenuUtilsTest() {
        engine::Screen::SetSize({400, 300});
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
        canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;  // placed by pixel
        root->AddComponent<engine::RectTransform>();
    }
    // A rectangle placed by its bottom-left corner on the screen (the canvas spans the screen).
    engine::RectTransform* Rect(glm::vec2 bottomLeft, glm::vec2 size, engine::Transform* parent = nullptr) {
        engine::GameObject* object =
            engine::GameObject::Create("Rect", parent != nullptr ? parent : &canvas->transform());
        auto* rect = object->AddComponent<engine::RectTransform>();
        // Anchor and pivot are both zero, so the position given is the rectangle's own bottom-left
        // corner measured from the parent's.
        rect->Place({0.0f, 0.0f}, bottomLeft, size, {0.0f, 0.0f});
        return rect;
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(MenuUtilsTest, RectanglesOnScreenInAMaskAndAtTheCentre) {
    struct Case {
        const char* what;
        glm::vec2 bottomLeft;
        glm::vec2 size;
        bool onScreen;
        bool inMask;  // mask: (100, 100) to (200, 200)
        bool atCentre;
    };
    // The screen's right edge is exclusive and the mask's is inclusive: a rectangle starting at x
    // = 400 is off screen, while one starting at 200 is in the mask and one at 201 is not. On the
    // mask's left side, 80 + 20.5 = 100.5 reaches just past 100. The centre counts on the border
    // too: (200, 150) is the corner of the fifth rectangle, while the sixth ends at y = 140, below
    // it.
    const Case cases[] = {
        {"left half off screen", {-50, 100}, {100, 50}, true, false, false},
        {"entirely above the screen", {10, 301}, {50, 50}, false, false, false},
        {"touching the right edge from outside", {400, 10}, {50, 50}, false, false, false},
        {"over the centre", {150, 100}, {100, 100}, true, true, true},
        {"centre on its border", {200, 150}, {10, 10}, true, true, true},
        {"starting on the mask's right edge: inside", {200, 120}, {20, 20}, true, true, false},
        {"right of the mask", {201, 120}, {20, 20}, true, false, false},
        {"mask's left edge: inside", {80, 120}, {20.5f, 20}, true, true, false},
    };
    engine::RectTransform* mask = Rect({100, 100}, {100, 100});
    for (const Case& c : cases) {
        engine::RectTransform* rect = Rect(c.bottomLeft, c.size);
        // The rectangle is new in each round, so the canvas is laid out before its place on screen
        // is asked for.
        canvas->Layout();
        EXPECT_EQ(MenuUtils::IsVisibleOnScreen(*rect), c.onScreen) << c.what;
        EXPECT_EQ(MenuUtils::IsVisibleInMask(*rect, *mask), c.inMask) << c.what;
        EXPECT_EQ(MenuUtils::IsOnScreenCenter(*rect), c.atCentre) << c.what;
        // Removed at once because the loop steps no frames, and the rectangles would otherwise
        // pile up on the canvas.
        engine::DestroyImmediate(&rect->gameObject());
    }
}

TEST_F(MenuUtilsTest, AScrollViewCentresOnAnEntryAsFarAsTheContentAllows) {
    // A viewport of 100 over a content of 1000 units, entries of 50 from the top.
    engine::RectTransform* viewport = Rect({0, 0}, {100, 100});
    auto* scroll = viewport->gameObject().AddComponent<engine::ScrollRect>();
    scroll->viewport = viewport;
    engine::GameObject* contentObject = engine::GameObject::Create("Content", &viewport->transform());
    auto* content = contentObject->AddComponent<engine::RectTransform>();
    // The content hangs from the viewport's top-left corner and reaches down, so places inside it
    // have negative y.
    content->Place({0.0f, 1.0f}, {0.0f, 0.0f}, {100.0f, 1000.0f}, {0.0f, 1.0f});
    scroll->content = content;
    // Takes the distance from the content's top down to the entry's top, hence the minus sign in
    // the position.
    auto entryAt = [&](float top) {
        engine::GameObject* object = engine::GameObject::Create("Entry", &content->transform());
        auto* entry = object->AddComponent<engine::RectTransform>();
        entry->Place({0.0f, 1.0f}, {0.0f, -top}, {100.0f, 50.0f}, {0.0f, 1.0f});
        return entry;
    };
    // The expected position is 1 with the content's top in view and 0 with its bottom in view.
    struct Case {
        float top;
        float position;
    };
    // p = -(V/2 + y) / (C - V) with y the entry's centre below the top.
    const Case cases[] = {{0.0f, 1.0f}, {950.0f, 0.0f}, {475.0f, 1.0f - 450.0f / 900.0f}};
    // For top 475 the centre is at y = -500, so p = -(50 - 500) / 900 = 0.5 and the position is 1
    // - 0.5 = 0.5. For top 0, p is -25 / 900, and for top 950 it is 925 / 900; both are limited to
    // the range 0 to 1, which gives the positions 1 and 0.
    for (const Case& c : cases) {
        engine::RectTransform* entry = entryAt(c.top);
        MenuUtils::CenterVerticallyOnScrollRect(*entry, *scroll);
        canvas->Layout();
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.position, 1e-3f) << c.top;
        engine::DestroyImmediate(&entry->gameObject());
    }
    // The last case left the view at 0.5, so a reading of 0.25 after the next frame can come only
    // from this component.
    auto* initial = viewport->gameObject().AddComponent<ScrollRectInitialPosition>();
    initial->initialNormalizedPosition = {0.0f, 0.25f};
    engine.Step(1.0f / 60.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-3f) << "the configured start";
}

}  // namespace
}  // namespace brenmoor
