/*
 * Keeps instances of one effect template for reuse and gets each one back through its own stop
 * event. CreateNewObject attaches a callback component to the system, and that component passes
 * the stop on to ReturnObject. The inPool flag, switched on activation and deactivation, separates
 * an effect that finished playing from one the pool itself is stopping.
 */
#include "presentation/views/ParticleSystemPool.h"

#include "core/app/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "presentation/assets/AssetTypes.h"

namespace brenmoor {

void ParticleSystemPoolCallback::Bind(ParticleSystemPool& pool, engine::ParticleSystem& system) {
    particleSystemPool = &pool;
    particleSystem = &system;
    stopped_ = system.StoppedEvent.Subscribe([this](engine::ParticleSystem&) { OnStopped(); });
}

void ParticleSystemPoolCallback::OnStopped() {
    if (inPool || particleSystemPool == nullptr || particleSystem == nullptr) return;
    particleSystemPool->ReturnObject(particleSystem);
}

ParticleSystemPool::ParticleSystemPool(const ObjectTemplate* prefab, engine::Transform* parent)
    : prefab_(prefab), parent_(parent) {}

// heldPrefab_ is declared before prefab_ and so is initialised first; the raw pointer must come
// from it, as the parameter is empty after the move.
ParticleSystemPool::ParticleSystemPool(std::shared_ptr<const ObjectTemplate> prefab, engine::Transform* parent)
    : heldPrefab_(std::move(prefab)), prefab_(heldPrefab_.get()), parent_(parent) {}

// Disposing here lets virtual calls still reach this class's overrides, which a base destructor
// could not do.
ParticleSystemPool::~ParticleSystemPool() { Dispose(); }

engine::ParticleSystem* ParticleSystemPool::CreateNewObject() {
    if (prefab_ == nullptr) return nullptr;
    engine::GameObject* object = prefab_->Instantiate(parent_);
    if (object == nullptr) return nullptr;
    object->transform().SetPositionAndRotation(GameConstants::GetGameObjectDeactivatedPosition(),
                                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* system = object->GetComponent<engine::ParticleSystem>();
    if (system == nullptr) system = object->GetComponentInChildren<engine::ParticleSystem>(true);
    if (system == nullptr) system = object->AddComponent<engine::ParticleSystem>();
    // The effect's end must be reported by callback, as that is what OnStopped relies on to return
    // it.
    system->stopAction = engine::ParticleStopAction::Callback;
    engine::GameObject& owner = system->gameObject();
    auto* callback = owner.GetComponent<ParticleSystemPoolCallback>();
    if (callback == nullptr) callback = owner.AddComponent<ParticleSystemPoolCallback>();
    callback->Bind(*this, *system);
    return system;
}

void ParticleSystemPool::DestroyObject(engine::ParticleSystem*& obj) {
    if (obj != nullptr) engine::Destroy(&obj->gameObject());
}

void ParticleSystemPool::ActivateObject(engine::ParticleSystem*& obj) {
    if (obj == nullptr) return;
    // Cleared before Play, so that the next stop counts as a finished effect and returns it.
    if (auto* callback = obj->gameObject().GetComponent<ParticleSystemPoolCallback>()) callback->inPool = false;
    obj->gameObject().SetActive(true);
    obj->Play(true);
}

void ParticleSystemPool::DeactivateObject(engine::ParticleSystem*& obj) {
    if (obj == nullptr) return;
    // Set before Stop: a stop event raised by that call is then ignored by OnStopped instead of
    // returning the effect a second time.
    if (auto* callback = obj->gameObject().GetComponent<ParticleSystemPoolCallback>()) callback->inPool = true;
    obj->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    obj->gameObject().SetActive(false);
}

}  // namespace brenmoor
