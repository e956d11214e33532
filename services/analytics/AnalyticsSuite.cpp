#include "services/analytics/AnalyticsSuite.h"

#include "core/app/interim/StartupPreferences.h"
#include "data/saves/Prefs.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace brenmoor {

AnalyticsSuite* AnalyticsSuite::instance = nullptr;

std::string NewGuid() {
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        text += hex[engine::Random::Range(0, 16)];
    }
    return text;
}

AnalyticsSuite::AnalyticsSuite(std::vector<std::unique_ptr<IAnalyticsPlatform>> platforms)
    : platforms_(std::move(platforms)), applicationVersion_("0.1.0") {
    instance = this;
}

void AnalyticsSuite::Start() {
    StartupPreferences::Get();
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
    StartupPreferences::Get();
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
