#include "presentation/preview/SnakePartRender.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/utils/GameObjectUtils.h"
#include "core/utils/RawImage.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "presentation/obstacles/MaterialProperties.h"
#include "presentation/preview/SnakeRenderPanel.h"
#include "presentation/snake/SnakeBodyJobs.h"
#include "presentation/snake/SnakeBodySegment.h"
#include "presentation/snake/SnakeSkinUtils.h"

namespace brenmoor {

namespace snake_part_render {
namespace {

// Far below the scene and below the snake previews' row.
constexpr float kStageDepth = -7000.0f;
// The camera sees a little more than the longest part (a six-bone segment, 2 units long,
// seen from a little above).
const glm::vec3 kCameraPosition(0.0f, 1.3f, -3.5f);
const glm::vec3 kCameraTarget(0.0f, 0.1f, 0.0f);
constexpr float kFieldOfView = 30.0f;
constexpr float kFarClip = 12.0f;  // never as far as a neighbouring stage
constexpr int kMinTextureSize = 32;
constexpr int kMaxTextureSize = 256;

// Stages in use, by slot; a freed slot is taken again, so no two live stages share a place.
std::vector<bool>& Slots() {
    static std::vector<bool> slots;
    return slots;
}

int TakeSlot() {
    std::vector<bool>& slots = Slots();
    const auto free = std::find(slots.begin(), slots.end(), false);
    if (free != slots.end()) {
        *free = true;
        return static_cast<int>(free - slots.begin());
    }
    slots.push_back(true);
    return static_cast<int>(slots.size()) - 1;
}

void FreeSlot(int slot) {
    std::vector<bool>& slots = Slots();
    if (slot >= 0 && slot < static_cast<int>(slots.size())) slots[static_cast<size_t>(slot)] = false;
}

}  // namespace
}  // namespace snake_part_render

SnakePartRender::~SnakePartRender() { snake_part_render::FreeSlot(slot_); }

engine::Transform* SnakePartRender::Build(engine::GameObject& holder) {
    using namespace snake_part_render;
    const int layer = SnakeRenderPanel::Layer();
    auto* image = holder.AddComponent<RawImage>();
    image->raycastTarget = false;

    const int slot = TakeSlot();
    engine::GameObject* stage = engine::GameObject::Create("SnakePartStage");
    stage->transform().SetPosition({SPACING * static_cast<float>(slot), kStageDepth, 0.0f});
    engine::GameObject* cameraObject = engine::GameObject::Create("PartCamera", &stage->transform());
    cameraObject->transform().SetLocalPositionAndRotation(
        kCameraPosition, SnakeBodyMath::SafeLookRotation(kCameraTarget - kCameraPosition, glm::vec3(0.0f, 1.0f, 0.0f)));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->farClipPlane = kFarClip;
    camera->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    camera->cullingMask = engine::LayerBit(layer);
    camera->depth = -10.0f;  // before the screens that show its picture
    engine::GameObject* container = engine::GameObject::Create("Container", &stage->transform());
    container->SetLayer(layer);
    // A part's front (+z) faces the picture's right: a row of parts reads from tail to head.
    container->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));

    auto* render = holder.AddComponent<SnakePartRender>();
    render->target = image;
    render->camera = camera;
    render->container = &container->transform();
    render->ownedStage = stage;
    render->slot_ = slot;
    // At once: a camera without a target would draw on the screen.
    render->MakeTexture();
    // Shown only while the element is.
    stage->SetActive(holder.activeInHierarchy());
    return render->container;
}

engine::GameObject* SnakePartRender::CreateModel(engine::Transform& container, const std::string& address,
                                                 const SnakeSkinColorDescription* colour) {
    if (address.empty()) return nullptr;
    engine::GameObject* model = engine::Templates::Get().TryInstantiate(address, &container);
    if (model == nullptr) return nullptr;
    GameObjectUtils::SetLayerRecursively(*model, container);
    Pose(*model);
    Tint(*model, colour);
    return model;
}

void SnakePartRender::Tint(engine::GameObject& model, const SnakeSkinColorDescription* colour) {
    if (colour == nullptr) return;
    // Inactive renderers too: a list may fill its entries before it is shown.
    SnakeSkinUtils::ApplyGradient(SnakeSkinUtils::LoadColorGradient(colour), MaterialProperties::GetInstanceMaterials(model));
}

void SnakePartRender::Pose(engine::GameObject& model) {
    auto* segment = model.GetComponent<SnakeBodySegment>();
    if (segment == nullptr) return;
    const std::vector<engine::Transform*>& bones = segment->bones();
    // Head side first, centred on the model's origin.
    const float middle = static_cast<float>(bones.size() - 1) / 2.0f;
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i] != &segment->transform())
            bones[i]->SetLocalPosition({0.0f, 0.0f, (middle - static_cast<float>(i)) * BONE_SPACING});
}

void SnakePartRender::MakeTexture() {
    using namespace snake_part_render;
    glm::vec2 size(1.0f);
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        size = rect->rect().size;
        if (size.x < 1.0f || size.y < 1.0f) size = rect->sizeDelta;
    }
    const int width = std::clamp(static_cast<int>(size.x), kMinTextureSize, kMaxTextureSize);
    const int height = std::clamp(static_cast<int>(size.y), kMinTextureSize, kMaxTextureSize);
    if (renderTexture && renderTexture->width() == width && renderTexture->height() == height) return;
    renderTexture = std::make_shared<engine::RenderTexture>(width, height, true);
    if (camera != nullptr) camera->targetTexture = renderTexture;
    if (target != nullptr) target->texture = renderTexture;
}

// The element may be laid out (or resized) after it is made: the picture follows its size.
void SnakePartRender::LateUpdate() { MakeTexture(); }

void SnakePartRender::OnEnable() {
    if (engine::GameObject* stage = ownedStage.Get()) stage->SetActive(true);
}

void SnakePartRender::OnDisable() {
    if (engine::GameObject* stage = ownedStage.Get()) stage->SetActive(false);
}

void SnakePartRender::OnDestroy() {
    if (engine::GameObject* stage = ownedStage.Get()) engine::Destroy(stage);
    ownedStage = nullptr;
    snake_part_render::FreeSlot(slot_);
    slot_ = -1;
}

}  // namespace brenmoor
