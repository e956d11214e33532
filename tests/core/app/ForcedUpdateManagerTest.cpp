/*
 * Checks when a recommended client version leads to the update dialog. The manager puts a menu
 * action into the queue, and the queue's update starts it, which opens the menu through the
 * current IFixedMenuHost. CreateUpdateDialog reaches the host without that wait. The recording
 * host never closes a menu itself, so a test ends the dialog by calling the stored callback.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/app/FixedMenuHost.h"
#include "core/app/ForcedUpdateManager.h"
#include "core/app/GameActionQueue.h"
#include "core/app/ShowFixedMenuGameAction.h"

using namespace brenmoor;

namespace {

struct RecordingHost final : IFixedMenuHost {
    std::vector<std::string> opened;
    std::vector<std::function<void()>> closers;
    bool OpenFixedMenu(std::string_view address, std::function<void()> destroyed) override {
        opened.emplace_back(address);
        closers.push_back(std::move(destroyed));
        return true;
    }
};

struct ForcedUpdate : ::testing::Test {
    // The manager keeps the queue's address, so queue is declared before it and outlives it. The
    // host is registered process-wide by pointer and is unregistered in the destructor.
    ForcedUpdate() : manager(&queue) {
        IFixedMenuHost::SetCurrent(&host);
        manager.currentClientVersion = Version("1.9.5");
    }
    ~ForcedUpdate() override { IFixedMenuHost::SetCurrent(nullptr); }
    std::vector<std::string> QueuedMenus() {
        std::vector<std::string> out;
        queue.HasQueuedGameAction([&](IGameAction* a) {
            if (auto* show = dynamic_cast<ShowFixedMenuGameAction*>(a)) out.push_back(show->fixedMenuPrefab());
            // Returning false means "no match", so the search goes on through the whole queue and
            // collects every menu action.
            return false;
        });
        return out;
    }
    GameActionQueue queue;
    RecordingHost host;
    ForcedUpdateManager manager;
};

}  // namespace

TEST_F(ForcedUpdate, AnOlderClientQueuesTheUpdateDialogAtTheFrontOncePerRun) {
    struct Waiting final : IGameAction {
        void Start() override {}
    };
    // While paused the queue starts nothing, so both actions can still be counted further down.
    queue.paused = true;
    queue.EnqueueGameAction(std::make_shared<Waiting>());
    // Parts compare as numbers: 10 is greater than 9, whereas a text comparison would put 1.10.0
    // before 1.9.5.
    manager.recommendedClientVersion = "1.10.0";
    EXPECT_TRUE(manager.TryHandleUpdateIfAvailable());
    // Every later visit of the main menu in the same run leaves the player alone.
    EXPECT_FALSE(manager.TryHandleUpdateIfAvailable());
    manager.recommendedClientVersion = "1.11.0";
    EXPECT_FALSE(manager.TryHandleUpdateIfAvailable());
    EXPECT_EQ(QueuedMenus(), (std::vector<std::string>{"Prefabs/Error/UpdateGameMenu"}));
    EXPECT_NE(queue.FindQueuedGameAction<ShowFixedMenuGameAction>(), nullptr);
    EXPECT_EQ(queue.QueuedCount(), 2u);

    queue.paused = false;
    queue.Update();
    ASSERT_EQ(host.opened, (std::vector<std::string>{"Prefabs/Error/UpdateGameMenu"})) << "the dialog runs first";
    // Calls the callback the host kept, as closing the dialog would, which lets the queue move on.
    host.closers.front()();
    queue.Update();
    EXPECT_EQ(host.opened.size(), 1u) << "closed, it does not come back";
    EXPECT_FALSE(manager.TryHandleUpdateIfAvailable());
}

TEST_F(ForcedUpdate, AnEqualNewerEmptyOrMalformedRecommendationQueuesNothing) {
    // Against 1.9.5, "1.9" counts as older because its third part is missing, and "1.x" cannot be
    // read as a version.
    for (const char* recommended : {"1.9.5", "1.9", "1.9.4", "0.1", "", "1.x"}) {
        manager.recommendedClientVersion = recommended;
        manager.TryHandleUpdateIfAvailable();
        EXPECT_EQ(queue.QueuedCount(), 0u) << recommended;
    }
    manager.recommendedClientVersion.reset();
    manager.TryHandleUpdateIfAvailable();
    EXPECT_EQ(queue.QueuedCount(), 0u);
}

TEST_F(ForcedUpdate, TheRejectedClientDialogOpensAtOnceAndAnActionWithoutAHostEnds) {
    manager.CreateUpdateDialog();
    EXPECT_EQ(host.opened, (std::vector<std::string>{"Prefabs/Error/UpdateGameMenu"}));

    IFixedMenuHost::SetCurrent(nullptr);
    ShowFixedMenuGameAction action("Prefabs/Error/UpdateGameMenu");
    int ended = 0;
    action.EndEvent.Add([&](IGameAction*) { ++ended; });
    // With no host, Start raises EndEvent before it returns, so the count is already 1 without any
    // update of a queue.
    action.Start();
    EXPECT_EQ(ended, 1) << "nothing to show must not hold the queue";
}
