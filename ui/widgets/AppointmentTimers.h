#pragma once
// The two faces of a persisted timer: the time left, counted down once a second (rounded up to
// whole seconds, at most a few units), and the price of skipping the rest, re-priced once a
// second and hidden once skipping has no price any more.
#include <cstdint>
#include <optional>
#include <string>

#include "core/time/TimeUtils.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class Appointment;
class AppointmentCostDescription;
class CostDescription;
class UITextMesh;

class AppointmentTimeLeftText : public engine::Component {
public:
    engine::Text* timeLeftText = nullptr;
    // Used only without timeLeftText.
    UITextMesh* timeLeftMeshText = nullptr;
    int32_t timeUnitCount = 3;
    TimeUnitStringFormat format = TimeUnitStringFormat::OneLetterAbbreviation;
    const Appointment* appointment = nullptr;

    void SetAppointment(const Appointment* value);
    void OnEnable() override;
    void OnDisable() override;
    // The text of that many seconds left, rounded up to whole seconds.
    std::string FormatTimeLeft(float secondsLeft) const;

private:
    engine::Routine Refresh();
    engine::RoutineHandle refresh_;
};

class AppointmentSkipCostPanel : public engine::Component {
public:
    engine::Transform* costIconTransform = nullptr;
    engine::Text* costText = nullptr;
    engine::GameObject* freeText = nullptr;
    const Appointment* appointment = nullptr;
    std::optional<int32_t> currentCost;

    void SetActive(bool active);
    void SetAppointment(const Appointment* value) { SetAppointment(value, nullptr); }
    // Without a cost description the default skip price applies.
    void SetAppointment(const Appointment* value, const AppointmentCostDescription* appointmentCostDescription);
    // Redraws the price when its amount changed.
    void TryRefreshCost(const CostDescription& cost);

private:
    engine::Routine Refresh(const AppointmentCostDescription* costDescription);
    engine::RoutineHandle refresh_;
};

}  // namespace brenmoor
