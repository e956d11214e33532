#pragma once
// Scenes by name, built by registered builders. Loading completes on a later
// frame: a load asked for during frame N happens at the start of frame N+1,
// before its updates. A single-mode load destroys the objects of every loaded
// scene, except those kept with DontDestroyOnLoad, then builds the new scene,
// makes it active and raises SceneLoadedEvent.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Event.h"
#include "engine/Scene.h"

namespace brenmoor::engine {

class Engine;

/// Fills a freshly created, active scene with its objects.
using SceneBuilder = std::function<void(Scene& scene)>;

/// The handle of one scene load; done once the scene has been built.
class SceneLoadOperation : public AsyncOperation {
public:
    SceneLoadOperation(std::string name, LoadSceneMode mode) : sceneName_(std::move(name)), mode_(mode) {}
    const std::string& sceneName() const { return sceneName_; }
    LoadSceneMode mode() const { return mode_; }
    /// The loaded scene, once done.
    Scene* scene() const { return scene_; }

private:
    friend class SceneManager;
    using AsyncOperation::Complete;
    std::string sceneName_;
    LoadSceneMode mode_;
    Scene* scene_ = nullptr;
};

class SceneManager {
public:
    /// The current engine's scene manager.
    static SceneManager& Get();

    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Registers (or replaces) the builder of a scene name.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;

    /// Starts loading a registered scene; it completes on the next frame.
    /// Throws std::invalid_argument for a name with no builder.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    /// The same, when the caller needs no handle.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a loaded scene (not the only one) on the next frame, destroying
    /// its objects. Null when the scene is not loaded or is the last one.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

    Scene& GetActiveScene() const { return *active_; }
    const std::string& ActiveSceneName() const { return active_->name(); }
    /// Makes a loaded scene the one new objects go to. False when not loaded.
    bool SetActiveScene(Scene& scene);
    /// The loaded scenes in load order (the scene of DontDestroyOnLoad objects
    /// is not among them).
    std::vector<Scene*> GetLoadedScenes() const;
    /// The first loaded scene of that name, or null.
    Scene* GetSceneByName(std::string_view name) const;
    /// Where DontDestroyOnLoad objects live.
    Scene& DontDestroyOnLoadScene() const { return *dontDestroyOnLoad_; }
    /// Whether a load or unload is waiting for the next frame.
    bool HasPendingLoads() const { return !pending_.empty(); }

    /// Raised after a scene has been built (its objects have had Awake/OnEnable).
    Event<Scene&, LoadSceneMode> SceneLoadedEvent;
    /// Raised after a scene's objects have been destroyed.
    Event<Scene&> SceneUnloadedEvent;
    /// Raised with the previous and the new active scene.
    Event<Scene&, Scene&> ActiveSceneChangedEvent;

    /// Runs the loads asked for before this call (the engine calls it each frame).
    void ProcessPendingLoads();

private:
    struct Pending {
        std::shared_ptr<SceneLoadOperation> load;
        Scene* unload = nullptr;
        std::shared_ptr<AsyncOperation> unloadOperation;
        std::int64_t requestFrame = 0;
    };
    void DoLoad(SceneLoadOperation& operation);
    void DoUnload(Scene& scene);
    /// Destroys the scene's objects and takes it off the loaded list.
    void Close(Scene& scene);
    Scene& NewScene(const std::string& name);

    Engine& engine_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // every scene ever made, for stable pointers
    std::vector<Scene*> loaded_;
    Scene* active_ = nullptr;
    Scene* dontDestroyOnLoad_ = nullptr;
    std::deque<Pending> pending_;
    int nextHandle_ = 1;
};

}  // namespace brenmoor::engine
