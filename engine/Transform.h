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

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& value) { localPosition_ = value; }
    void SetLocalRotation(const glm::quat& value) { localRotation_ = value; }
    void SetLocalScale(const glm::vec3& value) { localScale_ = value; }
    /// Local position zero, rotation identity, scale one.
    void ResetLocal();

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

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
    glm::vec3 localPosition_{0.0f, 0.0f, 0.0f};
    glm::quat localRotation_ = IdentityRotation();
    glm::vec3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace brenmoor::engine
