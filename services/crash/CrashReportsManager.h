#pragma once
// Crash reports carry a fixed set of named values besides the breadcrumbs: who the player is,
// which scene is shown, which ad plays, which analytics session runs and which build this is.
// CrashReportsManager asks its providers for them once a second, from the main controller's
// first initialisation to the end of the run, and writes each pair to the crash-report
// handler's user metadata and to the crash-reporting platform's custom keys.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/BuildInfoProvider.h"
#include "core/app/ComponentSingleton.h"
#include "data/items/VideoAdDescriptions.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

class AdManager;
class BrenmoorLocalUser;
class IAnalyticsPlatform;
class IMainController;


// The user metadata that the engine's crash-report handler attaches to a report.
class CrashReportUserMetadata {
public:
    static CrashReportUserMetadata& Instance();
    void Set(const std::string& key, const std::string& value) { values_[key] = value; }
    void Remove(const std::string& key) { values_.erase(key); }
    std::optional<std::string> Get(const std::string& key) const;
    const std::map<std::string, std::string>& values() const { return values_; }
    void Clear() { values_.clear(); }

private:
    std::map<std::string, std::string> values_;
};

// "gameTime": whole seconds in the foreground since the application loaded.
class GameTimeInfoProvider final : public ICrashReportMetadataProvider {
public:
    explicit GameTimeInfoProvider(std::function<double()> foregroundSeconds);
    void SetCrashReportMetadata(const Setter& setter) override;

private:
    std::function<double()> foregroundSeconds_;
    long long lastSeconds_ = -1;
    std::string text_;
};

// "firstLaunch", "userId", "analyticsId", "username", "userLevel".
class AccountInfoProvider final : public ICrashReportMetadataProvider {
public:
    AccountInfoProvider(std::function<BrenmoorLocalUser*()> localUser, bool isFirstLaunch);
    void SetCrashReportMetadata(const Setter& setter) override;

private:
    std::function<BrenmoorLocalUser*()> localUser_;
    bool isFirstLaunch_;
    int lastLevel_ = -1;
    std::string levelText_;
};

// "snakeSkinId": the skin of the local user's player profile.
class ActiveSnakeInfoProvider final : public ICrashReportMetadataProvider {
public:
    explicit ActiveSnakeInfoProvider(std::function<BrenmoorLocalUser*()> localUser);
    void SetCrashReportMetadata(const Setter& setter) override;

private:
    std::function<BrenmoorLocalUser*()> localUser_;
};

// "currentScene": the active scene's name.
class SceneInfoProvider final : public ICrashReportMetadataProvider {
public:
    void SetCrashReportMetadata(const Setter& setter) override;
};

// "activeAdType": the category of the ad being shown, "None" between ads.
class AdInfoProvider final : public ICrashReportMetadataProvider {
public:
    explicit AdInfoProvider(AdManager* adManager);
    void SetCrashReportMetadata(const Setter& setter) override;

private:
    std::optional<AdTypeCategory> current_;
    engine::Subscription started_;
    engine::Subscription viewed_;
};

// "sessionId": the analytics platform's session.
class AnalyticsInfoProvider final : public ICrashReportMetadataProvider {
public:
    explicit AnalyticsInfoProvider(const IAnalyticsPlatform* platform) : platform_(platform) {}
    void SetCrashReportMetadata(const Setter& setter) override;

private:
    const IAnalyticsPlatform* platform_;
};

class CrashReportsManager final : public ComponentSingleton<CrashReportsManager> {
public:
    static constexpr const char* UNKNOWN_METADATA = "Unknown";
    static constexpr float REFRESH_INTERVAL_SECONDS = 1.0f;

    // What the providers are built from when the main controller initialises; the root fills it
    // before that event.
    struct Sources {
        std::function<double()> foregroundSeconds;
        bool isFirstLaunch = false;
        std::function<BrenmoorLocalUser*()> localUser;
        std::function<AdManager*()> adManager;
        std::function<const IAnalyticsPlatform*()> analyticsPlatform;
        std::function<ICrashReportMetadataProvider*()> buildInfoProvider;
    };

    // Subscribes to the main controller's initialisation (this instance only).
    void Attach(IMainController& mainController, Sources sources);
    // Drops the subscription to that main controller (it is going away).
    void Detach(IMainController& mainController);
    static void SetMetadata(const std::string& key, const std::string& value);

    const std::vector<std::unique_ptr<ICrashReportMetadataProvider>>& metadataProviders() const {
        return metadataProviders_;
    }
    bool isRefreshing() const { return refreshing_; }

private:
    void OnSingletonDestroy() override;
    void OnInitialization();
    void RefreshOnce();
    engine::Routine Refresh();

    IMainController* mainController_ = nullptr;
    Sources sources_;
    engine::Subscription initialization_;
    std::vector<std::unique_ptr<ICrashReportMetadataProvider>> metadataProviders_;
    bool refreshing_ = false;
};

// Snapshot records that a crash report may carry; written to the handler's user metadata.
struct UserMetaData {
    bool hasData = false;
    std::string userId, analyticsId;
    void ApplyToCrashReport() const;
};
struct MenuMetaData {
    bool hasData = false;
    std::string topMenu;
    void ApplyToCrashReport() const;
};
struct MatchMetaData {
    bool hasData = false;
    std::string gameMatchId, serverName;
    float duration = 0;
    void ApplyToCrashReport() const;
};
struct PlayerMetaData {
    bool hasData = false;
    int32_t humanPlayerCount = 0;
    void ApplyToCrashReport() const;
};
struct PerformanceMetaData {
    bool hasData = false;
    double fpsAverage = 0;
    float fpsAverageLastFrames = 0, rttMedian = 0, packetLossMedian = 0, bandwidthMedian = 0;
    void ApplyToCrashReport() const;
};
struct GameMetaData {
    bool hasData = false;
    std::string gameMode;
    MatchMetaData match;
    PlayerMetaData player;
    PerformanceMetaData performance;
    void ApplyToCrashReport() const;
};
struct FrameMetaData {
    bool hasData = false;
    double gameTime = 0;
    int32_t frameNumber = 0;
    UserMetaData user;
    GameMetaData game;
    MenuMetaData menu;
    void ApplyToCrashReport() const;
};

}  // namespace brenmoor
