#pragma once
// The match's analytics events (background and foreground of a match, the mode rules'
// events) as the analytics layer records them.
#include <string>
#include <utility>

#include "match/modes/IModeController.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/standins/IMatchAnalytics.h"

namespace brenmoor {

class MatchAnalyticsEvents final : public IMatchAnalytics, public IModeAnalytics {
public:
    using Parameters = IMatchAnalytics::Parameters;

    void Send(const std::string& eventName, const Parameters& parameters) override {
        NamedAnalyticsEvent event{eventName, {}};
        for (const auto& [name, value] : parameters) event.Add(name, value);
        AnalyticsUtils::SendEvent(std::move(event));
    }
};

}  // namespace brenmoor
