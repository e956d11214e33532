#pragma once
// Indexes filed under a ring of headings, as one bit per index and heading: heading k's
// indexes are read back in increasing order, each once. A bot's decision files each circle in
// range under the few headings it may touch, then reads heading after heading. The bits of 64
// indexes lie together for every heading (a block of headingCount words), so filing a circle
// under its few headings touches one or two neighbouring words (a run of neighbouring indexes
// filed together sets its bits of each word at once) and nothing is counted, sorted or moved;
// a heading is read by walking its word of each block. Storage is kept from one
// filling to the next.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace brenmoor {

class HeadingBuckets {
public:
    // The indexes filed under one heading, in increasing order.
    class Row {
    public:
        struct End {};
        class Iterator {
        public:
            std::uint32_t operator*() const { return base_ + static_cast<std::uint32_t>(std::countr_zero(word_)); }
            Iterator& operator++() {
                word_ &= word_ - 1;
                if (word_ == 0) Advance();
                return *this;
            }
            bool operator!=(End) const { return word_ != 0; }
            bool operator==(End) const { return word_ == 0; }

        private:
            friend class Row;
            Iterator(const std::uint64_t* words, std::size_t stride, std::size_t blocks)
                : words_(words), stride_(stride), blocksLeft_(blocks) {
                if (blocksLeft_ > 0) word_ = *words_;
                if (word_ == 0) Advance();
            }
            void Advance() {
                while (word_ == 0 && blocksLeft_ > 1) {
                    --blocksLeft_;
                    words_ += stride_;
                    base_ += 64;
                    word_ = *words_;
                }
            }
            const std::uint64_t* words_;
            std::size_t stride_;
            std::size_t blocksLeft_;
            std::uint64_t word_ = 0;
            std::uint32_t base_ = 0;
        };

        Iterator begin() const { return Iterator(words_, stride_, blocks_); }
        End end() const { return {}; }
        bool empty() const { return !(begin() != end()); }
        // Calls f(index) for each index, in increasing order.
        template <typename F>
        void ForEach(F&& f) const {
            const std::uint64_t* words = words_;
            for (std::size_t b = 0; b < blocks_; ++b, words += stride_) {
                std::uint64_t word = *words;
                const auto base = static_cast<std::uint32_t>(b * 64);
                while (word != 0) {
                    f(base + static_cast<std::uint32_t>(std::countr_zero(word)));
                    word &= word - 1;
                }
            }
        }

    private:
        friend class HeadingBuckets;
        Row(const std::uint64_t* words, std::size_t stride, std::size_t blocks)
            : words_(words), stride_(stride), blocks_(blocks) {}
        const std::uint64_t* words_;
        std::size_t stride_;
        std::size_t blocks_;
    };

    // Empties the buckets and starts a filling for `headingCount` headings (none below 1),
    // with room made for indexes below `indexCount` (more grow the storage as they come).
    void Clear(int headingCount, std::size_t indexCount = 0) {
        headingCount_ = std::max(headingCount, 0);
        blocks_ = headingCount_ > 0 ? (indexCount + 63) / 64 : 0;
        bits_.assign(blocks_ * static_cast<std::size_t>(headingCount_), 0);
    }
    // Files `index` under headings first to last, inclusive, counted round the ring (a heading
    // below 0 or at headingCount or above names the one a turn away); a range a turn long or
    // longer files it under every heading. An empty range files nothing.
    [[gnu::always_inline]] void FileRange(std::uint32_t index, int first, int last) {
        FileRunRange(index, 1, first, last);
    }
    // Files `index` under every heading.
    [[gnu::always_inline]] void FileEverywhere(std::uint32_t index) { FileRunEverywhere(index, 1); }
    // The same for the `count` indexes from `firstIndex` on, at once: a run of neighbouring
    // indexes sets its bits of a block in one word per heading.
    [[gnu::always_inline]] void FileRunRange(std::uint32_t firstIndex, std::uint32_t count, int first, int last) {
        const int headings = headingCount_;
        if (headings == 0 || first > last) return;
        const long long length = static_cast<long long>(last) - first + 1;
        if (length >= headings) {
            FileRunEverywhere(firstIndex, count);
            return;
        }
        // The run from `from`, cut in two where it passes the ring's end.
        const int from = Wrap(first, headings);
        const int to = from + static_cast<int>(length);
        const int stop = to < headings ? to : headings;
        ForEachRunWord(firstIndex, count, [&](std::uint64_t* block, std::uint64_t bits) {
            for (int k = from; k < stop; ++k) block[k] |= bits;
            for (int k = 0; k < to - headings; ++k) block[k] |= bits;
        });
    }
    [[gnu::always_inline]] void FileRunEverywhere(std::uint32_t firstIndex, std::uint32_t count) {
        const int headings = headingCount_;
        if (headings == 0) return;
        ForEachRunWord(firstIndex, count, [&](std::uint64_t* block, std::uint64_t bits) {
            for (int k = 0; k < headings; ++k) block[k] |= bits;
        });
    }

    int headingCount() const { return headingCount_; }
    // The indexes filed under a heading (0 to headingCount - 1), in increasing order.
    Row operator[](int heading) const {
        const auto stride = static_cast<std::size_t>(headingCount_);
        if (blocks_ == 0) return Row(nullptr, stride, 0);
        return Row(bits_.data() + static_cast<std::size_t>(heading), stride, blocks_);
    }
    // Entries over every heading.
    std::size_t size() const {
        std::size_t total = 0;
        for (const std::uint64_t word : bits_) total += static_cast<std::size_t>(std::popcount(word));
        return total;
    }

private:
    // Calls f(block, bits) for each block the run of indexes touches, with the run's bits in it.
    template <typename F>
    [[gnu::always_inline]] void ForEachRunWord(std::uint32_t firstIndex, std::uint32_t count, F&& f) {
        while (count > 0) {
            const std::uint32_t shift = firstIndex & 63u;
            const std::uint32_t taken = std::min(count, 64u - shift);
            const std::uint64_t ones = taken == 64u ? ~std::uint64_t{0} : (std::uint64_t{1} << taken) - 1u;
            f(BlockOf(firstIndex), ones << shift);
            firstIndex += taken;
            count -= taken;
        }
    }
    std::uint64_t* BlockOf(std::uint32_t index) {
        const std::size_t block = index >> 6;
        if (block >= blocks_) [[unlikely]]
            Grow(block + 1);
        return bits_.data() + block * static_cast<std::size_t>(headingCount_);
    }
    // Out of line: a filling told its index count up front never grows.
    [[gnu::noinline]] void Grow(std::size_t blocks) {
        blocks_ = blocks;
        bits_.resize(blocks_ * static_cast<std::size_t>(headingCount_), 0);
    }
    static int Wrap(int m, int count) {
        if (m < 0)
            m += count;
        else if (m >= count)
            m -= count;
        if (m < 0 || m >= count) {  // more than a turn away
            m %= count;
            if (m < 0) m += count;
        }
        return m;
    }

    int headingCount_ = 0;
    std::size_t blocks_ = 0;
    std::vector<std::uint64_t> bits_;  // blocks_ blocks of headingCount_ words
};

}  // namespace brenmoor
