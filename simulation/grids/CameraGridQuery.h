#pragma once
// Each frame, the part of the ground the game camera sees and the match-grid objects
// there, sorted by kind and then id descending, so that the presentation shows only what
// is visible and the snake manager takes each visible snake's positions as one slice.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/utils/Shapes.h"
#include "engine/native/NativeList.h"
#include "engine/native/NativeSlice.h"
#include "simulation/collision/Rays.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"
#include "simulation/grids/GroundRaycast.h"

namespace brenmoor {

class Grid2DMaxRadiusReference;
class LevelDescription;

class CameraGridQuery {
public:
    static constexpr float DEFAULT_RECT_MULTIPLIER = 0.025f;

    // The camera and the grid must outlive the query. Ground rays go against the level's
    // own ground colliders.
    CameraGridQuery(Grid2DMaxRadiusReference& gridReference, const IViewportRayCamera& camera,
                    const LevelDescription& levelDescription);
    // The same with another source of ground hits (kept alive by the caller).
    CameraGridQuery(Grid2DMaxRadiusReference& gridReference, const IViewportRayCamera& camera,
                    const LevelDescription& levelDescription, const IGroundRaycast& groundRaycast);
    CameraGridQuery(const CameraGridQuery&) = delete;
    CameraGridQuery& operator=(const CameraGridQuery&) = delete;
    ~CameraGridQuery();

    // Refreshes cameraGroundRect and queryObjects; once per frame, after the updates.
    void QueryObjects();
    Rect GetCullingCameraGroundRect() const;
    glm::vec3 RaycastViewportPointOnGround(const glm::vec2& viewportPoint) const;
    glm::vec3 RaycastViewportPointOnPlane(const Plane& plane, const glm::vec2& viewportPoint) const;
    static void UpdateMinMaxPosition(const glm::vec3& position, glm::vec2& min, glm::vec2& max);
    // Sorts objects by kind ascending, then id descending (Grid2DMaxRadiusObject::CompareTo).
    // The grid holds each kind and id once, so the order is the one any full sort gives; the
    // kinds are few and small, so they are counted into place first, then each kind's run is
    // ordered by id (by place or byte by byte when long). `scratch` and `taken` are working room
    // kept between calls.
    static void SortByKindThenId(std::span<Grid2DMaxRadiusObject> objects,
                                 std::vector<Grid2DMaxRadiusObject>& scratch, std::vector<std::uint64_t>& taken);
    // Points slices[s] at snake s's run of body positions inside queryObjects. Slices of
    // snakes with no visible position are left as they are (the caller empties them);
    // snake ids beyond the array are skipped.
    void GetGridSnakePositions(std::span<engine::NativeSlice<Grid2DMaxRadiusObject>> slices) const;
    // Frees queryObjects.
    void Destroy();

    const Rect& cameraGroundRect() const { return cameraGroundRect_; }
    const engine::NativeList<Grid2DMaxRadiusObject>& queryObjects() const { return queryObjects_; }
    bool isCulling() const { return isCulling_; }

private:
    // The farthest ground hit of a ray, or where it meets the level's ground plane.
    glm::vec3 GroundPointOnRay(const Ray& ray) const;
    static glm::vec3 PlanePointOnRay(const Plane& plane, const Ray& ray);

    Rect cameraGroundRect_;
    Grid2DMaxRadiusReference& gridReference_;
    const LevelDescription& levelDescription_;
    const IViewportRayCamera& camera_;
    bool isCulling_;
    engine::NativeList<Grid2DMaxRadiusObject> queryObjects_;
    std::unique_ptr<IGroundRaycast> ownedGroundRaycast_;
    const IGroundRaycast* groundRaycast_;
    // Room reused every frame: the objects found, the sort's and the ground rays' hits.
    std::vector<Grid2DMaxRadiusObject> found_;
    std::vector<Grid2DMaxRadiusObject> sortScratch_;
    std::vector<std::uint64_t> sortTaken_;
    mutable std::vector<glm::vec3> hits_;
};

}  // namespace brenmoor
