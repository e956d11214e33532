/*
 * Appends each vibration request to one process-wide record and counts cancels, without removing
 * requests.
 */
#include "engine/input/Haptics.h"

namespace brenmoor::engine {

namespace {
struct Record {
    std::vector<VibrationRequest> requests;
    int cancels = 0;
};
Record& R() {
    static Record record;
    return record;
}
}  // namespace

void Haptics::Vibrate(std::int64_t milliseconds) {
    VibrationRequest request;
    // The pattern starts with an off time, so 50 becomes {0, 50}; a negative duration is clamped,
    // giving {0, 0}.
    request.pattern = {0, milliseconds < 0 ? 0 : milliseconds};
    Vibrate(std::move(request));
}

void Haptics::Vibrate(VibrationRequest request) { R().requests.push_back(std::move(request)); }
void Haptics::Cancel() { ++R().cancels; }
const std::vector<VibrationRequest>& Haptics::recorded() { return R().requests; }
int Haptics::cancelCount() { return R().cancels; }
void Haptics::ClearRecord() { R() = Record{}; }

}  // namespace brenmoor::engine
