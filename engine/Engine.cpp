#include "engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <type_traits>

#include "engine/AssetStore.h"
#include "engine/BlockPool.h"
#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/GameObject.h"
#include "engine/HierarchyStamp.h"
#include "engine/MainThreadQueue.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"

#ifndef BRENMOOR_SOURCE_DIR
#define BRENMOOR_SOURCE_DIR "."
#endif

namespace brenmoor::engine {

namespace {
// Pre-order list of an object and its descendants.
void CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectTree(child->gameObject(), out);
}

// A list of pointers lent to one walk and kept for its room, so waking and putting to sleep
// allocate nothing once warm. Walks nest (an Awake may wake or destroy more): each takes the
// next list of the stack. Main thread only, as every activation.
template <typename T>
class ScratchList {
public:
    ScratchList() {
        Stack& stack = Lists();
        if (stack.depth == stack.lists.size()) stack.lists.push_back(std::make_unique<std::vector<T*>>());
        list_ = stack.lists[stack.depth++].get();
    }
    ~ScratchList() {
        list_->clear();
        --Lists().depth;
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    std::vector<T*>& operator*() { return *list_; }

private:
    struct Stack {
        std::vector<std::unique_ptr<std::vector<T*>>> lists;
        std::size_t depth = 0;
    };
    // Made before any code runs, so a walk passes no guard to reach it.
    static Stack& Lists() { return stack_; }
    static constinit inline Stack stack_{};
    std::vector<T*>* list_;
};
}  // namespace

std::filesystem::path DefaultAssetsRoot() { return std::filesystem::path(BRENMOOR_SOURCE_DIR) / "assets"; }

std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "brenmoor";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "brenmoor";
    }
    return std::filesystem::current_path() / "brenmoor-data";
}

Engine::Engine(EngineSettings settings) : settings_(std::move(settings)), targetFrameRate_(settings_.targetFrameRate) {
    Engine* expected = nullptr;
    if (!current_.compare_exchange_strong(expected, this)) {
        throw std::logic_error("An engine already exists; destroy it before making another");
    }
    SetMainThread();
    if (settings_.createDataPath && !settings_.dataPath.empty()) {
        std::error_code ignored;  // an unwritable folder shows up when something is saved there
        std::filesystem::create_directories(settings_.dataPath, ignored);
    }
    objectPool_ = std::make_unique<BlockPool>(sizeof(GameObject), alignof(GameObject));
    componentTypes_ = std::make_unique<ComponentTypes>();
    routines_ = std::make_unique<RoutineScheduler>(time_);
    queue_ = std::make_unique<MainThreadQueue>();
    assets_ = std::make_unique<AssetStore>(settings_.assetsRoot);
    scenes_ = std::make_unique<SceneManager>(*this);
    templates_ = std::make_unique<Templates>(*this);
}

Engine::~Engine() {
    shuttingDown_ = true;
    std::vector<Scene*> scenes = scenes_->GetLoadedScenes();
    scenes.push_back(&scenes_->DontDestroyOnLoadScene());
    for (Scene* scene : scenes) {
        for (GameObject* root : scene->GetRootGameObjects()) DestroyNow(*root);
    }
    routines_->StopAll();
    deadComponents_.clear();
    FreeDead();
    templates_.reset();
    scenes_.reset();
    // Whatever no scene held goes without callbacks.
    for (GameObject* object : objects_) {
        if (object == nullptr) continue;
        object->~GameObject();
        objectPool_->Free(object);
    }
    objects_.clear();
    current_ = nullptr;
}

void Engine::ThrowNoEngine() { throw std::logic_error("No engine exists"); }

std::size_t Engine::ObjectCount() const { return objects_.size() - freeIndices_.size(); }

// ---- creation and activation ----

inline void Engine::StopRoutinesOf(Component& component) {
    if (component.ownsRoutines_) routines_->StopAllOf(&component);
}

GameObject* Engine::Register(GameObject* object) {
    if (freeIndices_.empty()) {
        object->registryIndex_ = objects_.size();
        objects_.push_back(object);
    } else {
        object->registryIndex_ = freeIndices_.back();
        freeIndices_.pop_back();
        objects_[object->registryIndex_] = object;
    }
    return object;
}

GameObject* Engine::NewObject(std::string&& name, Scene* scene) {
    GameObject* object = Register(new (objectPool_->Allocate()) GameObject(std::move(name), scene));
    scene->AddRoot(*object);
    return object;
}

