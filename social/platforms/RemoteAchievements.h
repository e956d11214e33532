#pragma once
// The mirrors of the game's achievements on the platforms' achievement services: a base that
// skips reports the platform already has, a mirror for no service, Google Play Games, Game
// Center with its native bridge object, and the wrapper over every platform's mirror. Only
// progress is reported. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "meta/achievements/IRemoteAchievements.h"
#include "social/platforms/PlatformAchievementServices.h"

namespace brenmoor {

class ISocialPlatformManager;

class RemoteAchievements : public IRemoteAchievements {
public:
    bool ready() const override { return ready_; }
    const std::string& userId() const { return userId_; }

    virtual bool supportsGetProgress() const = 0;
    virtual float GetProgress(const Achievement& achievement) const = 0;
    void LoadAchievements(const std::string& userId) override;
    void ReportProgress(const Achievement& achievement) override;
    // The platform has the progress already: only a local value just above the remote one,
    // within rounding, counts as reported; equal values are reported again.
    bool IsAchievementReported(const Achievement& achievement) const;

protected:
    virtual void ReportProgressImpl(const Achievement& achievement) = 0;
    void OnAchievementsLoaded(bool success);
    void ready(bool value) { ready_ = value; }

private:
    std::string userId_;
    bool ready_ = false;
};

class NullRemoteAchievements final : public RemoteAchievements {
public:
    bool supportsGetProgress() const override { return true; }
    float GetProgress(const Achievement&) const override { return 0.0f; }
    void LoadAchievements(const std::string& userId) override;
    void ResetAllAchievements() override {}

protected:
    void ReportProgressImpl(const Achievement&) override {}
};

class GooglePlayGameServicesRemoteAchievements final : public RemoteAchievements {
public:
    explicit GooglePlayGameServicesRemoteAchievements(
        PlatformAchievementService* platform = &GooglePlayGamesAchievementService::Shared());
    ~GooglePlayGameServicesRemoteAchievements() override;

    bool supportsGetProgress() const override { return true; }
    float GetProgress(const Achievement& achievement) const override;
    void LoadAchievements(const std::string& userId) override;
    void ResetAllAchievements() override {}

    const std::optional<std::vector<PlatformAchievement>>& achievements() const { return achievements_; }
    // Reports in flight plus one follow-up, per platform achievement id (0 to 2).
    int reportCount(const std::string& id) const;
    const PlatformAchievement* FindGooglePlayAchievement(std::string_view id) const;

protected:
    // At most one report per achievement in flight; reports made meanwhile collapse into one
    // follow-up carrying the percentage current when it is sent.
    void ReportProgressImpl(const Achievement& achievement) override;

private:
    void LoadAchievementsCallback(const std::optional<std::vector<PlatformAchievement>>& achievements);
    void SocialReportProgress(const Achievement& achievement);
    void OnReportProgressCompleted(const Achievement& achievement, bool success);

    PlatformAchievementService* platform_;
    std::optional<std::vector<PlatformAchievement>> achievements_;
    std::map<std::string, int> reportProgressQueues_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The object the native Game Center bridge calls by name; one persistent instance.
class GameCenterAchievementsPlugin final : public engine::Component {
public:
    static constexpr const char* GAMEOBJECT_NAME = "GameCenterAchievementsPlugin";

    // Made on first use, kept across scene loads.
    static GameCenterAchievementsPlugin* instance();
    // The instance when there is one, without making it.
    static GameCenterAchievementsPlugin* Current() { return instance_; }

    // Achievement id to percentage, or absent on an error.
    engine::Event<const std::optional<std::map<std::string, float>>&> GetAchievementsEvent;

    // Asks the native bridge; on this phone platform there is none, so no answer comes.
    void LoadAchievements();
    // The bridge's answer: a JSON object from achievement id to percentage. A value that is
    // not a number gives 0; text that is not a JSON object at all is answered as an error.
    void OnGetAchievements(std::string_view json);
    static std::optional<std::map<std::string, float>> ParseAchievements(std::string_view json);
    void OnGameCenterDisabledError() { GetAchievementsEvent.Invoke(std::nullopt); }
    void OnLoadAchievementsError() { GetAchievementsEvent.Invoke(std::nullopt); }
    int loadRequests() const { return loadRequests_; }

    void OnDestroy() override;

private:
    static GameCenterAchievementsPlugin* instance_;
    int loadRequests_ = 0;
};

class GameCenterRemoteAchievements final : public RemoteAchievements {
public:
    explicit GameCenterRemoteAchievements(
        PlatformAchievementService* platform = &GameCenterAchievementService::Shared());
    ~GameCenterRemoteAchievements() override;

    bool supportsGetProgress() const override { return true; }
    float GetProgress(const Achievement& achievement) const override;
    void LoadAchievements(const std::string& userId) override;
    void ResetAllAchievements() override {}
    const std::optional<std::map<std::string, float>>& achievements() const { return achievements_; }

protected:
    void ReportProgressImpl(const Achievement& achievement) override;

private:
    void LoadAchievementsCallback(const std::optional<std::map<std::string, float>>& achievements);

    PlatformAchievementService* platform_;
    GameCenterAchievementsPlugin* plugin_;
    engine::Subscription pluginAnswer_;
    std::optional<std::map<std::string, float>> achievements_;
};

// Every platform's mirror as one: loads and reports go to each in order.
class RemoteAchievementsWrapper final : public IRemoteAchievements {
public:
    explicit RemoteAchievementsWrapper(const std::vector<ISocialPlatformManager*>& platforms);

    bool ready() const override;
    void LoadAchievements(const std::string& userId) override;
    void ReportProgress(const Achievement& achievement) override;
    void ResetAllAchievements() override;
    void AddRemoteAchievements(IRemoteAchievements* mirror);
    const std::vector<IRemoteAchievements*>& socialPlatformAchievements() const { return socialPlatformAchievements_; }

private:
    // Hears each mirror's first load only.
    void OnAchievementsLoaded(bool success, IRemoteAchievements* mirror);

    std::vector<IRemoteAchievements*> socialPlatformAchievements_;
    std::vector<std::pair<IRemoteAchievements*, engine::Subscription>> listening_;
};

}  // namespace brenmoor
