// One frame of 60 remote snakes of 300 path points each: every snake's movement, body
// generation and grid mirror runs as a job on the scheduler (one job per snake), then the
// main thread applies the queued grid operations. The counter "budget_share" is the frame's
// cost as a share of a 16.7 ms frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/jobs/JobScheduler.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"

namespace {

using namespace brenmoor;

constexpr int kSnakes = 60;
constexpr int kPoints = 300;
constexpr float kFrame = 1.0f / 60.0f;

void BM_SnakeFrame(benchmark::State& state) {
    SnakeDescription description;
    description.speed = 5.0f;
    description.startLength = 5.0f;
    description.maxLength = 300.0f;
    LevelModel level(Bounds(glm::vec3(0.0f), glm::vec3(600.0f, 0.0f, 600.0f)));
    Grid2DMaxRadiusReference grid(50, 100, glm::vec2(0.0f), glm::vec2(600.0f), 1.0f);
    FixedNetworkTime clock(false);
    std::vector<std::unique_ptr<SnakeModel>> snakes;
    for (int s = 0; s < kSnakes; ++s) {
        // Enough pellets that the body covers all 300 points (spaced 0.5 apart).
        auto snake = std::make_unique<SnakeModel>(description, static_cast<std::uint8_t>(s), nullptr, level, 0, clock,
                                                  GroundMaps(), 1000.0f, -1000.0f, nullptr, &grid);
        float y = -280.0f + 9.0f * static_cast<float>(s);
        for (int i = kPoints - 1; i >= 0; --i) {
            float x = -150.0f + 0.5f * static_cast<float>(kPoints - 1 - i);
            float wave = std::sin(x * 0.1f);
            snake->snakePositionBuffer.TryInsertNewPosition(
                0, glm::vec3(x, 0.0f, y + wave), -0.1f * static_cast<float>(i), 0.5f * static_cast<float>(kPoints));
        }
        snake->SetIsUpdated(true, 0.0f);
        snake->ProcessGridModifications();
        snakes.push_back(std::move(snake));
    }
    float clientTime = 0.0f;
    for (auto _ : state) {
        clientTime += kFrame;
        std::vector<engine::JobHandle> handles;
        handles.reserve(kSnakes);
        for (auto& snake : snakes) {
            SnakeModel* model = snake.get();
            float t = clientTime;
            handles.push_back(engine::JobScheduler::Schedule([model, t]() { model->Update(t, kFrame, false); }));
        }
        for (auto& handle : handles) handle.Complete();
        for (auto& snake : snakes) snake->ProcessGridModifications();
    }
    state.counters["budget_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.0167,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (auto& snake : snakes) snake->Destroy();
}

}  // namespace

BENCHMARK(BM_SnakeFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
