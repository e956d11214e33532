#pragma once
// Loads, spread over frames, the description of every item a user record names, so that
// building the user does not stall on description loads and the loading bar keeps moving.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>

#include "engine/Routine.h"

namespace brenmoor {

class LocalUserNode;

class LocalUserPreloader {
public:
    // The check is made before each load, so one slow load can run past it.
    static constexpr double kFrameBudgetMilliseconds = 100.0;

    LocalUserPreloader(const LocalUserNode& userNode, std::function<void()> completeCallback);
    ~LocalUserPreloader();
    LocalUserPreloader(const LocalUserPreloader&) = delete;
    LocalUserPreloader& operator=(const LocalUserPreloader&) = delete;

    // Starts the preload routine on the routine host; its first step runs at once. Completion
    // comes on the step after the last load (at once for a record without items).
    void Start();
    // 1 when there was nothing to load or nothing is left, else the share loaded so far.
    float GetProgress() const;
    // Stops the routine; the complete callback then never runs.
    void Destroy();

    int32_t initialDescriptionCount = 0;
    std::size_t remainingCount() const { return loadingDescriptionIds.size(); }
    bool isCompleted() const { return completed; }

private:
    engine::Routine Preload();

    std::unordered_set<int32_t> loadingDescriptionIds;
    std::function<void()> completeCallback;
    engine::RoutineHandle routine;
    bool completed = false;
    // Cleared when the preloader is destroyed: a completion at once may destroy it from
    // inside Start.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace brenmoor
