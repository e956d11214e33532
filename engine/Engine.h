#pragma once
// The engine: owns the scene objects, scenes, templates, assets, routines, the
// main-thread queue and the time, and runs frames. Exactly one engine exists at
// a time and is reachable statically (Engine::Current(); the static accessors
// of Time, SceneManager, Templates, AssetStore, MainThreadQueue and
// Application go through it). Tests make a fresh engine per test and step
// frames by hand.
//
// One frame (Step):
//   1. time advances; frameCount increases
//   2. input: BeforeUpdateEvent (window/input backends poll here)
//   3. the main-thread queue drains
//   4. pending scene loads, then pending asset loads and instantiations, complete
//   5. Start of components that have not started, then Update
//   6. routines waiting for a frame, for seconds or for a condition resume
//   7. LateUpdate
//   8. drawing: DrawEvent
//   9. routines waiting for the end of the frame resume
//  10. objects and components destroyed during the frame go away

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Event.h"
#include "engine/Time.h"

namespace brenmoor::engine {

class AssetStore;
class BlockPool;
class Component;
class ComponentTypes;
class GameObject;
class MainThreadQueue;
class RoutineScheduler;
class Scene;
class SceneManager;
class Templates;
class Transform;

/// The repository's assets folder (from the build), used when no root is set.
std::filesystem::path DefaultAssetsRoot();
/// $XDG_DATA_HOME/brenmoor, else ~/.local/share/brenmoor, else ./brenmoor-data.
std::filesystem::path DefaultDataPath();

struct EngineSettings {
    std::filesystem::path assetsRoot = DefaultAssetsRoot();
    /// The persistent data folder; created when the engine starts.
    std::filesystem::path dataPath = DefaultDataPath();
    int targetFrameRate = 30;
    /// Whether to create dataPath at start-up (tests that never write may skip it).
    bool createDataPath = true;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    /// Destroys every object (OnDisable/OnDestroy run), then the services.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live engine. Throws std::logic_error when there is none.
    static Engine& Current() {
        Engine* engine = current_.load();
        if (engine == nullptr) ThrowNoEngine();
        return *engine;
    }
    static Engine* TryCurrent() { return current_.load(); }
    static bool HasCurrent() { return TryCurrent() != nullptr; }

    const EngineSettings& settings() const { return settings_; }
    SceneManager& scenes() { return *scenes_; }
    Templates& templates() { return *templates_; }
    AssetStore& assets() { return *assets_; }
    MainThreadQueue& mainThreadQueue() { return *queue_; }
    RoutineScheduler& routines() { return *routines_; }
    /// The live components by class (what a search for a type asks first).
    ComponentTypes& componentTypes() { return *componentTypes_; }
    const TimeState& time() const { return time_; }
    TimeState& time() { return time_; }

    /// Runs one frame of `deltaSeconds` (real, unscaled seconds).
    void Step(float deltaSeconds);
    /// Runs `count` frames of `deltaSeconds` each.
    void StepFrames(int count, float deltaSeconds);
    /// Runs frames at the target frame rate, measuring real time, until a quit
    /// is requested or `maxFrames` frames have run (negative: no limit). Then
    /// raises the quit notification. Returns the number of frames run.
    std::int64_t Run(std::int64_t maxFrames = -1);
    /// Real time passes without frames (the application was in the background).
    void AdvanceRealTime(double seconds);

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // Application notifications; raised by the window backend or by tests.
    /// OnApplicationPause(paused) on the components of active objects, then PauseChangedEvent.
    void RaisePause(bool paused);
    /// OnApplicationFocus(focused) on the components, then FocusChangedEvent.
    void RaiseFocus(bool focused);
    /// OnApplicationQuit on the components, then QuittingEvent. Once only.
    void RaiseQuit();
    /// LowMemoryEvent.
    void RaiseLowMemory();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool isQuitting() const { return quitting_; }
    bool isPaused() const { return paused_; }
    bool isFocused() const { return focused_; }

    Event<> BeforeUpdateEvent;
    Event<> DrawEvent;
    Event<> LowMemoryEvent;
    Event<> QuittingEvent;
    Event<bool> FocusChangedEvent;
    Event<bool> PauseChangedEvent;

    /// Live scene objects.
    std::size_t ObjectCount() const;
    /// True while the frame's updates, routines and late updates run.
    bool InFrame() const { return inFrame_; }

