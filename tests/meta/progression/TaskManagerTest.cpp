/*
 * Checks that the manager fills a user's free task slots when the controller announces that the
 * user is ready, and that it stops doing so after Destroy().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressionTestDatabase.h"
#include "core/app/IMainController.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/TaskBoard.h"
#include "meta/TaskManager.h"

namespace brenmoor::test::task_manager {
namespace {

TEST(TaskManagerTest, UserReadyFillsEveryFreeSlotInOrderAndAFullBoardSendsNothing) {
    ProgressionTestDatabase db;
    IMainController mainController;
    TaskManager manager(mainController);
    BrenmoorLocalUser user;
    mainController.UserReadyEvent(&user);
    ASSERT_EQ(db.validation.calls.size(), 3u);
    // The draws are not scripted, so the task ids may vary; rfind from position 0 compares just
    // the prefix with the slot index.
    for (size_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(db.validation.calls[slot].rfind("StartTask " + std::to_string(slot) + ",", 0), 0u)
            << db.validation.calls[slot];
    for (const auto& slot : user.taskBoardItem()->slots) EXPECT_FALSE(slot->IsFree());

    mainController.UserReadyEvent(&user);
    manager.TryCreateTasks(&user);
    EXPECT_EQ(db.validation.calls.size(), 3u);
    // After Destroy the manager no longer listens.
    manager.Destroy();
    // A new user has free slots, so a manager still listening would add calls here.
    BrenmoorLocalUser other;
    mainController.UserReadyEvent(&other);
    EXPECT_EQ(db.validation.calls.size(), 3u);
}

}  // namespace
}  // namespace brenmoor::test::task_manager
