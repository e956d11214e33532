#pragma once
// Placeholder of the achievement notification manager: it takes what the main controller hands it; its own behaviour
// comes with its subsystem.
#include <deque>
#include <optional>

#include "core/app/ManagerJournal.h"
#include "data/items/Achievements.h"

namespace brenmoor {

class AchievementManager;

class AchievementNotificationManager {
public:
    explicit AchievementNotificationManager(AchievementManager* achievementManager)
        : achievementManager_(achievementManager) {}
    AchievementNotificationManager(const AchievementNotificationManager&) = delete;
    AchievementNotificationManager& operator=(const AchievementNotificationManager&) = delete;

    void Destroy() { journal_.Destroyed(); }

    // The achievements to announce, oldest first; the menus make their banners.
    void EnqueueSnapshot(const AchievementSnapshot& snapshot) { snapshots_.push_back(snapshot); }
    std::optional<AchievementSnapshot> TryPopSnapshot() {
        if (snapshots_.empty()) return std::nullopt;
        AchievementSnapshot snapshot = snapshots_.front();
        snapshots_.pop_front();
        return snapshot;
    }
    std::size_t pendingCount() const { return snapshots_.size(); }
    AchievementManager* achievementManager() const { return achievementManager_; }

private:
    AchievementManager* achievementManager_;
    std::deque<AchievementSnapshot> snapshots_;

    ManagerJournal::Entry journal_{"AchievementNotificationManager"};
};

}  // namespace brenmoor
