#pragma once
// Placeholder of the achievement notification manager: it takes what the main controller hands it; its own behaviour
// comes with its subsystem.
#include "core/app/ManagerJournal.h"

namespace brenmoor {

class AchievementManager;

class AchievementNotificationManager {
public:
    explicit AchievementNotificationManager(AchievementManager* achievementManager)
        : achievementManager_(achievementManager) {}
    AchievementNotificationManager(const AchievementNotificationManager&) = delete;
    AchievementNotificationManager& operator=(const AchievementNotificationManager&) = delete;

    void Destroy() { journal_.Destroyed(); }

private:
    AchievementManager* achievementManager_;

    ManagerJournal::Entry journal_{"AchievementNotificationManager"};
};

}  // namespace brenmoor
