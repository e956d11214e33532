#pragma once
// A timer that starts at a UTC moment and completes after a duration; it can be skipped for
// cash or, near its end, for an advert, and is saved as a node. The prices of skipping come
// from an appointment cost description.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/time/DateTime.h"
#include "data/descriptions/Description.h"
#include "data/items/Costs.h"
#include "data/saves/JsonNode.h"

namespace brenmoor {

class LocalUser;

class AppointmentNode : public JsonNode {
public:
    // Milliseconds since 1970-01-01 UTC; 0 means not started.
    int64_t startTime = 0;
    // Milliseconds.
    float duration = 0.0f;
    bool skipped = false;
    BRENMOOR_REFLECT(AppointmentNode, JsonNode, startTime, duration, skipped)
};
BRENMOOR_REGISTER(AppointmentNode)

class AppointmentCostDescription : public Description {
public:
    static constexpr int32_t APPOINTMENT_COST_ID = 10001;

    float cashPerHour = 20.0f;
    // Seconds; an advert can skip the timer only when less time than this is left.
    int32_t skipWithAdThreshold = -1;
    bool canSkipWithCash = true;

    // One cash cost of ceil(cashPerHour x timeLeft / 3600), or none when cash cannot skip.
    std::optional<CostsDescription> GetCost(float timeLeft) const;
    bool CanSkipWithAd(float timeLeft) const { return timeLeft < static_cast<float>(skipWithAdThreshold); }

    // The default description (id 10001) of the database; none without one.
    static const AppointmentCostDescription* GetDefault();

    BRENMOOR_REFLECT(AppointmentCostDescription, Description, cashPerHour, skipWithAdThreshold, canSkipWithCash)
};
BRENMOOR_REGISTER(AppointmentCostDescription)

// Configuration data only: the costs of skipping with a given time left.
struct AppointmentCostEntryDescription {
    int32_t timeLeft = 0;
    CostsDescription costs;
    BRENMOOR_STRUCT(AppointmentCostEntryDescription, timeLeft, costs)
};

class Appointment {
public:
    Appointment() = default;
    explicit Appointment(float duration) : duration(duration) {}

    // UTC; the epoch (1970-01-01) means not started.
    DateTime startTime = DateTime::UnixEpoch();
    // Seconds.
    float duration = 0.0f;
    bool skipped = false;

    void Start(DateTime now, float duration, float progress = 0.0f);
    // Starts again at now, `progress` (clamped to [0, 1]) of the way along; clears the skip.
    void Restart(DateTime now, float progress = 0.0f);
    void Reset();
    bool HasStarted() const { return startTime > DateTime::UnixEpoch(); }
    bool IsActive(DateTime now) const { return HasStarted() && !IsCompleted(now); }
    bool IsCompleted(DateTime now) const;
    // Seconds since the start (negative before it); 0 when not started.
    double GetElapsedTime(DateTime now) const;
    float GetTimeLeft(DateTime now) const;
    std::optional<DateTime> GetCompleteTime() const;
    void ForceSkip() { skipped = true; }

    // None when completed or when cash cannot skip. Without a cost description the default
    // one is used.
    std::optional<CostsDescription> GetSkipCost(DateTime now) const { return GetSkipCost(now, nullptr); }
    std::optional<CostsDescription> GetSkipCost(DateTime now,
                                                const AppointmentCostDescription* appointmentCostDescription) const;
    // All or nothing: pays the skip and marks the appointment skipped.
    bool TryBuySkip(LocalUser& user, DateTime now, std::vector<ResourceCostDescription>& deductedCosts) {
        return TryBuySkip(user, now, nullptr, deductedCosts);
    }
    bool TryBuySkip(LocalUser& user, DateTime now, const AppointmentCostDescription* appointmentCostDescription,
                    std::vector<ResourceCostDescription>& deductedCosts);
    bool CanSkipWithAd(DateTime now, const AppointmentCostDescription* appointmentCostDescription = nullptr) const;
    bool TrySkipWithAd(DateTime now, const AppointmentCostDescription* appointmentCostDescription = nullptr);

    std::unique_ptr<AppointmentNode> WriteSaveData() const;
    void ReadSaveData(const AppointmentNode& node);
};

}  // namespace brenmoor
