#include "engine/Transform.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HierarchyStamp.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace brenmoor::engine {

namespace {
template <typename T>
std::size_t IndexIn(const std::vector<T*>& list, const T* item) {
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), item) - list.begin());
}

template <typename T>
void MoveTo(std::vector<T*>& list, T* item, std::size_t index) {
    std::erase(list, item);
    list.insert(list.begin() + static_cast<long>(std::min(index, list.size())), item);
}
}  // namespace

void Transform::ResetLocal() {
    localPosition_ = glm::vec3(0.0f);
    localRotation_ = IdentityRotation();
    localScale_ = glm::vec3(1.0f);
    MarkStale();
}

void Transform::MarkSubtreeStale() {
    SetStale();
    if (!hasChildren_) return;
    for (Transform* child : children_) {
        if (!child->AllStale()) child->MarkSubtreeStale();
    }
}

[[gnu::flatten]] void Transform::RecomputePosition() const {
    if (parent_ != nullptr) {
        // The matrix's translation column, computed the same way.
        const glm::mat4& p = parent_->localToWorldMatrix();
        worldPosition_ = glm::vec3(p[0] * localPosition_.x + p[1] * localPosition_.y + p[2] * localPosition_.z + p[3]);
    } else {
        worldPosition_ = localPosition_;
    }
    positionStale_ = false;
}

[[gnu::flatten]] void Transform::RecomputeMatrix() const {
    const glm::mat4* p = parent_ != nullptr ? &parent_->localToWorldMatrix() : nullptr;
    if (localRotation_ == IdentityRotation() && localScale_ == glm::vec3(1.0f)) {
        // Only moved (most scene objects): the parent's frame, shifted.
        if (p != nullptr) {
            world_ = *p;
            world_[3] = (*p)[0] * localPosition_.x + (*p)[1] * localPosition_.y + (*p)[2] * localPosition_.z + (*p)[3];
        } else {
            world_ = glm::mat4(1.0f);
            world_[3] = glm::vec4(localPosition_, 1.0f);
        }
    } else {
        const glm::mat4 local = TranslationRotationScale(localPosition_, localRotation_, localScale_);
        world_ = p != nullptr ? *p * local : local;
    }
    matrixStale_ = false;
}

[[gnu::flatten]] void Transform::RecomputeRotationAndScale() const {
    if (parent_ != nullptr) {
        parent_->RefreshRotationAndScale();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    rotationStale_ = false;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

[[gnu::flatten]] glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    // Level by level rather than through an inverted matrix: an axis scaled to
    // zero gives zero instead of infinity.
    glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return DivideSafely(glm::conjugate(localRotation_) * (inParent - localPosition_), localScale_);
}

[[gnu::flatten]] void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    SetLocalRotation(parent_ ? glm::conjugate(parent_->rotation()) * world : world);
}

[[gnu::flatten]] void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
    // Both local values come from the parent's alone: worked out first, then written (and the
    // subtree marked) once.
    if (parent_ == nullptr) {
        SetLocalPositionAndRotation(world, rotation);
        return;
    }
    SetLocalPositionAndRotation(parent_->InverseTransformPoint(world), glm::conjugate(parent_->rotation()) * rotation);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::AttachTo(Transform& parent) {
    TouchHierarchy(parent);
    parent_ = &parent;
    // A parent mostly gets a few children: one block for them, rather than a block per growth.
    if (parent.children_.capacity() == 0) parent.children_.reserve(4);
    parent.children_.push_back(this);
    parent.hasChildren_ = true;
    MarkStale();
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    TouchHierarchy(*parent_);
    auto& siblings = parent_->children_;
    auto it = std::find(siblings.rbegin(), siblings.rend(), this);
    if (it != siblings.rend()) siblings.erase(std::next(it).base());
    parent_->hasChildren_ = !siblings.empty();
    parent_ = nullptr;
    MarkStale();
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // A destroyed object (held by a stale pointer) is filed nowhere again, and nothing goes
    // under an object whose memory goes at the end of the frame.
    if (!gameObject_->IsAlive()) return false;
    if (newParent == parent_) return true;
    if (newParent != nullptr && (newParent->gameObject_->destroying_ || !newParent->gameObject_->IsAlive()))
        return false;
    if (newParent != nullptr && newParent->IsChildOf(*this)) return false;
    glm::vec3 worldPosition{0.0f};
    glm::quat worldRotation = IdentityRotation();
    glm::vec3 worldScale{1.0f};
    if (worldPositionStays) {
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }
    bool wasActive = gameObject_->activeInHierarchy();
    Scene& oldScene = gameObject_->scene();

    ++moves_;
    if (parent_) {
        DetachFromParent();
    } else {
        oldScene.RemoveRoot(*gameObject_);
    }
    if (newParent) {
        AttachTo(*newParent);
        gameObject_->scene_ = nullptr;
    } else {
        gameObject_->scene_ = &oldScene;
        oldScene.AddRoot(*gameObject_);
    }
    MarkStale();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        localScale_ = DivideSafely(worldScale, parent_ ? parent_->lossyScale() : glm::vec3(1.0f));
        MarkStale();
    }
    gameObject_->RefreshActiveInHierarchy();
    bool nowActive = gameObject_->activeInHierarchy();
    if (wasActive != nowActive) Engine::Current().HierarchyActiveChanged(*gameObject_, nowActive);
    return true;
}

std::size_t Transform::GetSiblingIndex() const {
    return parent_ ? IndexIn(parent_->children_, this) : gameObject_->scene().RootIndex(*gameObject_);
}

void Transform::SetSiblingIndex(std::size_t index) {
    // Moving a destroyed root would file it in its scene again.
    if (!gameObject_->IsAlive()) return;
    if (parent_) {
        // Already there (a list ordered again each frame): nothing moves, nor the shape's count.
        const std::vector<Transform*>& siblings = parent_->children_;
        if (!siblings.empty() && IndexIn(siblings, this) == std::min(index, siblings.size() - 1)) return;
        TouchHierarchy(*parent_);
        MoveTo(parent_->children_, this, index);
    } else {
        gameObject_->scene().MoveRoot(*gameObject_, index);
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

}  // namespace brenmoor::engine
