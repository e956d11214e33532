#include "services/crash/CrashReportsManager.h"

#include <cmath>
#include <cstdio>

#include "core/app/IMainController.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "engine/SceneManager.h"
#include "services/ads/AdManager.h"
#include "services/analytics/IAnalyticsPlatform.h"
#include "services/crash/CrashReporterPlatform.h"

namespace brenmoor {
namespace {

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

void Put(const char* key, const std::string& value) { CrashReportUserMetadata::Instance().Set(key, value); }
// A record without data writes null for its keys.
void PutNull(const char* key) { CrashReportUserMetadata::Instance().Set(key, "null"); }

}  // namespace

CrashReportUserMetadata& CrashReportUserMetadata::Instance() {
    static CrashReportUserMetadata metadata;
    return metadata;
}

std::optional<std::string> CrashReportUserMetadata::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

GameTimeInfoProvider::GameTimeInfoProvider(std::function<double()> foregroundSeconds)
    : foregroundSeconds_(std::move(foregroundSeconds)) {}

void GameTimeInfoProvider::SetCrashReportMetadata(const Setter& setter) {
    const double seconds = foregroundSeconds_ ? foregroundSeconds_() : 0.0;
    const long long whole = static_cast<long long>(std::trunc(seconds));
    // The text is made only when the second changes.
    if (whole != lastSeconds_) {
        lastSeconds_ = whole;
        text_ = std::to_string(whole);
    }
    setter("gameTime", text_);
}

AccountInfoProvider::AccountInfoProvider(std::function<BrenmoorLocalUser*()> localUser, bool isFirstLaunch)
    : localUser_(std::move(localUser)), isFirstLaunch_(isFirstLaunch) {}

void AccountInfoProvider::SetCrashReportMetadata(const Setter& setter) {
    const std::string unknown = CrashReportsManager::UNKNOWN_METADATA;
    setter("firstLaunch", isFirstLaunch_ ? "true" : "false");
    BrenmoorLocalUser* user = localUser_ ? localUser_() : nullptr;
    if (user == nullptr) {
        std::string lastUserId = AccountPrefs::GetLastUserId().value_or(std::string());
        setter("userId", lastUserId.empty() ? unknown : lastUserId);
        setter("analyticsId", unknown);
        setter("username", unknown);
        setter("userLevel", unknown);
        return;
    }
    setter("userId", user->userId);
    setter("analyticsId", user->analyticsId);
    const std::string name = user->GetName();
    setter("username", name.empty() ? unknown : name);
    const int level = user->GetLevel();
    if (level != lastLevel_) {
        lastLevel_ = level;
        levelText_ = std::to_string(level);
    }
    setter("userLevel", levelText_);
}

ActiveSnakeInfoProvider::ActiveSnakeInfoProvider(std::function<BrenmoorLocalUser*()> localUser)
    : localUser_(std::move(localUser)) {}

void ActiveSnakeInfoProvider::SetCrashReportMetadata(const Setter& setter) {
    BrenmoorLocalUser* user = localUser_ ? localUser_() : nullptr;
    PlayerProfileItem* profile = user != nullptr ? user->playerProfileItem() : nullptr;
    setter("snakeSkinId", profile != nullptr ? std::to_string(profile->skinId) : CrashReportsManager::UNKNOWN_METADATA);
}

void SceneInfoProvider::SetCrashReportMetadata(const Setter& setter) {
    setter("currentScene", engine::SceneManager::Get().GetActiveScene().name());
}

AdInfoProvider::AdInfoProvider(AdManager* adManager) {
    if (adManager == nullptr) return;
    started_ = adManager->AdStartedEvent.Subscribe([this](AdTypeCategory category) { current_ = category; });
    viewed_ = adManager->AdViewedEvent.Subscribe([this](AdTypeCategory, bool) { current_.reset(); });
}

void AdInfoProvider::SetCrashReportMetadata(const Setter& setter) {
    setter("activeAdType", current_ ? std::string(engine::EnumName(*current_)) : std::string("None"));
}

void AnalyticsInfoProvider::SetCrashReportMetadata(const Setter& setter) {
    std::string session = platform_ != nullptr ? platform_->sessionId() : std::string();
    setter("sessionId", session.empty() ? std::string(CrashReportsManager::UNKNOWN_METADATA) : session);
}

void CrashReportsManager::Attach(IMainController& mainController, Sources sources) {
    if (isDuplicate()) return;
    initialization_.Unsubscribe();
    mainController_ = &mainController;
    sources_ = std::move(sources);
    initialization_ = mainController.InitializationEvent.Subscribe([this](IMainController*) { OnInitialization(); });
}

void CrashReportsManager::Detach(IMainController& mainController) {
    if (mainController_ != &mainController) return;
    initialization_.Unsubscribe();
    mainController_ = nullptr;
    // Until the next run initialises, the providers reach nothing of the one that ended.
    sources_.localUser = nullptr;
    sources_.adManager = nullptr;
    sources_.buildInfoProvider = nullptr;
    metadataProviders_.clear();
}

void CrashReportsManager::OnSingletonDestroy() { initialization_.Unsubscribe(); }

void CrashReportsManager::OnInitialization() {
    initialization_.Unsubscribe();
    // A restart's initialisation gives the providers the new managers; the one refresh
    // routine of the run goes on.
    metadataProviders_.clear();
    metadataProviders_.push_back(std::make_unique<GameTimeInfoProvider>(sources_.foregroundSeconds));
    metadataProviders_.push_back(std::make_unique<AccountInfoProvider>(sources_.localUser, sources_.isFirstLaunch));
    metadataProviders_.push_back(std::make_unique<ActiveSnakeInfoProvider>(sources_.localUser));
    metadataProviders_.push_back(std::make_unique<SceneInfoProvider>());
    metadataProviders_.push_back(std::make_unique<AdInfoProvider>(sources_.adManager ? sources_.adManager() : nullptr));
    metadataProviders_.push_back(
        std::make_unique<AnalyticsInfoProvider>(sources_.analyticsPlatform ? sources_.analyticsPlatform() : nullptr));
    if (refreshing_) return;
    refreshing_ = true;
    StartCoroutine(Refresh());
}

void CrashReportsManager::RefreshOnce() {
    const ICrashReportMetadataProvider::Setter setter = [](const std::string& key, const std::string& value) { SetMetadata(key, value); };
    for (auto& provider : metadataProviders_) provider->SetCrashReportMetadata(setter);
    // The build information lives with the main controller of the run: looked up each time.
    if (ICrashReportMetadataProvider* build = sources_.buildInfoProvider ? sources_.buildInfoProvider() : nullptr)
        build->SetCrashReportMetadata(setter);
}

engine::Routine CrashReportsManager::Refresh() {
    for (;;) {
        RefreshOnce();
        co_await engine::WaitRealSeconds{REFRESH_INTERVAL_SECONDS};
    }
}

void CrashReportsManager::SetMetadata(const std::string& key, const std::string& value) {
    CrashReportUserMetadata::Instance().Set(key, value);
    CrashReporterPlatform::Instance().SetCustomKey(key, value);
}

void UserMetaData::ApplyToCrashReport() const {
    if (!hasData) return PutNull("userId"), PutNull("analyticsId");
    Put("userId", userId);
    Put("analyticsId", analyticsId);
}

void MenuMetaData::ApplyToCrashReport() const {
    if (!hasData) return PutNull("topMenu");
    Put("topMenu", topMenu);
}

void MatchMetaData::ApplyToCrashReport() const {
    if (!hasData) return PutNull("duration");
    Put("duration", Fixed(duration, 2));
}

void PlayerMetaData::ApplyToCrashReport() const {
    if (!hasData) return PutNull("humanPlayerCount");
    Put("humanPlayerCount", std::to_string(humanPlayerCount));
}

void PerformanceMetaData::ApplyToCrashReport() const {
    static const char* const keys[] = {"fpsAverage", "fpsAverageLastFrames", "rttMedian", "packetLossMedian",
                                       "bandwidthMedian"};
    if (!hasData) {
        for (const char* key : keys) PutNull(key);
        return;
    }
    Put("fpsAverage", Fixed(fpsAverage, 2));
    Put("fpsAverageLastFrames", Fixed(fpsAverageLastFrames, 2));
    Put("rttMedian", Fixed(rttMedian, 0));
    Put("packetLossMedian", Fixed(packetLossMedian, 0));
    Put("bandwidthMedian", Fixed(bandwidthMedian, 2));
}

void GameMetaData::ApplyToCrashReport() const {
    match.ApplyToCrashReport();
    player.ApplyToCrashReport();
    performance.ApplyToCrashReport();
}

void FrameMetaData::ApplyToCrashReport() const {
    if (!hasData) {
        PutNull("gameTime");
        PutNull("frameNumber");
    } else {
        Put("gameTime", Fixed(gameTime, 2));
        Put("frameNumber", std::to_string(frameNumber));
    }
    user.ApplyToCrashReport();
    game.ApplyToCrashReport();
    menu.ApplyToCrashReport();
}

}  // namespace brenmoor
