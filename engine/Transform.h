#pragma once
// Placement of a scene object in its parent's space, with its ordered children.
// World values are derived from the chain of parents (scale is applied per
// axis; rotated non-uniform scale is approximated as the engine's "lossy" scale).

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace brenmoor::engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& value) { localPosition_ = value; }
    void SetLocalRotation(const Quaternion& value) { localRotation_ = value; }
    void SetLocalScale(const Vector3& value) { localScale_ = value; }
    /// Local position zero, rotation identity, scale one.
    void ResetLocal();

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);
    void SetPositionAndRotation(const Vector3& world, const Quaternion& rotation);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;

    Transform* parent() const { return parent_; }
    /// Moves under `newParent` (null: to the root of its scene), as the last
    /// child. With worldPositionStays the world placement is kept, otherwise
    /// the local values are. Refuses (returns false) to parent under itself or
    /// a descendant.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();

    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Direct child by name, or a path "a/b/c" of child names; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_ = Vector3::One();
};

}  // namespace brenmoor::engine
