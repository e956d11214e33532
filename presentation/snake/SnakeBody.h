#pragma once
// Turns a snake's position history into a chain of rigged segment objects: the skin's
// segment pattern repeated from the neck backwards, one filler segment (the skin's generic
// segment) that takes up the remaining length, and the tail. Pattern segments are pooled and
// go back to the chain place they left, so that a bone's place in the bone array stays its
// bone index. Each late update Refresh schedules the body jobs over the visible stretches.

#include <cstdint>
#include <vector>

#include "engine/jobs/JobHandle.h"
#include "engine/native/NativeList.h"
#include "engine/native/NativeSlice.h"
#include "presentation/snake/SnakeBodyJobs.h"
#include "presentation/snake/SnakeSegmentData.h"
#include "presentation/snake/TransformArray.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"
#include "simulation/snake/SnakePosition.h"

namespace brenmoor {

namespace engine {
class Transform;
}
class ISnakeModel;
class ISnakeSkinLoader;
class SnakeBodySegment;
class SnakeSegmentDescription;
class SnakeSkinColorDescription;

class SnakeBody {
public:
    static constexpr int MANDATORY_SEGMENT_COUNT = 2;
    static constexpr float EPSILON = 0.001f;
    static constexpr float SMALLER_EPSILON = 0.0001f;
    static constexpr int DEFAULT_TRANSFORM_ARRAY_CAPACITY = 50;

    SnakeBody(const ISnakeModel& snakeModel, const ISnakeSkinLoader* skinLoader, engine::Transform* parent);
    SnakeBody(const SnakeBody&) = delete;
    SnakeBody& operator=(const SnakeBody&) = delete;
    ~SnakeBody();

    // Rebuilds the chain for the current length and schedules the jobs; the caller completes
    // the handle before touching the body again.
    engine::JobHandle Refresh(const engine::NativeSlice<Grid2DMaxRadiusObject>& visibleSlice, float yOffset);
    // The same jobs run on the calling thread, one after the other.
    void RefreshImmediate(const engine::NativeSlice<Grid2DMaxRadiusObject>& visibleSlice, float yOffset);
    void RefreshBodySegmentsActivation();
    void FinishRefresh() { RefreshBodySegmentsActivation(); }
    void SetActive(bool active);
    void Reset();
    void Destroy(bool destroyObjects);

    engine::Transform* GetFirstActiveBone() const;
    const SnakePosition& GetNeckSnakePosition() const { return neckSnakePosition_; }
    engine::NativeSlice<glm::vec3> GetBonePointSlice(const SnakeSegmentData& segmentData) const;

    const std::vector<SnakeBodySegment*>& bodySegments() const { return bodySegments_; }
    const std::vector<SnakeBodySegment*>& bodySegmentsUnused() const { return bodySegmentsUnused_; }
    bool segmentsInitialized() const { return segmentsInitialized_; }
    const engine::NativeList<SnakeSegmentData>& snakeSegmentsData() const {
        CreateScratch();
        return snakeSegmentsData_;
    }
    int snakeSegmentDataCount() const { return snakeSegmentsData_.IsCreated() ? snakeSegmentsData_.Length() : 0; }
    SnakeBodySegment* genericSegment() const { return bodySegments_[bodySegments_.size() - 2]; }
    SnakeBodySegment* tailSegment() const { return bodySegments_[bodySegments_.size() - 1]; }
    SnakeBodySegmentInfo genericSegmentInfo() const { return bodySegmentsInfo_[bodySegmentsInfo_.Length() - 2]; }
    SnakeBodySegmentInfo tailSegmentInfo() const { return bodySegmentsInfo_[bodySegmentsInfo_.Length() - 1]; }
    const engine::NativeList<SnakeBodySegmentInfo>& bodySegmentsInfo() const { return bodySegmentsInfo_; }
    float boneSizeScaled() const;
    int nextSegmentBoneIndex() const { return nextSegmentBoneIndex_; }
    bool isActive() const { return isActive_; }
    const TransformArray& bonesArray() const { return bonesArray_; }
    const TransformArray& mandatoryBonesArray() const { return mandatoryBonesArray_; }
    const engine::NativeList<glm::vec3>& snakeSegmentsBonePoints() const {
        CreateScratch();
        return snakeSegmentsBonePoints_;
    }
    const engine::NativeList<glm::vec3>& snakeSegmentsPoints() const {
        CreateScratch();
        return snakeSegmentsPoints_;
    }
    // Pattern segments in the chain (without filler and tail).
    int patternSegmentCount() const { return static_cast<int>(bodySegments_.size()) - MANDATORY_SEGMENT_COUNT; }
    bool hasPatternSegments() const { return patternSegmentCount() > 0; }
    // Every segment of the chain in use (pattern, filler, tail), none skipped.
    std::vector<SnakeBodySegment*> segmentsInUse() const;