    // ---- used by GameObject, Component, SceneManager and Templates ----
    // The name is moved along, never copied.
    GameObject* NewObject(std::string&& name, Scene* scene);
    /// A new object filed directly under `parent` (in its scene), local placement reset.
    GameObject* NewChild(std::string&& name, Transform& parent);
    void RegisterComponent(Component& component);
    void ActivateNew(Component& component);  // Awake/OnEnable when due
    void SetObjectActive(GameObject& object, bool value);
    /// After reparenting changed whether the object is active in the hierarchy.
    void HierarchyActiveChanged(GameObject& object, bool nowActive);
    void SetComponentEnabled(Component& component, bool value);
    /// After an object's active-in-hierarchy flag changed: its components' run flags follow.
    void ActiveInHierarchyChanged(GameObject& object);
    /// After a started component said a frame callback of its has or has not work to do.
    void FrameCallbackIdleChanged(Component& component) { RefreshRuns(component); }
    void DestroyLater(GameObject& object);
    void DestroyLater(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    /// DestroyNow of each (closing a scene); objects that are gone by their turn are skipped.
    void DestroyAll(const std::vector<GameObject*>& roots);
    /// While building a template or scene, Awake/OnEnable wait until the build ends.
    void BeginBuild();
    void EndBuild();
    void NoteCreatedDuringBuild(GameObject& object);
    void MoveToDontDestroyOnLoad(GameObject& object);
    /// Whether a walk of the loaded scenes' roots (through active objects only, unless
    /// inactive ones are included) reaches the component's object.
    bool ReachedFromLoadedScenes(const Component& component, bool includeInactive) const;

private:
    // Read from any thread (MainThreadQueue::Get), written by the main thread; asked on every
    // object and component made, so read inline.
    static inline std::atomic<Engine*> current_{nullptr};
    [[noreturn]] static void ThrowNoEngine();

    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroys();
    template <typename T>
    void DestroyQueued(std::vector<T*>& queue);
    void Compact();
    /// Vacates the component's entry in one of the frame's lists (none: nothing).
    static void Leave(CallbackList<Component>& list, std::uint32_t& slot);
    void FreeDead();
    void WakeSubtree(GameObject& object);
    void SleepSubtree(GameObject& object);
    void DestroyTree(GameObject& object);
    GameObject* Register(GameObject* object);
    void ReleaseSlot(GameObject& object);
    void DestroyComponentNow(Component& component, bool objectGoing);
    /// Stops the component's routines; most components never start one, and are not looked up.
    void StopRoutinesOf(Component& component);
    template <typename F>
    void ForEachLiveComponent(F&& f);
    // Raises the flag of a component not yet started: it may be ready now.
    void MayStart(Component& component);
    /// Calls f on each component of the list whose run flag is set when its turn comes.
    template <typename F>
    void ForEachRunning(CallbackList<Component>& list, F&& f);
    /// Sets the component's flags in the update lists from its state.
    void RefreshRuns(Component& component);
    template <typename F>
    void ForEachActiveComponent(F&& f);

    EngineSettings settings_;
    TimeState time_;
    int targetFrameRate_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<MainThreadQueue> queue_;
    std::unique_ptr<AssetStore> assets_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Templates> templates_;

    // Scene objects live in the pool; the registry files each under an index
    // (reused once freed), so filing and unfiling touch no other object.
    std::unique_ptr<BlockPool> objectPool_;
    std::vector<GameObject*> objects_;  // null where an object left
    std::vector<std::size_t> freeIndices_;
    std::vector<Component*> components_;  // in order added; null slots until compaction
    std::size_t componentHoles_ = 0;      // null slots in components_
    std::unique_ptr<ComponentTypes> componentTypes_;
    // The components with a frame callback, in order added; the frame walks only these.
    // A destroyed or started one is vacated where it stands (its entry reads as none); the
    // gaps close once they are a quarter of a list, telling the components that move.
    // The update lists carry each component's run flag beside it, kept in step as its
    // state changes, so a walk reads the flags in one run and calls only those that run.
    // Not started yet, each with a flag raised whenever it may have become ready to start
    // (woken, enabled, its object active): the walk reads only those, not every one that
    // waits (pooled objects, inactive screens), and lowers the flag of one still not ready.
    CallbackList<Component> toStart_;
    CallbackList<Component> updates_;
    CallbackList<Component> lateUpdates_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<GameObject*> builtObjects_;
    std::vector<GameObject*> deadObjects_;  // destroyed; freed when no frame code runs
    std::vector<std::unique_ptr<Component>> deadComponents_;
    // Pre-order lists of the trees being destroyed, one per nested destruction
    // (OnDestroy may destroy more), kept for their room.
    std::vector<std::unique_ptr<std::vector<GameObject*>>> treeLists_;
    std::size_t treeDepth_ = 0;
    int buildDepth_ = 0;
    int iterating_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;
    bool paused_ = false;
    bool focused_ = false;
    bool shuttingDown_ = false;
};

}  // namespace brenmoor::engine
