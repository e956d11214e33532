#pragma once
// Turns the server's 16-bit packet sequences into a sequence that keeps increasing across
// wrap-arounds, and remembers the server time of each packet of the last 180 s so that a
// reliable message can be dated by the packet that carried it.
#include <cstdint>
#include <map>

namespace brenmoor {

// The loop state both sequence maps share: a wrap is recognised when a raw value of the
// last quarter is followed by one of the first, and late packets of the previous loop keep
// their loop until the raw values reach the second quarter.
struct SequenceLoop {
    static constexpr int32_t QuarterSequence = 16383;  // 65535 / 4

    int32_t loopCount = 0;
    bool loopTransition = false;
    bool startLoop = false;

    void TryIncrementLoopCount(uint16_t rawSequence);
    // raw + 65535 * loopCount, one loop fewer for late packets during the transition.
    int32_t GetSequence(uint16_t rawSequence) const;
};

class ServerSequenceTime {
public:
    static constexpr double MAX_SECONDS_KEPT = 180.0;
    // The time assumed between consecutive sequences.
    static constexpr float SequenceInterval = 0.05f;
    static constexpr int32_t MaxSequenceCount = 3600;  // MAX_SECONDS_KEPT / 0.05

    // Maps the raw value (updating the loop state first) and remembers its time, keeping the
    // first time of a sequence seen twice; forgets sequences more than 3600 below the newest.
    void TryAddSequenceTime(uint16_t rawSequence, float time);
    int32_t GetSequence(uint16_t rawSequence) const { return loop_.GetSequence(rawSequence); }
    // The remembered time, else interpolated between or extrapolated from the nearest
    // remembered sequences; 0 with none.
    float GetTime(uint16_t rawSequence) const;

    int32_t loopCount() const { return loop_.loopCount; }
    bool loopTransition() const { return loop_.loopTransition; }
    bool startLoop() const { return loop_.startLoop; }
    const std::map<int32_t, float>& sequenceTimes() const { return sequenceTimes_; }

private:
    std::map<int32_t, float> sequenceTimes_;
    SequenceLoop loop_;
};

// The same mapping over a fixed array of slots (the raw value modulo the slot count).
class ServerSequenceTimeArray {
public:
    static constexpr double MAX_SECONDS_KEPT = 180.0;
    static constexpr float DEFAULT_VALUE = -1.0f;
    static constexpr int32_t maxSequenceCount = 3600;
    static constexpr int32_t maxSequenceIndex = 3960;  // slots: 3600 * 1.1

    ServerSequenceTimeArray();

    void TryAddSequenceTime(uint16_t rawSequence, float time);
    int32_t GetSequence(uint16_t rawSequence) const { return loop_.GetSequence(rawSequence); }
    // As ServerSequenceTime::GetTime, searching the nearest saved slots; a determined time
    // is stored for the raw value.
    float GetTime(uint16_t rawSequence);

    int32_t loopCount() const { return loop_.loopCount; }

private:
    static int32_t SlotOf(uint16_t rawSequence) { return rawSequence % maxSequenceIndex; }
    bool IsSaved(int32_t slot) const { return sequenceTimes_[slot] > DEFAULT_VALUE; }
    void Store(int32_t slot, int32_t sequence, float time);
    void Trim();

    float sequenceTimes_[maxSequenceIndex];
    // The mapped sequence each slot was stored for, so that a slot reached again by a newer
    // sequence (the slots do not line up across a wrap) is overwritten rather than kept.
    int32_t slotSequences_[maxSequenceIndex];
    int32_t lastSequenceIndex_ = -1;
    int32_t newestSequence_ = INT32_MIN;
    SequenceLoop loop_;
};

}  // namespace brenmoor
