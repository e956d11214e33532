#pragma once
// Indexes filed under a ring of headings, all in one contiguous array: heading k's indexes
// lie together, in the order they were filed. A bot's decision files each circle in range
// under the few headings it may touch, then reads heading after heading; one block read in
// order costs far less than a growing list per heading written in turn. Filing records a
// range of headings per index; Build lays them out (count, then place) in two passes.
// Storage is kept from one filling to the next.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace brenmoor {

class HeadingBuckets {
public:
    // Empties the buckets and starts a filling for `headingCount` headings (none below 1).
    void Clear(int headingCount) {
        headingCount_ = std::max(headingCount, 0);
        filings_.clear();
        starts_.assign(static_cast<std::size_t>(headingCount_) + 1, 0);
        indexes_.clear();
    }
    // Files `index` under headings first to last, inclusive, counted round the ring (a heading
    // below 0 or at headingCount or above names the one a turn away). Indexes are kept in the
    // order filed; a range longer than the ring files an index twice under a heading.
    void FileRange(std::uint32_t index, int first, int last) { filings_.push_back(Filing{index, first, last}); }
    // Files `index` under every heading.
    void FileEverywhere(std::uint32_t index) { FileRange(index, 0, headingCount_ - 1); }
    // Lays the filings out; until the next Clear or filing, operator[] reads them.
    void Build() {
        const int count = headingCount_;
        std::fill(starts_.begin(), starts_.end(), 0);
        indexes_.clear();
        if (count == 0) return;
        // Each filing as at most two runs that do not cross the ring's end: counted by their
        // ends alone (a difference array), then placed heading by heading of each run.
        runs_.clear();
        for (const Filing& filing : filings_) {
            if (filing.first > filing.last) continue;
            const long long length = static_cast<long long>(filing.last) - filing.first + 1;
            // A filing a turn long or longer: whole turns, then the rest.
            for (long long turns = length / count; turns > 0; --turns) runs_.push_back(Run{filing.index, 0, count - 1});
            const int rest = static_cast<int>(length % count);
            if (rest == 0) continue;
            const int from = (filing.first % count + count) % count;
            const int to = from + rest - 1;
            if (to < count) {
                runs_.push_back(Run{filing.index, from, to});
            } else {
                runs_.push_back(Run{filing.index, from, count - 1});
                runs_.push_back(Run{filing.index, 0, to - count});
            }
        }
        // Runs of one filing are placed together, in the filing's order of headings, so that a
        // heading's indexes stay in the order filed.
        std::vector<long long>& ends = ends_;
        ends.assign(static_cast<std::size_t>(count) + 1, 0);
        for (const Run& run : runs_) {
            ++ends[static_cast<std::size_t>(run.first)];
            --ends[static_cast<std::size_t>(run.last) + 1];
        }
        long long open = 0;
        std::size_t total = 0;
        for (int k = 0; k < count; ++k) {
            open += ends[static_cast<std::size_t>(k)];
            starts_[static_cast<std::size_t>(k)] = total;
            total += static_cast<std::size_t>(open);
        }
        starts_[static_cast<std::size_t>(count)] = total;
        indexes_.resize(total);
        cursors_.assign(starts_.begin(), starts_.end() - 1);
        std::size_t* cursors = cursors_.data();
        std::uint32_t* out = indexes_.data();
        for (const Run& run : runs_)
            for (int k = run.first; k <= run.last; ++k) out[cursors[k]++] = run.index;
    }

    int headingCount() const { return headingCount_; }
    // The indexes filed under a heading (0 to headingCount - 1), in the order filed.
    std::span<const std::uint32_t> operator[](int heading) const {
        const auto k = static_cast<std::size_t>(heading);
        return std::span<const std::uint32_t>(indexes_.data() + starts_[k], starts_[k + 1] - starts_[k]);
    }
    // Entries over every heading.
    std::size_t size() const { return indexes_.size(); }

private:
    struct Filing {
        std::uint32_t index;
        int first;
        int last;
    };
    struct Run {
        std::uint32_t index;
        int first;  // both within the ring, first <= last
        int last;
    };
    static int Wrap(int m, int count) {
        if (m < 0) m += count;
        else if (m >= count) m -= count;
        if (m < 0 || m >= count) {  // more than a turn away
            m %= count;
            if (m < 0) m += count;
        }
        return m;
    }

    int headingCount_ = 0;
    std::vector<Filing> filings_;
    std::vector<std::size_t> starts_{0};  // headingCount + 1 entries
    std::vector<std::size_t> cursors_;
    std::vector<Run> runs_;
    std::vector<long long> ends_;
    std::vector<std::uint32_t> indexes_;
};

}  // namespace brenmoor
