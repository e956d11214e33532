#pragma once
// Scene objects: a name, an active flag, a transform and components. Objects
// are owned by the engine; code holds raw pointers for the current frame and
// WeakRef<GameObject> / WeakRef<T> across frames. Destroy takes effect at the
// end of the frame (children with their parent); DestroyImmediate at once.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace brenmoor::engine {

class Scene;

class alignas(128) GameObject : public Object {
public:
    /// A new active object in the active scene, or under `parent` (in its
    /// scene) with its local placement reset. Needs a current engine.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// A new object at the root of the given (loaded) scene.
    static GameObject* Create(std::string name, Scene& scene);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    int layer() const { return layer_; }
    /// Components that keep a copy of the layer (the renderers' draw lists) are told.
    void SetLayer(int layer);
    const std::string& tag() const { return *tag_; }
    void SetTag(std::string tag) { tag_ = &Intern(std::move(tag)); }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent (kept up to date as flags and parents change).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs pending Awake and OnEnable calls in the subtree;
    /// deactivating runs OnDisable and stops the subtree's routines.
    void SetActive(bool value);

    /// The scene this object belongs to (its root's scene).
    Scene& scene() const;

    /// Adds a component; Awake and OnEnable run at once when the object is active.
    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "T must derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        component->frameCallbacks_ = FrameCallbacksOf<T>();
        static const std::uint16_t classId = Component::ClassIdOf(typeid(T));
        component->classId_ = classId;
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    /// Adds an already made component (e.g. a clone).
    Component* AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsAlive()) {
                if (auto* typed = ComponentCast<T>(*c)) return typed;
            }
        }
        return nullptr;
    }
    template <typename T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : components_) {
            if (c->IsAlive()) {
                if (auto* typed = ComponentCast<T>(*c)) result.push_back(typed);
            }
        }
        return result;
    }
    /// This object's component or the first found depth-first among its
    /// children; inactive objects are searched only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }
    /// This object's component or the nearest parent's.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    /// The live components, in the order they were added.
    std::vector<Component*> GetAllComponents() const;
    /// Calls `visit(Component&)` on each live component in that order, without a list; the
    /// visit must not add or remove components.
    template <typename Visit>
    void ForEachComponent(Visit&& visit) const {
        for (const auto& c : components_)
            if (c->IsAlive()) visit(*c);
    }

    /// The template address this object was instantiated from (roots only), or empty.
    const std::string& templateAddress() const { return *templateAddress_; }

private:
    friend class Engine;
    friend class Transform;
    friend class SceneManager;
    friend class Templates;
    friend class Scene;
    GameObject(std::string&& name, Scene* scene);

    /// The one stored copy of a text, valid for the process's life.
    static const std::string& Intern(std::string text);

    /// Recomputes the cached flag from the parent's; descends only where it changed.
    void RefreshActiveInHierarchy();

    void Attach(std::unique_ptr<Component> component);

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (c->IsAlive()) {
                if (auto* typed = ComponentCast<T>(*c)) out.push_back(typed);
            }
        }
        for (Transform* child : transform_.children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    // The first cache line holds what liveness checks and the engine's
    // bookkeeping read, the second the transform's moving part: one aligned
    // pair of lines, which hardware fetches together, so moving, reading back,
    // destroying and making an object mostly touch that pair alone.
    Scene* scene_ = nullptr;  // meaningful for root objects; children follow their root
    std::size_t registryIndex_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool hasComponents_ = false;  // components_ non-empty, without reaching for its line
    bool wokenSinceListed_ = false;  // a wake walk passed it since the end of a build listed it
    alignas(64) Transform transform_;
    // Its room comes from the small blocks, as the components themselves do.
    using ComponentList = std::vector<std::unique_ptr<Component>, SmallBlockAllocator<std::unique_ptr<Component>>>;
    ComponentList components_;
    std::size_t rootIndex_ = 0;  // place in the scene's roots while a root
    std::string name_;
    // Shared texts (there are few tags and template addresses), so making and
    // freeing an object copies and frees no string for them.
    const std::string* tag_;
    const std::string* templateAddress_;
};

/// Destroys the object (and its children) or component at the end of the frame.
/// Null or already destroyed: nothing.
void Destroy(GameObject* object);
void Destroy(Component* component);
/// Destroys at once: OnDisable and OnDestroy run now, children first.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
/// Keeps the object's root alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

/// Clones a scene object and its children under `parent`. With
/// worldPositionStays the clone keeps the original's world placement, otherwise
/// its local values. Components are copied with Component::Clone; references
/// between components are not remapped. When some component cannot be cloned
/// and the original is the root of a template instance, the template is built
/// again instead (with the original's name, layer, placement and active flag);
/// otherwise std::logic_error is thrown.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
/// A clone placed at a world position and rotation, then under `parent`.
GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

/// The first live component of type T on an active object in any loaded scene.
template <typename T>
T* FindObjectOfType(bool includeInactive = false);
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
/// Every active object of the loaded scenes whose tag is `tag`, roots first, depth first.
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

}  // namespace brenmoor::engine

#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace brenmoor::engine {

template <typename T>
T* FindObjectOfType(bool includeInactive) {
    // No live component of the type, or only one, needs no walk: the one is checked directly.
    if (Engine* engine = Engine::TryCurrent()) {
        Component* only = nullptr;
        const std::size_t count = engine->componentTypes().CountOf<T>(only);
        if (count == 0) return nullptr;
        if (count == 1) return engine->ReachedFromLoadedScenes(*only, includeInactive) ? ComponentCast<T>(*only) : nullptr;
    }
    for (Scene* scene : SceneManager::Get().GetLoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> result;
    if (Engine* engine = Engine::TryCurrent()) {
        Component* only = nullptr;
        if (engine->componentTypes().CountOf<T>(only) == 0) return result;
    }
    for (Scene* scene : SceneManager::Get().GetLoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (T* c : root->GetComponentsInChildren<T>(includeInactive)) result.push_back(c);
        }
    }
    return result;
}

inline std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> result;
    std::vector<Transform*> stack;
    for (Scene* scene : SceneManager::Get().GetLoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            stack.assign(1, &root->transform());
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                GameObject& object = t->gameObject();
                if (object.IsPendingDestroy() || !object.activeInHierarchy()) continue;
                if (object.tag() == tag) result.push_back(&object);
                const auto& children = t->children();
                for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
            }
        }
    }
    return result;
}

}  // namespace brenmoor::engine
