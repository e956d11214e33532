/*
 * Makes, configures, copies and destroys scene objects, while the current Engine does the
 * registering, waking and destroying. New objects come from Create, and both forms of AddComponent
 * end in Attach, which fills in a component before the engine sees it. Instantiate either clones a
 * tree object by object inside an engine build, or has Templates build it again when a template
 * root holds a component that cannot be cloned. Objects share the interned texts for tags and
 * template addresses, and each caches its parent-dependent active flag.
 */
#include "engine/GameObject.h"

#include <mutex>
#include <stdexcept>
#include <typeinfo>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/HierarchyStamp.h"
#include "engine/Templates.h"

namespace brenmoor::engine {

namespace {
// New objects point straight at these two texts, and Intern hands out the same addresses, so the
// common values take no lock.
const std::string kUntagged = "Untagged";
const std::string kNoTemplate;
constexpr std::size_t kComponentsReserved = 4;
}  // namespace

// Members are built in declaration order, so transform_ receives *this before the name, tag and
// template address exist; its constructor must not read them.
GameObject::GameObject(std::string&& name, Scene* scene)
    : scene_(scene), transform_(*this), name_(std::move(name)), tag_(&kUntagged), templateAddress_(&kNoTemplate) {}

const std::string& GameObject::Intern(std::string text) {
    if (text == kUntagged) return kUntagged;
    if (text.empty()) return kNoTemplate;
    static std::mutex mutex;
    static std::unordered_set<std::string> texts;
    std::lock_guard lock(mutex);
    // Set elements keep their address when the table grows and none is erased, so objects can hold
    // plain pointers to them. A duplicate text yields the element already stored.
    return *texts.insert(std::move(text)).first;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Current();
    if (parent != nullptr) return engine.NewChild(std::move(name), *parent);
    return engine.NewObject(std::move(name), &engine.scenes().GetActiveScene());
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
    Engine& engine = Engine::Current();
    // A scene that is not loaded gives way to the active one.
    Scene* target = scene.isLoaded() ? &scene : &engine.scenes().GetActiveScene();
    return engine.NewObject(std::move(name), target);
}

// Reads only the parent's cached flag, so a parent must be up to date before its children. Under
// an inactive parent, switching activeSelf_ on gives true && false = false, equal to the cached
// value, and the walk stops there.
void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    bool value = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    if (value == activeInHierarchy_) return;
    // Stored before the descent, because the children compute their own flag from it.
    activeInHierarchy_ = value;
    if (hasComponents_) Engine::Current().ActiveInHierarchyChanged(*this);
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    // Children keep their own layer. LayerChanged must not add components here, since that could
    // invalidate this loop's iterators.
    for (const auto& c : components_) {
        if (c->IsAlive()) c->LayerChanged();
    }
}

void GameObject::SetActive(bool value) {
    if (value == activeSelf_) return;
    // Hiding an object with no components and no children (one just made, before its parts)
    // has nothing to put to sleep: only its flags change.
    if (!value && !hasComponents_ && transform_.children().empty()) {
        activeSelf_ = false;
        activeInHierarchy_ = false;
        return;
    }
    Engine::Current().SetObjectActive(*this, value);
}

Scene& GameObject::scene() const {
    const GameObject* root = this;
    while (root->transform_.parent() != nullptr) root = &root->transform_.parent()->gameObject();
    return *root->scene_;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

// Needs a non-null component. The owner and class id are set before TouchHierarchy, whose filters
// may inspect the component, and the list and hasComponents_ are updated before ActivateNew. The
// reference c outlives the move, as only the owning pointer changes hands.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    // AddComponent<T> numbered it already (copies start without a number).
    if (c.classId_ == Component::kNoClassId) c.classId_ = Component::ClassIdOf(typeid(c));
    TouchHierarchy(transform_, c);
    // Most objects get a few components: one block for them, rather than a block per growth.
    if (components_.capacity() == 0) components_.reserve(kComponentsReserved);
    components_.push_back(std::move(component));
    hasComponents_ = true;
    Engine& engine = Engine::Current();
    engine.RegisterComponent(c);
    engine.ActivateNew(c);
}

// The list is a snapshot of non-owning pointers, so adding components while walking it does not
// disturb the walk.
std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> result;
    for (const auto& c : components_) {
        if (c->IsAlive()) result.push_back(c.get());
    }
    return result;
}

void Destroy(GameObject* object) {
    if (object != nullptr && object->IsAlive()) Engine::Current().DestroyLater(*object);
}
void Destroy(Component* component) {
    if (component != nullptr && component->IsAlive()) Engine::Current().DestroyLater(*component);
}
void DestroyImmediate(GameObject* object) {
    if (object != nullptr && object->IsAlive()) Engine::Current().DestroyNow(*object);
}
void DestroyImmediate(Component* component) {
    if (component != nullptr && component->IsAlive()) Engine::Current().DestroyNow(*component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || !object->IsAlive()) return;
    // The whole tree moves: passing a grandchild takes its root and all its siblings along.
    Engine::Current().MoveToDontDestroyOnLoad(object->transform().root().gameObject());
}

