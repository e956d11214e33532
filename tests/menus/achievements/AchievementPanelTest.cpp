/*
 * Checks two achievement widgets built from bare engine objects: a progress bar whose width
 * follows a fraction, and a row of stars grown from one image. The bar gets its visual and
 * minWidth first, then Awake, then progress. The star row takes its amount first and the lit index
 * afterwards.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/achievements/AchievementPanel.h"
#include "tests/support/EngineTestSupport.h"

namespace brenmoor {
namespace achievement_panel_test {
namespace {

using AchievementWidgets = engine::testing::EngineTest;

TEST_F(AchievementWidgets, TheBarGrowsFromAFixedLeftEndBetweenItsLeastAndFullWidths) {
    engine::GameObject* root = engine::GameObject::Create("Bar");
    engine::RectOf(*root).sizeDelta = {400.0f, 20.0f};
    engine::GameObject* fill = engine::GameObject::Create("Visual");
    fill->transform().SetParent(&root->transform(), false);
    engine::RectTransform& visual = engine::RectOf(*fill);
    visual.sizeDelta = {280.0f, 0.0f};
    auto* bar = root->AddComponent<AchievementProgressBar>();
    bar->visual = &visual;
    bar->minWidth = 20;
    // Awake runs once both fields are set: the expected maxWidth of 300 is the visual's 280 plus
    // minWidth 20, and the bar starts empty.
    bar->Awake();
    ASSERT_FLOAT_EQ(bar->maxWidth, 300.0f);
    EXPECT_FLOAT_EQ(visual.sizeDelta.x, 0.0f);

    // Zero and negative fractions give no bar at all, while 0.01 would give 3 and is raised to
    // minWidth 20. 0.5 gives 150, and 1.5 is held at 300.
    const struct {
        float fraction;
        float width;
    } cases[] = {{0.0f, 0.0f}, {-0.5f, 0.0f}, {0.01f, 20.0f}, {0.5f, 150.0f}, {1.0f, 300.0f}, {1.5f, 300.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        bar->SetProgress(c.fraction, "7/10");
        EXPECT_FLOAT_EQ(bar->width(), c.width);
        EXPECT_FLOAT_EQ(visual.sizeDelta.x, c.width);
        // The left end stays maxWidth in from the right edge, whatever the width.
        EXPECT_FLOAT_EQ(visual.anchorMin.x, 1.0f);
        EXPECT_FLOAT_EQ(visual.anchoredPosition.x - visual.sizeDelta.x * visual.pivot.x, -300.0f);
    }
}

TEST_F(AchievementWidgets, StarsAreMadeOnceAndLitUpToTheActiveIndex) {
    engine::GameObject* root = engine::GameObject::Create("Stars");
    engine::GameObject* first = engine::GameObject::Create("Star");
    first->transform().SetParent(&root->transform(), false);
    auto* layout = root->AddComponent<AchievementStarLayout>();
    layout->starImage = first->AddComponent<engine::Image>();
    layout->SetStarAmount(3);
    // The second amount is ignored because the stars already exist, so the count stays at 3
    // instead of growing to 5.
    layout->SetStarAmount(5);
    ASSERT_EQ(layout->stars.size(), 3u);
    EXPECT_EQ(layout->stars[0], layout->starImage);
    // The given star counts as the first, so two more children join it.
    EXPECT_EQ(root->transform().childCount(), 3u);
    layout->SetActiveStarIndex(1);
    const glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    const glm::vec4 black{0.0f, 0.0f, 0.0f, 1.0f};
    // The index is inclusive: 1 lights stars 0 and 1 and leaves star 2 black.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(layout->stars[i], nullptr);
        EXPECT_EQ(layout->stars[i]->color, i <= 1 ? white : black) << i;
    }
}

}  // namespace
}  // namespace achievement_panel_test
}  // namespace brenmoor
