#pragma once
// Application settings, the backend request time-out and the popup pacing.
#include <cstdint>
#include <string>

#include "data/descriptions/Description.h"
#include "data/items/RequirementGroup.h"

namespace brenmoor {

class AppConfigurationDescription : public Description {
public:
    // In Endless the leader's crown passes, and the offline server reports a new longest snake,
    // only for a snake with at least this many pellets.
    uint32_t becomeLongestSnakeMinPelletCount = 50;
    // Where the support e-mail composer writes to.
    std::string supportEmailAddress;

    BRENMOOR_REFLECT(AppConfigurationDescription, Description, becomeLongestSnakeMinPelletCount, supportEmailAddress)
};
BRENMOOR_REGISTER(AppConfigurationDescription)

class WebRequestSettingsDescription : public Description {
public:
    // Time-out of every backend HTTP request, in seconds.
    int32_t timeout = 0;

    BRENMOOR_REFLECT(WebRequestSettingsDescription, Description, timeout)
};
BRENMOOR_REGISTER(WebRequestSettingsDescription)

class PopupConfigurationDescription : public Description {
public:
    RequirementGroup requirements;
    // Seconds that must pass after one popup before the next is queued.
    int32_t minTimeSinceLastPopup = 0;

    BRENMOOR_REFLECT(PopupConfigurationDescription, Description, requirements, minTimeSinceLastPopup)
};
BRENMOOR_REGISTER(PopupConfigurationDescription)

}  // namespace brenmoor
