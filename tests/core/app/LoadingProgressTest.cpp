#include <gtest/gtest.h>

#include "core/app/LoadingProgress.h"
#include "engine/Engine.h"
#include "root/AssetLoadingScreen.h"

using namespace brenmoor;

namespace {

struct LoadingProgressTest : ::testing::Test {
    LoadingProgressTest() : engine(Settings()) {}
    static engine::EngineSettings Settings() {
        engine::EngineSettings s;
        s.createDataPath = false;
        return s;
    }
    engine::Engine engine;
};

class ManualTask final : public LoadingProgressTask {
public:
    using LoadingProgressTask::LoadingProgressTask;
    float own = 0.0f;
    float GetProgress() override { return own; }
};

}  // namespace

TEST_F(LoadingProgressTest, ProgressIsBasePlusEachTasksShownShare) {
    LoadingProgress bar;
    bar.baseProgress = 0.3f;
    auto task = std::make_shared<ManualTask>(0.45f, 0.1f);
    bar.AddTask(task);
    EXPECT_FLOAT_EQ(bar.GetProgress(), 0.3f);
    engine.StepFrames(30, 1.0f / 30.0f);  // one second: the minimum shows 0.1 of the task
    EXPECT_NEAR(bar.GetProgress(), 0.3f + 0.1f * 0.45f, 1e-4f);
    task->own = 0.5f;  // its own progress is higher than the minimum
    EXPECT_NEAR(bar.GetProgress(), 0.3f + 0.5f * 0.45f, 1e-4f);
    engine.StepFrames(300, 1.0f / 30.0f);
    task->own = 0.0f;
    EXPECT_NEAR(bar.GetProgress(), 0.75f, 1e-4f) << "the minimum is capped at 1";
}

TEST_F(LoadingProgressTest, ACompletedTaskAddsItsWholeShareAndTheBaseStopsAtOne) {
    LoadingProgress bar;
    bar.baseProgress = 0.8f;
    auto first = std::make_shared<ManualTask>(0.15f, 0.0f);
    auto second = std::make_shared<ManualTask>(0.5f, 0.0f);
    bar.AddTask(first);
    bar.AddTask(second);
    first->OnCompleted();
    EXPECT_FLOAT_EQ(bar.baseProgress, 0.95f);
    EXPECT_EQ(bar.TaskCount(), 1u);
    second->OnCompleted();
    EXPECT_FLOAT_EQ(bar.baseProgress, 1.0f);
    first->OnCompleted();  // no longer listened to
    EXPECT_FLOAT_EQ(bar.baseProgress, 1.0f);
}

TEST_F(LoadingProgressTest, SetMinBaseProgressBelowTheBaseKeepsItAndStillDropsEveryTask) {
    LoadingProgress bar;
    bar.baseProgress = 0.5f;
    auto task = std::make_shared<ManualTask>(0.2f, 0.0f);
    bar.AddTask(task);
    bar.SetMinBaseProgress(0.3f);
    EXPECT_FLOAT_EQ(bar.baseProgress, 0.5f);
    EXPECT_EQ(bar.TaskCount(), 0u);
    task->OnCompleted();
    EXPECT_FLOAT_EQ(bar.baseProgress, 0.5f) << "a dropped task adds nothing";
}

TEST_F(LoadingProgressTest, LinearTaskMovesOnlyWithTime) {
    LinearLoadingProgressTask task(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(task.GetProgress(), 0.0f);
    engine.StepFrames(60, 1.0f / 30.0f);
    EXPECT_NEAR(task.GetMinProgress(), 0.2f, 1e-4f);
}

TEST(AssetLoadingScreen, LabelShowsTheWholePercent) {
    AssetLoadingScreen screen;
    struct Case {
        float progress;
        const char* label;
        float shown;
    };
    for (Case c : {Case{0.0f, "0%", 0.0f}, Case{0.3f, "30%", 0.3f}, Case{0.755f, "75%", 0.755f},
                   Case{1.0f, "100%", 1.0f}, Case{1.2f, "120%", 1.0f}}) {
        screen.SetProgress(c.progress);
        EXPECT_EQ(screen.progressText.text, c.label);
        EXPECT_FLOAT_EQ(screen.progressBar.shown(), c.shown);
    }
}
