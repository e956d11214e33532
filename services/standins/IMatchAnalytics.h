#pragma once
// The analytics events a match sends with their parameters. RecordingMatchAnalytics records them.
#include <string>
#include <utility>
#include <vector>

namespace brenmoor {

class IMatchAnalytics {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    virtual ~IMatchAnalytics() = default;
    virtual void Send(const std::string& eventName, const Parameters& parameters) = 0;
};

class RecordingMatchAnalytics final : public IMatchAnalytics {
public:
    void Send(const std::string& eventName, const Parameters& parameters) override {
        events.push_back({eventName, parameters});
    }
    std::vector<std::pair<std::string, Parameters>> events;
};

}  // namespace brenmoor
