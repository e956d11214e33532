#include "social/UserManagerPreloader.h"

#include <chrono>
#include <exception>

#include "core/app/CoroutineManager.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/ItemNodes.h"
#include "engine/Log.h"

namespace brenmoor {

LocalUserPreloader::LocalUserPreloader(const LocalUserNode& userNode, std::function<void()> callback)
    : completeCallback(std::move(callback)) {
    if (userNode.items) {
        for (const auto& item : *userNode.items)
            if (item) loadingDescriptionIds.insert(item->id);
    }
    initialDescriptionCount = static_cast<int32_t>(loadingDescriptionIds.size());
}

LocalUserPreloader::~LocalUserPreloader() {
    *alive = false;
    Destroy();
}

void LocalUserPreloader::Start() {
    const std::shared_ptr<bool> stillAlive = alive;
    engine::RoutineHandle started = CoroutineManager::StartCoroutine(Preload());
    if (*stillAlive) routine = std::move(started);
}

float LocalUserPreloader::GetProgress() const {
    if (initialDescriptionCount == 0 || loadingDescriptionIds.empty()) return 1.0f;
    return 1.0f - static_cast<float>(loadingDescriptionIds.size()) / static_cast<float>(initialDescriptionCount);
}

void LocalUserPreloader::Destroy() {
    // A routine that is running its completion ends by itself; stopping it from inside would
    // destroy the frame that is running.
    if (!completed && routine) CoroutineManager::StopCoroutine(routine);
    routine.Reset();
}

engine::Routine LocalUserPreloader::Preload() {
    using Clock = std::chrono::steady_clock;
    while (true) {
        if (loadingDescriptionIds.empty()) {
            completed = true;
            // The callback may destroy this preloader: run a copy held by the routine's frame and
            // touch nothing of the preloader afterwards.
            std::function<void()> callback = completeCallback;
            if (callback) callback();
            co_return;
        }
        const Clock::time_point start = Clock::now();
        while (!loadingDescriptionIds.empty() &&
               std::chrono::duration<double, std::milli>(Clock::now() - start).count() < kFrameBudgetMilliseconds) {
            auto it = loadingDescriptionIds.begin();
            const int32_t id = *it;
            loadingDescriptionIds.erase(it);
            // Loads the description when needed; an id the database cannot load is its failure.
            // A database that cannot be read at all must not stop the preload: the start-up
            // would wait for it for ever. Building the user then reports the failed load.
            try {
                DescriptionDatabase::instance().FindDescription(id, engine::ClassOf<Description>());
            } catch (const std::exception& e) {
                engine::Log::Error(engine::Log::Format("[LocalUserPreloader] Description {0}: {1}", id, e.what()));
            } catch (...) {
                engine::Log::Error(engine::Log::Format("[LocalUserPreloader] Description {0} could not be loaded", id));
            }
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace brenmoor
