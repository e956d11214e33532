// The snake manager hands every view it makes the match's pool of combat texts, pre-filled
// beside the snakes.

#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "presentation/snake/ScrollingCombatText.h"

namespace brenmoor::testing {
namespace {

TEST_F(ControllerTest, EveryViewGetsItsCombatTextOverTheMatchPool) {
    Build();
    ScrollingCombatTextPool* pool = manager->scrollingCombatTextPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->IdleCount(), static_cast<std::size_t>(SnakeManager::SCROLLING_COMBAT_TEXT_PREFILL_COUNT));
    SpawnLocalSnake();
    SnakeView* local = manager->localPlayerSnake();
    ASSERT_NE(local->combatText(), nullptr);
    EXPECT_EQ(local->combatText()->combatTextPool(), pool);
    // A text shown over the visible head comes out of the pool (and, this bare view having no
    // head object, goes straight back).
    local->UpdateVisibility(true, true);
    ASSERT_TRUE(local->isHeadVisible());
    EXPECT_GT(local->combatText()->Show(true), 0.0f);
    EXPECT_EQ(pool->IdleCount(), static_cast<std::size_t>(SnakeManager::SCROLLING_COMBAT_TEXT_PREFILL_COUNT));
}

}  // namespace
}  // namespace brenmoor::testing
