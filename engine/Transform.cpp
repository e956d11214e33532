#include "engine/Transform.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace brenmoor::engine {

void Transform::ResetLocal() {
    localPosition_ = Vector3::Zero();
    localRotation_ = Quaternion::Identity();
    localScale_ = Vector3::One();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const Quaternion& world) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
}

void Transform::SetPositionAndRotation(const Vector3& world, const Quaternion& rotation) {
    SetPosition(world);
    SetRotation(rotation);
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

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return true;
    if (newParent != nullptr && newParent->IsChildOf(*this)) return false;
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject_->activeInHierarchy();
    Scene& oldScene = gameObject_->scene();

    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        std::erase(oldScene.roots_, gameObject_);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        gameObject_->scene_ = nullptr;
    } else {
        gameObject_->scene_ = &oldScene;
        oldScene.roots_.push_back(gameObject_);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::One();
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    bool nowActive = gameObject_->activeInHierarchy();
    if (wasActive != nowActive) Engine::Current().HierarchyActiveChanged(*gameObject_, nowActive);
    return true;
}

std::size_t Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& siblings = parent_->children_;
        auto it = std::find(siblings.begin(), siblings.end(), this);
        return static_cast<std::size_t>(it - siblings.begin());
    }
    const auto& roots = gameObject_->scene().roots_;
    auto it = std::find(roots.begin(), roots.end(), gameObject_);
    return static_cast<std::size_t>(it - roots.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (parent_) {
        auto& list = parent_->children_;
        std::erase(list, this);
        list.insert(list.begin() + static_cast<long>(std::min(index, list.size())), this);
    } else {
        auto& list = gameObject_->scene().roots_;
        std::erase(list, gameObject_);
        list.insert(list.begin() + static_cast<long>(std::min(index, list.size())), gameObject_);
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
