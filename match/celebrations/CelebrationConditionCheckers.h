/*
 * Declares the shared base of the checkers and three concrete ones. The base keeps raw pointers to
 * the description, the manager and the snake views, and raises ShowCelebrationEvent through Fire.
 * Each derived class subscribes to match events in its constructor and ends those subscriptions in
 * Destroy, which matters because the handlers hold a raw this pointer.
 */
#pragma once
// What raises each in-match celebration: a head-on kill, a kill streak reaching its target,
// and revenge on the player who last killed the local snake (by user id, so it survives
// respawns and revives).

#include <cstdint>
#include <optional>
#include <string>

#include "core/events/GameEventEnums.h"
#include "data/descriptions/CelebrationDescription.h"
#include "engine/Event.h"

namespace brenmoor {

class CelebrationManager;
class ISnakeViews;
class KillStreakCounter;
class SnakeModel;

class CelebrationConditionChecker : public ICelebrationConditionChecker {
public:
    CelebrationConditionChecker(const CelebrationDescription& description, CelebrationManager* celebrationManager);

    // Carries the checker itself, so one handler can serve several checkers and still tell which
    // one fired.
    engine::Event<CelebrationConditionChecker*> ShowCelebrationEvent;

    const CelebrationDescription& description() const { return *description_; }
    CelebrationManager* celebrationManager() const { return celebrationManager_; }
    ISnakeViews* snakeManager() const { return snakeManager_; }
    // Removes the checker's subscriptions.
    virtual void Destroy() = 0;

protected:
    void Fire() { ShowCelebrationEvent(this); }
    int LocalPlayerId() const;

    // Points at the object passed to the constructor by reference, so the description must outlive
    // the checker.
    const CelebrationDescription* description_;
    CelebrationManager* celebrationManager_;
    // Null when the checker has no manager or the manager has no snake views; LocalPlayerId then
    // answers -1.
    ISnakeViews* snakeManager_;
};

class HeadCollisionCelebrationConditionChecker : public CelebrationConditionChecker {
public:
    HeadCollisionCelebrationConditionChecker(const HeadCollisionCelebrationDescription& description,
                                             CelebrationManager* celebrationManager);
    void Destroy() override { snakeKilled_.Unsubscribe(); }

private:
    engine::Subscription snakeKilled_;
};

class KillStreakCelebrationConditionChecker : public CelebrationConditionChecker {
public:
    KillStreakCelebrationConditionChecker(const KillStreakCelebrationDescription& description,
                                          CelebrationManager* celebrationManager);
    void Destroy() override { killCountChanged_.Unsubscribe(); }
    KillStreakCounter* killCounter() const { return killCounter_; }

private:
    // Null leaves the checker idle, because the constructor then subscribes to nothing.
    KillStreakCounter* killCounter_;
    engine::Subscription killCountChanged_;
};

class RevengeCelebrationConditionChecker : public CelebrationConditionChecker {
public:
    RevengeCelebrationConditionChecker(const RevengeCelebrationDescription& description,
                                       CelebrationManager* celebrationManager);
    void Destroy() override {
        playerSnakeDead_.Unsubscribe();
        snakeKilled_.Unsubscribe();
    }
    const std::optional<std::string>& nemesisId() const { return nemesisId_; }

private:
    void OnPlayerSnakeDead(std::uint8_t killerId);
    void OnSnakeKilled(int deadId, int killerId);

    // Empty until another known player kills the local snake. A later killer replaces it, and a
    // revenge kill empties it.
    std::optional<std::string> nemesisId_;
    engine::Subscription playerSnakeDead_;
    engine::Subscription snakeKilled_;
};

}  // namespace brenmoor