GameObject* Engine::NewChild(std::string&& name, Transform& parent) {
    if (parent.gameObject().destroying_ || !parent.gameObject().IsAlive()) {
        // Made under an object that is going: it goes with it, at the end of the frame, and
        // is kept at the root of the active scene until then.
        GameObject* object = NewObject(std::move(name), &scenes_->GetActiveScene());
        DestroyLater(*object);
        return object;
    }
    GameObject* object = Register(new (objectPool_->Allocate()) GameObject(std::move(name), nullptr));
    object->transform_.AttachTo(parent);
    object->activeInHierarchy_ = parent.gameObject().activeInHierarchy();
    return object;
}

void Engine::RegisterComponent(Component& component) {
    component.registryIndex_ = components_.size();
    components_.push_back(&component);
    componentTypes_->Add(component);
    const std::uint8_t callbacks = component.frameCallbacks_;
    // Start runs before the first Update or LateUpdate too, so those wait for it.
    if (callbacks != 0) component.startSlot_ = toStart_.Add(&component, true);
    if ((callbacks & kFrameUpdate) != 0) component.updateSlot_ = updates_.Add(&component, false);
    if ((callbacks & kFrameLateUpdate) != 0) component.lateUpdateSlot_ = lateUpdates_.Add(&component, false);
}

void Engine::RefreshRuns(Component& c) {
    const bool runs = c.started_ && c.enabled_ && c.IsAlive() && !c.destroying_ && c.gameObject_ != nullptr &&
                      c.gameObject_->activeInHierarchy();
    // An idle callback keeps its entry, flag down, so it runs again in its own place.
    if (c.updateSlot_ != CallbackList<Component>::kNone)
        updates_.SetRuns(c.updateSlot_, runs && (c.idleCallbacks_ & kFrameUpdate) == 0);
    if (c.lateUpdateSlot_ != CallbackList<Component>::kNone)
        lateUpdates_.SetRuns(c.lateUpdateSlot_, runs && (c.idleCallbacks_ & kFrameLateUpdate) == 0);
}

void Engine::MayStart(Component& c) {
    if (!c.started_ && c.startSlot_ != CallbackList<Component>::kNone) toStart_.SetRuns(c.startSlot_, true);
}

void Engine::ActiveInHierarchyChanged(GameObject& object) {
    // Only started components run; a component not yet started keeps its flag down, and may
    // start now.
    for (const auto& c : object.components_) {
        if (c->started_)
            RefreshRuns(*c);
        else
            MayStart(*c);
    }
}

void Engine::ActivateNew(Component& component) {
    GameObject& object = component.gameObject();
    if (buildDepth_ > 0) {
        NoteCreatedDuringBuild(object);
        return;
    }
    if (!object.activeInHierarchy()) return;  // Awake waits for activation
    component.awoken_ = true;
    MayStart(component);
    component.Awake();
    // Checked directly, as the walks do: a component destroyed in its Awake keeps its memory
    // until FreeDead, between frames.
    if (component.IsAlive() && component.enabled_ && !component.enabledCalled_ && object.activeInHierarchy()) {
        component.enabledCalled_ = true;
        component.OnEnable();
    }
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::NoteCreatedDuringBuild(GameObject& object) { builtObjects_.push_back(&object); }

void Engine::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Raw pointers, checked for liveness: a destroyed object's memory stays until FreeDead.
    ScratchList<GameObject> built;
    (*built).swap(builtObjects_);
    // The list holds an object for each component added to it and each of its children that
    // got components: most entries lie in a subtree an earlier entry's walk has just woken. A
    // walk of such an entry would find nothing to do, as long as no object moved to another
    // parent since (a subtree could have taken in one not yet woken): it is left out.
    for (GameObject* object : *built) object->wokenSinceListed_ = false;
    const std::uint64_t moves = Transform::moves_;
    for (GameObject* object : *built) {
        if (!object->IsAlive() || !object->activeInHierarchy()) continue;
        if (object->wokenSinceListed_ && Transform::moves_ == moves) continue;
        WakeSubtree(*object);
    }
}

namespace {
// The live components of an object now, appended: Awake and OnEnable may add or destroy some.
// Inline: the walks call it once for every object they pass.
template <typename List>
[[gnu::always_inline]] inline void AppendLiveComponents(const List& owned, std::vector<Component*>& out) {
    for (const auto& c : owned)
        if (c->IsAlive()) out.push_back(c.get());
}
}  // namespace

