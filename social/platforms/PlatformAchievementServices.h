#pragma once
// Our layer over the platforms' achievement services. Neither platform SDK is part of this
// build, so each layer records what it was asked and answers from a store of its own: the
// achievements a load returns, set by whoever stands for the platform. Answers come at once
// unless `holdAnswers` is set; then they wait until AnswerPending, in the order asked.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brenmoor {

struct PlatformAchievement {
    std::string id;
    double percentCompleted = 0.0;
};

class PlatformAchievementService {
public:
    using LoadCallback = std::function<void(const std::optional<std::vector<PlatformAchievement>>& achievements)>;
    using ReportCallback = std::function<void(bool success)>;

    struct Report {
        std::string id;
        double percent = 0.0;
    };

    virtual ~PlatformAchievementService() = default;

    // The player's achievements on the platform; absent makes every load fail.
    std::optional<std::vector<PlatformAchievement>> store = std::vector<PlatformAchievement>();
    bool holdAnswers = false;

    // What was asked, in order.
    int loadCount = 0;
    std::vector<Report> reports;

    void LoadAchievements(LoadCallback callback);
    // Records the percentage in the store too, as the platform would.
    void ReportProgress(const std::string& id, double percent, ReportCallback callback);
    // Delivers the held answers, the first asked first; answers asked meanwhile wait.
    void AnswerPending();
    size_t pendingCount() const { return pending_.size(); }

private:
    void Answer(std::function<void()> answer);
    std::deque<std::function<void()>> pending_;
};

// Google Play Games, as the engine's social-platform interface would serve it.
class GooglePlayGamesAchievementService final : public PlatformAchievementService {
public:
    static GooglePlayGamesAchievementService& Shared();
};

// The Game Center report call (its loads come through the native bridge object).
class GameCenterAchievementService final : public PlatformAchievementService {
public:
    static GameCenterAchievementService& Shared();
};

}  // namespace brenmoor
