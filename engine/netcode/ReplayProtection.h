#pragma once
// The window of the last 256 packet sequences received on one connection: refuses a
// sequence seen already or too old. Test first, record only after the packet decrypted.
#include <array>
#include <cstdint>

#include "engine/netcode/NetcodeConstants.h"

namespace brenmoor::engine::netcode {

class ReplayProtection {
public:
    ReplayProtection() { Reset(); }

    void Reset();
    bool AlreadyReceived(std::uint64_t sequence) const;
    void Advance(std::uint64_t sequence);
    std::uint64_t mostRecentSequence() const { return mostRecentSequence_; }

private:
    static constexpr std::uint64_t kEmpty = ~0ull;
    std::uint64_t mostRecentSequence_ = 0;
    std::array<std::uint64_t, kReplayBufferSize> received_{};
};

}  // namespace brenmoor::engine::netcode
