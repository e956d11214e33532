/*
 * Checks that a cooldown in seconds becomes a whole number for display, kept between 0 and the
 * largest 32-bit value.
 */
#include "menus/tasks/TaskBoardMenus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace task_board_menus_test {
namespace {

TEST(TaskBoardMenusTest, CooldownsRoundUpToWholeSecondsWithinAnInt) {
    struct Case {
        double seconds;
        int32_t shown;
    };
    // Any time left shows at least 1, as 0.01 does. NaN and out-of-range values need explicit
    // handling because casting them to an integer is undefined.
    const std::vector<Case> cases = {
        {59.2, 60},
        {60.0, 60},
        {0.01, 1},
        {0.0, 0},
        {-3.5, 0},
        {std::nan(""), 0},
        {1e12, std::numeric_limits<int32_t>::max()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(brenmoor::CeilSeconds(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace task_board_menus_test
