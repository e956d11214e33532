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

// Job copies share one recorder through a pointer. Appends take the mutex because scheduled
// batches may run on several threads; the tests read the vectors without it, only after Complete
// or Run has returned.
struct Calls {
    std::mutex mutex;
    std::vector<std::pair<int, int>> ranges;
    std::vector<int> indices;
};

struct RangeJob {
    Calls* calls;
    const std::vector<engine::Transform*>* expected;
    // The pointer is indexed by position in the whole array, not from the start of the batch: in
    // batch 64 to 128 the first entry read is transforms[64], which must equal listed[64].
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
            // Null entries land at 7, 57 and 107, so 147 of the 150 slots are live. The nulls go
            // into both lists, which keeps their indices aligned.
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
    // Batches can finish in any order, so the ranges are sorted before comparison. 150 entries in
    // batches of 64 leave a last batch of 22, and null entries do not split a range.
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
    // Equality with the sorted live indices rules out a skipped transform, a repeated one and a
    // call for a null slot.
    EXPECT_EQ(scheduled.indices, live);
}

// An array that never got a transform (it holds no list yet) runs as an empty one, and the
// list it then takes is the one its jobs read.
TEST_F(TransformArrayTest, AnArrayNeverFilledRunsEmptyThenTakesItsFirstTransforms) {
    TransformArray empty(8);
    const std::vector<engine::Transform*> none;
    EXPECT_EQ(empty.length(), 0);
    EXPECT_TRUE(empty.transforms().empty());
    Calls scheduled;
    empty.Schedule(RangeJob{&scheduled, &none}).Complete();
    empty.Schedule(OneJob{&scheduled}).Complete();
    EXPECT_TRUE(scheduled.ranges.empty());
    EXPECT_TRUE(scheduled.indices.empty());
    Calls ran;
    empty.Run(RangeJob{&ran, &none});
    // Unlike Schedule, which makes no call for an empty array, Run still calls a range job once,
    // with first equal to last.
    EXPECT_EQ(ran.ranges, (std::vector<std::pair<int, int>>{{0, 0}}));

    // Indices 0 to 2 come before the first null at 7, so these are three live transforms.
    const std::vector<engine::Transform*> first(listed.begin(), listed.begin() + 3);
    for (engine::Transform* t : first) empty.Add(t);
    Calls filled;
    empty.Run(RangeJob{&filled, &first});
    EXPECT_EQ(filled.ranges, (std::vector<std::pair<int, int>>{{0, 3}}));
    EXPECT_EQ(empty.transforms(), first);
    empty.Clear();
    EXPECT_EQ(empty.length(), 0);
}

}  // namespace
}  // namespace transform_array_test
}  // namespace brenmoor
