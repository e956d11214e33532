#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "data/descriptions/LevelDescription.h"
#include "simulation/level/GroundMapBuffers.h"
#include "simulation/level/GroundMaps.h"
#include "simulation/level/LevelMetadata.h"
#include "simulation/level/LevelModel.h"

namespace brenmoor {
namespace {

LevelDescription Level() {
    LevelDescription description;
    description.bounds = Bounds(glm::vec3(10.0f, 2.0f, -4.0f), glm::vec3(200.0f, 10.0f, 200.0f));
    description.groundMapsWidth = 3;
    description.groundMapsHeight = 2;
    return description;
}

TEST(LevelModelTest, WirePointsAndWorldPositions) {
    LevelDescription description = Level();
    LevelModel level(description);
    EXPECT_EQ(level.bounds, description.bounds);
    EXPECT_EQ(level.description, &description);
    EXPECT_EQ(level.GetPoint(description.bounds.center), Point(0, 0));
    glm::vec3 centre = level.GetGlobalPosition(Point(0, 0));
    EXPECT_EQ(centre, description.bounds.center);
    EXPECT_EQ(level.GetPoint({110.0f, 99.0f, -4.0f}), Point(32767, 0));
    glm::vec3 back = level.GetGlobalPosition(Point(32767, -32767));
    EXPECT_NEAR(back.x, 110.0f, 1e-4f);
    EXPECT_NEAR(back.z, -104.0f, 1e-4f);
    EXPECT_EQ(back.y, 2.0f);
    EXPECT_FLOAT_EQ(LevelModel::Scale(32767.0f), 100.0f);
    EXPECT_FLOAT_EQ(LevelModel::Unscale(100.0f), 32767.0f);
}

class GroundMapsTest : public ::testing::Test {
protected:
    // Columns along x from -1 to 1, rows along z from -1 to 1 (a 3 x 2 map).
    GroundMapsTest()
        : buffers(3, 2, Bounds(glm::vec3(0.0f), glm::vec3(2.0f, 2.0f, 2.0f)), std::vector<float>{0, 1, 2, 10, 11, 12},
                  std::vector<glm::vec3>{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1}}) {}

