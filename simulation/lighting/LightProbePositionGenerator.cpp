/*
 * Drives a derived generator from initialising to cleaning up, either spread over frames or in one
 * blocking call. Both ways loop on GenerateStep until the generated count reaches the total, so
 * GenerateSomePositions has to advance that count even when it adds no position, or the loop never
 * ends. With a total of 0 no step runs, but Clean still does.
 */
#include "simulation/lighting/LightProbePositionGenerator.h"

#include <string>

namespace brenmoor {

namespace {
const char* const TITLE = "Light Probe Position Generator";

float Elapsed(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - since).count();
}
}  // namespace

YieldProgress LightProbePositionGenerator::GenerateStep(std::vector<glm::vec3>& positions) {
    // Restarted here so that the budget covers this step alone. It is checked between calls, so a
    // step can overrun by the length of one call.
    stopwatch = std::chrono::steady_clock::now();
    // At least one call; no waiting out the budget once everything is generated.
    do {
        GenerateSomePositions(positions);
    } while (Elapsed(stopwatch) < MAX_FRAME_TIME && GetGeneratedCount() < GetTotalCount());
    const int generated = GetGeneratedCount();
    const int total = GetTotalCount();
    return YieldProgress(total > 0 ? static_cast<float>(generated) / static_cast<float>(total) : 1.0f,
                         std::string(TITLE) + " (" + std::to_string(generated) + " / " + std::to_string(total));
}

engine::Routine LightProbePositionGenerator::GeneratePositions(std::vector<glm::vec3>& positions,
                                                               std::function<void(const YieldProgress&)> onProgress) {
    stopwatch = std::chrono::steady_clock::now();
    InitializeGenerator();
    if (onProgress) onProgress(YieldProgress(0.0f, TITLE));
    // Gives up a frame before the first step, so the 0 progress can be shown before the work
    // starts.
    co_await engine::NextFrame{};
    while (GetGeneratedCount() < GetTotalCount()) {
        YieldProgress progress = GenerateStep(positions);
        if (onProgress) onProgress(progress);
        co_await engine::NextFrame{};
    }
    Clean();
}

void LightProbePositionGenerator::GenerateAllPositions(std::vector<glm::vec3>& positions,
                                                       const std::function<void(const YieldProgress&)>& onProgress) {
    stopwatch = std::chrono::steady_clock::now();
    InitializeGenerator();
    if (onProgress) onProgress(YieldProgress(0.0f, TITLE));
    while (GetGeneratedCount() < GetTotalCount()) {
        YieldProgress progress = GenerateStep(positions);
        if (onProgress) onProgress(progress);
    }
    Clean();
}

}  // namespace brenmoor
