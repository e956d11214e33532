#pragma once
// Placement of a scene object in its parent's space, with its ordered children.
// World values are derived from the chain of parents and cached: changing a
// local value marks the subtree stale (stopping where it already is), and the
// next read recomputes only the stale part of the chain. The world position,
// the world matrix and the world rotation and scale are cached apart: reading
// a position touches the transform's first cache line and its parent's matrix,
// nothing else. Scale is applied per axis; rotated non-uniform scale is
// approximated as the engine's "lossy" scale.

#include <cstddef>
#include <cstdint>
#include <cstring>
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
    // Setting a value a transform already holds changes nothing: its subtree's world values stay
    // valid (many views write the same placement or pose every frame).
    void SetLocalPosition(const glm::vec3& value) {
        if (SameBits(localPosition_, value)) return;
        localPosition_ = value;
        MarkStale();
    }
    void SetLocalRotation(const glm::quat& value) {
        if (SameBits(localRotation_, value)) return;
        localRotation_ = value;
        MarkStale();
    }
    void SetLocalScale(const glm::vec3& value) {
        if (SameBits(localScale_, value)) return;
        localScale_ = value;
        MarkStale();
    }
    void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
        if (SameBits(localPosition_, position) && SameBits(localRotation_, rotation)) return;
        localPosition_ = position;
        localRotation_ = rotation;
        MarkStale();
    }
    /// Local position zero, rotation identity, scale one.
    void ResetLocal();

    glm::vec3 position() const {
        if (positionStale_) RecomputePosition();
        return worldPosition_;
    }
    const glm::quat& rotation() const {
        RefreshRotationAndScale();
        return worldRotation_;
    }
    const glm::vec3& lossyScale() const {
        RefreshRotationAndScale();
        return worldScale_;
    }
    /// Local space to world space.
    const glm::mat4& localToWorldMatrix() const {
        if (matrixStale_) RecomputeMatrix();
        return world_;
    }
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }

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

    /// Bit for bit, so that a signed zero or a not-a-number written over another still counts as a change.
    template <typename T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    /// Marks this subtree's world values stale. A cache is refreshed only
    /// after the parent's cache it derives from (position and matrix from the
    /// parent's matrix, rotation and scale from the parent's), so a transform
    /// stale in all three has descendants stale in all three, and the walk
    /// stops at the first such one.
    bool AllStale() const { return positionStale_ && matrixStale_ && rotationStale_; }
    /// A leaf (most moving objects) just sets its flags: no branch waits on
    /// them, so moving many objects overlaps their memory fetches.
    void MarkStale() {
        if (hasChildren_) {
            if (!AllStale()) MarkSubtreeStale();
        } else {
            SetStale();
        }
    }
    void SetStale() {
        positionStale_ = true;
        matrixStale_ = true;
        rotationStale_ = true;
    }
    void MarkSubtreeStale();
    void RecomputePosition() const;
    void RecomputeMatrix() const;
    void RefreshRotationAndScale() const {
        if (rotationStale_) RecomputeRotationAndScale();
    }
    void RecomputeRotationAndScale() const;
    /// Files under `parent` as its last child (no placement change).
    void AttachTo(Transform& parent);
    /// Leaves the parent's children (searched from the back, where removals usually are).
    void DetachFromParent();

    /// Counts the moves of objects to other parents (SetParent), so that the engine can tell
    /// that no subtree took in an object it has not looked at since it last looked.
    static inline std::uint64_t moves_ = 0;

    // What a move, a position read, a re-parenting and a destruction touch
    // fills the first cache line (the owner puts it right after its own
    // bookkeeping, in one aligned pair of lines); the rest fills the next pair.
    Transform* parent_ = nullptr;
    glm::vec3 localPosition_{0.0f, 0.0f, 0.0f};
    mutable bool positionStale_ = true;  // worldPosition_
    mutable bool matrixStale_ = true;    // world_
    mutable bool rotationStale_ = true;  // worldRotation_ and worldScale_
    bool hasChildren_ = false;           // children_ non-empty, without reaching for it
    mutable glm::vec3 worldPosition_{0.0f, 0.0f, 0.0f};
    std::vector<Transform*> children_;

    glm::quat localRotation_ = IdentityRotation();
    glm::vec3 localScale_{1.0f, 1.0f, 1.0f};
    mutable glm::vec3 worldScale_{1.0f, 1.0f, 1.0f};
    mutable glm::quat worldRotation_ = IdentityRotation();
    mutable glm::mat4 world_{1.0f};
    GameObject* gameObject_;
};

}  // namespace brenmoor::engine
