#pragma once
// Fixed-size blocks for what the engine makes and frees by the thousand (scene
// objects): carved from large chunks (huge pages after the first) and reused
// last-freed first, so making one costs no call into the heap and a scene's
// objects sit close together. Freed blocks are listed apart from the blocks
// themselves, so handing one out reads no block, and the next one's lines are
// fetched while the caller fills the one it got. Chunks are kept until the
// pool goes. Main thread only.

#include <cstddef>
#include <memory>
#include <vector>

namespace brenmoor::engine {

class BlockPool {
public:
    /// Blocks of `blockSize` bytes aligned to `alignment` (a power of two).
    BlockPool(std::size_t blockSize, std::size_t alignment, std::size_t blocksPerChunk = 128);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// An uninitialised block; throws std::bad_alloc when memory runs out.
    void* Allocate();
    /// Gives back a block from Allocate (its object already destroyed).
    void Free(void* block);
    /// Makes sure `blocks` more can be handed out without a new chunk, making the chunks now
    /// and touching their pages (a huge page's first touch clears all of it, which costs
    /// milliseconds): called while loading, so that a later frame's new object does not.
    void Reserve(std::size_t blocks);
    /// Blocks that can be handed out before a new chunk is needed.
    std::size_t spare() const { return free_.size() + static_cast<std::size_t>(end_ - next_) / blockSize_; }

private:
    struct ChunkDeleter {
        std::size_t alignment;
        void operator()(std::byte* chunk) const;
    };
    void AddChunk();
    /// Asks for the block's lines ahead of the writes that make an object there.
    void Prefetch(const std::byte* block) const;

    std::size_t blockSize_;
    std::size_t alignment_;
    std::size_t blocksPerChunk_;
    std::vector<std::unique_ptr<std::byte, ChunkDeleter>> chunks_;
    std::vector<std::byte*> free_;  // freed blocks, last freed last; room for every block made
    std::size_t blocks_ = 0;        // in all chunks
    std::byte* next_ = nullptr;     // the newest chunk's blocks not yet handed out
    std::byte* end_ = nullptr;
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;
};

}  // namespace brenmoor::engine
