/*
 * Holds the process-wide player as an atomic pointer, not owned, null until one is set.
 */
#include "simulation/audio/IAudioPlayer.h"

#include <atomic>

namespace brenmoor {

namespace {
std::atomic<IAudioPlayer*> currentPlayer{nullptr};
}

IAudioPlayer* IAudioPlayer::current() { return currentPlayer.load(); }
void IAudioPlayer::SetCurrent(IAudioPlayer* player) { currentPlayer.store(player); }

}  // namespace brenmoor
