#include "social/platforms/PlatformAchievementServices.h"

namespace brenmoor {

void PlatformAchievementService::Answer(std::function<void()> answer) {
    if (holdAnswers)
        pending_.push_back(std::move(answer));
    else
        answer();
}

void PlatformAchievementService::LoadAchievements(LoadCallback callback) {
    ++loadCount;
    std::optional<std::vector<PlatformAchievement>> answer = store;
    Answer([callback = std::move(callback), answer = std::move(answer)] {
        if (callback) callback(answer);
    });
}

void PlatformAchievementService::ReportProgress(const std::string& id, double percent, ReportCallback callback) {
    reports.push_back({id, percent});
    if (store) {
        bool found = false;
        for (PlatformAchievement& achievement : *store)
            if (achievement.id == id) {
                achievement.percentCompleted = percent;
                found = true;
            }
        if (!found) store->push_back({id, percent});
    }
    Answer([callback = std::move(callback)] {
        if (callback) callback(true);
    });
}

void PlatformAchievementService::AnswerPending() {
    std::deque<std::function<void()>> answers;
    answers.swap(pending_);
    for (auto& answer : answers) answer();
}

GooglePlayGamesAchievementService& GooglePlayGamesAchievementService::Shared() {
    static GooglePlayGamesAchievementService service;
    return service;
}

GameCenterAchievementService& GameCenterAchievementService::Shared() {
    static GameCenterAchievementService service;
    return service;
}

}  // namespace brenmoor