namespace {

// Layer, tag, local placement and active flag: what a copy takes from its original.
void CopySettings(const GameObject& original, GameObject& copy) {
    copy.SetLayer(original.layer());
    copy.SetTag(original.tag());
    copy.transform().SetLocalPosition(original.transform().localPosition());
    copy.transform().SetLocalRotation(original.transform().localRotation());
    copy.transform().SetLocalScale(original.transform().localScale());
    // A clone has no components or children yet at this point, so SetActive takes its short path;
    // a rebuilt template goes through the engine.
    if (!original.activeSelf()) copy.SetActive(false);
}

GameObject* CloneTree(const GameObject& original, Transform* parent, GameObject*& root) {
    GameObject* copy = GameObject::Create(original.name(), parent);
    // Set by the outermost call as soon as its object exists, so the caller can destroy a partial
    // tree if a later step throws.
    if (root == nullptr) root = copy;
    CopySettings(original, *copy);
    for (Component* component : original.GetAllComponents()) {
        std::unique_ptr<Component> clone = component->Clone();
        if (!clone) {
            throw std::logic_error(std::string("Component of type ") + typeid(*component).name() + " on \"" +
                                   original.name() + "\" cannot be cloned");
        }
        copy->AddComponent(std::move(clone));
    }
    for (Transform* child : original.transform().children()) {
        if (child->gameObject().IsAlive()) CloneTree(child->gameObject(), &copy->transform(), root);
    }
    return copy;
}

// Walks the same live components and children as CloneTree; the two must stay in step.
bool CanCloneAll(const GameObject& object) {
    for (Component* component : object.GetAllComponents()) {
        if (!component->CanClone()) return false;
    }
    for (Transform* child : object.transform().children()) {
        if (child->gameObject().IsAlive() && !CanCloneAll(child->gameObject())) return false;
    }
    return true;
}

// A template root whose components cannot be copied is built again instead.
bool MustRebuild(const GameObject& original) { return !original.templateAddress().empty() && !CanCloneAll(original); }

// Only the name and settings come from the original; other changes made since it was instantiated
// are not carried over. Returns null when the template yields nothing.
GameObject* Rebuild(const GameObject& original, Transform* parent) {
    GameObject* copy = Templates::Get().Instantiate(original.templateAddress(), parent);
    if (copy == nullptr) return nullptr;
    copy->SetName(original.name());
    CopySettings(original, *copy);
    return copy;
}

// Clones the tree at the root of the active scene, lets `place` put the clone
// where it belongs, and only then runs Awake and OnEnable of the whole clone.
// A failure destroys the part already made.
template <typename Place>
GameObject* CloneAndPlace(const GameObject& original, Place&& place) {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject* copy = nullptr;
    try {
        // Building at the root keeps the original's child lists unchanged during the walk, even
        // when the clone is to go under the original itself.
        CloneTree(original, nullptr, copy);
        place(*copy);
    } catch (...) {
        // Comes before EndBuild, so a half-made tree is gone before the build's waking step.
        if (copy != nullptr) DestroyImmediate(copy);
        engine.EndBuild();
        throw;
    }
    engine.EndBuild();
    return copy;
}

// A clone its parent did not take (the parent is going) goes with it at the end of the frame.
void GoWithAParentThatIsGoing(GameObject& copy, const Transform* parent) {
    if (parent != nullptr && copy.transform().parent() != parent) Destroy(&copy);
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    // Runs after parenting, because it sets world values. With a plain parent at x=10 and a root
    // original at x=2, the clone lands at world 12 without the flag, or stays at 2 (local -8) with
    // it.
    auto keepWorld = [&](GameObject& copy) {
        if (worldPositionStays) {
            copy.transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
        }
    };
    if (MustRebuild(original)) {
        GameObject* copy = Rebuild(original, parent);
        if (copy != nullptr) keepWorld(*copy);
        return copy;
    }
    GameObject* copy = CloneAndPlace(original, [&](GameObject& copy) {
        copy.transform().SetParent(parent, false);
        keepWorld(copy);
    });
    GoWithAParentThatIsGoing(*copy, parent);
    return copy;
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    auto place = [&](GameObject& copy) {
        // Placed while still a root, then parented with its world placement kept: position x=3
        // under a plain parent at x=10 becomes local -7.
        copy.transform().SetPositionAndRotation(position, rotation);
        if (parent != nullptr) copy.transform().SetParent(parent, true);
    };
    if (MustRebuild(original)) {
        // Built without a parent, so that place does the parenting in the same order as for a
        // clone.
        GameObject* copy = Rebuild(original, nullptr);
        if (copy != nullptr) place(*copy);
        return copy;
    }
    GameObject* copy = CloneAndPlace(original, place);
    GoWithAParentThatIsGoing(*copy, parent);
    return copy;
}

}  // namespace brenmoor::engine
