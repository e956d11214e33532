// One late update of 50 visible snakes of 300 body positions each: every body's Refresh
// schedules its jobs (segment data, bone points, two parallel bone jobs) and the frame waits
// for all of them, against the same work run on one thread. The counter "budget_share" is
// the frame's cost as a share of a 16.7 ms frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "bench/BenchSupport.h"
#include "data/items/CosmeticDescriptions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/jobs/JobHandle.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/preload/ISnakeSkinLoader.h"
#include "presentation/snake/SnakeBody.h"
#include "presentation/snake/SnakeBodySegment.h"
#include "simulation/snake/ISnakeModel.h"

namespace {

using namespace brenmoor;

// Runs the same body refresh in two ways over one shared world, which is built on first use and
// holds the snakes, their bodies and the lists of visible points. The world's constructor
// refreshes every body once, so the benchmarks find finished chains. The snakes never move, so
// each iteration works on the same input. Segment activation follows the refresh and may start
// only when all jobs are complete.
constexpr int kSnakes = 50;
constexpr int kPoints = 300;

class BenchSnake : public ISnakeModel {
public:
    // Lays the path from the head at index 0 along negative x, with ids falling from 10000 to
    // 9701. Neighbouring snakes follow the same wave 3 units apart, so they never cross.
    explicit BenchSnake(int index) : positions_(kPoints, engine::Allocator::Persistent) {
        float travelled = 0.1f * (kPoints - 1);
        glm::vec3 previous{};
        for (int i = 0; i < kPoints; ++i) {
            float x = -0.1f * static_cast<float>(i);
            glm::vec3 p(x, 0.0f, 3.0f * static_cast<float>(index) + 0.5f * std::sin(x * 0.7f));
            SnakePosition s;
            s.id = 10000 - i;
            s.position = p;
            s.distanceTravelled = travelled;
            s.surfaceNormal = glm::vec3(0, 1, 0);
            if (i > 0) {
                float d = glm::length(p - previous);
                // A point's length is the distance to the next one towards the tail, known only
                // once that point exists. It is therefore written one step late, and the last
                // point keeps its default.
                positions_[i - 1].length = d;
                travelled -= d;
                s.distanceTravelled = travelled;
            }
            positions_.Add(s);
            previous = p;
        }
    }
    ~BenchSnake() override { positions_.Dispose(); }

    std::vector<const SnakeSegmentDescription*> segments;
    std::vector<const SnakeSkinColorDescription*> colors;
    const SnakeSkinItemDescription* skin = nullptr;

    std::uint8_t id() const override { return 1; }
    float GetScale() const override { return 1.0f; }
    float boneSize() const override { return 0.2f; }
    float initialSpeed() const override { return 5.0f; }
    const engine::NativeList<SnakePosition>& snakePositions() const override { return positions_; }
    glm::vec3 headPosition() const override { return positions_[0].position; }
    float speed() const override { return 5.0f; }
    const std::vector<const SnakeSegmentDescription*>& segmentDescriptions() const override { return segments; }
    const std::vector<const SnakeSkinColorDescription*>& segmentColorDescriptions() const override { return colors; }
    const SnakeSkinItemDescription* snakeSkinItemDescription() const override { return skin; }
    const SnakeSkinColorDescription* tailColorDescription() const override { return nullptr; }
    void CreateNeckSnakePosition(SnakePosition& neck) const override {
        // Blends from index 5 towards index 4 with factor 0, so it stays at index 5 but carries
        // the id of index 4. The path needs at least six points.
        neck = SnakePosition::LerpNewPosition(positions_[4].id, positions_[5], positions_[4], 0.0f);
    }
    void CreateTailStartSnakePosition(float distanceTravelled, SnakePosition& tailStart) const override {
        // Distances fall from head to tail, so the first point at or below the wanted distance and
        // the one before it enclose the spot. Starting at 1 guarantees that a previous point
        // exists.
        for (int i = 1; i < positions_.Length(); ++i) {
            if (positions_[i].distanceTravelled <= distanceTravelled) {
                const SnakePosition& a = positions_[i];
                const SnakePosition& b = positions_[i - 1];
                // With a at 10.0 and b at 10.2, a wanted distance of 10.05 gives 0.25. A distance
                // beyond the head gives more than 1, which the cap below turns into the head
                // itself.
                float t = (distanceTravelled - a.distanceTravelled) / (b.distanceTravelled - a.distanceTravelled);
                tailStart = SnakePosition::LerpNewPosition(a.id, a, b, std::min(t, 1.0f));
                return;
            }
        }
        // The wanted distance lies behind the whole path, so the last point is used unblended.
        tailStart = positions_[positions_.Length() - 1];
    }

private:
    engine::NativeList<SnakePosition> positions_;
};

class BenchLoader : public ISnakeSkinLoader {
public:
    ObjectTemplate pattern{"Bench/Pattern"};
    ObjectTemplate generic{"Bench/Generic"};
    ObjectTemplate tail{"Bench/Tail"};
    const SnakeSegmentDescription* tailDescription = nullptr;
    const ObjectTemplate* GetSegmentPrefab(const SnakeSegmentDescription* d, bool isTail) const override {
        if (isTail) return &tail;
        // The tail description also has length 1.0, so it must be tested before the length, or it
        // would get the pattern template. Length 0.9 and a null description both end at the
        // generic one.
        return d == tailDescription ? &tail : (d != nullptr && d->length == 1.0f ? &pattern : &generic);
    }
    engine::Texture* GetColorGradient(const SnakeSkinColorDescription*) const override { return nullptr; }
    bool isReady() const override { return true; }
    const ObjectTemplate* snakeSkin() const override { return nullptr; }
};

void RegisterSegment(const std::string& address, int bones) {
    engine::Templates::Get().Register(address, [bones](engine::GameObject& root) {
        auto* segment = root.AddComponent<SnakeBodySegment>();
        for (int i = 0; i < bones; ++i) {
            // The child's name and the recorded path must be the same string; six bones give Bone0
            // to Bone5.
            std::string name = "Bone" + std::to_string(i);
            engine::GameObject::Create(name, &root.transform());
            segment->bonePaths.push_back(name);
        }
    });
}

struct World {
    // Members are destroyed in reverse order, so the engine outlives everything below it, and the
    // bodies go before the snakes they were built on.
    engine::Engine engine;
    SnakeSegmentDescription patternA, patternB, genericD, tailD;
    SnakeSkinItemDescription skin;
    BenchLoader loader;
    std::vector<std::unique_ptr<BenchSnake>> snakes;
    std::vector<std::unique_ptr<SnakeBody>> bodies;
    std::vector<engine::NativeList<Grid2DMaxRadiusObject>> visible;

