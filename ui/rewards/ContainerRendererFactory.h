#pragma once
// 3D item models drawn into textures for flat icons: each model stands in a template of its
// own with a camera that draws it into a 256 x 256 texture, far from the others, on a layer
// that only these cameras see. One texture per item description, kept while the factory lives.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class Camera;
class RenderTexture;
class Transform;
}  // namespace engine
class ItemDescription;

class ContainerRenderer : public engine::Component {
public:
    engine::Camera* modelCamera = nullptr;
    engine::Transform* container = nullptr;
    // The camera's target, made on first use.
    std::shared_ptr<engine::RenderTexture> renderTexture();
};

class ContainerRendererFactory : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/ContainerRendererFactory";
    static constexpr const char* rendererTemplate = "Prefabs/RewardModel";
    static constexpr const char* REWARD_MODEL_LAYER_NAME = "RewardModel";
    // The layer the name is given when no other was defined for it.
    static constexpr int DEFAULT_REWARD_MODEL_LAYER = 14;
    static constexpr int TEXTURE_SIZE = 256;
    // Apart along x, so that no camera sees another's model.
    static constexpr float SPACING = 10.0f;

    std::map<int32_t, std::shared_ptr<engine::RenderTexture>> renderers;
    int rewardModelLayer = -1;

    static ContainerRendererFactory* Create(engine::Transform* parent);
    // A raw image on the container's object showing the item's model.
    void CreateIcon(const ItemDescription& itemDescription, engine::Transform& spriteIconContainer);
    std::shared_ptr<engine::RenderTexture> FindOrCreate(const ItemDescription& itemDescription);
    std::shared_ptr<engine::RenderTexture> Create(const ItemDescription& itemDescription);

    void Awake() override;
    void Update() override;

    static void RegisterTemplates();

private:
    int made_ = 0;
};

}  // namespace brenmoor
