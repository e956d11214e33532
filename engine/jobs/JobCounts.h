#pragma once
// How many jobs the scheduler has run where they were scheduled and how many it has handed to
// the pool, since the program started: what the pool brings can be judged only where it is
// handed anything. Counted by every thread, read without a lock.

#include <cstdint>

namespace brenmoor::engine {

struct JobCounts {
    std::uint64_t ranInline = 0;     // kinds known to be shorter than a hand-off
    std::uint64_t handedToPool = 0;  // every other job with work
};

JobCounts ScheduledJobCounts();

}  // namespace brenmoor::engine
