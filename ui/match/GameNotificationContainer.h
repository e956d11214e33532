#pragma once
// The HUD's notification queue: notifications are shown one at a time, in arrival order.
// A notification ends itself when its display is over (a banner when its animation stopped);
// it is then destroyed and the next one is shown. One destroyed while shown raises nothing:
// the queue waits for the next enqueue.

#include <deque>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace brenmoor {

class CelebrationDescription;
class CelebrationManager;
class ClipAnimation;

class GameNotification : public engine::Component {
public:
    // The banner's whole appearance and disappearance: it is shown for the clip's length.
    ClipAnimation* animation = nullptr;
    // Raised when the notification has finished by itself; never by Destroy.
    engine::Event<GameNotification*> FinishedEvent;

    // Notifications wait hidden under their container until their turn.
    void Awake() override;
    virtual void Show();
    // Removes the notification at once, without FinishedEvent.
    virtual void Destroy();
    bool isShowing() const { return showing_; }

protected:
    // Destroys the object and raises FinishedEvent.
    void Finish();
    bool showing_ = false;

private:
    engine::Routine PlayAnimation();
};

class GameNotificationContainer : public engine::Component {
public:
    // Appends the notification (hidden until its turn) and tries to show the next one.
    void EnqueueNotification(GameNotification* notification);
    // Shows the next queued notification when none is shown.
    void TryShowNotification();
    // Destroys the notification on display, if any. The queue is not advanced: the next one
    // shows when another is enqueued.
    void TryDestroyCurrentNotification();
    // Destroys the shown notification when it is of that type and drops every waiting one of
    // that type (their objects stay, hidden); the others keep their places.
    template <typename T>
    void RemoveNotifications() {
        if (GameNotification* current = current_.Get(); current != nullptr && dynamic_cast<T*>(current) != nullptr)
            TryDestroyCurrentNotification();
        std::deque<engine::WeakRef<GameNotification>> kept;
        for (auto& n : queue_) {
            GameNotification* p = n.Get();
            if (p == nullptr || dynamic_cast<T*>(p) == nullptr) kept.push_back(n);
        }
        queue_ = std::move(kept);
    }
    template <typename T>
    void RemoveAllNotifications() {
        RemoveNotifications<T>();
    }

    // Where creators make their notifications.
    engine::Transform& cachedTransform() { return transform(); }
    GameNotification* currentNotification() const { return current_.Get(); }
    std::size_t queuedCount() const { return queue_.size(); }

    void OnDestroy() override;

private:
    void OnFinished(GameNotification* notification);

    std::deque<engine::WeakRef<GameNotification>> queue_;
    engine::WeakRef<GameNotification> current_;
    engine::Subscription finished_;
};

// A celebration raised in the match: its badge picture is the description's.
class CelebrationBadge : public GameNotification {
public:
    float visibilityDuration = 30.0f;
    float appearScaleUpDuration = 1.0f;
    float appearScaleUpValue = 1.3f;
    float appearScaleDownDuration = 0.3f;
    float moveLeftDuration = 1.0f;
    int offsetY = -10;

    // Shown for its appearance (scale up, down, move in), its visibility and its fade.
    float duration = appearScaleUpDuration + appearScaleDownDuration + moveLeftDuration + visibilityDuration +
                     moveLeftDuration;

    void Show() override;
    void Update() override;
    void Initialize(const CelebrationDescription* description, CelebrationManager* celebrationManager);
    const CelebrationDescription* description() const { return description_; }
    const std::string& sprite() const { return sprite_; }

private:
    const CelebrationDescription* description_ = nullptr;
    CelebrationManager* celebrationManager_ = nullptr;
    std::string sprite_;
    float shownTime_ = 0.0f;
};

}  // namespace brenmoor
