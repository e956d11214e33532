/*
 * Maps raw 16-bit sequences to 32-bit ones that grow across wraps, and looks up or estimates the
 * time of a sequence. Both containers advance their own SequenceLoop in TryAddSequenceTime before
 * they map the value, while lookups map with the loop state as it stands. One keeps its times in a
 * sorted map, the other in a ring of slots, and both estimate a missing time from the nearest
 * stored neighbours.
 */
#include "net/realtime/ServerSequenceTime.h"

#include <algorithm>
#include <iterator>

namespace brenmoor {

namespace {

constexpr int32_t SequencesPerLoop = 65535;  // not 65536: one loop maps 65535 and 0 alike

// p and q must differ. The clamp keeps the result between the two times. Sequence 12 between 10
// (1.0 s) and 20 (2.0 s) gives the fraction 0.2 and so 1.2 s.
float Interpolate(int32_t s, int32_t p, float timeP, int32_t q, float timeQ) {
    float fraction = static_cast<float>(static_cast<double>(s - p) / static_cast<double>(q - p));
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    return timeP + (timeQ - timeP) * fraction;
}

}  // namespace

// Takes at most one step per call: a raw value from 49149 up sets startLoop, a later one up to
// 16383 counts the loop and opens the transition, and one from 16383 to 32766 closes it. Low
// values alone count nothing, so a first packet at 0 stays in loop 0.
void SequenceLoop::TryIncrementLoopCount(uint16_t rawSequence) {
    if (loopTransition) {
        if (rawSequence >= QuarterSequence && rawSequence <= 2 * QuarterSequence) loopTransition = false;
    } else if (startLoop) {
        if (rawSequence <= QuarterSequence) {
            ++loopCount;
            loopTransition = true;
            startLoop = false;
        }
    } else if (rawSequence >= 3 * QuarterSequence) {
        startLoop = true;
    }
}

int32_t SequenceLoop::GetSequence(uint16_t rawSequence) const {
    int64_t loops = loopCount;
    // After 65000 and then 5, loopCount is 1: 5 maps to 65540, while a late 65000 still maps to
    // 65000 and not to 130535.
    if (loopTransition && rawSequence >= 3 * QuarterSequence + 1) --loops;
    return static_cast<int32_t>(rawSequence + static_cast<int64_t>(SequencesPerLoop) * loops);
}

// ---- ServerSequenceTime ----

void ServerSequenceTime::TryAddSequenceTime(uint16_t rawSequence, float time) {
    loop_.TryIncrementLoopCount(rawSequence);
    int32_t sequence = loop_.GetSequence(rawSequence);
    if (!sequenceTimes_.emplace(sequence, time).second) return;
    int32_t newest = sequenceTimes_.rbegin()->first;
    // With 5000 as the newest, keys below 1400 go and 1400 itself stays. A late packet older than
    // that is dropped again at once.
    sequenceTimes_.erase(sequenceTimes_.begin(), sequenceTimes_.lower_bound(newest - MaxSequenceCount));
}

float ServerSequenceTime::GetTime(uint16_t rawSequence) const {
    int32_t s = GetSequence(rawSequence);
    // The first key not below s is either the exact hit or the upper neighbour, and the entry
    // before it is the lower neighbour, so one search serves every case.
    auto above = sequenceTimes_.lower_bound(s);
    if (above != sequenceTimes_.end() && above->first == s) return above->second;
    bool hasAbove = above != sequenceTimes_.end();
    bool hasBelow = above != sequenceTimes_.begin();
    if (hasBelow && hasAbove) {
        auto below = std::prev(above);
        return Interpolate(s, below->first, below->second, above->first, above->second);
    }
    if (hasBelow) {
        auto below = std::prev(above);
        // If the last known sequence is 100 at 5.0 s, 104 is put at 5.2 s.
        return below->second + SequenceInterval * static_cast<float>(s - below->first);
    }
    if (hasAbove) return above->second - SequenceInterval * static_cast<float>(above->first - s);
    return 0.0f;
}

// ---- ServerSequenceTimeArray ----

ServerSequenceTimeArray::ServerSequenceTimeArray() {
    // The arrays have no initial values of their own, and IsSaved takes a slot for empty only when
    // it holds this marker or less.
    std::fill(std::begin(sequenceTimes_), std::end(sequenceTimes_), DEFAULT_VALUE);
    std::fill(std::begin(slotSequences_), std::end(slotSequences_), INT32_MIN);
}

void ServerSequenceTimeArray::Store(int32_t slot, int32_t sequence, float time) {
    if (IsSaved(slot) && slotSequences_[slot] == sequence) return;  // keep the first time
    sequenceTimes_[slot] = time;
    slotSequences_[slot] = sequence;
}

void ServerSequenceTimeArray::TryAddSequenceTime(uint16_t rawSequence, float time) {
    loop_.TryIncrementLoopCount(rawSequence);
    int32_t sequence = loop_.GetSequence(rawSequence);
    int32_t slot = SlotOf(rawSequence);
    Store(slot, sequence, time);
    // A late packet fills its slot but does not move the window.
    if (sequence > newestSequence_) {
        newestSequence_ = sequence;
        lastSequenceIndex_ = slot;
        Trim();
    }
}

void ServerSequenceTimeArray::Trim() {
    // Keeps the 3600 slots behind the slot written last; the rest (the slots just ahead of
    // it, round the array) are emptied.
    for (int32_t i = 1; i <= maxSequenceIndex - maxSequenceCount; ++i) {
        // Clears 360 slots. From slot 3900 these are 3901 to 3959, then 0 to 300.
        int32_t slot = (lastSequenceIndex_ + i) % maxSequenceIndex;
        sequenceTimes_[slot] = DEFAULT_VALUE;
        slotSequences_[slot] = INT32_MIN;
    }
}

float ServerSequenceTimeArray::GetTime(uint16_t rawSequence) {
    int32_t s = GetSequence(rawSequence);
    int32_t slot = SlotOf(rawSequence);
    if (IsSaved(slot)) return sequenceTimes_[slot];
    int32_t below = -1;
    int32_t above = -1;
    for (int32_t distance = 1; distance < maxSequenceCount; ++distance) {
        // Adding the slot count first keeps the remainder from going negative: slot 2 at distance
        // 5 gives 3957.
        int32_t candidate = (slot - distance + maxSequenceIndex) % maxSequenceIndex;
        if (IsSaved(candidate)) {
            below = distance;
            break;
        }
    }
    for (int32_t distance = 1; distance < maxSequenceCount; ++distance) {
        int32_t candidate = (slot + distance) % maxSequenceIndex;
        if (IsSaved(candidate)) {
            above = distance;
            break;
        }
    }
    float time;
    if (below > 0 && above > 0) {
        float timeP = sequenceTimes_[(slot - below + maxSequenceIndex) % maxSequenceIndex];
        float timeQ = sequenceTimes_[(slot + above) % maxSequenceIndex];
        // The wanted slot sits at 0 on this scale, so the wrap of the ring does not matter: below
        // 2 and above 3 give the fraction 2/5.
        time = Interpolate(0, -below, timeP, above, timeQ);
    } else if (below > 0) {
        time = sequenceTimes_[(slot - below + maxSequenceIndex) % maxSequenceIndex] +
               ServerSequenceTime::SequenceInterval * static_cast<float>(below);
    } else if (above > 0) {
        time = sequenceTimes_[(slot + above) % maxSequenceIndex] -
               ServerSequenceTime::SequenceInterval * static_cast<float>(above);
    } else {
        return 0.0f;
    }
    // A time of -1 or less would read as an empty slot, so it is returned but not stored.
    if (time > DEFAULT_VALUE) Store(slot, s, time);
    return time;
}

}  // namespace brenmoor
