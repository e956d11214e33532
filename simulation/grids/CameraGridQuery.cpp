#include "simulation/grids/CameraGridQuery.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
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

// Orders one kind's run by id descending into `out` (which does not overlap `run`); `room` holds
// at least twice the run's length. Short runs are compared. Ids close together (one snake's
// positions, numbered in turn) are placed by (largest id - id), a bit per place noting which are
// taken: ids numbered without a gap fill `out` directly, and otherwise they go to their places in
// `room` and are read back in place order. Others are ordered a byte of that key at a time,
// lowest byte first, as many bytes as the ids' spread needs, skipping a byte that every id shares.
void SortRunByIdDescending(Grid2DMaxRadiusObject* run, Grid2DMaxRadiusObject* out, Grid2DMaxRadiusObject* room,
                           std::size_t length, std::vector<std::uint64_t>& taken) {
    constexpr std::size_t kCompared = 48;
    const auto byIdDescending = [](const Grid2DMaxRadiusObject& a, const Grid2DMaxRadiusObject& b) {
        return b.id < a.id;
    };
    const auto compared = [&] {
        std::sort(run, run + length, byIdDescending);
        std::memcpy(static_cast<void*>(out), run, length * sizeof(Grid2DMaxRadiusObject));
    };
    if (length < kCompared) {
        compared();
        return;
    }
    std::int32_t high = run[0].id;
    std::int32_t low = run[0].id;
    for (std::size_t i = 1; i < length; ++i) {
        high = std::max(high, run[i].id);
        low = std::min(low, run[i].id);
    }
    const auto spread = static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low);
    const auto key = [high](const Grid2DMaxRadiusObject& o) {
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - o.id);
    };
    if (spread < 2 * length) {
        const std::size_t places = static_cast<std::size_t>(spread) + 1;
        taken.assign((places + 63) / 64, 0);
        // Without a gap every place is taken once: each object goes straight to its place in `out`.
        Grid2DMaxRadiusObject* placed = places == length ? out : room;
        for (std::size_t i = 0; i < length; ++i) {
            const std::uint32_t k = key(run[i]);
            std::uint64_t& word = taken[k / 64];
            const std::uint64_t bit = std::uint64_t{1} << (k % 64);
            if ((word & bit) != 0) {
                // An id twice (the grid keeps none such): compared after all.
                compared();
                return;
            }
            word |= bit;
            placed[k] = run[i];
        }
        if (placed == out) return;
        std::size_t next = 0;
        for (std::size_t w = 0; w < taken.size(); ++w) {
            for (std::uint64_t bits = taken[w]; bits != 0; bits &= bits - 1) {
                out[next++] = room[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
            }
        }
        return;
    }
    Grid2DMaxRadiusObject* from = run;
    Grid2DMaxRadiusObject* to = room;
    for (int shift = 0; shift < 32 && (spread >> shift) != 0; shift += 8) {
        std::array<std::uint32_t, 256> places{};
        for (std::size_t i = 0; i < length; ++i) ++places[(key(from[i]) >> shift) & 0xFFu];
        if (places[(key(from[0]) >> shift) & 0xFFu] == length) continue;
        std::uint32_t sum = 0;
        for (std::uint32_t& place : places) {
            const std::uint32_t n = place;
            place = sum;
            sum += n;
        }
        for (std::size_t i = 0; i < length; ++i) to[places[(key(from[i]) >> shift) & 0xFFu]++] = from[i];
        std::swap(from, to);
    }
    std::memcpy(static_cast<void*>(out), from, length * sizeof(Grid2DMaxRadiusObject));
}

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

// Where each counted kind's run starts: starts[k + 1] counts kind k's objects on the way in.
using KindStarts = std::array<std::int32_t, kCountedKinds + 1>;

// Orders `count` objects of counted kinds, kind k counted in starts[k + 1], by kind and then id
// descending from `in` into `out` (which may be `in`): every object is first taken by kind into
// `scratch`, then each kind's run is ordered into its place.
void OrderCounted(const Grid2DMaxRadiusObject* in, std::size_t count, KindStarts& starts,
                  Grid2DMaxRadiusObject* out, std::vector<Grid2DMaxRadiusObject>& scratch,
                  std::vector<std::uint64_t>& taken) {
    if (count < 2) {
        if (count == 1 && out != in) out[0] = in[0];
        return;
    }
    for (std::size_t k = 1; k < starts.size(); ++k) starts[k] += starts[k - 1];
    // The first third takes the objects by kind, the rest is the runs' working room.
    scratch.resize(3 * count);
    Grid2DMaxRadiusObject* byKind = scratch.data();
    Grid2DMaxRadiusObject* room = scratch.data() + count;
    // After the scatter starts[k] is where kind k ends, which is where kind k + 1 begins.
    for (std::size_t i = 0; i < count; ++i)
        byKind[static_cast<std::size_t>(starts[static_cast<std::size_t>(in[i].typeId)]++)] = in[i];
    std::int32_t begin = 0;
    for (std::size_t k = 0; k < kCountedKinds && static_cast<std::size_t>(begin) < count; ++k) {
        const std::int32_t end = starts[k];
        if (end == begin) continue;
        const auto length = static_cast<std::size_t>(end - begin);
        SortRunByIdDescending(byKind + begin, out + begin, room, length, taken);
        begin = end;
    }
}

// What the camera sees, by kind and then id, as the grid objects compare; the range is ordered
// by counting rather than comparing, in the working room the query keeps between frames.
struct GridObjectOrder {
    std::vector<Grid2DMaxRadiusObject>* scratch;
    std::vector<std::uint64_t>* taken;

