/*
 * Decides whether an event may be sent by finding the first configuration record that matches its
 * name and parameter texts. That record's switch and requirements then settle the answer, and
 * later records are not consulted.
 */
#include "services/analytics/AnalyticsEventSettingsDescription.h"

#include "data/items/IRequirementContext.h"
#include "services/analytics/AnalyticsEvent.h"

namespace brenmoor {

bool AnalyticsEventDescription::IsMatching(const AnalyticsEvent& analyticsEvent) const {
    if (analyticsEvent.eventName != name) return false;
    // A record without parameters matches on the name alone, so it must stand after the more
    // specific records of the same name or they are never reached.
    for (const AnalyticsEventParameterDescription& expected : parameters) {
        const std::optional<std::string> text = AnalyticsEvent::DefaultText(analyticsEvent.GetParam(expected.parameter));
        if (!text) {
            if (!expected.value.empty()) return false;
        } else if (*text != expected.value) {
            return false;
        }
    }
    return true;
}

bool AnalyticsEventDescription::IsAnalyticsEventEnabled(const IRequirementContext* requirementContext) const {
    // Being disabled wins over requirements; without a context the requirements are skipped and
    // the event passes.
    if (isDisabled) return false;
    return requirementContext == nullptr || requirements.IsSatisfied(*requirementContext);
}

bool AnalyticsEventSettingsDescription::IsAnalyticsEventEnabled(const AnalyticsEvent& analyticsEvent,
                                                                const IRequirementContext* requirementContext) const {
    for (const AnalyticsEventDescription& description : analyticsEvents)
        if (description.IsMatching(analyticsEvent)) return description.IsAnalyticsEventEnabled(requirementContext);
    return true;
}

}  // namespace brenmoor
