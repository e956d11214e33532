// The profiling aids stay inert, and the Android tuner sends only while started, parsing names
// without regard to case.
#include <gtest/gtest.h>

#include "services/performance/AndroidPerformanceTunerManager.h"
#include "services/performance/ProfilingAids.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace profiling_aids_test {
namespace {

TEST(SafeCustomSampler, TogglesItsActiveFlagOnlyFromTheOtherState) {
    SafeCustomSampler sampler("Snakes.Update");
    // Ending a sampler that has not begun must leave it inactive.
    sampler.TryEnd();
    EXPECT_FALSE(sampler.active());
    sampler.TryBegin();
    // The repeated begin is not counted as nesting, so the one TryEnd below is enough to clear the
    // flag.
    sampler.TryBegin();
    EXPECT_TRUE(sampler.active());
    sampler.TryEnd();
    EXPECT_FALSE(sampler.active());
    EXPECT_EQ(sampler.sampler().name, "Snakes.Update");
    ConditionalCustomSampler::TryCreate("Pellets");
    // Creating the same name a second time has to be tolerated.
    ConditionalCustomSampler::TryCreate("Pellets");
    EXPECT_TRUE(ConditionalCustomSampler::Has("Pellets"));
}

TEST(ShowIfDebug, RemovesItsSceneObjectWhenCreated) {
    engine::Engine engine(engine::testing::QuietSettings());
    engine::GameObject* debugOnly = engine::GameObject::Create("DebugOnly");
    // The component removes the object that carries it, so the raw pointer may not be used after
    // the step. The weak reference can still be asked and then gives null.
    engine::WeakRef<engine::GameObject> held(debugOnly);
    debugOnly->AddComponent<ShowIfDebug>();
    engine.Step(1.0f / 30.0f);
    EXPECT_EQ(held.Get(), nullptr);
}

TEST(AndroidPerformanceTunerManager, SendsOnlyWhileStartedAndParsesNamesIgnoringCase) {
    engine::Engine engine(engine::testing::QuietSettings());
    PerformanceTuner tuner;
    tuner.levelSceneNames = {"Arena01", "Arena02"};
    tuner.qualityNames = {"Low", "Medium", "High"};
    AndroidPerformanceTunerManager manager(tuner);
    // Calls made before a successful Start are dropped, not queued: "High" does not turn up later
    // in the fidelity list either.
    manager.SetGameQuality("High");
    manager.SetAnnotation(true, "Arena01");
    EXPECT_TRUE(tuner.fidelity.empty());
    EXPECT_TRUE(tuner.annotations.empty());

    // A failed start leaves the manager stopped but does not block another attempt, and after the
    // second one there is exactly one upload log listener.
    tuner.startResult = PerformanceTuner::Result::ErrorTuningforkNotInitialized;
    manager.Start();
    EXPECT_FALSE(manager.hasStarted());
    tuner.startResult = PerformanceTuner::Result::Ok;
    manager.Start();
    ASSERT_TRUE(manager.hasStarted());
    EXPECT_EQ(tuner.OnReceiveUploadLog.Count(), 1u);

    manager.SetGameQuality("medium");
    manager.SetGameQuality("Ultra");
    manager.SetAnnotation(true, "ARENA02");
    manager.SetAnnotation(false, "Nowhere");
    // Values are one-based positions in the tuner's name lists, with 0 for an unknown name.
    // "medium" matches the second entry and gives 2, while "Ultra" gives 0 and is still sent.
    EXPECT_EQ(tuner.fidelity, (std::vector<PerformanceTunerFidelityParameters>{{2}, {0}}));
    ASSERT_EQ(tuner.annotations.size(), 2u);
    EXPECT_EQ(tuner.annotations[0].gameLevelScene, 2);
    // The loading state is 2 while loading and 1 otherwise, so the false passed with "Nowhere"
    // becomes 1.
    EXPECT_EQ(tuner.annotations[0].loadingState, 2);
    EXPECT_EQ(tuner.annotations[1].gameLevelScene, 0);
    EXPECT_EQ(tuner.annotations[1].loadingState, 1);

    // Destroy has to undo everything Start did, both the running tuner and its listener, since the
    // tuner lives longer than the manager here.
    manager.Destroy();
    EXPECT_FALSE(manager.hasStarted());
    EXPECT_FALSE(tuner.started);
    EXPECT_EQ(tuner.OnReceiveUploadLog.Count(), 0u);
}

}  // namespace
}  // namespace profiling_aids_test
}  // namespace brenmoor