    // Steps of Refresh, public for tests and tools.
    void RefreshBodySegments(float scale, float length);

private:
    // Empties the per-segment lists the jobs fill (they must have been made).
    void ClearSegmentLists();
    void PrepareJobs(const engine::NativeSlice<Grid2DMaxRadiusObject>& visibleSlice, float yOffset);
    void CreateScratch() const;
    void CreateBodySegment(const SnakeSegmentDescription* description, int patternIndex, float scale);
    void DestroyBodySegmentEqualAndAboveIndex(int index);
    void RefreshGenericSegment(int patternIndex, float c, float length, float scale);
    void TryCreateTailSegment(float scale);
    SnakeBodySegment* CreateSegmentObject(const SnakeSegmentDescription* description,
                                          const SnakeSkinColorDescription* color, float scale, bool withOffset);
    void SetAnimationSpeed(SnakeBodySegment& segment, float scale) const;
    float ComputeAnimationOffset(const SnakeSegmentDescription* description) const;
    void IncrementMandatoryBoneIndex(int delta);
    const SnakeSkinColorDescription* PatternColor(int patternIndex) const;

    std::vector<SnakeBodySegment*> bodySegments_;
    std::vector<SnakeBodySegment*> bodySegmentsUnused_;
    bool segmentsInitialized_ = false;
    const ISnakeModel* snakeModel_;
    float boneSize_;
    std::vector<const SnakeSegmentDescription*> segmentDescriptions_;
    std::vector<const SnakeSkinColorDescription*> segmentColorDescriptions_;
    const SnakeSegmentDescription* genericSegmentDescription_ = nullptr;
    const SnakeSegmentDescription* tailSegmentDescription_ = nullptr;
    const SnakeSkinColorDescription* tailColorDescription_ = nullptr;
    float initialScale_;
    float initialSpeed_;
    engine::NativeList<SnakeBodySegmentInfo> bodySegmentsInfo_;
    // Scratch space of the jobs, made on first need (CreateScratch).
    mutable engine::NativeList<glm::vec3> splineControlPoints_;
    mutable engine::NativeList<glm::vec3> splineControlPointNormals_;
    mutable engine::NativeList<SnakePosition> tempSegmentSnakePositions_;
    mutable engine::NativeList<SnakeSegmentData> snakeSegmentsData_;
    mutable engine::NativeList<glm::vec3> snakeSegmentsPoints_;
    mutable engine::NativeList<glm::vec3> snakeSegmentsNormals_;
    mutable engine::NativeList<float> snakeSegmentsLengths_;
    mutable engine::NativeList<glm::vec3> snakeSegmentsBonePoints_;
    mutable engine::NativeList<glm::vec3> snakeSegmentsBoneNormals_;
    TransformArray bonesArray_;
    TransformArray mandatoryBonesArray_;
    int nextSegmentBoneIndex_ = 0;
    SnakePosition neckSnakePosition_;
    mutable CreateSnakeSegmentsDataJob createSnakeSegmentsDataJob_;
    mutable GenerateBonePointsJob generateBonePointsJob_;
    mutable RefreshSnakeBonesJob refreshSnakeBonesJob_;
    mutable RefreshSnakeBonesJob refreshMandatorySnakeBonesJob_;
    bool isActive_ = false;
    const ISnakeSkinLoader* skinLoader_;
    engine::Transform* parent_;
    bool disposed_ = false;
    mutable bool scratchCreated_ = false;
};

}  // namespace brenmoor
