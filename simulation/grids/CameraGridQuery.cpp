#include "simulation/grids/CameraGridQuery.h"

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "data/descriptions/LevelDescription.h"
#include "engine/jobs/JobScheduler.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/GridGetObjectWithinRectJob.h"

namespace brenmoor {

namespace {
bool CullingActive(const LevelDescription& levelDescription) {
    const auto* custom = dynamic_cast<const CustomLevelDescription*>(&levelDescription);
    return custom == nullptr || custom->cameraCullingActive;
}

// The first index in [first, last) whose object does not sort before `item`.
int LowerBound(const engine::NativeList<Grid2DMaxRadiusObject>& list, int first, int last,
               const Grid2DMaxRadiusObject& item) {
    while (first < last) {
        int middle = first + (last - first) / 2;
        if (list[middle].CompareTo(item) < 0)
            first = middle + 1;
        else
            last = middle;
    }
    return first;
}
}  // namespace

CameraGridQuery::CameraGridQuery(Grid2DMaxRadiusReference& gridReference, const IViewportRayCamera& camera,
                                 const LevelDescription& levelDescription)
    : gridReference_(gridReference),
      levelDescription_(levelDescription),
      camera_(camera),
      isCulling_(CullingActive(levelDescription)),
      queryObjects_(engine::Allocator::Persistent),
      ownedGroundRaycast_(std::make_unique<LevelGroundRaycast>(levelDescription)),
      groundRaycast_(ownedGroundRaycast_.get()) {}

CameraGridQuery::CameraGridQuery(Grid2DMaxRadiusReference& gridReference, const IViewportRayCamera& camera,
                                 const LevelDescription& levelDescription, const IGroundRaycast& groundRaycast)
    : gridReference_(gridReference),
      levelDescription_(levelDescription),
      camera_(camera),
      isCulling_(CullingActive(levelDescription)),
      queryObjects_(engine::Allocator::Persistent),
      groundRaycast_(&groundRaycast) {}

CameraGridQuery::~CameraGridQuery() { Destroy(); }

void CameraGridQuery::Destroy() {
    if (queryObjects_.IsCreated()) queryObjects_.Dispose();
}

void CameraGridQuery::QueryObjects() {
    if (!queryObjects_.IsCreated() || gridReference_.destroyed()) return;
    const Grid2DMaxRadius& grid = gridReference_.GetGrid();
    if (isCulling_) {
        cameraGroundRect_ = GetCullingCameraGroundRect();
        GridGetObjectWithinRectJob<Grid2DMaxRadius> job(grid, queryObjects_, cameraGroundRect_);
        engine::JobScheduler::Run(job);
    } else {
        cameraGroundRect_ = grid.GetGridRect();
        grid.GetAllObjects(queryObjects_);
    }
    sort_.Sort(queryObjects_.GetUnsafePtr(), queryObjects_.Length());
}

Rect CameraGridQuery::GetCullingCameraGroundRect() const {
    static constexpr glm::vec2 kViewportPoints[] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f},
                                                    {0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}};
    glm::vec2 min(std::numeric_limits<float>::max());
    glm::vec2 max(std::numeric_limits<float>::lowest());
    for (const glm::vec2& point : kViewportPoints) UpdateMinMaxPosition(RaycastViewportPointOnGround(point), min, max);
    const float mx = (max.x - min.x) * DEFAULT_RECT_MULTIPLIER;
    const float mz = (max.y - min.y) * DEFAULT_RECT_MULTIPLIER;
    const glm::vec2 low(min.x - mx, min.y - mz);
    const glm::vec2 high(max.x + mx, max.y + mz);
    return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

glm::vec3 CameraGridQuery::RaycastViewportPointOnGround(const glm::vec2& viewportPoint) const {
    const Ray ray = camera_.ViewportPointToRay(viewportPoint);
    std::vector<glm::vec3> hits;
    if (groundRaycast_ != nullptr) groundRaycast_->RaycastAll(ray, hits);
    if (!hits.empty()) {
        glm::vec3 farthest = hits.front();
        float farthestDistance = -1.0f;
        for (const glm::vec3& hit : hits) {
            const glm::vec3 d = hit - ray.origin;
            const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
            if (distance > farthestDistance) {
                farthestDistance = distance;
                farthest = hit;
            }
        }
        return farthest;
    }
    const Plane ground(glm::vec3(0.0f, 1.0f, 0.0f), levelDescription_.bounds.center);
    return RaycastViewportPointOnPlane(ground, viewportPoint);
}

glm::vec3 CameraGridQuery::RaycastViewportPointOnPlane(const Plane& plane, const glm::vec2& viewportPoint) const {
    const Ray ray = camera_.ViewportPointToRay(viewportPoint);
    const glm::vec3& n = plane.normal;
    const glm::vec3& o = ray.origin;
    const glm::vec3& d = ray.direction;
    const float denominator = n.x * d.x + n.y * d.y + n.z * d.z;
    const float magnitude = std::fabs(denominator);
    if (magnitude < 1e-6f * magnitude || magnitude < 8.0f * std::numeric_limits<float>::denorm_min()) return o;
    const float t = (-(n.x * o.x + n.y * o.y + n.z * o.z) - plane.distance) / denominator;
    return o + d * t;
}

void CameraGridQuery::UpdateMinMaxPosition(const glm::vec3& position, glm::vec2& min, glm::vec2& max) {
    if (position.x < min.x) min.x = position.x;
    if (position.x > max.x) max.x = position.x;
    if (position.z < min.y) min.y = position.z;
    if (position.z > max.y) max.y = position.z;
}

void CameraGridQuery::GetGridSnakePositions(std::span<engine::NativeSlice<Grid2DMaxRadiusObject>> slices) const {
    if (!queryObjects_.IsCreated()) return;
    const int count = queryObjects_.Length();
    int a = LowerBound(queryObjects_, 0, count,
                       Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::SNAKE_POSITION, INT_MAX, {}});
    while (a < count) {
        const std::int32_t t = queryObjects_[a].typeId;
        const int b =
            t == INT_MAX ? count : LowerBound(queryObjects_, a, count, Grid2DMaxRadiusObject{t + 1, INT_MAX, {}});
        const std::int32_t snakeId = Grid2DMaxRadiusObjectType::GetSnakeId(t);
        if (snakeId >= 0 && static_cast<std::size_t>(snakeId) < slices.size()) {
            slices[static_cast<std::size_t>(snakeId)] = engine::NativeSlice<Grid2DMaxRadiusObject>::FromRaw(
                queryObjects_.GetUnsafePtr() + a, static_cast<int>(sizeof(Grid2DMaxRadiusObject)), b - a,
                queryObjects_.GetSafetyHandle());
        }
        a = b;
    }
}

}  // namespace brenmoor
