/*
 * Each culling component owns a group with a single bounding sphere, watched by the main camera,
 * and the group's state changes switch the effect and its renderers on or off. Components flagged
 * as moving also register with a shared manager, whose Update re-centres their spheres. The
 * manager is created by the first registration and destroyed with the last removal.
 */
#include "presentation/views/ParticleCulling.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/MeshRenderer.h"

namespace brenmoor {

namespace {
// Weak, so it does not keep the manager alive; callers must expect null from Get().
engine::WeakRef<ParticleCullingManager> g_instance;
}  // namespace

ParticleCulling::ParticleCulling() = default;
// The target, renderers and group are not copied: a copy looks up its own in OnEnable, so it never
// switches the source's effect.
ParticleCulling::ParticleCulling(const ParticleCulling& other)
    : Cloneable(other), cullingRadius(other.cullingRadius), isMoving(other.isMoving) {}
ParticleCulling::~ParticleCulling() = default;

void ParticleCulling::Awake() { cachedTransfrom_ = &transform(); }

void ParticleCulling::OnEnable() {
    if (target == nullptr) target = gameObject().GetComponent<engine::ParticleSystem>();
    if (particleRenderers.empty() && target != nullptr)
        particleRenderers = target->gameObject().GetComponentsInChildren<engine::Renderer>(true);
    // Built on the first enable only. Later cycles just toggle the group, so the component is
    // registered once however often it is enabled.
    if (!cullingGroup_) {
        cullingGroup_ = std::make_unique<engine::CullingGroup>();
        cullingGroup_->targetCamera = engine::Camera::main();
        cullingGroup_->SetBoundingSpheres({engine::BoundingSphere{cachedTransfrom_->position(), cullingRadius}});
        cullingGroup_->onStateChanged = [this](const engine::CullingGroupEvent& event) { OnStateChanged(event); };
        if (isMoving) {
            ParticleCullingManager::AddParticleCulling(this);
            registered_ = true;
        }
    }
    cullingGroup_->enabled = true;
}

void ParticleCulling::OnDisable() {
    if (cullingGroup_) cullingGroup_->enabled = false;
}

// Deregistering here keeps the manager from calling RefreshSpherePosition on a destroyed
// component.
void ParticleCulling::OnDestroy() {
    if (registered_) {
        registered_ = false;
        ParticleCullingManager::RemoveParticleCulling(this);
    }
    ReleaseGroup();
}

void ParticleCulling::ReleaseGroup() {
    if (!cullingGroup_) return;
    // The handler captures this, so it is dropped before the group goes.
    cullingGroup_->onStateChanged = nullptr;
    cullingGroup_.reset();
}

void ParticleCulling::RefreshSpherePosition() {
    // Index 0 is the only sphere the group was given. The radius is sent again too, so a changed
    // cullingRadius takes effect here for moving effects.
    if (cullingGroup_ && cachedTransfrom_ != nullptr)
        cullingGroup_->SetSphere(0, engine::BoundingSphere{cachedTransfrom_->position(), cullingRadius});
}

void ParticleCulling::OnStateChanged(const engine::CullingGroupEvent& event) {
    visible_ = event.isVisible;
    if (target != nullptr) {
        if (event.isVisible) {
            // From the start of its cycle, as if it had just begun to play.
            target->Simulate(0.0f, true, true);
            target->Play(true);
        } else {
            target->Clear(true);
        }
    }
    // Renderers can be destroyed separately from this component, hence the IsAlive check before
    // each switch.
    for (engine::Renderer* renderer : particleRenderers)
        if (renderer != nullptr && renderer->IsAlive()) renderer->SetEnabled(event.isVisible);
}

ParticleCullingManager* ParticleCullingManager::existingInstance() { return g_instance.Get(); }

ParticleCullingManager* ParticleCullingManager::instance() {
    if (ParticleCullingManager* existing = g_instance.Get()) return existing;
    engine::GameObject* object = engine::GameObject::Create("ParticleCullingManager");
    engine::DontDestroyOnLoad(object);
    auto* manager = object->AddComponent<ParticleCullingManager>();
    g_instance = manager;
    return manager;
}

void ParticleCullingManager::AddParticleCulling(ParticleCulling* culling) {
    if (culling == nullptr) return;
    instance()->particleCullings_.push_back(culling);
}

void ParticleCullingManager::RemoveParticleCulling(ParticleCulling* culling) {
    // Reads the weak reference rather than instance(), which would create a manager just to remove
    // from it.
    ParticleCullingManager* manager = g_instance.Get();
    if (manager == nullptr) return;
    auto& list = manager->particleCullings_;
    list.erase(std::remove(list.begin(), list.end(), culling), list.end());
    if (list.empty()) {
        // Cleared before the destroy, so a later registration makes a fresh manager instead of
        // joining the one going away.
        g_instance.Reset();
        engine::Destroy(&manager->gameObject());
    }
}

void ParticleCullingManager::Update() {
    for (ParticleCulling* culling : particleCullings_) culling->RefreshSpherePosition();
}

void ParticleCullingManager::OnDestroy() {
    // A newer manager may already be registered by now; only the manager's own reference is
    // cleared.
    if (g_instance.Get() == this) g_instance.Reset();
}

}  // namespace brenmoor
