// One frame of the transform animation library: 500 components of 10 transforms each,
// every component inside the cross-fade from one clip to the next (both clips' ten curves
// evaluated per transform, some keys weighted), as one parallel job per group against the
// same work on one thread. The counter "ns_per_transform" is the frame's cost per transform.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/jobs/JobScheduler.h"
#include "presentation/animation/AnimationTransformComponent.h"
#include "presentation/animation/AnimationTransformManager.h"

namespace {

using namespace brenmoor;

constexpr int kComponents = 500;
constexpr int kTransforms = 10;
// The fade covers seconds 2 to 3 of the first clip, so 2.5 is its middle and both clips have to be
// evaluated.
constexpr float kFadeTime = 2.5f;  // inside the fade of a 3 s clip into the next with a 1 s fade

// Ten properties, one curve each; the loop in MakeClip counts to 10 and has to change together
// with this list.
const char* const kProperties[] = {"m_LocalPosition.x", "m_LocalPosition.y", "m_LocalPosition.z", "m_LocalRotation.x",
                                   "m_LocalRotation.y", "m_LocalRotation.z", "m_LocalRotation.w", "m_LocalScale.x",
                                   "m_LocalScale.y",    "m_LocalScale.z"};

// Builds 100 curves, ten for each of ten transforms, with keys at 0, 1, 2 and 3 s so that they
// span the clip's length. The phase shifts the key values, so two clips with different phases give
// the fade different values to blend.
std::shared_ptr<AnimationClipTransformData> MakeClip(float phase) {
    auto clip = std::make_shared<AnimationClipTransformData>();
    clip->length = 3.0f;
    clip->wrapMode = engine::WrapMode::Loop;
    for (int t = 0; t < kTransforms; ++t) {
        for (int p = 0; p < 10; ++p) {
            std::vector<engine::Keyframe> keys;
            for (int k = 0; k < 4; ++k) {
                engine::Keyframe key{static_cast<float>(k), phase + 0.1f * static_cast<float>(p + k), 0.3f, -0.2f};
                // Weights one or two of the four keys in each curve: keys 0 and 3 for p = 0, key 2
                // for p = 1, key 1 for p = 2. Evaluation therefore meets both weighted and plain
                // keys.
                if ((k + p) % 3 == 0) {
                    key.weightedMode = engine::WeightedMode::Both;
                    key.inWeight = 0.6f;
                    key.outWeight = 0.15f;
                }
                keys.push_back(key);
            }
            clip->animationCurveBindings.push_back(
                {"Root/T" + std::to_string(t), kProperties[p], engine::AnimationCurve(std::move(keys))});
        }
    }
    return clip;
}

// Sets up the components once for both benchmarks. The engine is declared first because the
// constructor creates game objects in it.
struct World {
    engine::Engine engine{bench::QuietEngineSettings()};
    AnimationTransformManager* manager = nullptr;

    World() {
        manager = engine::GameObject::Create("Animation")->AddComponent<AnimationTransformManager>();
        auto first = MakeClip(0.0f);
        auto second = MakeClip(1.0f);
        for (int c = 0; c < kComponents; ++c) {
            engine::GameObject* root = engine::GameObject::Create("Animated" + std::to_string(c));
            auto* component = root->AddComponent<AnimationTransformComponent>();
            for (int t = 0; t < kTransforms; ++t)
                component->transforms.push_back(
                    &engine::GameObject::Create("T" + std::to_string(t), &root->transform())->transform());
            // Each component gets the same two shared clips, so the curve data exists once and not
            // 500 times.
            component->clipsData = {first, second};
            // Comes after the transforms and clips are filled in and before the play queue is
            // fetched, which needs the component's group and component ids.
            component->Initialize(*manager);
            AnimationTransformPlayQueue& queue =
                manager->GetPlayQueue(component->animationGroupId, component->animationComponentId);
            queue.Play(0, 0.0f);
            // Queues clip 1 behind clip 0 with a fade of 1 s, which is what puts kFadeTime inside
            // the fade.
            queue.CrossFadeQueued(manager->animationClipTransformGroups[0].clipGroup, 1, 0.0f, 1.0f);
        }
    }
};

World& Shared() {
    static World world;
    return world;
}

double Now() {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Divides by the iterations and by the 5,000 transforms of a frame: a frame of 1,000,000 ns gives
// 200 ns per transform.
void Report(benchmark::State& state, double totalNs) {
    state.counters["ns_per_transform"] =
        totalNs / static_cast<double>(state.iterations()) / static_cast<double>(kComponents * kTransforms);
    state.counters["workers"] = engine::JobScheduler::WorkerCount();
}

void BM_TransformAnimationGroupJobs(benchmark::State& state) {
    World& world = Shared();
    double total = 0.0;
    for (auto _ : state) {
        const double start = Now();
        // Passes the same time in each iteration, so each frame samples the same point of the
        // fade. The wait in CompleteJobs is part of the timing; without it only the scheduling
        // would be measured.
        world.manager->ScheduleJobs(kFadeTime);
        world.manager->CompleteJobs();
        total += Now() - start;
    }
    Report(state, total);
}
BENCHMARK(BM_TransformAnimationGroupJobs)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TransformAnimationOneThread(benchmark::State& state) {
    World& world = Shared();
    double total = 0.0;
    for (auto _ : state) {
        const double start = Now();
        // Does the same work at the same time value as the job version, so the two counters can be
        // compared directly.
        world.manager->RunJobs(kFadeTime);
        total += Now() - start;
    }
    Report(state, total);
}
BENCHMARK(BM_TransformAnimationOneThread)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
