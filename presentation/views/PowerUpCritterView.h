#pragma once
// The scene object of a critter: each frame it advances its model and takes the model's
// position and heading. Pooled with its model.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "simulation/critters/IPowerUpCritterView.h"

namespace brenmoor {

class PowerUpCritterModel;

class PowerUpCritterView : public engine::Cloneable<PowerUpCritterView>, public IPowerUpCritterView {
public:
    PowerUpCritterView();
    PowerUpCritterView(const PowerUpCritterView& other);
    ~PowerUpCritterView() override;

    void Awake() override;

    void SetModel(PowerUpCritterModel& model, const std::string& prefabName) override;
    void SetOwnedModel(std::unique_ptr<PowerUpCritterModel> model, const std::string& prefabName);
    void Initialize(std::uint8_t id, float creationTime, const glm::vec3& position);
    // Advances the model to the frame's time and follows it.
    void DoUpdate();
    void Reset();

    PowerUpCritterModel* model() const { return model_; }
    const std::string& prefabName() const { return prefabName_; }
    engine::Transform* cachedTransform() const { return cachedTransform_; }

private:
    PowerUpCritterModel* model_ = nullptr;
    std::unique_ptr<PowerUpCritterModel> ownedModel_;
    std::string prefabName_;
    engine::Transform* cachedTransform_ = nullptr;
};

}  // namespace brenmoor
