#include "simulation/grids/CameraGridQuery.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/collections/NativeListExtensions.h"
#include "data/descriptions/LevelDescription.h"
#include "engine/jobs/JobScheduler.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/GridGetObjectWithinRectJob.h"

namespace brenmoor {

namespace {
// Kinds below this are counted into place (pellets, critters, coins, fire balls and every
// snake slot's positions); a kind beyond it sends the whole list to a plain sort.
constexpr std::int32_t kCountedKinds = 512;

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
    SortByKindThenId(std::span<Grid2DMaxRadiusObject>(queryObjects_.GetUnsafePtr(),
                                                      static_cast<std::size_t>(queryObjects_.Length())),
                     sortScratch_);
}

void CameraGridQuery::SortByKindThenId(std::span<Grid2DMaxRadiusObject> objects,
                                       std::vector<Grid2DMaxRadiusObject>& scratch) {
    const std::size_t count = objects.size();
    if (count < 2) return;
    const auto byIdDescending = [](const Grid2DMaxRadiusObject& a, const Grid2DMaxRadiusObject& b) {
        return b.id < a.id;
    };
    std::array<std::int32_t, kCountedKinds + 1> starts{};
    for (const Grid2DMaxRadiusObject& object : objects) {
        if (object.typeId < 0 || object.typeId >= kCountedKinds) {
            std::sort(objects.begin(), objects.end(),
                      [](const Grid2DMaxRadiusObject& a, const Grid2DMaxRadiusObject& b) { return a.CompareTo(b) < 0; });
            return;
        }
        ++starts[static_cast<std::size_t>(object.typeId) + 1];
    }
    for (std::size_t k = 1; k < starts.size(); ++k) starts[k] += starts[k - 1];
    scratch.resize(count);
    // After the scatter starts[k] is where kind k ends, which is where kind k + 1 begins.
    for (const Grid2DMaxRadiusObject& object : objects)
        scratch[static_cast<std::size_t>(starts[static_cast<std::size_t>(object.typeId)]++)] = object;
    std::int32_t begin = 0;
    for (std::size_t k = 0; k < kCountedKinds && static_cast<std::size_t>(begin) < count; ++k) {
        const std::int32_t end = starts[k];
        if (end - begin > 1) std::sort(scratch.begin() + begin, scratch.begin() + end, byIdDescending);
        begin = end;
    }
    std::memcpy(static_cast<void*>(objects.data()), scratch.data(), count * sizeof(Grid2DMaxRadiusObject));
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
    std::vector<glm::vec3>& hits = hits_;
    hits.clear();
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
