#include "presentation/obstacles/MaterialProperties.h"

#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace brenmoor {

namespace {

// Materials made as some renderer's own copy. Renderers live on the main thread; the table
// is only read and written there. A freed material's address may be reused, so an entry
// counts only while its material is alive.
std::unordered_map<const engine::Material*, std::weak_ptr<engine::Material>>& InstanceMaterials() {
    static std::unordered_map<const engine::Material*, std::weak_ptr<engine::Material>> materials;
    return materials;
}

}  // namespace

bool MaterialProperties::HasProperty(const engine::Material& material, std::string_view name) {
    if (name == COLOR) return material.hasColorProperty;
    if (name == GRADIENT) return material.hasGradientProperty;
    return false;
}

void MaterialProperties::SetColor(engine::Material& material, const glm::vec4& color) {
    if (material.hasColorProperty) material.color = color;
}

void MaterialProperties::SetGradient(engine::Material& material, engine::Texture* gradient) {
    if (!material.hasGradientProperty || gradient == nullptr) return;
    // Not owned: the skin that loaded the gradient outlives the snakes drawn with it.
    material.mainTexture = std::shared_ptr<engine::Texture>(std::shared_ptr<engine::Texture>{}, gradient);
}

void MaterialProperties::ApplyGradient(engine::Texture* gradient,
                                       const std::vector<std::shared_ptr<engine::Material>>& materials) {
    if (gradient == nullptr) return;
    for (const auto& material : materials)
        if (material) SetGradient(*material, gradient);
}

std::shared_ptr<engine::Material> MaterialProperties::GetInstanceMaterial(engine::Renderer& renderer) {
    if (!renderer.material) return nullptr;
    auto& instances = InstanceMaterials();
    auto found = instances.find(renderer.material.get());
    if (found != instances.end()) {
        if (found->second.lock() == renderer.material) return renderer.material;
        instances.erase(found);
    }
    if (instances.size() > 4096) {
        for (auto it = instances.begin(); it != instances.end();)
            it = it->second.expired() ? instances.erase(it) : ++it;
    }
    auto copy = std::make_shared<engine::Material>(*renderer.material);
    renderer.material = copy;
    instances.emplace(copy.get(), copy);
    return copy;
}

std::vector<std::shared_ptr<engine::Material>> MaterialProperties::GetInstanceMaterials(engine::GameObject& object) {
    std::vector<std::shared_ptr<engine::Material>> result;
    for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>(true)) {
        if (auto material = GetInstanceMaterial(*renderer)) result.push_back(std::move(material));
    }
    return result;
}

}  // namespace brenmoor
