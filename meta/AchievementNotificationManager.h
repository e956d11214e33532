#pragma once
// Placeholder of the achievement notification manager: it takes what the main controller hands it; its own behaviour comes with its subsystem.

namespace brenmoor {

class AchievementManager;

class AchievementNotificationManager {
public:
    explicit AchievementNotificationManager(AchievementManager* achievementManager) : achievementManager_(achievementManager) {
    }
    AchievementNotificationManager(const AchievementNotificationManager&) = delete;
    AchievementNotificationManager& operator=(const AchievementNotificationManager&) = delete;

    void Destroy() {}

private:
    AchievementManager* achievementManager_;
};

}  // namespace brenmoor
