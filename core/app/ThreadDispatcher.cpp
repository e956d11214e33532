#include "core/app/ThreadDispatcher.h"

#include "engine/GameObject.h"

namespace brenmoor {

ThreadDispatcher* ThreadDispatcher::_instance = nullptr;
bool ThreadDispatcher::_isExecutingJob = false;
std::thread::id ThreadDispatcher::mainThread;
engine::MainThreadQueue ThreadDispatcher::actionsDispatched;

void ThreadDispatcher::Create() {
    if (_instance != nullptr) return;
    engine::GameObject* object = engine::GameObject::Create("ThreadDispatcher");
    engine::DontDestroyOnLoad(object);
    _instance = object->AddComponent<ThreadDispatcher>();
}

void ThreadDispatcher::Awake() { mainThread = std::this_thread::get_id(); }

void ThreadDispatcher::Update() { Drain(); }

void ThreadDispatcher::OnDestroy() {
    if (_instance != this) return;
    _instance = nullptr;
    // What was queued for this dispatcher goes with it: a later one must not run callbacks
    // whose owners were torn down with the engine.
    actionsDispatched.Clear();
}

void ThreadDispatcher::Drain() { actionsDispatched.Drain(); }

void ThreadDispatcher::DispatchOnMainThread(std::function<void()> callback) {
    actionsDispatched.Enqueue(std::move(callback));
}

bool ThreadDispatcher::IsMainThread() { return std::this_thread::get_id() == mainThread && !_isExecutingJob; }

namespace {
// Clears the flag even when a job's failure comes back as an exception.
struct ExecutingJobScope {
    bool& flag;
    explicit ExecutingJobScope(bool& f) : flag(f) { flag = true; }
    ~ExecutingJobScope() { flag = false; }
};
}  // namespace

void ThreadDispatcher::CompleteJob(const engine::JobHandle& handle) {
    ExecutingJobScope scope(_isExecutingJob);
    handle.Complete();
}

void ThreadDispatcher::CompleteJobs(std::span<const engine::JobHandle> handles) {
    ExecutingJobScope scope(_isExecutingJob);
    engine::JobHandle::CompleteAll(handles);
}

}  // namespace brenmoor
