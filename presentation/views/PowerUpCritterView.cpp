/*
 * Drives a critter's model from its scene object: DoUpdate advances the model with the engine's
 * time, then copies the resulting position and heading to the transform. A model must be set
 * before Initialize for the id and creation time to reach it.
 */
#include "presentation/views/PowerUpCritterView.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "simulation/critters/PowerUpCritterModel.h"

namespace brenmoor {

PowerUpCritterView::PowerUpCritterView() = default;
PowerUpCritterView::~PowerUpCritterView() = default;
// Copies carry no model, prefab name or transform; each is bound anew.
PowerUpCritterView::PowerUpCritterView(const PowerUpCritterView& other) : Cloneable(other), IPowerUpCritterView() {}

void PowerUpCritterView::Awake() { cachedTransform_ = &transform(); }

void PowerUpCritterView::SetModel(PowerUpCritterModel& model, const std::string& prefabName) {
    model_ = &model;
    prefabName_ = prefabName;
}

void PowerUpCritterView::SetOwnedModel(std::unique_ptr<PowerUpCritterModel> model, const std::string& prefabName) {
    if (!model) return;
    PowerUpCritterModel& bound = *model;
    ownedModel_ = std::move(model);
    SetModel(bound, prefabName);
}

void PowerUpCritterView::Initialize(std::uint8_t id, float creationTime, const glm::vec3& position) {
    // Fetched here as well, so the call works before Awake has run.
    if (cachedTransform_ == nullptr) cachedTransform_ = &transform();
    cachedTransform_->SetPosition(position);
    if (model_ != nullptr) model_->Initialize(id, creationTime, position);
}

void PowerUpCritterView::DoUpdate() {
    if (model_ == nullptr) return;
    model_->Update(engine::Time::time(), engine::Time::deltaTime());
    if (cachedTransform_ == nullptr) cachedTransform_ = &transform();
    // The model's angle turns the other way round from a yaw about world up.
    const glm::quat yaw = glm::angleAxis(glm::radians(-model_->angle), glm::vec3(0.0f, 1.0f, 0.0f));
    // Read after the model's Update, so the object shows this frame's state. An angle of 90
    // becomes a yaw of -90 degrees.
    cachedTransform_->SetPositionAndRotation(model_->position(), yaw);
}

void PowerUpCritterView::Reset() {
    if (model_ != nullptr) model_->Reset();
}

}  // namespace brenmoor
