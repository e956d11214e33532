#pragma once
// Records the main thread, runs callbacks queued for it from any thread once per frame,
// and waits for worker jobs on the main thread.
#include <functional>
#include <span>
#include <thread>

#include "engine/Component.h"
#include "engine/MainThreadQueue.h"
#include "engine/jobs/JobHandle.h"

namespace brenmoor {

class ThreadDispatcher final : public engine::Component {
public:
    // Creates the dispatcher's scene object unless one exists.
    static void Create();
    static ThreadDispatcher* instance() { return _instance; }

    // Any thread: the callback runs on the main thread in the next per-frame drain.
    static void DispatchOnMainThread(std::function<void()> callback);
    // True on the main thread while it is not waiting for jobs.
    static bool IsMainThread();
    static void CompleteJob(const engine::JobHandle& handle);
    static void CompleteJobs(std::span<const engine::JobHandle> handles);
    static bool isExecutingJob() { return _isExecutingJob; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Runs every queued callback, those queued meanwhile included.
    static void Drain();

private:
    static ThreadDispatcher* _instance;
    static bool _isExecutingJob;
    static std::thread::id mainThread;
    // One global order for every producer. The dispatcher's own queue, not the engine's:
    // its callbacks run in the dispatcher's update and go with the dispatcher.
    static engine::MainThreadQueue actionsDispatched;
};

}  // namespace brenmoor
