/*
 * Passes a component's requests on to its scene object and to the current engine, which keeps the
 * run lists and the routines. Until gameObject_ is set, SetEnabled only records the flag and
 * StartCoroutine gives an empty handle; transform() and name() need it set.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <mutex>
#include <unordered_map>

namespace brenmoor::engine {

std::uint16_t Component::ClassIdOf(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<const std::type_info*, std::uint16_t> ids;
    static std::uint16_t next = 0;
    const std::lock_guard lock(mutex);
    auto [it, added] = ids.try_emplace(&type, kNoClassId);
    // Numbers run from 0 to 2047; a class met after those keeps kNoClassId for good, since later
    // calls find its entry and added is false.
    if (added && next < kMaxClassIds) it->second = next++;
    return it->second;
}

Component::Component() = default;
// The base and the other members start afresh, so a copy takes over no scene object, list slots or
// started state.
Component::Component(const Component& other) : Object(), enabled_(other.enabled_) {}
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool value) {
    if (gameObject_ == nullptr) {
        enabled_ = value;
        return;
    }
    Engine::Current().SetComponentEnabled(*this, value);
}

void Component::IdleCallbacksChanged(std::uint8_t bits) {
    idleCallbacks_ = bits;
    // Before its start the start sets its flags from these.
    if (started_ && gameObject_ != nullptr) Engine::Current().FrameCallbackIdleChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return gameObject_ != nullptr && enabled_ && IsAlive() && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (gameObject_ == nullptr || !IsAlive() || !gameObject_->activeInHierarchy()) return {};
    return Engine::Current().routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    // A handle owned by another component is ignored.
    if (handle.State() && handle.State()->ownerKey == this) Engine::Current().routines().Stop(handle);
}

void Component::StopAllCoroutines() { Engine::Current().routines().StopAllOf(this); }

}  // namespace brenmoor::engine