// Both walks hold raw pointers checked for liveness at each step, as the handles they
// stand for would be: a destroyed object's or component's memory stays until FreeDead.
void Engine::WakeSubtree(GameObject& root) {
    ScratchList<GameObject> tree;
    CollectTree(root, *tree);
    ScratchList<Component> scratch;
    std::vector<Component*>& components = *scratch;
    for (GameObject* object : *tree) {
        if (!object->IsAlive() || !object->activeInHierarchy()) continue;
        if (!object->hasComponents_) {
            object->wokenSinceListed_ = true;
            continue;
        }
        components.clear();
        AppendLiveComponents(object->components_, components);
        for (Component* c : components) {
            if (!c->IsAlive() || !object->activeInHierarchy()) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                MayStart(*c);
                c->Awake();
                if (!c->IsAlive()) continue;
            }
            if (c->enabled_ && !c->enabledCalled_ && object->IsAlive() && object->activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        }
        object->wokenSinceListed_ = true;
    }
}

void Engine::SleepSubtree(GameObject& root) {
    ScratchList<GameObject> tree;
    CollectTree(root, *tree);
    ScratchList<Component> scratch;
    std::vector<Component*>& components = *scratch;
    for (GameObject* object : *tree) {
        if (!object->IsAlive()) continue;
        components.clear();
        AppendLiveComponents(object->components_, components);
        for (Component* c : components) StopRoutinesOf(*c);
        for (Component* c : components) {
            if (c->IsAlive() && c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
}

void Engine::SetObjectActive(GameObject& object, bool value) {
    if (object.activeSelf_ == value) return;
    bool wasActive = object.activeInHierarchy();
    object.activeSelf_ = value;
    object.RefreshActiveInHierarchy();
    bool nowActive = object.activeInHierarchy();
    if (wasActive != nowActive) HierarchyActiveChanged(object, nowActive);
}

void Engine::HierarchyActiveChanged(GameObject& object, bool nowActive) {
    if (object.destroying_) return;
    if (nowActive) {
        if (buildDepth_ > 0) {
            NoteCreatedDuringBuild(object);
        } else {
            WakeSubtree(object);
        }
    } else {
        SleepSubtree(object);
    }
}

void Engine::SetComponentEnabled(Component& component, bool value) {
    if (component.enabled_ == value) return;
    component.enabled_ = value;
    if (component.started_) RefreshRuns(component);
    if (value) MayStart(component);
    if (component.destroying_) return;
    if (value) {
        if (component.awoken_ && !component.enabledCalled_ && component.gameObject().activeInHierarchy()) {
            component.enabledCalled_ = true;
            component.OnEnable();
        }
    } else if (component.enabledCalled_) {
        component.enabledCalled_ = false;
        component.OnDisable();
    }
}

void Engine::MoveToDontDestroyOnLoad(GameObject& root) {
    if (root.transform().parent() != nullptr || root.destroying_ || !root.IsAlive()) return;
    Scene& target = scenes_->DontDestroyOnLoadScene();
    Scene* from = root.scene_;
    if (from == &target) return;
    if (from != nullptr) from->RemoveRoot(root);
    root.scene_ = &target;
    target.AddRoot(root);
}

bool Engine::ReachedFromLoadedScenes(const Component& component, bool includeInactive) const {
    if (!component.IsAlive() || component.gameObject_ == nullptr) return false;
    // The walk enters an object only when it and (so) each parent is active.
    const Transform* at = &component.gameObject_->transform_;
    for (;;) {
        const GameObject& object = at->gameObject();
        if (!includeInactive && !object.activeInHierarchy()) return false;
        if (at->parent_ == nullptr) break;
        at = at->parent_;
    }
    const GameObject& root = at->gameObject();
    const Scene* scene = root.scene_;
    if (scene == nullptr || !root.IsAlive()) return false;
    if (root.rootIndex_ >= scene->roots_.size() || scene->roots_[root.rootIndex_] != &root) return false;
    const std::vector<Scene*> loaded = scenes_->GetLoadedScenes();
    return std::find(loaded.begin(), loaded.end(), scene) != loaded.end();
}

// ---- destruction ----

void Engine::DestroyLater(GameObject& object) {
    if (object.pendingDestroy_ || object.destroying_ || !object.IsAlive()) return;
    object.pendingDestroy_ = true;
    destroyQueue_.push_back(&object);
}

void Engine::DestroyLater(Component& component) {
    if (component.pendingDestroy_ || component.destroying_ || !component.IsAlive()) return;
    component.pendingDestroy_ = true;
    componentDestroyQueue_.push_back(&component);
}

void Engine::DestroyNow(GameObject& object) {
    if (!object.IsAlive() || object.destroying_) return;
    DestroyTree(object);
}

void Engine::DestroyNow(Component& component) {
    if (!component.IsAlive() || component.destroying_) return;
    DestroyComponentNow(component, false);
}

void Engine::DestroyTree(GameObject& root) {
    if (treeDepth_ == treeLists_.size()) treeLists_.push_back(std::make_unique<std::vector<GameObject*>>());
    std::vector<GameObject*>& tree = *treeLists_[treeDepth_];
    struct Nesting {
        std::size_t& depth;
        std::vector<GameObject*>& list;
        ~Nesting() {
            list.clear();
            --depth;
        }
    } nesting{++treeDepth_, tree};
    tree.clear();
    CollectTree(root, tree);
    std::erase_if(tree, [](GameObject* o) { return o->destroying_ || !o->IsAlive(); });
    for (GameObject* o : tree) o->destroying_ = true;

    // Disable the active part first, then OnDestroy from the root down.
    ScratchList<Component> scratch;
    std::vector<Component*>& components = *scratch;
    for (GameObject* o : tree) {
        if (!o->hasComponents_) continue;
        components.clear();
        AppendLiveComponents(o->components_, components);
        for (Component* c : components) {
            StopRoutinesOf(*c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->destroying_ = true;
                RefreshRuns(*c);
                c->OnDisable();
            }
        }
    }
    for (GameObject* o : tree) {
        if (!o->hasComponents_) continue;
        components.clear();
        AppendLiveComponents(o->components_, components);
        for (Component* c : components) {
            if (c->IsAlive()) DestroyComponentNow(*c, true);
        }
    }

    // Detach the root from its parent or scene; the rest goes with it.
    if (root.transform_.parent_ != nullptr) {
        root.transform_.DetachFromParent();
    } else if (root.scene_ != nullptr) {
        root.scene_->RemoveRoot(root);
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        // A destroy callback may have made a member of the tree a root (set its parent to none):
        // no scene may keep a freed root.
        if (o != &root && o->transform_.parent_ == nullptr && o->scene_ != nullptr) o->scene_->RemoveRoot(*o);
        // Or moved it under an object that stays: that one must not keep it.
        if (o != &root && o->transform_.parent_ != nullptr && !o->transform_.parent_->gameObject().destroying_)
            o->transform_.DetachFromParent();
        o->MarkDead();
        ReleaseSlot(*o);
    }
}

void Engine::ReleaseSlot(GameObject& object) {
    // Called once per object (the tree was filtered for objects already going),
    // so the slot is only written: reading it back would wait on its line.
    std::size_t index = object.registryIndex_;
    if (index >= objects_.size()) return;
    objects_[index] = nullptr;
    // A scene closing frees most of the registry at once: room for that much is made in one
    // step rather than doubled block by block.
    if (freeIndices_.size() == freeIndices_.capacity()) freeIndices_.reserve(objects_.size());
    freeIndices_.push_back(index);
    if (deadObjects_.size() == deadObjects_.capacity())
        deadObjects_.reserve(std::max(objects_.size(), 2 * deadObjects_.size()));
    deadObjects_.push_back(&object);
}

void Engine::DestroyAll(const std::vector<GameObject*>& roots) {
    std::vector<WeakRef<GameObject>> refs(roots.begin(), roots.end());
    for (auto& ref : refs) {
        if (GameObject* root = ref.Get()) DestroyNow(*root);
    }
}

void Engine::DestroyComponentNow(Component& component, bool objectGoing) {
    component.destroying_ = true;
    RefreshRuns(component);
    StopRoutinesOf(component);
    if (!objectGoing && component.enabledCalled_) {
        component.enabledCalled_ = false;
        component.OnDisable();
    }
    if (component.awoken_) component.OnDestroy();
    StopRoutinesOf(component);  // in case OnDestroy started one
    component.MarkDead();
    componentTypes_->Remove(component);
    TouchHierarchy(component.gameObject_->transform_, component);
    std::size_t index = component.registryIndex_;
    if (index < components_.size() && components_[index] == &component) {
        components_[index] = nullptr;
        ++componentHoles_;
    }
    // Out of the frame's lists where it stands; the gaps close once there are many.
    Leave(toStart_, component.startSlot_);
    Leave(updates_, component.updateSlot_);
    Leave(lateUpdates_, component.lateUpdateSlot_);
    if (objectGoing) return;  // freed with its object
    auto& owned = component.gameObject_->components_;
    for (auto& slot : owned) {
        if (slot.get() == &component) {
            deadComponents_.push_back(std::move(slot));
            break;
        }
    }
    std::erase_if(owned, [](const std::unique_ptr<Component>& c) { return c == nullptr; });
    component.gameObject_->hasComponents_ = !owned.empty();
}

namespace {
void PrefetchLine(const void* address) { __builtin_prefetch(address, 0, 3); }

void PrefetchObject(const GameObject& object) {
    PrefetchLine(&object);              // flags
    PrefetchLine(&object.transform());  // parent and children
    PrefetchLine(&object.name());       // name and components, for freeing
}

void PrefetchSiblings(const GameObject& object) {
    // Leaving the parent searches its children from the back.
    const Transform* parent = object.transform().parent();
    if (parent == nullptr) return;
    const std::vector<Transform*>& siblings = parent->children();
    constexpr std::size_t kPerLine = 64 / sizeof(Transform*);
    const std::size_t last = siblings.size();
    for (std::size_t done = 0; done < last && done < 8 * kPerLine; done += kPerLine) {
        PrefetchLine(siblings.data() + (last - 1 - done));
    }
}
}  // namespace

// Destroys what the queue holds now; what those destructions queue waits for
// the next call. A destroyed object's memory stays until FreeDead, after the
// last call, so the pointers may be checked for liveness.
template <typename T>
void Engine::DestroyQueued(std::vector<T*>& queue) {
    std::vector<T*> batch;
    batch.swap(queue);
    const std::size_t count = batch.size();
    for (std::size_t i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<T, GameObject>) {
            // Each destruction waits on memory the ones before it left alone:
            // ask for it a few destructions ahead, the object first and its
            // parent's children (read through the object) later.
            if (i + 8 < count) PrefetchObject(*batch[i + 8]);
            if (i + 4 < count) PrefetchSiblings(*batch[i + 4]);
        }
        T* target = batch[i];
        if (target->IsAlive()) DestroyNow(*target);
    }
    batch.clear();
    if (queue.empty()) queue.swap(batch);  // keep the room
}

void Engine::FlushDestroys() {
    // OnDestroy may ask for more destruction; keep going until none is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        DestroyQueued(componentDestroyQueue_);
        DestroyQueued(destroyQueue_);
    }
}

void Engine::Leave(CallbackList<Component>& list, std::uint32_t& slot) {
    if (slot == CallbackList<Component>::kNone) return;
    list.Vacate(slot);
    slot = CallbackList<Component>::kNone;
}

void Engine::Compact() {
    // Between passes over the components only. The gaps the destroyed and started ones left
    // are closed once they are a good share of a list: closing renumbers every entry after
    // the first gap, a write to each of those components.
    if (iterating_ > 0) return;
    if (componentHoles_ != 0 && componentHoles_ * 4 >= components_.size()) {
        std::erase(components_, nullptr);
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
        componentHoles_ = 0;
    }
    if (updates_.ManyVacant()) updates_.RemoveVacant([](Component* c, std::uint32_t slot) { c->updateSlot_ = slot; });
    if (lateUpdates_.ManyVacant())
        lateUpdates_.RemoveVacant([](Component* c, std::uint32_t slot) { c->lateUpdateSlot_ = slot; });
    if (toStart_.ManyVacant()) toStart_.RemoveVacant([](Component* c, std::uint32_t slot) { c->startSlot_ = slot; });
}

void Engine::FreeDead() {
    // Only between frames: a destroyed component's callback may still be on the stack,
    // and the frame's lists may still hold it.
    if (iterating_ > 0) return;
    deadComponents_.clear();
    for (GameObject* object : deadObjects_) {
        object->~GameObject();
        objectPool_->Free(object);
    }
    deadObjects_.clear();
}

// ---- the frame ----

namespace {
// About a huge page of scene objects.
constexpr std::size_t kSpareObjectsAfterLoad = (std::size_t{2} << 20) / sizeof(GameObject);
}  // namespace

// Calls f on each live component registered when the pass starts; components
// added during the pass wait for the next one.
template <typename F>
void Engine::ForEachLiveComponent(F&& f) {
    Compact();
    ++iterating_;
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c != nullptr && c->IsAlive() && !c->destroying_) f(*c);
    }
    --iterating_;
}

