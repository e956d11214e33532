// The transform array hands a job that places a batch at once each batch of consecutive indices,
// and every other job each transform alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "presentation/snake/TransformArray.h"
#include "tests/support/EngineTestSupport.h"

namespace brenmoor {
namespace transform_array_test {
namespace {

struct Calls {
    std::mutex mutex;
    std::vector<std::pair<int, int>> ranges;
    std::vector<int> indices;
};

struct RangeJob {
    Calls* calls;
    const std::vector<engine::Transform*>* expected;
    void ExecuteRange(int first, int last, engine::Transform* const* transforms) const {
        std::lock_guard<std::mutex> lock(calls->mutex);
        calls->ranges.emplace_back(first, last);
        for (int i = first; i < last; ++i) EXPECT_EQ(transforms[i], (*expected)[static_cast<std::size_t>(i)]);
    }
};

struct OneJob {
    Calls* calls;
    void Execute(int index, engine::Transform&) const {
        std::lock_guard<std::mutex> lock(calls->mutex);
        calls->indices.push_back(index);
    }
};

class TransformArrayTest : public engine::testing::EngineTest {
protected:
    TransformArrayTest() {
        for (int i = 0; i < 150; ++i) {
            engine::Transform* t = i % 50 == 7 ? nullptr : &engine::GameObject::Create("Bone")->transform();
            array.Add(t);
            listed.push_back(t);
        }
    }
    TransformArray array;
    std::vector<engine::Transform*> listed;
};

TEST_F(TransformArrayTest, ARangeJobGetsEachBatchOfConsecutiveIndicesOnce) {
    Calls scheduled;
    array.Schedule(RangeJob{&scheduled, &listed}, {}, 64).Complete();
    std::sort(scheduled.ranges.begin(), scheduled.ranges.end());
    EXPECT_EQ(scheduled.ranges, (std::vector<std::pair<int, int>>{{0, 64}, {64, 128}, {128, 150}}));
    Calls ran;
    array.Run(RangeJob{&ran, &listed});
    EXPECT_EQ(ran.ranges, (std::vector<std::pair<int, int>>{{0, 150}}));
}

TEST_F(TransformArrayTest, AOneTransformJobGetsEachListedTransformOnce) {
    Calls scheduled;
    array.Schedule(OneJob{&scheduled}, {}, 64).Complete();
    std::sort(scheduled.indices.begin(), scheduled.indices.end());
    std::vector<int> live;
    for (int i = 0; i < 150; ++i)
        if (listed[static_cast<std::size_t>(i)] != nullptr) live.push_back(i);
    EXPECT_EQ(scheduled.indices, live);
}

}  // namespace
}  // namespace transform_array_test
}  // namespace brenmoor
