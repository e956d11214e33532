#pragma once
// The HUD's notification queue: notifications are shown one at a time, in arrival order.
// A notification ends itself (Finish) when its display is over; it is then destroyed and the
// next one is shown. A notification that goes away while shown (destroyed by the container or
// by anyone else) never holds up the ones waiting behind it.

#include <deque>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace brenmoor {

class CelebrationDescription;
class CelebrationManager;

class GameNotification : public engine::Component {
public:
    // Seconds it is shown before it ends itself (the length of its appearance); 0 or less:
    // until Finish.
    float duration = 2.0f;
    // Raised when the notification has finished by itself; never by Destroy.
    engine::Event<GameNotification*> FinishedEvent;

    // Notifications wait hidden under their container until their turn.
    void Awake() override;
    virtual void Show();
    // Removes the notification at once, without FinishedEvent.
    virtual void Destroy();
    void Finish();
    bool isShowing() const { return showing_; }
    void Update() override;

private:
    bool showing_ = false;
    float shownTime_ = 0.0f;
};

class GameNotificationContainer : public engine::Component {
public:
    // Appends the notification (hidden until its turn) and tries to show the next one.
    void EnqueueNotification(GameNotification* notification);
    // Shows the next queued notification when none is shown.
    void TryShowNotification();
    // Destroys the notification on display, if any, and goes on with the next one.
    void TryDestroyCurrentNotification();
    // Destroys the shown notification when it is of that type and drops every waiting one of
    // that type; the others keep their places.
    template <typename T>
    void RemoveNotifications() {
        std::deque<engine::WeakRef<GameNotification>> kept;
        for (auto& n : queue_) {
            if (GameNotification* p = n.Get(); p != nullptr && dynamic_cast<T*>(p) != nullptr)
                p->Destroy();
            else
                kept.push_back(n);
        }
        queue_ = std::move(kept);
        if (GameNotification* current = current_.Get(); current != nullptr && dynamic_cast<T*>(current) != nullptr)
            TryDestroyCurrentNotification();
    }
    template <typename T>
    void RemoveAllNotifications() {
        RemoveNotifications<T>();
    }

    // Where creators make their notifications.
    engine::Transform& cachedTransform() { return transform(); }
    GameNotification* currentNotification() const { return current_.Get(); }
    std::size_t queuedCount() const { return queue_.size(); }

    // A shown notification destroyed by someone else lets the next one show.
    void Update() override;
    void OnDestroy() override;

private:
    void OnFinished(GameNotification* notification);
    static void DestroyNotification(GameNotification* notification);

    std::deque<engine::WeakRef<GameNotification>> queue_;
    engine::WeakRef<GameNotification> current_;
    bool hasCurrent_ = false;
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
    CelebrationBadge() {
        duration = appearScaleUpDuration + appearScaleDownDuration + moveLeftDuration + visibilityDuration +
                   moveLeftDuration;
    }
    void Initialize(const CelebrationDescription* description, CelebrationManager* celebrationManager);
    const CelebrationDescription* description() const { return description_; }
    const std::string& sprite() const { return sprite_; }

private:
    const CelebrationDescription* description_ = nullptr;
    CelebrationManager* celebrationManager_ = nullptr;
    std::string sprite_;
};

}  // namespace brenmoor
