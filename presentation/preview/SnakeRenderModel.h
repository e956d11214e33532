#pragma once
// A small stand-alone snake for the menu preview: its body is the points it is given, in
// time order, and the snake body of the match builds the segments over it.

#include <vector>

#include "engine/native/NativeList.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"
#include "simulation/grids/GridSnakePositionOperation.h"
#include "simulation/snake/ISnakeModel.h"
#include "simulation/snake/SnakePositionBuffer.h"

namespace brenmoor {

class SnakeRenderModel final : public ISnakeModel {
public:
    // A little under one sixth in single precision.
    static constexpr float BONE_SIZE = 0.1666666f;

    SnakeRenderModel(const SnakeSkinItemDescription* skin, std::vector<const SnakeSegmentDescription*> segments,
                     std::vector<const SnakeSkinColorDescription*> segmentColors,
                     const SnakeSkinColorDescription* tailColor, float targetLength);
    SnakeRenderModel(const SnakeRenderModel&) = delete;
    SnakeRenderModel& operator=(const SnakeRenderModel&) = delete;
    ~SnakeRenderModel() override { Destroy(); }

    float scale = 1.0f;
    float initialSpeedValue = 1.0f;
    float speedValue = 1.0f;
    std::vector<const SnakeSegmentDescription*> segmentDescriptionList;
    std::vector<const SnakeSkinColorDescription*> segmentColorDescriptionList;
    const SnakeSkinItemDescription* skinItemDescription;
    const SnakeSkinColorDescription* tailColor;
    float targetLength;
    SnakePositionBuffer snakePositionBuffer;
    engine::NativeList<Grid2DMaxRadiusObject> gridSnakePositions;                 // never filled here
    engine::NativeList<GridSnakePositionOperation> gridSnakePositionsOperations;  // never filled here
    engine::NativeList<SnakePosition> snakePositionsCache;                        // head first

    float headLength() const { return scale * 0.5f; }

    // A point of the path at `time`; the newest point's current length grows by its ground
    // distance from the previous newest, up to targetLength.
    void AddPosition(const glm::vec3& position, float time);
    // The body at `time`: the head interpolated there, then the points back to the tail.
    void GenerateSnakePositions(float time);
    void Reset();
    void Destroy();

    std::uint8_t id() const override { return 0; }
    float GetScale() const override { return scale; }
    float boneSize() const override { return BONE_SIZE; }
    float initialSpeed() const override { return initialSpeedValue; }
    const engine::NativeList<SnakePosition>& snakePositions() const override { return snakePositionsCache; }
    glm::vec3 headPosition() const override;
    float speed() const override { return speedValue; }
    const std::vector<const SnakeSegmentDescription*>& segmentDescriptions() const override {
        return segmentDescriptionList;
    }
    const std::vector<const SnakeSkinColorDescription*>& segmentColorDescriptions() const override {
        return segmentColorDescriptionList;
    }
    const SnakeSkinItemDescription* snakeSkinItemDescription() const override { return skinItemDescription; }
    const SnakeSkinColorDescription* tailColorDescription() const override { return tailColor; }
    void CreateNeckSnakePosition(SnakePosition& neck) const override;
    void CreateTailStartSnakePosition(float distanceTravelled, SnakePosition& position) const override;

private:
    bool destroyed_ = false;
};

}  // namespace brenmoor
