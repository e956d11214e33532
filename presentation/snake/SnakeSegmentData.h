#pragma once
// The plain records the body jobs pass between each other: one entry per segment of the
// chain, and one entry per visible stretch of the body.

#include <cstdint>

#include <glm/vec3.hpp>

namespace brenmoor {

// One segment of the chain, in bone terms: `boneCount` whole bone spacings starting at bone
// `boneIndex`, plus (the filler only) `additionalLength` of world length beyond them.
struct SnakeBodySegmentInfo {
    std::int32_t boneCount = 0;
    std::int32_t boneIndex = 0;
    float additionalLength = 0.0f;

    SnakeBodySegmentInfo() = default;
    SnakeBodySegmentInfo(std::int32_t boneIndex_, std::int32_t boneCount_, float additionalLength_)
        : boneCount(boneCount_), boneIndex(boneIndex_), additionalLength(additionalLength_) {}

    float GetLength(float boneSizeScaled) const {
        return static_cast<float>(boneCount) * boneSizeScaled + additionalLength;
    }
};

// One visible stretch of the body: its ranges in the shared point lists and the bones it places.
struct SnakeSegmentData {
    std::int32_t snakeStartBoneIndex = 0;
    std::int32_t snakeEndBoneIndex = 0;
    std::int32_t pointsIndex = 0;
    std::int32_t pointsCount = 0;
    std::int32_t normalsIndex = 0;
    std::int32_t normalsCount = 0;
    std::int32_t lengthsIndex = 0;
    std::int32_t lengthsCount = 0;
    std::int32_t bonePointsIndex = 0;
    std::int32_t bonePointsCount = 0;
    std::int32_t boneNormalsIndex = 0;
    std::int32_t boneNormalsCount = 0;
    std::int32_t startBodySegmentIndex = 0;
    std::int32_t startBoneIndex = 0;
    float segmentLength = 0.0f;
    std::int32_t hasRawStartPoint = 0;
    std::int32_t hasRawEndPoint = 0;
    glm::vec3 startDirectionPoint{0.0f};
    glm::vec3 rawStartPoint{0.0f};
    glm::vec3 rawStartNormal{0.0f};
    glm::vec3 rawEndPoint{0.0f};
    glm::vec3 rawEndNormal{0.0f};
    float rawStartLength = 0.0f;
    float rawSegmentLength = 0.0f;

    bool HasRawStartPoint() const { return hasRawStartPoint == 1; }
    bool HasRawEndPoint() const { return hasRawEndPoint == 1; }

    void SetPoints(std::int32_t index, std::int32_t count) {
        pointsIndex = index;
        pointsCount = count;
    }
    void SetNormals(std::int32_t index, std::int32_t count) {
        normalsIndex = index;
        normalsCount = count;
    }
    void SetLengths(std::int32_t index, std::int32_t count) {
        lengthsIndex = index;
        lengthsCount = count;
    }
    void SetBonePoints(std::int32_t index, std::int32_t count) {
        bonePointsIndex = index;
        bonePointsCount = count;
    }
    void SetBoneNormals(std::int32_t index, std::int32_t count) {
        boneNormalsIndex = index;
        boneNormalsCount = count;
    }

    // The bones [start, end) this stretch places: from the first bone of its start segment
    // to the first bone of the first segment its bone points do not reach.
    template <typename Infos>
    void DetermineSnakeBoneIndexes(const Infos& infos) {
        const int count = infos.Length();
        const int k = startBodySegmentIndex;
        if (k < 0 || k >= count) {
            snakeStartBoneIndex = snakeEndBoneIndex = 0;
            return;
        }
        snakeStartBoneIndex = infos[k].boneIndex;
        int a = infos[k].boneCount - startBoneIndex + (infos[k].additionalLength > 0.0f ? 1 : 0);
        if (a < 2) a = 2;
        a += 1;
        int j = k + 1;
        int last = k;
        while (j < count && a < bonePointsCount) {
            a += infos[j].boneCount + (infos[j].additionalLength > 0.0f ? 1 : 0);
            last = j;
            ++j;
        }
        snakeEndBoneIndex = j < count ? infos[j].boneIndex : infos[last].boneIndex + infos[last].boneCount + 1;
    }
};

}  // namespace brenmoor
