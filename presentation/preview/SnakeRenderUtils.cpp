/*
 * Poses a motionless snake by replaying a curve as if a snake had just travelled it. The shape's
 * points go into a temporary model with rising times, the model generates its body positions, and
 * a SnakeBody refreshed once over them places the segments, while the head is instantiated
 * separately. The order matters: all points, then the positions, then the refresh, and only then
 * the bone that the head bone is aligned to.
 */
#include "presentation/preview/SnakeRenderUtils.h"

#include <glm/geometric.hpp>

#include "data/items/CosmeticDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/native/NativeList.h"
#include "presentation/animation/BezierShape.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/obstacles/MaterialProperties.h"
#include "presentation/preload/ISnakeSkinLoader.h"
#include "presentation/preview/SnakeRender.h"
#include "presentation/preview/SnakeRenderModel.h"
#include "presentation/snake/SnakeBody.h"
#include "presentation/snake/SnakeBodyJobs.h"
#include "presentation/snake/SnakeView.h"

namespace brenmoor {

namespace {

constexpr float kTimeStep = 0.06666667f;  // fifteen points per second
// The model's length grows with the distance between points up to this cap, so the cap has to stay
// above the length of the drawn curve.
constexpr float kTargetLength = 10000.0f;
constexpr std::int32_t kSnakePositionType = 150;  // snake positions of snake id 0
const glm::vec3 kRenderUp(0.0f, 1.0f, 0.0f);

}  // namespace

void SnakeRenderUtils::Render(SnakeRender& render, const ISnakeSkinLoader& loader, engine::Transform* parent,
                              engine::Transform*& firstBodySegmentBone) {
    // Cleared before the early returns, so the caller never reads a stale bone.
    firstBodySegmentBone = nullptr;
    const SnakeSkinItemDescription* skin = render.snakeSkin;
    splines::BezierShape* shape = render.shape();
    if (skin == nullptr || shape == nullptr) return;
    std::vector<glm::quat> rotations;
    const std::vector<glm::vec3> points = shape->GetPoints(rotations);
    // The head's direction comes from the last two points, so one point is not enough.
    if (points.size() < 2) {
        engine::Log::Error("[SnakeRenderUtils.Render] The shape has fewer than two points; nothing is drawn");
        return;
    }

    const SnakeSkinColorDescription* tailColor = render.color != nullptr ? render.color : skin->GetDefaultColor();
    std::vector<const SnakeSegmentDescription*> pattern;
    std::vector<const SnakeSkinColorDescription*> colors;
    if (!render.segments.empty()) {
        for (const SnakeRenderSegments& entry : render.segments) {
            pattern.push_back(entry.segment);
            // Can still be null when neither the entry nor the render has a colour; the skin's
            // default is used just for the tail and the head.
            colors.push_back(entry.color != nullptr ? entry.color : render.color);
        }
    } else {
        pattern = skin->segmentDescriptions;
        colors.assign(pattern.size(), render.color);
    }

    SnakeRenderModel model(skin, pattern, colors, tailColor, kTargetLength);
    SnakeBody body(model, &loader, parent);

    const engine::Transform& own = render.transform();
    const glm::vec3 origin = own.localPosition();
    const glm::quat turn = own.rotation();
    auto place = [&](const glm::vec3& point) { return origin + turn * point; };
    float time = 0.0f;
    // The first point is the oldest: three points get times of about 0.067, 0.133 and 0.2, and
    // generating at 0.2 puts the head on the last one.
    for (const glm::vec3& point : points) {
        time += kTimeStep;
        model.AddPosition(place(point), time);
    }
    model.scale = 1.0f;

    const glm::vec3 p1 = place(points[points.size() - 1]);
    const glm::vec3 p2 = place(points[points.size() - 2]);
    const glm::quat headRotation = SnakeBodyMath::SafeLookRotation(p1 - p2, kRenderUp) * rotations.back();
    model.GenerateSnakePositions(time);

    engine::Transform* headBone = nullptr;
    if (const ObjectTemplate* head = loader.snakeSkin()) {
        if (engine::GameObject* instance = head->Instantiate(parent)) {
            instance->transform().SetPositionAndRotation(p1, headRotation);
            instance->transform().SetLocalScale(glm::vec3(1.0f));
            if (auto* view = instance->GetComponent<SnakeView>()) headBone = view->headBone;
            MaterialProperties::ApplyGradient(loader.GetColorGradient(tailColor),
                                              MaterialProperties::GetInstanceMaterials(*instance));
        }
    }

    // Every generated position is listed, so the whole body counts as visible. The list is freed
    // by hand, and only after Complete, because the refresh works from a slice of it.
    engine::NativeList<Grid2DMaxRadiusObject> visible(model.snakePositionsCache.Length(), engine::Allocator::Temp);
    for (const SnakePosition& p : model.snakePositionsCache.AsSpan())
        visible.Add(Grid2DMaxRadiusObject{kSnakePositionType, p.id, p.gridPosition()});
    body.Refresh(visible.AsSlice(), 0.0f).Complete();
    body.FinishRefresh();
    visible.Dispose();

    firstBodySegmentBone = body.GetFirstActiveBone();
    if (headBone != nullptr) {
        if (firstBodySegmentBone != nullptr) {
            headBone->SetPositionAndRotation(firstBodySegmentBone->position(), firstBodySegmentBone->rotation());
        } else {
            // Without an active bone, the head bone faces from the neck to the head position and
            // sits one unit from the neck along its own up axis.
            const SnakePosition& neck = body.GetNeckSnakePosition();
            const glm::quat rotation =
                SnakeBodyMath::SafeLookRotation(model.headPosition() - neck.position, neck.surfaceNormal);
            headBone->SetPositionAndRotation(neck.position + rotation * kRenderUp, rotation);
        }
    }
    // The segment objects stay; the model and the body's native data go.
    model.Destroy();
    body.Destroy(false);
}

}  // namespace brenmoor
