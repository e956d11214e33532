#pragma once
// Base of scene objects and components, and weak handles to them. A destroyed
// object counts as none: every WeakRef to it answers null from then on.

#include <cstdint>
#include <memory>
#include <type_traits>

namespace brenmoor::engine {

class Object;

namespace detail {
struct ObjectLife {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique id of this object within the process run.
    std::int64_t GetInstanceID() const { return instanceId_; }
    /// False once the object has been destroyed (or while its destruction runs).
    bool IsAlive() const { return alive_; }
    /// True after Destroy was asked and before the end of the frame removes it.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    /// The shared liveness flag behind weak handles, made when the first
    /// handle is (most objects never get one). Main thread only.
    const std::shared_ptr<detail::ObjectLife>& Life() const;

private:
    bool alive_ = true;  // beside the other flags: read on every check, unlike the shared flag

protected:
    void MarkDead() {
        alive_ = false;
        if (life_) life_->alive = false;
    }
    bool pendingDestroy_ = false;
    bool destroying_ = false;
    friend class Engine;

private:
    mutable std::shared_ptr<detail::ObjectLife> life_;
    std::int64_t instanceId_;
};

/// A non-owning handle that answers null once the object is destroyed.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) : object_(object), life_(object ? object->Life() : nullptr) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakRef(const WeakRef<U>& other) : WeakRef(other.Get()) {}

    /// The object, or null when none was set or it has been destroyed.
    T* Get() const { return (life_ && life_->alive) ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        object_ = nullptr;
        life_.reset();
    }
    bool operator==(const WeakRef& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* object_ = nullptr;
    std::shared_ptr<detail::ObjectLife> life_;
};

using ObjectPtr = WeakRef<Object>;

/// True when the handle refers to a live object.
template <typename T>
bool IsAlive(const WeakRef<T>& ref) {
    return static_cast<bool>(ref);
}

}  // namespace brenmoor::engine
