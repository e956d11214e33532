#include "data/costs/Appointment.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/time/TimeUtils.h"
#include "core/utils/JsonSerializationUtils.h"
#include "data/descriptions/DescriptionDatabase.h"

namespace brenmoor {

namespace {
// Float to int with defined results for values out of range.
int32_t ToInt32Saturated(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

const AppointmentCostDescription* OrDefault(const AppointmentCostDescription* description) {
    return description != nullptr ? description : AppointmentCostDescription::GetDefault();
}
}  // namespace

std::optional<CostsDescription> AppointmentCostDescription::GetCost(float timeLeft) const {
    if (!canSkipWithCash) return std::nullopt;
    CostsDescription costs;
    CashCostDescription cash;
    cash.count = ToInt32Saturated(std::ceil(cashPerHour * timeLeft / 3600.0f));
    costs.cashCosts.push_back(cash);
    return costs;
}

const AppointmentCostDescription* AppointmentCostDescription::GetDefault() {
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    Description* d = DescriptionDatabase::instance().FindDescription(APPOINTMENT_COST_ID,
                                                                     engine::ClassOf<AppointmentCostDescription>());
    return dynamic_cast<const AppointmentCostDescription*>(d);
}

void Appointment::Start(DateTime now, float newDuration, float progress) {
    duration = newDuration;
    Restart(now, progress);
}

void Appointment::Restart(DateTime now, float progress) {
    startTime = now;
    skipped = false;
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (progress > 0.0f) startTime = now.AddSeconds(-static_cast<double>(duration * progress));
}

void Appointment::Reset() {
    startTime = DateTime::UnixEpoch();
    duration = 0.0f;
    skipped = false;
}

bool Appointment::IsCompleted(DateTime now) const {
    if (!HasStarted()) return false;
    if (skipped) return true;
    return GetElapsedTime(now) >= duration;
}

double Appointment::GetElapsedTime(DateTime now) const {
    if (!HasStarted()) return 0.0;
    return (now - startTime).TotalSeconds();
}

float Appointment::GetTimeLeft(DateTime now) const {
    const double elapsed = GetElapsedTime(now);
    return elapsed < duration ? static_cast<float>(duration - elapsed) : 0.0f;
}

std::optional<DateTime> Appointment::GetCompleteTime() const {
    if (!HasStarted() || skipped) return std::nullopt;
    return startTime.AddSeconds(duration);
}

std::optional<CostsDescription> Appointment::GetSkipCost(
    DateTime now, const AppointmentCostDescription* appointmentCostDescription) const {
    if (IsCompleted(now)) return std::nullopt;
    const AppointmentCostDescription* description = OrDefault(appointmentCostDescription);
    if (description == nullptr) return std::nullopt;
    return description->GetCost(GetTimeLeft(now));
}

bool Appointment::TryBuySkip(LocalUser& user, DateTime now,
                             const AppointmentCostDescription* appointmentCostDescription,
                             std::vector<ResourceCostDescription>& deductedCosts) {
    deductedCosts.clear();
    if (skipped || IsCompleted(now)) return false;
    const std::optional<CostsDescription> cost = GetSkipCost(now, appointmentCostDescription);
    if (!cost) return false;
    if (!cost->TryDeduct(user, deductedCosts)) return false;
    skipped = true;
    return true;
}

bool Appointment::CanSkipWithAd(DateTime now, const AppointmentCostDescription* appointmentCostDescription) const {
    if (IsCompleted(now)) return false;
    const AppointmentCostDescription* description = OrDefault(appointmentCostDescription);
    return description != nullptr && description->CanSkipWithAd(GetTimeLeft(now));
}

bool Appointment::TrySkipWithAd(DateTime now, const AppointmentCostDescription* appointmentCostDescription) {
    if (!HasStarted() || skipped || IsCompleted(now)) return false;
    const AppointmentCostDescription* description = OrDefault(appointmentCostDescription);
    if (description == nullptr || !description->CanSkipWithAd(GetTimeLeft(now))) return false;
    skipped = true;
    return true;
}

std::unique_ptr<AppointmentNode> Appointment::WriteSaveData() const {
    auto node = std::make_unique<AppointmentNode>();
    node->startTime = JsonSerializationUtils::WriteDateTime(startTime);
    node->duration = duration * 1000.0f;
    node->skipped = skipped;
    return node;
}

void Appointment::ReadSaveData(const AppointmentNode& node) {
    try {
        startTime = JsonSerializationUtils::ReadDateTime(node.startTime);
    } catch (const std::out_of_range&) {
        // A saved time no date can hold (a damaged save) reads as the calendar's first or last
        // moment, so that everything reckoned from it stays defined.
        startTime = DateTime::FromUnixMilliseconds(node.startTime);
    }
    duration = node.duration / 1000.0f;
    skipped = node.skipped;
}

}  // namespace brenmoor
