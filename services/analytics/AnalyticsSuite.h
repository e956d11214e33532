#pragma once
// The one entry point of analytics events: filters each event by the analytics settings of the
// configuration, adds the client version and the player parameters, and hands it to every
// platform. It also keeps the player's analytics id (the preference AnalyticsId).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/diagnostics/IAnalyticsSuite.h"
#include "engine/Event.h"
#include "services/analytics/IAnalyticsPlatform.h"

namespace brenmoor {

class AnalyticsEvent;
class AnalyticsEventSettingsDescription;
class IRequirementContext;

class AnalyticsSuite final : public IAnalyticsSuite {
public:
    // Raised with each event about to go to the platforms; handlers add parameters.
    static engine::Event<AnalyticsEvent&> AnalyticsEventSendingEvent;
    // The one suite, or none before construction and after Destroy.
    static AnalyticsSuite* instance;

    explicit AnalyticsSuite(std::vector<std::unique_ptr<IAnalyticsPlatform>> platforms,
                            std::string applicationVersion);
    ~AnalyticsSuite() override;
    AnalyticsSuite(const AnalyticsSuite&) = delete;
    AnalyticsSuite& operator=(const AnalyticsSuite&) = delete;

    // Reads (or makes and stores) the analytics id, starts every platform and, for a fresh
    // id, sends `newPlayer`.
    void Start();
    void Destroy();

    // The preference AnalyticsId, empty when unset.
    const std::string& analyticsId() const override;
    bool isStarted() const override { return started_; }
    const std::string& applicationVersion() const { return applicationVersion_; }
    const std::vector<std::unique_ptr<IAnalyticsPlatform>>& GetPlatforms() const { return platforms_; }
    const IRequirementContext* requirementContext() const { return requirementContext_; }
    const AnalyticsEventSettingsDescription* settingsDescription() const { return settingsDescription_; }

    // Filter, client version, sending event, filter again, platforms. Nothing without a suite.
    static void Send(AnalyticsEvent& analyticsEvent);
    // Filter and platforms only.
    static void SendUnmodified(AnalyticsEvent& analyticsEvent);

    void SetContext(const IRequirementContext* requirementContext,
                    const AnalyticsEventSettingsDescription* settingsDescription);
    void Stop();
    void SwitchAccount(const std::string& userId);
    void SwitchToNewAccount();
    void OnApplicationPause();
    void OnApplicationResume();
    void OnApplicationQuit();
    std::vector<std::pair<std::string, std::string>> GetPlatformNamesAndSessionIds() const;

    bool ShouldSendAnalyticsEvent(const AnalyticsEvent& analyticsEvent) const;

private:
    std::vector<std::unique_ptr<IAnalyticsPlatform>> platforms_;
    std::string applicationVersion_;
    const IRequirementContext* requirementContext_ = nullptr;
    const AnalyticsEventSettingsDescription* settingsDescription_ = nullptr;
    mutable std::string analyticsId_;
    bool started_ = false;
};

// A new GUID text (8-4-4-4-12 lower-case hexadecimal digits), for analytics ids.
std::string NewGuid();
// The same form for session and event ids, from a generator of the analytics' own: an event
// must not move the game's shared random sequence (which matches and bots draw from).
std::string NewEventGuid();

}  // namespace brenmoor
