#pragma once
// Behaviour attached to a scene object. The engine calls, on the main thread:
//   Awake        once, when the component is added to an active object (or
//                when its object first becomes active);
//   OnEnable     after Awake and whenever it becomes enabled and active;
//   Start        once, before its first Update;
//   Update       each frame while enabled and active;
//   LateUpdate   each frame after every Update and the routines;
//   OnDisable    when disabled, deactivated, or before OnDestroy;
//   OnApplicationPause/Focus/Quit  on the application's notifications;
//   OnDestroy    when destroyed (only if Awake ran).
// A component is usable (gameObject(), transform()) from Awake on, not in its
// constructor.

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SmallBlocks.h"

namespace brenmoor::engine {

class GameObject;
class Transform;
class Component;

/// The frame callbacks a component class overrides; the engine walks only the
/// components that have one.
enum FrameCallback : std::uint8_t {
    kFrameStart = 1,
    kFrameUpdate = 2,
    kFrameLateUpdate = 4,
    kAllFrameCallbacks = kFrameStart | kFrameUpdate | kFrameLateUpdate,
};

/// The frame callbacks class T (the component's own class) overrides.
template <typename T>
constexpr std::uint8_t FrameCallbacksOf() {
    std::uint8_t mask = 0;
    if constexpr (requires { &T::Start; }) {
        if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) mask |= kFrameStart;
    } else {
        mask |= kFrameStart;
    }
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kFrameUpdate;
    } else {
        mask |= kFrameUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kFrameLateUpdate;
    } else {
        mask |= kFrameLateUpdate;
    }
    return mask;
}

class Component : public Object {
public:
    /// Classes that ComponentCast remembers its answers for.
    static constexpr std::uint16_t kMaxClassIds = 2048;
    static constexpr std::uint16_t kNoClassId = 0xFFFFu;

    Component();
    ~Component() override;

    // Components come and go by the thousand as views are made and destroyed: their memory
    // comes from the engine's small blocks rather than the heap (the size is the class's own,
    // which the virtual destructor passes back).
    static void* operator new(std::size_t bytes) { return SmallBlocks::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { SmallBlocks::Free(block, bytes); }
    static void* operator new(std::size_t bytes, std::align_val_t alignment) { return ::operator new(bytes, alignment); }
    static void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept {
        ::operator delete(block, alignment);
    }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    /// The scene object's name.
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables the component (OnEnable / OnDisable as needed).
    void SetEnabled(bool value);
    /// Enabled and its scene object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Runs a routine owned by this component: it stops when the component is
    /// destroyed or its object deactivated. Returns an empty handle (and runs
    /// nothing) when the object is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    /// Copy of this component for cloning a scene object; the default cannot
    /// be cloned (returns null). Components made by templates need none.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    /// Whether Clone gives a copy; overridden together with Clone.
    virtual bool CanClone() const { return false; }

    // Callbacks; all default to nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

protected:
    /// After its object's layer changed (for components that keep a copy of it).
    virtual void LayerChanged() {}

    /// For Clone: copies the enabled flag only.
    Component(const Component& other);

    /// The frame callbacks this component has (all unless its class is known when made).
    std::uint8_t frameCallbacks() const { return frameCallbacks_; }

    /// Says that this component's Update or LateUpdate (kFrameUpdate, kFrameLateUpdate) has
    /// nothing to do: the frame's walk passes it by without calling it, and it keeps its place in
    /// the walk's order. Only for a callback that would do nothing meanwhile: the component ends
    /// the idleness itself, as soon as the callback has work again.
    void SetFrameCallbackIdle(FrameCallback callback, bool idle) {
        const auto bits = static_cast<std::uint8_t>(idle ? idleCallbacks_ | callback : idleCallbacks_ & ~callback);
        if (bits != idleCallbacks_) IdleCallbacksChanged(bits);
    }
    bool frameCallbackIdle(FrameCallback callback) const { return (idleCallbacks_ & callback) != 0; }

private:
    friend class Engine;
    friend class GameObject;
    friend class ComponentTypes;
    friend class RoutineScheduler;
    template <typename, typename>
    friend class Cloneable;
    template <typename T>
    friend T* ComponentCast(Component& component);
    /// A number for the class, the same for every component of it in the process: its first
    /// number of kMaxClassIds and more, or kNoClassId when so many classes have numbers.
    static std::uint16_t ClassIdOf(const std::type_info& type);
    void IdleCallbacksChanged(std::uint8_t bits);
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    std::uint8_t frameCallbacks_ = kAllFrameCallbacks;
    std::uint8_t idleCallbacks_ = 0;  // callbacks it has said have nothing to do
    // A routine was ever started for it: putting it to sleep or destroying it need not ask
    // the routines otherwise.
    bool ownsRoutines_ = false;
    // Its class's number for ComponentCast, given when it is attached (kNoClassId before; a copy
    // starts without one).
    std::uint16_t classId_ = 0xFFFFu;
    std::size_t registryIndex_ = 0;
    // Places in the engine's update and late-update lists and in its list of components yet
    // to start (none: not in that list).
    std::uint32_t updateSlot_ = 0xFFFFFFFFu;
    std::uint32_t lateUpdateSlot_ = 0xFFFFFFFFu;
    std::uint32_t startSlot_ = 0xFFFFFFFFu;
    // Its class's place in the engine's lists by class, and its own place in its class's list.
    std::uint32_t kind_ = 0xFFFFFFFFu;
    std::uint32_t kindSlot_ = 0;
};

/// Implements Component::Clone by copy construction: class X : public Cloneable<X> {}.
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<Derived>(static_cast<const Derived&>(*this));
        copy->frameCallbacks_ = FrameCallbacksOf<Derived>();
        return copy;
    }
    bool CanClone() const override { return true; }

protected:
    Cloneable() = default;
    Cloneable(const Cloneable& other) : Base(other) {}
};

/// dynamic_cast<T*>(&component), asked once per class of component: the searches by type
/// (GetComponent, GetComponentInChildren) test every component they pass, and a failing
/// dynamic_cast walks the class's bases comparing names. Safe from any thread.
template <typename T>
T* ComponentCast(Component& component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return &component;
    } else {
        enum : std::uint8_t { kUnknown = 0, kNo = 1, kDerived = 2, kOther = 3 };
        // Two bits a class, zero (unknown) before any answer; each answer is the same whoever
        // writes it. Packed, so that the first searches of a match touch few fresh pages.
        static std::atomic<std::uint8_t> answers[Component::kMaxClassIds / 4];
        const std::uint16_t id = component.classId_;
        if (id >= Component::kMaxClassIds) return dynamic_cast<T*>(&component);
        const unsigned shift = (id % 4u) * 2u;
        std::atomic<std::uint8_t>& word = answers[id / 4u];
        constexpr bool kDownCast = requires(Component* c) { static_cast<T*>(c); };
        switch ((word.load(std::memory_order_relaxed) >> shift) & 3u) {
            case kNo: return nullptr;
            case kDerived:
                if constexpr (kDownCast) return static_cast<T*>(&component);
                [[fallthrough]];
            case kOther: return dynamic_cast<T*>(&component);
            default: break;
        }
        T* cast = dynamic_cast<T*>(&component);
        const std::uint8_t answer = cast == nullptr ? kNo : kDownCast ? kDerived : kOther;
        word.fetch_or(static_cast<std::uint8_t>(answer << shift), std::memory_order_relaxed);
        return cast;
    }
}

}  // namespace brenmoor::engine
