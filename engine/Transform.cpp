#include "engine/Transform.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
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
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    glm::vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return DivideSafely(glm::conjugate(localRotation_) * (inParent - localPosition_), localScale_);
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

glm::vec3 Transform::lossyScale() const {
    return parent_ ? (parent_->lossyScale() * localScale_) : localScale_;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const glm::quat& world) {
    localRotation_ = parent_ ? glm::conjugate(parent_->rotation()) * world : world;
}

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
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
    glm::vec3 worldPosition = position();
    glm::quat worldRotation = rotation();
    glm::vec3 worldScale = lossyScale();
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
        localScale_ = DivideSafely(worldScale, parent_ ? parent_->lossyScale() : glm::vec3(1.0f));
    }
    bool nowActive = gameObject_->activeInHierarchy();
    if (wasActive != nowActive) Engine::Current().HierarchyActiveChanged(*gameObject_, nowActive);
    return true;
}

std::size_t Transform::GetSiblingIndex() const {
    return parent_ ? IndexIn(parent_->children_, this) : IndexIn(gameObject_->scene().roots_, gameObject_);
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (parent_) {
        MoveTo(parent_->children_, this, index);
    } else {
        MoveTo(gameObject_->scene().roots_, gameObject_, index);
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