    World() : engine(bench::QuietEngineSettings()) {
        RegisterSegment("Bench/Pattern", 6);
        RegisterSegment("Bench/Generic", 11);
        RegisterSegment("Bench/Tail", 6);
        patternA.length = patternB.length = 1.0f;
        genericD.length = 0.9f;
        tailD.length = 1.0f;
        skin.genericSegmentDescription = &genericD;
        skin.tailSegmentDescription = &tailD;
        loader.tailDescription = &tailD;
        for (int s = 0; s < kSnakes; ++s) {
            auto snake = std::make_unique<BenchSnake>(s);
            snake->skin = &skin;
            snake->segments = {&patternA, &patternB};
            snake->colors = {nullptr, nullptr};
            bodies.push_back(std::make_unique<SnakeBody>(*snake, &loader, nullptr));
            engine::NativeList<Grid2DMaxRadiusObject> v(kPoints, engine::Allocator::Persistent);
            for (const SnakePosition& p : snake->snakePositions().AsSpan())
                v.Add(Grid2DMaxRadiusObject{151, p.id, p.gridPosition()});
            visible.push_back(v);
            // Moving the pointer leaves the snake where it is on the heap, so the reference given
            // to its body above stays valid.
            snakes.push_back(std::move(snake));
        }
        // Build the chains once, so that the measured frames are the steady state.
        for (int s = 0; s < kSnakes; ++s) bodies[s]->RefreshImmediate(visible[s].AsSlice(), 0.5f);
    }
    ~World() {
        for (auto& body : bodies) body->Destroy(true);
        for (auto& v : visible) v.Dispose();
    }
};

World& Shared() {
    // Both benchmarks call this before their timed loop, so the costly construction happens once
    // and is not measured.
    static World world;
    return world;
}

double Now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_SnakeBodiesLateUpdateJobs(benchmark::State& state) {
    World& world = Shared();
    std::vector<engine::JobHandle> handles(kSnakes);
    double total = 0.0;
    for (auto _ : state) {
        const double start = Now();
        // All 50 refreshes are scheduled before the first wait, so jobs of different snakes can
        // overlap; waiting inside this loop would run the snakes one after another.
        for (int s = 0; s < kSnakes; ++s) handles[s] = world.bodies[s]->Refresh(world.visible[s].AsSlice(), 0.5f);
        engine::JobHandle::CompleteAll(handles);
        for (auto& body : world.bodies) body->RefreshBodySegmentsActivation();
        total += Now() - start;
    }
    bench::ReportFrameShare(state, total, "frame_ms");
}
// Much of the work runs on other threads, which the main thread's CPU time would miss, so the
// library is told to go by elapsed time.
BENCHMARK(BM_SnakeBodiesLateUpdateJobs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SnakeBodiesLateUpdateOneThread(benchmark::State& state) {
    World& world = Shared();
    double total = 0.0;
    for (auto _ : state) {
        const double start = Now();
        // Takes the same slices and the same 0.5 as the job version, so the two results differ
        // only in how the work is run.
        for (int s = 0; s < kSnakes; ++s) world.bodies[s]->RefreshImmediate(world.visible[s].AsSlice(), 0.5f);
        for (auto& body : world.bodies) body->RefreshBodySegmentsActivation();
        total += Now() - start;
    }
    bench::ReportFrameShare(state, total, "frame_ms");
}
BENCHMARK(BM_SnakeBodiesLateUpdateOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
