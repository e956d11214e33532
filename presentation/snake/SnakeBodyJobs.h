#pragma once
// The three worker jobs that place a snake body's bones: cut the visible body into
// stretches with their model positions, run a centripetal Catmull-Rom spline through each
// stretch sampled at bone spacing, and give every bone its point and orientation (parking
// the bones of parts off screen). The body fills their inputs and schedules them each late
// update; they touch only the lists handed to them.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/native/NativeList.h"
#include "engine/native/NativeSlice.h"
#include "presentation/snake/SnakeSegmentData.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"
#include "simulation/snake/SnakePosition.h"

namespace brenmoor {

namespace engine {
class Transform;
}

// Defined conversions and the look rotation the jobs share.
struct SnakeBodyMath {
    // floor / ceiling of a quotient, the smallest int when it is not finite or out of range.
    static std::int32_t FloorToInt(float value);
    static std::int32_t CeilToInt(float value);
    // Nearest integer, halves to even; the smallest int when not finite or out of range.
    static std::int32_t RoundToInt(float value);
    // Forward along `forward`, up leaning to `up`; the identity when either is zero or they
    // are parallel.
    static glm::quat SafeLookRotation(const glm::vec3& forward, const glm::vec3& up);
    // SafeLookRotation of up to four pairs at once, bit for bit the same; with `points`, also
    // point + (rotation * up axis) * yOffset into `positions`. `count` is 1 to 4.
    static void SafeLookRotations(int count, const glm::vec3* forwards, const glm::vec3* ups, glm::quat* rotations,
                                  const glm::vec3* points = nullptr, float yOffset = 0.0f,
                                  glm::vec3* positions = nullptr);
};

struct CreateSnakeSegmentsDataJob {
    static constexpr float EPSILON = 0.001f;

    engine::NativeList<SnakeSegmentData> snakeSegmentsData;
    engine::NativeList<glm::vec3> points;
    engine::NativeList<glm::vec3> normals;
    engine::NativeList<float> lengths;
    engine::NativeList<SnakePosition> snakePositions;
    engine::NativeSlice<Grid2DMaxRadiusObject> snakePositionsVisible;
    engine::NativeList<SnakeBodySegmentInfo> bodySegmentsInfo;
    engine::NativeList<SnakePosition> tempSegmentSnakePositions;
    float boneSizeScaled = 0.0f;
    SnakePosition neckSnakePosition;
    SnakePosition tailStartSnakePosition;

    void Execute();

    // Index in the id-descending `snakePositions`, negative when absent.
    int GetSnakePositionIndex(std::int32_t id) const;
    // Fills `data` from the temporary positions; false when the stretch yields nothing.
    // startSegment < 0: found from the stretch's distance from the neck.
    bool TryInitializeSnakeSegmentData(SnakeSegmentData& data, int startSegment);

private:
    void AddModelPositions(int fromIndex, int toIndex);
    void TryAppend(int startSegment);
};

struct GenerateBonePointsJob {
    static constexpr float SMALLER_EPSILON = 0.0001f;
    static constexpr float ALPHA = 0.5f;

    engine::NativeList<SnakeSegmentData> snakeSegmentsData;
    engine::NativeList<glm::vec3> snakeSegmentsPoints;
    engine::NativeList<glm::vec3> snakeSegmentsNormals;
    engine::NativeList<float> snakeSegmentsLengths;
    engine::NativeList<glm::vec3> bonePoints;
    engine::NativeList<glm::vec3> boneNormals;
    engine::NativeList<glm::vec3> splineControlPoints;
    engine::NativeList<glm::vec3> splineControlPointNormals;
    float boneSizeScaled = 0.0f;
    glm::vec3 headPosition{0.0f};
    engine::NativeList<SnakeBodySegmentInfo> bodySegmentsInfo;

    void Execute();

    glm::vec3 GetStartSplineControlPoint(int dataIndex) const;
    // Appends `count` samples at equal arc-length steps along the control polyline, then the
    // stretch's last point.
    void GetSplinePoints(int count, const float* segmentLengths, int lengthCount);
    static float GetSum(const float* values, int count);
    static float GetT(const glm::vec3& a, const glm::vec3& b);
};

struct RefreshSnakeBonesJob {
    engine::NativeList<SnakeSegmentData> snakeSegmentsData;
    engine::NativeList<SnakeBodySegmentInfo> bodySegmentsInfo;
    engine::NativeList<glm::vec3> bonePoints;
    engine::NativeList<glm::vec3> boneNormals;
    float yOffset = 0.0f;
    std::int32_t indexOffset = 0;
    std::int32_t maxIndex = 0;

    void Execute(int index, engine::Transform& transform) const;
    // Execute for the transforms [first, last) of `transforms` (null ones skipped): the stretch and
    // segment of each bone are followed along from the previous bone's instead of being searched
    // from the start, and the placed bones' rotations are worked out four at a time, so a placed
    // bone may be written after parked ones behind it (one batch of the parallel job).
    void ExecuteRange(int first, int last, engine::Transform* const* transforms) const;

    // First stretch placing bone `boneIndex`, negative when none.
    int FindSnakeSegmentDataIndex(std::int32_t boneIndex) const;
    // Segments between the stretch's start segment and the one holding the bone.
    int FindBodySegmentIndex(const SnakeSegmentData& data, std::int32_t boneIndex) const;
    // Where bone `index` of the array goes; false when it is parked.
    bool ComputePlacement(int index, glm::vec3& position, glm::quat& rotation) const;

private:
    std::int32_t BoneIndex(int index) const;
    // FindBodySegmentIndex's walk, begun at `c` instead of 0.
    int FindBodySegmentIndexFrom(const SnakeSegmentData& data, std::int32_t boneIndex, int c) const;
    void Place(const SnakeSegmentData& data, std::int32_t boneIndex, int c, glm::vec3& position,
               glm::quat& rotation) const;
    // What Place works from: the bone's point, the direction it looks in and its up.
    void GatherPlacement(const SnakeSegmentData& data, std::int32_t boneIndex, int c, glm::vec3& point,
                         glm::vec3& forward, glm::vec3& up) const;
};

}  // namespace brenmoor
