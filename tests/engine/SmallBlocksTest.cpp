#include "engine/SmallBlocks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace brenmoor::engine {
namespace {

bool SmallBlocksAligned(const void* block) { return reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t) == 0; }

// Blocks of every size, pooled or not, are distinct, aligned and keep what is written to them
// while others of the same size come and go.
TEST(SmallBlocks, BlocksOfEverySizeAreDistinctAlignedAndKeepTheirBytes) {
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{16}, std::size_t{17}, std::size_t{200},
                                    SmallBlocks::kMaxBytes, SmallBlocks::kMaxBytes + 1, std::size_t{5000}}) {
        SCOPED_TRACE(bytes);
        std::vector<unsigned char*> blocks;
        std::set<unsigned char*> distinct;
        for (int i = 0; i < 300; ++i) {
            auto* block = static_cast<unsigned char*>(SmallBlocks::Allocate(bytes));
            ASSERT_TRUE(SmallBlocksAligned(block));
            std::memset(block, i & 0xFF, bytes);
            blocks.push_back(block);
            distinct.insert(block);
            if (i % 3 == 2) {  // some go while others stay
                SmallBlocks::Free(blocks[blocks.size() - 2], bytes);
                distinct.erase(blocks[blocks.size() - 2]);
                blocks.erase(blocks.end() - 2);
            }
        }
        EXPECT_EQ(distinct.size(), blocks.size());
        for (unsigned char* block : blocks) {
            const unsigned char first = block[0];
            for (std::size_t b = 1; b < bytes; ++b) ASSERT_EQ(block[b], first);
            SmallBlocks::Free(block, bytes);
        }
    }
    SmallBlocks::Free(nullptr, 16);
}

// Threads making and freeing blocks of one size at once never get the same block.
TEST(SmallBlocks, ThreadsNeverShareABlock) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::vector<std::thread> threads;
    std::vector<int> intact(kThreads, 1);  // one per thread, apart (no shared words)
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &intact] {
            // Each block holds a number only this thread wrote: a block handed to two threads at
            // once would end up holding the other's.
            struct Held {
                std::uint32_t* block;
                std::uint32_t value;
                bool Intact() const { return block[0] == value && block[11] == value; }
            };
            std::vector<Held> mine;
            for (int round = 0; round < kRounds; ++round) {
                auto* block = static_cast<std::uint32_t*>(SmallBlocks::Allocate(48));
                const auto value = static_cast<std::uint32_t>(t * kRounds + round);
                block[0] = block[11] = value;
                mine.push_back({block, value});
                if (round % 2 == 1) {
                    const Held gone = mine[mine.size() - 2];
                    if (!gone.Intact()) intact[t] = 0;
                    SmallBlocks::Free(gone.block, 48);
                    mine.erase(mine.end() - 2);
                }
            }
            for (const Held& held : mine) {
                if (!held.Intact()) intact[t] = 0;
                SmallBlocks::Free(held.block, 48);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(intact[t], 1) << "thread " << t;
}

}  // namespace
}  // namespace brenmoor::engine
