/*
 * Lays an invisible overlay across a canvas and checks that a click landing on it still reaches
 * the button below. The overlay takes the raycast first, then the click is passed on, and the test
 * counts the button's onClick calls.
 */
#include <gtest/gtest.h>

#include "core/utils/ClickDebug.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

using engine::testing::EngineTest;

class ClickDebugTest : public EngineTest {};

TEST_F(ClickDebugTest, HandsTheClickToTheControlUnderneath) {
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->screenSizeOverride = {800, 600};
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    events->readInput = false;

    engine::GameObject* buttonObject = engine::GameObject::Create("button", &root->transform());
    // Centred on the 800 by 600 screen, the button covers x 300 to 500 and y 250 to 350, so {400,
    // 300} hits it and {10, 10} misses.
    engine::RectOf(*buttonObject).Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    buttonObject->AddComponent<engine::Image>();
    int clicks = 0;
    engine::Subscription sub = buttonObject->AddComponent<engine::Button>()->onClick.Subscribe([&] { ++clicks; });

    engine::GameObject* overlay = engine::GameObject::Create("overlay", &root->transform());
    engine::RectOf(*overlay).StretchToParent();
    auto* debug = overlay->AddComponent<ClickDebug>();
    ASSERT_NE(debug->image, nullptr);
    EXPECT_EQ(debug->image->color, glm::vec4(1, 1, 1, 0));

    engine::EventSystem::LayoutCanvases();
    ASSERT_EQ(events->RaycastAll({400, 300}).front().gameObject, overlay);  // the overlay takes the click
    events->Click({400, 300});
    EXPECT_EQ(clicks, 1);
    // The overlay must be a raycast target again after passing a click on, or it would miss the
    // next one.
    EXPECT_TRUE(debug->image->raycastTarget);
    events->Click({10, 10});  // nothing underneath: nothing happens
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace brenmoor