template <typename F>
void Engine::ForEachActiveComponent(F&& f) {
    ForEachLiveComponent([&f](Component& c) {
        if (c.awoken_ && c.gameObject().activeInHierarchy()) f(c);
    });
}

void Engine::RunUpdates() {
    // In the order added; one whose flag is up but that cannot start yet waits, flag down,
    // for the next change that may make it ready.
    ForEachRunning(toStart_, [this](Component& c) {
        if (c.IsAlive() && !c.destroying_ && !c.started_ && c.awoken_ && c.enabled_ &&
            c.gameObject().activeInHierarchy()) {
            c.started_ = true;
            Leave(toStart_, c.startSlot_);
            RefreshRuns(c);
            c.Start();
        } else {
            toStart_.SetRuns(c.startSlot_, false);
        }
    });
    ForEachRunning(updates_, [](Component& c) { c.Update(); });
}

void Engine::RunLateUpdates() {
    ForEachRunning(lateUpdates_, [](Component& c) { c.LateUpdate(); });
}

template <typename F>
void Engine::ForEachRunning(CallbackList<Component>& list, F&& f) {
    Compact();
    ++iterating_;
    list.ForEachRunning(f);
    --iterating_;
}

void Engine::Step(float deltaSeconds) {
    if (!(deltaSeconds >= 0.0f)) deltaSeconds = 0.0f;  // also refuses NaN
    inFrame_ = true;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = deltaSeconds;
    time_.deltaTime = deltaSeconds * time_.timeScale;
    time_.unscaledTime += deltaSeconds;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup += deltaSeconds;

    BeforeUpdateEvent.Invoke();
    queue_->Drain();
    const bool loading = scenes_->HasPendingLoads();
    scenes_->ProcessPendingLoads();
    assets_->ProcessPending();
    templates_->ProcessPending();
    RunUpdates();
    routines_->RunAfterUpdates();
    RunLateUpdates();
    DrawEvent.Invoke();
    routines_->RunEndOfFrame();
    FlushDestroys();
    inFrame_ = false;
    Compact();
    if (loading) {
        // What a loading frame destroyed (the scenes it closed, their destroy callbacks all
        // run) is freed with the next frame's dead: their destructors would add half as much
        // again to the heaviest frame.
        // A loading frame also makes the object blocks the scene's later frames ask for (a
        // growing snake's segments) and touches their pages; the blocks freed a frame on count.
        const std::size_t freedNext = deadObjects_.size();
        objectPool_->Reserve(kSpareObjectsAfterLoad - std::min(freedNext, kSpareObjectsAfterLoad));
    } else {
        FreeDead();
    }
}

