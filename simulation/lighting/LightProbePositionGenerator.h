#pragma once
// Level-building aids that compute light-probe positions step by step, so the work spreads
// over frames behind a progress display. This is the base routine with its time budget per
// step; the plane and ground generators derive from it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/app/YieldProgress.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace brenmoor {

class LightProbePositionGenerator : public engine::Component {
public:
    static constexpr float MAX_FRAME_TIME = 0.016666668f;

    virtual int GetGeneratedCount() const = 0;
    virtual int GetTotalCount() const = 0;
    virtual void GenerateSomePositions(std::vector<glm::vec3>& positions) = 0;
    virtual void InitializeGenerator() = 0;
    virtual void Clean() {}

    // A routine over frames: initialises, then each frame generates for up to the time budget
    // and reports its progress, until every position is generated; then cleans up. The list
    // must outlive the routine.
    engine::Routine GeneratePositions(std::vector<glm::vec3>& positions,
                                      std::function<void(const YieldProgress&)> onProgress);
    // The same without frames, for tools: runs every step at once.
    void GenerateAllPositions(std::vector<glm::vec3>& positions,
                              const std::function<void(const YieldProgress&)>& onProgress = {});

protected:
    // One step: at least one call, then calls until the budget is spent or all is generated.
    YieldProgress GenerateStep(std::vector<glm::vec3>& positions);

    std::chrono::steady_clock::time_point stopwatch;
};

}  // namespace brenmoor