    GroundMapBuffers buffers;
};

TEST_F(GroundMapsTest, SamplesBilinearly) {
    GroundMaps maps = buffers.groundMaps;
    EXPECT_FLOAT_EQ(maps.GetHeight({-1.0f, 0.0f, -1.0f}), 0.0f);
    EXPECT_FLOAT_EQ(maps.GetHeight({-0.5f, 0.0f, -1.0f}), 0.5f);
    EXPECT_FLOAT_EQ(maps.GetHeight({0.5f, 0.0f, 0.0f}), 6.5f);
    glm::vec3 normal = maps.GetNormal({0.5f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(normal.x, 1.5f);
    EXPECT_FLOAT_EQ(normal.z, 0.5f);  // not re-normalised
}

TEST_F(GroundMapsTest, EdgesAndOutsidePositionsClampToTheMaps) {
    GroundMaps maps = buffers.groundMaps;
    float u = -1.0f;
    float v = -1.0f;
    GroundMaps::MapCoordinates corner = maps.GetMapCoordinates({1.0f, 0.0f, 1.0f}, u, v);
    EXPECT_EQ(corner.bottomLeft, std::make_pair(2, 1));
    EXPECT_EQ(corner.topRight, std::make_pair(2, 1));
    EXPECT_EQ(u, 0.0f);
    EXPECT_EQ(v, 0.0f);
    EXPECT_FLOAT_EQ(maps.GetHeight({1.0f, 0.0f, 1.0f}), 12.0f);
    EXPECT_FLOAT_EQ(maps.GetHeight({-50.0f, 0.0f, 0.0f}), 5.0f);
    EXPECT_FLOAT_EQ(maps.GetHeight({50.0f, 0.0f, -50.0f}), 2.0f);
    // Not a number counts as the maximum.
    EXPECT_FLOAT_EQ(maps.GetHeight({std::nanf(""), 0.0f, std::nanf("")}), 12.0f);
}

TEST_F(GroundMapsTest, HeightAndNormalTogetherAreTheValuesEachGivesAlone) {
    GroundMaps maps = buffers.groundMaps;
    const glm::vec3 positions[] = {{-1.0f, 0.0f, -1.0f}, {0.5f, 0.0f, 0.0f},   {0.3f, 0.0f, 0.7f},
                                   {1.0f, 0.0f, 1.0f},   {-50.0f, 0.0f, 0.0f}, {std::nanf(""), 0.0f, 0.2f}};
    for (const glm::vec3& p : positions) {
        glm::vec3 normal(-9.0f);
        const float height = maps.GetHeightAndNormal(p, normal);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(height), std::bit_cast<std::uint32_t>(maps.GetHeight(p)));
        EXPECT_EQ(normal, maps.GetNormal(p));
    }
    // Asking ahead for the samples at the edges, outside, at not a number and in maps without
    // samples changes nothing read.
    engine::NativeArray<glm::vec3> asked(static_cast<int>(std::size(positions)), engine::Allocator::Persistent);
    for (int i = 0; i < asked.Length(); ++i) asked[i] = positions[i];
    maps.PrefetchSamples(asked);
    GroundMaps().PrefetchSamples(asked);
    asked.Dispose();
    EXPECT_FLOAT_EQ(maps.GetHeight({1.0f, 0.0f, 1.0f}), 12.0f);
    glm::vec3 normal(-9.0f);
    EXPECT_EQ(GroundMaps().GetHeightAndNormal({1.0f, 0.0f, 1.0f}, normal), 0.0f);  // no samples
    EXPECT_EQ(normal, glm::vec3(0.0f));
}

// The weights within a cell are the coordinates' remainders by 1, bit for bit, across the map:
// sample columns and rows, points just beside them and the map's far edge.
TEST(GroundMapsWeights, AreTheRemaindersOfTheMapCoordinates) {
    constexpr int kSamples = 257;
    const Bounds bounds(glm::vec3(3.0f, 0.0f, -7.0f), glm::vec3(1000.0f, 4.0f, 600.0f));
    GroundMapBuffers maps(kSamples, kSamples, bounds, std::vector<float>(kSamples * kSamples, 0.0f),
                          std::vector<glm::vec3>(kSamples * kSamples, glm::vec3(0.0f, 1.0f, 0.0f)));
    const glm::vec3 low = bounds.center - bounds.extents;
    const glm::vec3 size = 2.0f * bounds.extents;
    for (int i = 0; i <= 40000; ++i) {
        const float t = static_cast<float>(i) / 40000.0f;
        for (const float along : {t, std::nextafter(t, 0.0f), std::nextafter(t, 1.0f)}) {
            const glm::vec3 position(low.x + size.x * along, 0.0f, low.z + size.z * (1.0f - along));
            float u = -1.0f;
            float v = -1.0f;
            const GroundMaps::MapCoordinates c = maps.groundMaps.GetMapCoordinates(position, u, v);
            const float fx = std::clamp((position.x - low.x) / size.x * (kSamples - 1.0f), 0.0f, kSamples - 1.0f);
            const float fy = std::clamp((position.z - low.z) / size.z * (kSamples - 1.0f), 0.0f, kSamples - 1.0f);
            ASSERT_EQ(std::bit_cast<std::uint32_t>(u), std::bit_cast<std::uint32_t>(std::fmod(fx, 1.0f))) << i;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(v), std::bit_cast<std::uint32_t>(std::fmod(fy, 1.0f))) << i;
            ASSERT_EQ(c.bottomLeft.first, static_cast<int>(std::floor(fx))) << i;
        }
    }
}

TEST(GroundMapBuffersTest, RejectsMapsOfTheWrongLengthAndSamplesNothingWhenEmpty) {
    std::vector<float> heights(5);
    std::vector<glm::vec3> normals(6);
    EXPECT_THROW(GroundMapBuffers(3, 2, Bounds(), heights, normals), std::invalid_argument);
    GroundMapBuffers flat(1, 1, Bounds(glm::vec3(0.0f), glm::vec3(0.0f)), std::vector<float>{4.0f},
                          std::vector<glm::vec3>{{0, 1, 0}});
    EXPECT_FLOAT_EQ(flat.groundMaps.GetHeight({3.0f, 0.0f, 3.0f}), 4.0f);
    GroundMaps none;
    EXPECT_EQ(none.GetHeight({0.0f, 0.0f, 0.0f}), 0.0f);
}

// A level's flat ground is made once and read in place by every metadata and ground map of
// that size; a metadata that is written gets samples of its own, and nobody else sees it.
TEST(GroundMapBuffersTest, FlatGroundIsSharedReadOnlyAndAWriterGetsItsOwnCopy) {
    const Bounds bounds(glm::vec3(0.0f), glm::vec3(2.0f, 2.0f, 2.0f));
    LevelMetadata firstMetadata;
    LevelMetadata secondMetadata;
    firstMetadata.UseFlatGround(6);
    secondMetadata.UseFlatGround(6);
    // Read through const views: a mutable access is a write and takes a copy.
    const LevelMetadata& first = firstMetadata;
    const LevelMetadata& second = secondMetadata;
    ASSERT_EQ(first.heightMap.size(), 6u);
    ASSERT_EQ(first.normalMap.size(), 6u);
    EXPECT_TRUE(first.heightMap.IsShared());
    EXPECT_EQ(first.heightMap.data(), second.heightMap.data());
    EXPECT_EQ(first.normalMap.data(), second.normalMap.data());
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(first.heightMap[i], 0.0f);
        EXPECT_EQ(first.normalMap[i], glm::vec3(0.0f, 1.0f, 0.0f));
    }
    // Sizes that are not a multiple of the fill's stride of four come out whole too.
    LevelMetadata oddMetadata;
    oddMetadata.UseFlatGround(7);
    const LevelMetadata& odd = oddMetadata;
    EXPECT_EQ(odd.normalMap.back(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(odd.heightMap.back(), 0.0f);

    auto shared = std::make_unique<GroundMapBuffers>(3, 2, bounds, first);
    EXPECT_EQ(shared->heightMap.GetUnsafePtr(), first.heightMap.data());  // read in place, not copied
    EXPECT_EQ(shared->normalMap.GetUnsafePtr(), first.normalMap.data());
    EXPECT_EQ(shared->groundMaps.GetHeight({0.5f, 0.0f, 0.5f}), 0.0f);
    EXPECT_EQ(shared->groundMaps.GetNormal({0.5f, 0.0f, 0.5f}), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_THROW(GroundMapBuffers(2, 2, bounds, first), std::invalid_argument);

    secondMetadata.heightMap[4] = 5.0f;  // the writer's own copy
    EXPECT_FALSE(second.heightMap.IsShared());
    EXPECT_NE(second.heightMap.data(), first.heightMap.data());
    EXPECT_EQ(first.heightMap[4], 0.0f);
    EXPECT_EQ(shared->groundMaps.GetHeight({0.0f, 0.0f, 1.0f}), 0.0f);
    GroundMapBuffers copied(3, 2, bounds, second);
    EXPECT_NE(copied.heightMap.GetUnsafePtr(), second.heightMap.data());
    EXPECT_EQ(copied.heightMap.GetAllocator(), engine::Allocator::Persistent);
    EXPECT_FLOAT_EQ(copied.groundMaps.GetHeight({0.0f, 0.0f, 1.0f}), 5.0f);

    // The buffers let the samples go on Destroy (twice is harmless), and the samples outlive
    // every user, for the next level of that size.
    shared->Destroy();
    EXPECT_FALSE(shared->heightMap.IsCreated());
    shared->Destroy();
    shared.reset();
    LevelMetadata laterMetadata;
    laterMetadata.UseFlatGround(6);
    EXPECT_EQ(std::as_const(laterMetadata).heightMap.data(), first.heightMap.data());
    laterMetadata.heightMap = std::vector<float>{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(laterMetadata.heightMap.IsShared());
    EXPECT_EQ(std::as_const(laterMetadata).heightMap[5], 6.0f);
    const std::vector<float> copy = first.heightMap;
    EXPECT_EQ(copy, std::vector<float>(6, 0.0f));
}

// The shared flat ground is sampled without reading it: every sampling must give the very bits
// the bilinear blend of its samples gives, at the edges, outside the level and for positions
// that are not numbers too. The same samples, copied, take the blend.
TEST(GroundMapBuffersTest, FlatGroundSamplesTheBitsOfTheBlend) {
    constexpr int kWidth = 17;
    constexpr int kHeight = 9;
    const Bounds bounds(glm::vec3(3.0f, 1.0f, -2.0f), glm::vec3(50.0f, 5.0f, 40.0f));
    LevelMetadata flatMetadata;
    flatMetadata.UseFlatGround(kWidth * kHeight);
    const LevelMetadata& flat = flatMetadata;
    GroundMapBuffers shared(kWidth, kHeight, bounds, flat);
    GroundMapBuffers copied(kWidth, kHeight, bounds, flat.heightMap.span(), flat.normalMap.span());
    ASSERT_TRUE(shared.groundMaps.IsFlat());
    ASSERT_FALSE(copied.groundMaps.IsFlat());

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const glm::vec3 low = bounds.center - bounds.extents;
    const glm::vec3 high = bounds.center + bounds.extents;
    std::vector<float> xs{low.x, high.x, -0.0f, 0.0f, nan, inf, -inf, 1e30f, -1e30f, std::nextafter(low.x, 0.0f),
                          std::nextafter(high.x, 0.0f)};
    std::vector<float> zs{low.z, high.z, -0.0f, 0.0f, nan, inf, -inf, 1e30f, -1e30f, std::nextafter(low.z, 0.0f),
                          std::nextafter(high.z, 0.0f)};
    // Across the level and beyond it on every side, on and between the samples.
    for (int i = -20; i <= 220; ++i) {
        xs.push_back(low.x + (high.x - low.x) * static_cast<float>(i) / 200.0f);
        zs.push_back(low.z + (high.z - low.z) * static_cast<float>(i) / 200.0f);
    }
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    for (float x : xs) {
        for (float z : zs) {
            for (float y : {0.0f, -7.0f, nan}) {
                const glm::vec3 p(x, y, z);
                glm::vec3 sharedNormal(-1.0f);
                glm::vec3 copiedNormal(-1.0f);
                const float sharedHeight = shared.groundMaps.GetHeightAndNormal(p, sharedNormal);
                const float copiedHeight = copied.groundMaps.GetHeightAndNormal(p, copiedNormal);
                ASSERT_EQ(bits(sharedHeight), bits(copiedHeight)) << x << ' ' << z;
                ASSERT_EQ(bits(shared.groundMaps.GetHeight(p)), bits(copied.groundMaps.GetHeight(p))) << x << ' ' << z;
                const glm::vec3 sharedOnly = shared.groundMaps.GetNormal(p);
                const glm::vec3 copiedOnly = copied.groundMaps.GetNormal(p);
                for (int c = 0; c < 3; ++c) {
                    ASSERT_EQ(bits(sharedNormal[c]), bits(copiedNormal[c])) << x << ' ' << z << ' ' << c;
                    ASSERT_EQ(bits(sharedOnly[c]), bits(copiedOnly[c])) << x << ' ' << z << ' ' << c;
                }
            }
        }
    }

    // Only the flat maps themselves, whole, are flat: not a writer's copy, nor other samples
    // that share nothing, nor maps without samples.
    LevelMetadata written;
    written.UseFlatGround(kWidth * kHeight);
    written.heightMap[3] = 0.0f;
    EXPECT_FALSE(std::as_const(written).HasFlatGround());
    EXPECT_FALSE(GroundMapBuffers(kWidth, kHeight, bounds, std::as_const(written)).groundMaps.IsFlat());
    LevelMetadata own;
    own.heightMap = std::vector<float>(kWidth * kHeight, 0.0f);
    own.normalMap = std::vector<glm::vec3>(kWidth * kHeight, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(std::as_const(own).HasFlatGround());
    EXPECT_TRUE(flat.HasFlatGround());
    LevelMetadata empty;
    empty.UseFlatGround(0);
    GroundMapBuffers none(0, 0, bounds, std::as_const(empty));
    EXPECT_FALSE(none.groundMaps.IsFlat());
    glm::vec3 normal(-1.0f);
    EXPECT_EQ(none.groundMaps.GetHeightAndNormal({1.0f, 0.0f, 1.0f}, normal), 0.0f);
    EXPECT_EQ(normal, glm::vec3(0.0f));
}

}  // namespace
}  // namespace brenmoor
