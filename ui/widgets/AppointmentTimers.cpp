/*
 * Drives two once-a-second displays of an appointment: the time left and the price of skipping the
 * rest. Each keeps a single coroutine that reads the clock from RewardScreenServices anew on every
 * pass and ends by itself when there is nothing more to count. Setting an appointment replaces the
 * running coroutine. The appointment is held by plain pointer across the waits, so it must outlive
 * the display or be replaced first.
 */
#include "ui/widgets/AppointmentTimers.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/diagnostics/CrashlyticsLogger.h"
#include "core/time/IGameDateTime.h"
#include "core/utils/GameObjectUtils.h"
#include "data/costs/Appointment.h"
#include "data/items/Costs.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "ui/menus/MenuUtils.h"
#include "ui/rewards/RewardScreenServices.h"
#include "ui/widgets/TextMesh.h"

namespace brenmoor {

// ---------------------------------------------------------------- time left

void AppointmentTimeLeftText::SetAppointment(const Appointment* value) {
    if (value != nullptr)
        CrashlyticsLogger::Log(engine::Log::Format("[{0}.{1}] Appointment StartTime:{2} Duration:{3}",
                                                   "AppointmentTimeLeftText", "SetAppointment",
                                                   value->startTime.ToIsoString(), value->duration));
    else
        CrashlyticsLogger::Log("[AppointmentTimeLeftText.SetAppointment] Appointment is null.");
    appointment = value;
    // While inactive the appointment is only stored; OnEnable starts the countdown later.
    if (isActiveAndEnabled()) {
        refresh_.Stop();
        refresh_ = StartCoroutine(Refresh());
    }
}

void AppointmentTimeLeftText::OnEnable() {
    if (appointment == nullptr) return;
    // Stopping the old routine first keeps two loops from writing the same text.
    refresh_.Stop();
    refresh_ = StartCoroutine(Refresh());
}

void AppointmentTimeLeftText::OnDisable() { refresh_.Stop(); }

std::string AppointmentTimeLeftText::FormatTimeLeft(float secondsLeft) const {
    // Whole seconds, rounded up: the text reaches 0 only when the wait is over.
    const float whole = std::ceil(std::max(secondsLeft, 0.0f));
    return TimeUtils::FormatTime(whole, timeUnitCount, true, true, format);
}

engine::Routine AppointmentTimeLeftText::Refresh() {
    for (;;) {
        IGameDateTime* clock = RewardScreenServices::Get().clock();
        if (clock == nullptr || appointment == nullptr) co_return;
        const float left = appointment->GetTimeLeft(clock->NowUtc());
        const std::string text = FormatTimeLeft(left);
        // Only one target is written; the mesh text serves when no UI text is set.
        if (timeLeftText != nullptr)
            timeLeftText->text = text;
        else if (timeLeftMeshText != nullptr)
            timeLeftMeshText->text = text;
        // Checked after the text is written, so the final zero is shown before the loop ends.
        if (left <= 0.0f) co_return;
        co_await engine::WaitSeconds{1.0f};
    }
}

// ---------------------------------------------------------------- skip price

void AppointmentSkipCostPanel::SetActive(bool active) { gameObject().SetActive(active); }

// Starts the loop whether or not the panel is active. The cost description is kept by the
// coroutine across its waits, so it must stay valid as long as the loop runs.
void AppointmentSkipCostPanel::SetAppointment(const Appointment* value,
                                              const AppointmentCostDescription* appointmentCostDescription) {
    appointment = value;
    refresh_.Stop();
    refresh_ = StartCoroutine(Refresh(appointmentCostDescription));
}

engine::Routine AppointmentSkipCostPanel::Refresh(const AppointmentCostDescription* costDescription) {
    for (;;) {
        const RewardScreenServices& services = RewardScreenServices::Get();
        IGameDateTime* clock = services.clock();
        std::optional<CostsDescription> costs;
        if (clock != nullptr && services.user() != nullptr && appointment != nullptr)
            costs = appointment->GetSkipCost(clock->NowUtc(), costDescription);
        // Owns the costs for this pass, so the reference given to TryRefreshCost is good only
        // during that call.
        std::vector<std::unique_ptr<CostDescription>> list;
        if (costs) list = costs->costs();
        // No clock, user, appointment or skip cost ends up here: the panel hides itself and the
        // loop stops, until SetAppointment starts a new one. Only the first cost is ever
        // displayed.
        if (list.empty() || list.front() == nullptr) {
            gameObject().SetActive(false);
            co_return;
        }
        TryRefreshCost(*list.front());
        co_await engine::WaitSeconds{1.0f};
    }
}

void AppointmentSkipCostPanel::TryRefreshCost(const CostDescription& cost) {
    const int32_t count = cost.GetCount();
    // Skips rebuilding the icon each second while the amount stands still. An empty currentCost
    // lets the first price through, even a price of 0, which switches from the cost text to the
    // free text.
    if (currentCost && *currentCost == count) return;
    currentCost = count;
    const bool free = count == 0;
    if (costText != nullptr) costText->gameObject().SetActive(!free);
    if (freeText != nullptr) freeText->SetActive(free);
    if (costIconTransform != nullptr) {
        // Clears the previous icon before ShowCost fills the container again, so that icons don't
        // pile up with each price change.
        GameObjectUtils::DestroyAllChildrenImmediate(costIconTransform);
        MenuUtils::ShowCost(cost, *costIconTransform, costText);
    } else if (costText != nullptr) {
        costText->text = std::to_string(count);
    }
}

}  // namespace brenmoor
