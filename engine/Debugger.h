#pragma once
// A request for a debugger break. An editor pauses the game there; a device build has no
// debugger to stop in and ignores it, so only the requests are counted.

namespace brenmoor::engine {

class Debugger {
public:
    static void Break() { ++breakRequests_; }
    static int breakRequests() { return breakRequests_; }

private:
    static inline int breakRequests_ = 0;
};

}  // namespace brenmoor::engine
