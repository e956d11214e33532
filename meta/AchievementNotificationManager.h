#pragma once
// The achievement notifications: progress that crosses half, nine tenths or all of an
// achievement's target queues a snapshot of it, one per achievement (a later crossing updates
// the queued one in place). The match's notification area pops them, oldest first, and makes
// the completed or in-progress banner from the snapshot.
#include <array>
#include <cstddef>
#include <deque>
#include <optional>

#include "core/app/ManagerJournal.h"
#include "data/items/Achievements.h"
#include "engine/Event.h"

namespace brenmoor {

class AchievementManager;

class AchievementNotificationManager {
public:
    static constexpr const char* COMPLETED_NOTIFICATION_PREFAB = "Prefabs/AchievementCompletedNotification";
    static constexpr const char* PROGRESS_NOTIFICATION_PREFAB = "Prefabs/AchievementInProgressNotification";
    // Fractions of the target.
    static constexpr std::array<float, 3> progressThresholds{0.5f, 0.9f, 1.0f};

    explicit AchievementNotificationManager(AchievementManager* achievementManager);
    AchievementNotificationManager(const AchievementNotificationManager&) = delete;
    AchievementNotificationManager& operator=(const AchievementNotificationManager&) = delete;

    void Destroy();

    void OnAchievementProgress(const Achievement& achievement, int32_t previous);
    // Updates the queued snapshot of the same achievement in place, else appends one.
    void EnqueueSnapshot(const AchievementSnapshot& snapshot);
    // The oldest snapshot; none when the queue is empty.
    std::optional<AchievementSnapshot> TryPopSnapshot();
    // The banner a snapshot makes.
    static const char* NotificationPrefab(const AchievementSnapshot& snapshot) {
        return snapshot.isCompleted ? COMPLETED_NOTIFICATION_PREFAB : PROGRESS_NOTIFICATION_PREFAB;
    }
    std::size_t pendingCount() const { return queue_.size(); }
    AchievementManager* achievementManager() const { return achievementManager_; }

private:
    AchievementManager* achievementManager_;
    std::deque<AchievementSnapshot> queue_;
    engine::Subscription progress_;

    ManagerJournal::Entry journal_{"AchievementNotificationManager"};
};

}  // namespace brenmoor