void Engine::StepFrames(int count, float deltaSeconds) {
    for (int i = 0; i < count; ++i) Step(deltaSeconds);
}

std::int64_t Engine::Run(std::int64_t maxFrames) {
    using Clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    Clock::time_point last = Clock::now();
    while (!quitRequested_ && (maxFrames < 0 || frames < maxFrames)) {
        const Clock::time_point frameStart = Clock::now();
        double delta = std::chrono::duration<double>(frameStart - last).count();
        if (frames == 0) delta = targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 0.0;
        last = frameStart;
        Step(static_cast<float>(delta));
        ++frames;
        if (frames == 1 && !focused_) RaiseFocus(true);
        if (targetFrameRate_ > 0) {
            auto period =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate_));
            std::this_thread::sleep_until(frameStart + period);
        }
    }
    RaiseQuit();
    return frames;
}

void Engine::AdvanceRealTime(double seconds) {
    if (seconds > 0.0) time_.realtimeSinceStartup += seconds;
}

// ---- notifications ----

void Engine::RaisePause(bool paused) {
    paused_ = paused;
    ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
    PauseChangedEvent.Invoke(paused);
    Compact();
}

void Engine::RaiseFocus(bool focused) {
    focused_ = focused;
    ForEachActiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
    FocusChangedEvent.Invoke(focused);
    Compact();
}

void Engine::RaiseQuit() {
    if (quitting_) return;
    quitting_ = true;
    ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
    QuittingEvent.Invoke();
    Compact();
}

void Engine::RaiseLowMemory() { LowMemoryEvent.Invoke(); }

}  // namespace brenmoor::engine
