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
    // Growing shows one text from the pool once the head is on screen.
    local->UpdateVisibility(true, true);
    local->model()->StartPelletEatenEvent();
    engine.Step(0.02f);
    EXPECT_EQ(pool->IdleCount(), static_cast<std::size_t>(SnakeManager::SCROLLING_COMBAT_TEXT_PREFILL_COUNT - 1));
}

}  // namespace
}  // namespace brenmoor::testing
