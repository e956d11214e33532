#pragma once
// The HUD's notification queue: notifications are shown one at a time, in arrival order.
// A notification ends itself (Finish) when its display is over; it is then destroyed and the
// next one is shown.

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
    // Seconds it is shown before it ends itself; 0 or less: until Finish.
    float duration = 2.0f;
    engine::Event<GameNotification*> FinishedEvent;

    virtual void Show();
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
    void TryDestroyCurrentNotification();
    // Destroys every queued or shown notification of that type.
    template <typename T>
    void RemoveNotifications() {
        std::deque<engine::WeakRef<GameNotification>> kept;
        for (auto& n : queue_) {
            if (GameNotification* p = n.Get(); p != nullptr && dynamic_cast<T*>(p) != nullptr)
                DestroyNotification(p);
            else
                kept.push_back(n);
        }
        queue_ = std::move(kept);
        if (GameNotification* current = current_.Get(); current != nullptr && dynamic_cast<T*>(current) != nullptr)
            TryDestroyCurrentNotification();
    }

    GameNotification* currentNotification() const { return current_.Get(); }
    std::size_t queuedCount() const { return queue_.size(); }

private:
    void OnFinished(GameNotification* notification);
    static void DestroyNotification(GameNotification* notification);

    std::deque<engine::WeakRef<GameNotification>> queue_;
    engine::WeakRef<GameNotification> current_;
    engine::Subscription finished_;
};

// A celebration raised in the match: its badge picture is the description's.
class CelebrationBadge : public GameNotification {
public:
    void Initialize(const CelebrationDescription* description, CelebrationManager* celebrationManager);
    const CelebrationDescription* description() const { return description_; }
    const std::string& sprite() const { return sprite_; }

private:
    const CelebrationDescription* description_ = nullptr;
    CelebrationManager* celebrationManager_ = nullptr;
    std::string sprite_;
};

}  // namespace brenmoor
