#pragma once
// Placeholder of the analytics suite and its relay platform: the analytics id is kept in
// the preferences; events are not sent yet.
#include <memory>
#include <string>
#include <vector>

#include "core/diagnostics/IAnalyticsSuite.h"

namespace brenmoor {
class BrenmoorLocalUser;
class BrenmoorRequirementContext;

class IGameDateTime;

class IAnalyticsPlatform {
public:
    virtual ~IAnalyticsPlatform() = default;
    virtual void Start(const std::string& analyticsId) = 0;
    virtual void Stop() = 0;
    virtual void SwitchAccount(const std::string& analyticsId) = 0;
    virtual void OnApplicationPause() {}
    virtual void OnApplicationResume() {}
};

class GooglePubSubAnalyticsPlatform final : public IAnalyticsPlatform {
public:
    GooglePubSubAnalyticsPlatform(std::string endpointUrl, std::string apiKey, IGameDateTime* clock)
        : endpointUrl_(std::move(endpointUrl)), apiKey_(std::move(apiKey)), clock_(clock) {}
    void Start(const std::string& analyticsId) override {
        analyticsId_ = analyticsId;
        started_ = true;
    }
    void Stop() override { started_ = false; }
    void SwitchAccount(const std::string& analyticsId) override { analyticsId_ = analyticsId; }
    bool started() const { return started_; }

private:
    std::string endpointUrl_;
    std::string apiKey_;
    IGameDateTime* clock_;
    std::string analyticsId_;
    bool started_ = false;
};

class AnalyticsSuite final : public IAnalyticsSuite {
public:
    explicit AnalyticsSuite(std::vector<std::unique_ptr<IAnalyticsPlatform>> platforms);
    ~AnalyticsSuite() override;
    AnalyticsSuite(const AnalyticsSuite&) = delete;
    AnalyticsSuite& operator=(const AnalyticsSuite&) = delete;

    // The registered suite.
    static AnalyticsSuite* instance;

    void Start();
    void Stop();
    const std::string& analyticsId() const override { return analyticsId_; }
    bool isStarted() const override { return started_; }
    void SetContext(BrenmoorRequirementContext* context) { context_ = context; }
    void SwitchAccount(const std::string& analyticsId);
    void SwitchToNewAccount();
    void OnApplicationPause();
    void OnApplicationResume();

private:
    std::vector<std::unique_ptr<IAnalyticsPlatform>> platforms_;
    std::string analyticsId_;
    std::string applicationVersion_;
    BrenmoorRequirementContext* context_ = nullptr;
    bool started_ = false;
};

std::string NewGuid();

}  // namespace brenmoor
