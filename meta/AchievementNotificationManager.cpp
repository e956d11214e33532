/*
 * Queues achievement snapshots for display. Progress events from the achievement manager reach
 * OnAchievementProgress, which compares the old and new fractions with the thresholds and passes
 * crossings to EnqueueSnapshot; TryPopSnapshot hands them out. Destroy ends the subscription but
 * leaves the queue as it is.
 */
#include "meta/AchievementNotificationManager.h"

#include "meta/AchievementManager.h"

namespace brenmoor {

AchievementNotificationManager::AchievementNotificationManager(AchievementManager* achievementManager)
    : achievementManager_(achievementManager) {
    if (achievementManager_ != nullptr)
        progress_ =
            achievementManager_->AchievementProgressEvent.Subscribe([this](Achievement* achievement, int32_t previous) {
                if (achievement != nullptr) OnAchievementProgress(*achievement, previous);
            });
}

void AchievementNotificationManager::Destroy() {
    journal_.Destroyed();
    progress_.Unsubscribe();
}

void AchievementNotificationManager::OnAchievementProgress(const Achievement& achievement, int32_t previous) {
    const int32_t target = achievement.completeValue();
    // Also keeps the division below from dividing by zero.
    if (target <= 0) return;
    const float before = static_cast<float>(previous) / static_cast<float>(target);
    const float now = achievement.percentCompleted() / 100.0f;
    // With a target of 10, going from 4 to 10 crosses all three thresholds, yet the three calls
    // leave one queued snapshot.
    for (const float threshold : progressThresholds)
        if (before < threshold && now >= threshold) EnqueueSnapshot(AchievementSnapshot(achievement));
}

void AchievementNotificationManager::EnqueueSnapshot(const AchievementSnapshot& snapshot) {
    for (AchievementSnapshot& queued : queue_)
        if (queued.achievement == snapshot.achievement ||
            (queued.achievement != nullptr && snapshot.achievement != nullptr && queued.id() == snapshot.id())) {
            // Only the progress fields change, so the entry keeps its turn in the queue.
            queued.progressValue = snapshot.progressValue;
            queued.percentCompleted = snapshot.percentCompleted;
            queued.progress = snapshot.progress;
            queued.isCompleted = snapshot.isCompleted;
            return;
        }
    queue_.push_back(snapshot);
}

std::optional<AchievementSnapshot> AchievementNotificationManager::TryPopSnapshot() {
    if (queue_.empty()) return std::nullopt;
    AchievementSnapshot snapshot = queue_.front();
    queue_.pop_front();
    return snapshot;
}

}  // namespace brenmoor
