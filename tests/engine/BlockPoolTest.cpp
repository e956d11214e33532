#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

#include "engine/BlockPool.h"

namespace brenmoor::engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBlockPoolBypassed = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kBlockPoolBypassed = true;
#else
constexpr bool kBlockPoolBypassed = false;
#endif
#else
constexpr bool kBlockPoolBypassed = false;
#endif

// Blocks reserved ahead are there to hand out: distinct, aligned, writable, the ones left in
// the chunk before the reserve included, and freed ones come back first.
TEST(BlockPoolReserve, ReservedBlocksAreHandedOutWithoutANewChunk) {
    BlockPool pool(48, 16, 4);
    std::set<void*> seen{pool.Allocate(), pool.Allocate()};
    pool.Reserve(5000);
    if (!kBlockPoolBypassed) {
        EXPECT_GE(pool.spare(), 5000u);
    }
    const std::size_t before = pool.spare();
    for (int i = 0; i < 5000; ++i) {
        void* block = pool.Allocate();
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
        ASSERT_TRUE(seen.insert(block).second) << "block " << i << " handed out twice";
        std::memset(block, 0xAB, 48);
    }
    if (!kBlockPoolBypassed) {
        EXPECT_EQ(pool.spare(), before - 5000);
    }
    void* last = *seen.begin();
    pool.Free(last);
    seen.erase(last);
    void* again = pool.Allocate();
    if (!kBlockPoolBypassed) {
        EXPECT_EQ(again, last);
    }
    seen.insert(again);
    // Enough already: nothing changes.
    const std::size_t now = pool.spare();
    pool.Reserve(now);
    EXPECT_EQ(pool.spare(), now);
    for (void* block : seen) pool.Free(block);
}

}  // namespace
}  // namespace brenmoor::engine
