#pragma once
// A destination of analytics events behind the suite (this build has one: the relay).
#include <string>

namespace brenmoor {

class AnalyticsEvent;

class IAnalyticsPlatform {
public:
    virtual ~IAnalyticsPlatform() = default;
    virtual std::string name() const = 0;
    virtual bool isAvailable() const = 0;
    virtual std::string sessionId() const = 0;
    virtual void Start(const std::string& analyticsId) = 0;
    virtual void Stop() = 0;
    virtual void Send(AnalyticsEvent& analyticsEvent) = 0;
    virtual void SwitchAccount(const std::string& analyticsId) = 0;
    virtual void OnApplicationPause() = 0;
    virtual void OnApplicationResume() = 0;
    // The application ends: what must outlive the run is stored now.
    virtual void OnApplicationQuit() {}
};

}  // namespace brenmoor
