#include "engine/netcode/ReplayProtection.h"

namespace brenmoor::engine::netcode {

void ReplayProtection::Reset() {
    mostRecentSequence_ = 0;
    received_.fill(kEmpty);
}

bool ReplayProtection::AlreadyReceived(std::uint64_t sequence) const {
    // A subtraction, so that a sequence near the top of the range cannot overflow.
    if (mostRecentSequence_ >= kReplayBufferSize && sequence <= mostRecentSequence_ - kReplayBufferSize) return true;
    std::uint64_t entry = received_[sequence % kReplayBufferSize];
    return entry != kEmpty && entry >= sequence;
}

void ReplayProtection::Advance(std::uint64_t sequence) {
    if (sequence > mostRecentSequence_) mostRecentSequence_ = sequence;
    received_[sequence % kReplayBufferSize] = sequence;
}

}  // namespace brenmoor::engine::netcode
