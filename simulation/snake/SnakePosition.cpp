/*
 * Supplies the orderings, interpolation and ground-plane distances used on path points. The three
 * comparers share one helper and differ only in the key they pass to it, so id, time and distance
 * travelled all sort from newest or furthest to oldest or nearest. Interpolation blends two
 * neighbouring points into a new one under an id chosen by the caller.
 */
#include "simulation/snake/SnakePosition.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace brenmoor {

namespace {
template <typename T>
int Descending(T a, T b) {
    // The usual signs are swapped: comparing 5 with 3 gives -1, which places 5 first.
    if (a > b) return -1;
    if (a < b) return 1;
    return 0;
}
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
}  // namespace

const SnakePositionIdComparer SnakePosition::idComparer{};
const SnakePositionTimeComparer SnakePosition::timeComparer{};
const SnakePositionDistanceTravelledComparer SnakePosition::distanceTravelledComparer{};

int SnakePositionIdComparer::Compare(const SnakePosition& a, const SnakePosition& b) const {
    return Descending(a.id, b.id);
}
int SnakePositionTimeComparer::Compare(const SnakePosition& a, const SnakePosition& b) const {
    return Descending(a.time, b.time);
}
int SnakePositionDistanceTravelledComparer::Compare(const SnakePosition& a, const SnakePosition& b) const {
    return Descending(a.distanceTravelled, b.distanceTravelled);
}

SnakePosition SnakePosition::LerpNewPosition(std::int32_t id, const SnakePosition& previous, const SnakePosition& next,
                                             float t) {
    float c = std::clamp(t, 0.0f, 1.0f);
    SnakePosition result;
    result.id = id;
    result.position = Lerp(previous.position, next.position, c);
    // The new point's segment reaches back to previous, so it is a share of next.length: 2 at t
    // 0.25 gives 0.5. At t 1.5 it becomes 3, while the clamped fields stay at next.
    result.length = next.length * t;
    result.distanceTravelled = Lerp(previous.distanceTravelled, next.distanceTravelled, c);
    result.time = Lerp(previous.time, next.time, c);
    // A plain blend is not normalised, so between two differing unit normals the result is shorter
    // than 1.
    result.surfaceNormal = Lerp(previous.surfaceNormal, next.surfaceNormal, c);
    result.currentLength = Lerp(previous.currentLength, next.currentLength, c);
    return result;
}

std::string SnakePosition::ToString() const {
    return engine::Log::Format(
        "[SnakePosition] Id={0}, Time={1}, Position=[{2}, {3}, {4}], Length={5}, DistanceTravelled={6}, "
        "CurrentLength={7}, SurfaceNormal=[{8}, {9}, {10}]",
        id, time, position.x, position.y, position.z, length, distanceTravelled, currentLength, surfaceNormal.x,
        surfaceNormal.y, surfaceNormal.z);
}

// Height is ignored, so points directly above one another are at distance 0. Comparing squared
// values avoids the square root.
float GroundSqrDistance(const glm::vec3& a, const glm::vec3& b) {
    float dx = a.x - b.x;
    float dz = a.z - b.z;
    return dx * dx + dz * dz;
}
float GroundDistance(const glm::vec3& a, const glm::vec3& b) { return std::sqrt(GroundSqrDistance(a, b)); }

}  // namespace brenmoor
