/*
 * Turns item models into sprites by giving each a renderer with its own camera and texture.
 * CreateIcon asks FindOrCreate, which answers from a map keyed by item id or has Create build a
 * renderer as a child of the factory. Awake settles the layer number before that.
 * RegisterTemplates has to run first, since both the factory and its renderers are instantiated
 * from the templates it registers.
 */
#include "ui/rewards/ContainerRendererFactory.h"

#include "core/utils/GameObjectUtils.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemDescription.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/physics/LayerNames.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace brenmoor {

// Null without a camera. The texture is shared between the camera and the callers, so a caller's
// copy stays valid after the camera is gone.
std::shared_ptr<engine::RenderTexture> ContainerRenderer::renderTexture() {
    if (modelCamera == nullptr) return nullptr;
    if (modelCamera->targetTexture == nullptr)
        modelCamera->targetTexture = std::make_shared<engine::RenderTexture>(ContainerRendererFactory::TEXTURE_SIZE,
                                                                             ContainerRendererFactory::TEXTURE_SIZE, true);
    return modelCamera->targetTexture;
}

ContainerRendererFactory* ContainerRendererFactory::Create(engine::Transform* parent) {
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(PREFAB_PATH, parent);
    return object != nullptr ? object->GetComponent<ContainerRendererFactory>() : nullptr;
}

void ContainerRendererFactory::Awake() {
    rewardModelLayer = engine::LayerNames::NameToLayer(REWARD_MODEL_LAYER_NAME);
    // A negative number means the name has no layer yet. If it cannot be defined either,
    // rewardModelLayer stays negative and Update does nothing.
    if (rewardModelLayer < 0 && engine::LayerNames::Define(DEFAULT_REWARD_MODEL_LAYER, REWARD_MODEL_LAYER_NAME))
        rewardModelLayer = DEFAULT_REWARD_MODEL_LAYER;
}

void ContainerRendererFactory::Update() {
    // Models made since the last frame take the layer too.
    if (rewardModelLayer >= 0 && gameObject().layer() != rewardModelLayer)
        GameObjectUtils::SetLayerRecursively(gameObject(), rewardModelLayer);
}

void ContainerRendererFactory::CreateIcon(const ItemDescription& itemDescription, engine::Transform& spriteIconContainer) {
    engine::GameObject& target = spriteIconContainer.gameObject();
    auto* image = target.GetComponent<engine::Image>();
    // An existing Image is reused, so a second call on the same container replaces the sprite
    // instead of adding another component.
    if (image == nullptr) image = target.AddComponent<engine::Image>();
    image->sprite = engine::Sprite::FromTexture(FindOrCreate(itemDescription));
}

std::shared_ptr<engine::RenderTexture> ContainerRendererFactory::FindOrCreate(const ItemDescription& itemDescription) {
    const auto found = renderers.find(itemDescription.id);
    // A null texture stored for a renderer without a camera also counts as found. A failed
    // instantiation is not stored, so it is tried again on the next request.
    return found != renderers.end() ? found->second : Create(itemDescription);
}

// Builds a new renderer even when the id already has one, and the new texture then takes over the
// map entry. Callers that want reuse go through FindOrCreate.
std::shared_ptr<engine::RenderTexture> ContainerRendererFactory::Create(const ItemDescription& itemDescription) {
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(rendererTemplate, &transform());
    ContainerRenderer* renderer = object != nullptr ? object->GetComponent<ContainerRenderer>() : nullptr;
    if (renderer == nullptr) {
        // An instance without the ContainerRenderer component is of no use and would otherwise
        // linger under the factory.
        if (object != nullptr) engine::Destroy(object);
        return nullptr;
    }
    // Slots follow the count of renderers made: the first stands at x = 0, the third at 20. The
    // count never goes down, so a slot is not handed out twice.
    renderer->transform().SetPosition({SPACING * static_cast<float>(made_), 0.0f, 0.0f});
    ++made_;
    if (renderer->container != nullptr) {
        itemDescription.CreateIcon(*renderer->container);
        // Death pellet skins are enlarged by half compared with other items.
        if (dynamic_cast<const DeathPelletSkinDescription*>(&itemDescription) != nullptr)
            renderer->container->SetLocalScale({1.5f, 1.5f, 1.5f});
    }
    std::shared_ptr<engine::RenderTexture> texture = renderer->renderTexture();
    renderers[itemDescription.id] = texture;
    return texture;
}

void ContainerRendererFactory::RegisterTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(PREFAB_PATH, [](engine::GameObject& root) { root.AddComponent<ContainerRendererFactory>(); });
    templates.Register(rendererTemplate, [](engine::GameObject& root) {
        auto* renderer = root.AddComponent<ContainerRenderer>();
        engine::GameObject* camera = engine::GameObject::Create("ModelCamera", &root.transform());
        camera->transform().SetLocalPosition({0.0f, 0.6f, -3.0f});
        renderer->modelCamera = camera->AddComponent<engine::Camera>();
        renderer->modelCamera->fieldOfView = 35.0f;
        // Zero alpha clears the texture to transparent, so the icon shows the model without a
        // backdrop.
        renderer->modelCamera->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
        const int layer = engine::LayerNames::NameToLayer(REWARD_MODEL_LAYER_NAME);
        // Limits the camera to the reward layer. The fallback is the same number Awake tries to
        // define, so the two agree even if the name is not known yet.
        renderer->modelCamera->cullingMask = engine::LayerBit(layer >= 0 ? layer : DEFAULT_REWARD_MODEL_LAYER);
        engine::GameObject* container = engine::GameObject::Create("Container", &root.transform());
        renderer->container = &container->transform();
    });
}

}  // namespace brenmoor
