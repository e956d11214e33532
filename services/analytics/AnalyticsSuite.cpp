#include "services/analytics/AnalyticsSuite.h"

#include "data/saves/Prefs.h"
#include "engine/Log.h"
#include "engine/platform/SystemInfo.h"

namespace brenmoor {

AnalyticsSuite* AnalyticsSuite::instance = nullptr;

std::string NewGuid() { return engine::SystemInfo::NewGuidText(); }

AnalyticsSuite::AnalyticsSuite(std::vector<std::unique_ptr<IAnalyticsPlatform>> platforms)
    : platforms_(std::move(platforms)), applicationVersion_("0.1.0") {
    instance = this;
    IAnalyticsSuite::SetInstance(this);
}

AnalyticsSuite::~AnalyticsSuite() {
    // A destroyed suite must not stay reachable as the current one.
    if (instance == this) instance = nullptr;
    if (IAnalyticsSuite::instance() == this) IAnalyticsSuite::SetInstance(nullptr);
}

void AnalyticsSuite::Start() {
    analyticsId_ = Prefs::GetString(PrefName::AnalyticsId).value_or(std::string());
    bool isNew = analyticsId_.empty();
    if (isNew) {
        analyticsId_ = NewGuid();
        Prefs::SetString(PrefName::AnalyticsId, analyticsId_);
    }
    for (auto& platform : platforms_) platform->Start(analyticsId_);
    started_ = true;
    if (isNew) engine::Log::Debug("[AnalyticsSuite.Start] new player", "analytics");
}

void AnalyticsSuite::Stop() {
    for (auto& platform : platforms_) platform->Stop();
    started_ = false;
}

void AnalyticsSuite::SwitchAccount(const std::string& analyticsId) {
    context_ = nullptr;
    for (auto& platform : platforms_) platform->SwitchAccount(analyticsId);
    analyticsId_ = analyticsId;
    Prefs::SetString(PrefName::AnalyticsId, analyticsId_);
}

void AnalyticsSuite::SwitchToNewAccount() { SwitchAccount(NewGuid()); }

void AnalyticsSuite::OnApplicationPause() {
    for (auto& platform : platforms_) platform->OnApplicationPause();
}

void AnalyticsSuite::OnApplicationResume() {
    for (auto& platform : platforms_) platform->OnApplicationResume();
}

}  // namespace brenmoor
