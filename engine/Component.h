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

#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace brenmoor::engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component();
    ~Component() override;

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
    /// For Clone: copies the enabled flag only.
    Component(const Component& other);

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    std::size_t registryIndex_ = 0;
};

/// Implements Component::Clone by copy construction: class X : public Cloneable<X> {}.
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    bool CanClone() const override { return true; }

protected:
    Cloneable() = default;
    Cloneable(const Cloneable& other) : Base(other) {}
};

}  // namespace brenmoor::engine