    int Compare(const Grid2DMaxRadiusObject& a, const Grid2DMaxRadiusObject& b) const { return a.CompareTo(b); }
    void SortRange(Grid2DMaxRadiusObject* data, int length) const {
        CameraGridQuery::SortByKindThenId(
            std::span<Grid2DMaxRadiusObject>(data, static_cast<std::size_t>(length)), *scratch, *taken);
    }
};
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
    if (!isCulling_) {
        cameraGroundRect_ = grid.GetGridRect();
        grid.GetAllObjects(queryObjects_);
        SimpleSortJob<Grid2DMaxRadiusObject, GridObjectOrder> sort{queryObjects_,
                                                                   GridObjectOrder{&sortScratch_, &sortTaken_}};
        engine::JobScheduler::Run(sort);
        return;
    }
    cameraGroundRect_ = GetCullingCameraGroundRect();
    // The objects the rectangle query finds (Grid2DMaxRadiusUtils::CollectWithinRect: centres in
    // the rectangle grown by the largest radius, lower edges in, upper edges out), in its order,
    // gathered into kept room with the kinds counted on the way, then ordered into the list.
    const GridGetObjectWithinRectJob<Grid2DMaxRadius> view(grid, queryObjects_, cameraGroundRect_);
    const Rect grown = Grid2DMaxRadiusUtils::GrownRect(view, cameraGroundRect_);
    const float xMax = grown.x + grown.width;
    const float yMax = grown.y + grown.height;
    std::vector<Grid2DMaxRadiusObject>& found = found_;
    found.clear();
    KindStarts starts{};
    bool counted = true;
    Grid2DMaxRadiusUtils::VisitCellRuns(
        view, Grid2DMaxRadiusUtils::GetCell(view, grown.min()), Grid2DMaxRadiusUtils::GetCell(view, glm::vec2(xMax, yMax)),
        [&](const Grid2DMaxRadiusObject* slots, int start, int end) {
            for (int slot = start; slot < end; ++slot) {
                const Grid2DMaxRadiusObject& object = slots[slot];
                const glm::vec2 p = object.position;
                if (object.typeId == 0 || !(p.x >= grown.x && p.x < xMax && p.y >= grown.y && p.y < yMax)) continue;
                found.push_back(object);
                if (object.typeId >= 0 && object.typeId < kCountedKinds)
                    ++starts[static_cast<std::size_t>(object.typeId) + 1];
                else
                    counted = false;
            }
        });
    const std::size_t count = found.size();
    queryObjects_.ResizeUninitialized(static_cast<int>(count));
    Grid2DMaxRadiusObject* out = queryObjects_.GetUnsafePtr();
    if (counted) {
        OrderCounted(found.data(), count, starts, out, sortScratch_, sortTaken_);
        return;
    }
    std::copy(found.begin(), found.end(), out);
    std::sort(out, out + count,
              [](const Grid2DMaxRadiusObject& a, const Grid2DMaxRadiusObject& b) { return a.CompareTo(b) < 0; });
}

void CameraGridQuery::SortByKindThenId(std::span<Grid2DMaxRadiusObject> objects,
                                       std::vector<Grid2DMaxRadiusObject>& scratch, std::vector<std::uint64_t>& taken) {
    KindStarts starts{};
    for (const Grid2DMaxRadiusObject& object : objects) {
        if (object.typeId < 0 || object.typeId >= kCountedKinds) {
            std::sort(objects.begin(), objects.end(),
                      [](const Grid2DMaxRadiusObject& a, const Grid2DMaxRadiusObject& b) { return a.CompareTo(b) < 0; });
            return;
        }
        ++starts[static_cast<std::size_t>(object.typeId) + 1];
    }
    OrderCounted(objects.data(), objects.size(), starts, objects.data(), scratch, taken);
}

Rect CameraGridQuery::GetCullingCameraGroundRect() const {
    static constexpr glm::vec2 kViewportPoints[] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f},
                                                    {0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}};
    constexpr std::size_t kPoints = std::size(kViewportPoints);
    Ray rays[kPoints];
    camera_.ViewportPointsToRays(kViewportPoints, rays);
    glm::vec2 min(std::numeric_limits<float>::max());
    glm::vec2 max(std::numeric_limits<float>::lowest());
    for (const Ray& ray : rays) UpdateMinMaxPosition(GroundPointOnRay(ray), min, max);
    const float mx = (max.x - min.x) * DEFAULT_RECT_MULTIPLIER;
    const float mz = (max.y - min.y) * DEFAULT_RECT_MULTIPLIER;
    const glm::vec2 low(min.x - mx, min.y - mz);
    const glm::vec2 high(max.x + mx, max.y + mz);
    return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

glm::vec3 CameraGridQuery::RaycastViewportPointOnGround(const glm::vec2& viewportPoint) const {
    return GroundPointOnRay(camera_.ViewportPointToRay(viewportPoint));
}

glm::vec3 CameraGridQuery::GroundPointOnRay(const Ray& ray) const {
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
    return PlanePointOnRay(ground, ray);
}

glm::vec3 CameraGridQuery::RaycastViewportPointOnPlane(const Plane& plane, const glm::vec2& viewportPoint) const {
    return PlanePointOnRay(plane, camera_.ViewportPointToRay(viewportPoint));
}

glm::vec3 CameraGridQuery::PlanePointOnRay(const Plane& plane, const Ray& ray) {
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
