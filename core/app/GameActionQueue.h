#pragma once
// Starts game actions one at a time, in order, with urgent ones able to cut in at the
// front. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/app/IGameActionQueue.h"

namespace brenmoor {

class GameActionQueue final : public IGameActionQueue {
public:
    GameActionQueue() = default;
    GameActionQueue(const GameActionQueue&) = delete;
    GameActionQueue& operator=(const GameActionQueue&) = delete;

    // While set no action is started; enqueueing still works.
    bool paused = false;

    IGameAction* currentGameAction() const override { return currentGameAction_.get(); }
    void EnqueueGameAction(std::shared_ptr<IGameAction> action) override;
    void EnqueueGameActionAtFront(std::shared_ptr<IGameAction> action) override;
    void EnqueueGameActionAtFrontAndForce(std::shared_ptr<IGameAction> action) override;
    bool HasGameAction(const Predicate& predicate) const override;
    std::shared_ptr<IGameAction> FindQueuedGameAction(const Predicate& predicate) const override;
    void MoveQueuedGameActionAtFront(const Predicate& predicate) override;
    bool HasQueuedGameAction(const Predicate& predicate) const override;
    void Reset() override;
    using IGameActionQueue::FindQueuedGameAction;
    using IGameActionQueue::HasGameAction;
    using IGameActionQueue::HasQueuedGameAction;
    using IGameActionQueue::MoveQueuedGameActionAtFront;

    // Detaches the running action as if it had ended; it is not told, and its later
    // EndEvent no longer reaches the queue.
    void TryForceStopCurrentGameAction();

    // The advance, once per frame.
    void Update();

    size_t QueuedCount() const { return gameActions.size(); }

private:
    // An action whose EndEvent the queue listens to. The queue keeps it alive until that
    // event arrives, so an action can end (and be dropped) from inside its own event.
    struct Watch {
        std::shared_ptr<IGameAction> action;
        engine::Subscription ended;
        uint64_t token = 0;
    };

    void OnGameActionEnd(uint64_t token);

    std::deque<std::shared_ptr<IGameAction>> gameActions;
    std::shared_ptr<IGameAction> currentGameAction_;
    uint64_t currentToken_ = 0;
    uint64_t nextToken_ = 1;
    std::vector<Watch> watches_;
    // Ended actions, released at the next advance: never while their own event runs.
    std::vector<std::shared_ptr<IGameAction>> ended_;
};

}  // namespace brenmoor
