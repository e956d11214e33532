#pragma once
// Which analytics events are switched off, or sent only to players that meet requirements:
// the first record matching an event decides.
#include <string>
#include <vector>

#include "data/descriptions/Description.h"
#include "data/items/RequirementGroup.h"
#include "services/analytics/AnalyticsEventName.h"
#include "services/analytics/AnalyticsEventParameter.h"

namespace brenmoor {

class AnalyticsEvent;
class IRequirementContext;

struct AnalyticsEventParameterDescription {
    AnalyticsEventParameter parameter = AnalyticsEventParameter::UNDEFINED;
    std::string value;

    BRENMOOR_STRUCT(AnalyticsEventParameterDescription, parameter, value)
};

struct AnalyticsEventDescription {
    AnalyticsEventName name = AnalyticsEventName::Undefined;
    std::vector<AnalyticsEventParameterDescription> parameters;
    bool isDisabled = false;
    RequirementGroup requirements;

    // The name is the event's and every parameter holds the given text (an empty text: the
    // event lacks the parameter or holds null).
    bool IsMatching(const AnalyticsEvent& analyticsEvent) const;
    // Not disabled, and the requirements hold when there is a context to ask.
    bool IsAnalyticsEventEnabled(const IRequirementContext* requirementContext) const;

    BRENMOOR_STRUCT(AnalyticsEventDescription, name, parameters, isDisabled, requirements)
};

class AnalyticsEventSettingsDescription : public Description {
public:
    std::vector<AnalyticsEventDescription> analyticsEvents;

    // An event no record matches passes.
    bool IsAnalyticsEventEnabled(const AnalyticsEvent& analyticsEvent,
                                 const IRequirementContext* requirementContext) const;

    BRENMOOR_REFLECT(AnalyticsEventSettingsDescription, Description, analyticsEvents)
};
BRENMOOR_REGISTER(AnalyticsEventSettingsDescription)

}  // namespace brenmoor
