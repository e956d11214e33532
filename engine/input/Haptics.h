#pragma once
// Device vibration. There is no vibration motor on a desktop: requests are
// recorded (for tests and the debug overlay) and otherwise dropped.

#include <cstdint>
#include <vector>

namespace brenmoor::engine {

struct VibrationRequest {
    std::vector<std::int64_t> pattern;  // off/on durations in milliseconds, starting with off
    std::vector<int> amplitudes;        // empty or one per duration, 0..255
    int repeat = -1;                    // index to repeat from; −1: once
};

class Haptics {
public:
    static bool hasVibrator() { return false; }
    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate(VibrationRequest request);
    static void Cancel();
    static const std::vector<VibrationRequest>& recorded();
    static int cancelCount();
    static void ClearRecord();
};

}  // namespace brenmoor::engine
