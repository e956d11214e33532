/*
 * Queues scene loads and unloads and carries them out in request order once the frame counter has
 * passed the frame of the request. One deque holds both kinds, so a later request sees the effects
 * of an earlier one. Each Scene stays in scenes_ for the manager's life, while loaded_ and active_
 * point into it; closing a scene destroys its objects, clears its flag and takes it off loaded_,
 * but leaves references to it valid for event handlers.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace brenmoor::engine {

SceneManager& SceneManager::Get() { return Engine::Current().scenes(); }

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    // Objects made before any scene load go to an untitled first scene.
    Scene& first = NewScene("Untitled");
    loaded_.push_back(&first);
    active_ = &first;
    // Not added to loaded_, so a single-mode load, which closes what loaded_ lists, passes it by.
    dontDestroyOnLoad_ = &NewScene("DontDestroyOnLoad");
}

SceneManager::~SceneManager() = default;

Scene& SceneManager::NewScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
    return *scenes_.back();
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    // Checked at the request, so an unknown name throws to the caller and never enters the queue.
    if (!IsRegistered(name)) throw std::invalid_argument("Scene \"" + name + "\" is not registered");
    auto operation = std::make_shared<SceneLoadOperation>(name, mode);
    pending_.push_back(Pending{operation, nullptr, nullptr, engine_.time().frameCount});
    return operation;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { LoadSceneAsync(name, mode); }

namespace {
// Gives the manager a public way to complete an unload handle; callers see only the AsyncOperation
// base.
class UnloadOperation : public AsyncOperation {
public:
    void Finish() { Complete(); }
};
}  // namespace

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    if (!scene.isLoaded() || &scene == dontDestroyOnLoad_ || loaded_.size() <= 1) return nullptr;
    auto operation = std::make_shared<UnloadOperation>();
    pending_.push_back(Pending{nullptr, &scene, operation, engine_.time().frameCount});
    return operation;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.isLoaded() || &scene == dontDestroyOnLoad_) return false;
    if (&scene == active_) return true;
    Scene& previous = *active_;
    // Switched before the event, so handlers that ask for the active scene get the new one.
    // Choosing the scene that is already active returns true and raises nothing.
    active_ = &scene;
    ActiveSceneChangedEvent.Invoke(previous, scene);
    return true;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() const { return loaded_; }

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (Scene* scene : loaded_) {
        if (scene->name() == name) return scene;
    }
    return nullptr;
}

void SceneManager::ProcessPendingLoads() {
    const std::int64_t frame = engine_.time().frameCount;
    // Loads asked for during this frame (for instance by a scene-loaded
    // handler) wait for the next one.
    while (!pending_.empty() && pending_.front().requestFrame < frame) {
        // Taken off the queue before it runs: handlers may append requests meanwhile, and a load
        // that throws is not tried again on the next call.
        Pending next = std::move(pending_.front());
        pending_.pop_front();
        if (next.load) {
            DoLoad(*next.load);
        } else if (next.unload != nullptr) {
            // Checked again because an earlier entry may have changed things: of two unloads
            // queued for the same scene, the second finds it no longer loaded and only completes
            // its handle.
            if (next.unload->isLoaded() && loaded_.size() > 1) DoUnload(*next.unload);
            static_cast<UnloadOperation&>(*next.unloadOperation).Finish();
        }
    }
}

void SceneManager::Close(Scene& scene) {
    // Destroy callbacks may file new roots here (a child let go, an object made): they go too.
    for (;;) {
        std::vector<GameObject*> roots = scene.GetRootGameObjects();
        // Roots already being destroyed are left out, so the loop ends on the first pass that
        // finds nothing new to destroy.
        std::erase_if(roots, [](const GameObject* root) { return root->destroying_ || !root->IsAlive(); });
        if (roots.empty()) break;
        engine_.DestroyAll(roots);
    }
    // Cleared only after the objects are gone, so destroy callbacks still see the scene as loaded.
    scene.loaded_ = false;
    std::erase(loaded_, &scene);
}

void SceneManager::DoUnload(Scene& scene) {
    Close(scene);
    if (active_ == &scene) {
        Scene& previous = scene;
        // Close has already removed the scene, so the front is the earliest loaded scene that
        // remains.
        active_ = loaded_.front();
        ActiveSceneChangedEvent.Invoke(previous, *active_);
    }
    SceneUnloadedEvent.Invoke(scene);
}

void SceneManager::DoLoad(SceneLoadOperation& operation) {
    auto it = builders_.find(operation.sceneName());
    if (it == builders_.end()) {
        operation.Complete("Scene \"" + operation.sceneName() + "\" is not registered");
        return;
    }
    SceneBuilder builder = it->second;  // a copy: the builder may register scenes
    Scene& scene = NewScene(operation.sceneName());
    if (operation.mode() == LoadSceneMode::Single) {
        // A copy, because Close erases from loaded_. With A and B loaded and C coming, loaded_
        // goes from [A, B] to [A, B, C] and ends as [C].
        std::vector<Scene*> old = loaded_;
        loaded_.push_back(&scene);
        Scene& previous = *active_;
        active_ = &scene;
        for (Scene* s : old) Close(*s);
        // A second loop, so the first unload handler already finds every old scene closed.
        for (Scene* s : old) SceneUnloadedEvent.Invoke(*s);
        ActiveSceneChangedEvent.Invoke(previous, scene);
    } else {
        loaded_.push_back(&scene);
    }
    // New objects go to the scene being built; Awake runs once it is complete.
    Scene* restoreActive = active_;
    // For an additive load this switch is temporary and raises no event; endBuild undoes it after
    // EndBuild, so objects made during Awake also go to the new scene.
    active_ = &scene;
    auto endBuild = [&] {
        engine_.EndBuild();
        if (operation.mode() == LoadSceneMode::Additive && restoreActive->isLoaded()) active_ = restoreActive;
    };
    engine_.BeginBuild();
    try {
        builder(scene);
    } catch (...) {
        endBuild();
        operation.Complete("Scene \"" + operation.sceneName() + "\" failed to build");
        throw;
    }
    endBuild();
    // Set before the event and the completion, so code reacting to either can read scene() from
    // the handle.
    operation.scene_ = &scene;
    SceneLoadedEvent.Invoke(scene, operation.mode());
    operation.Complete();
}

}  // namespace brenmoor::engine
