#pragma once
// The face of the one application-wide game-action queue.
#include <functional>
#include <memory>

#include "core/app/IGameAction.h"

namespace brenmoor {

class IGameActionQueue {
public:
    using Predicate = std::function<bool(IGameAction*)>;

    virtual ~IGameActionQueue() = default;

    virtual IGameAction* currentGameAction() const = 0;
    virtual void EnqueueGameAction(std::shared_ptr<IGameAction> action) = 0;
    virtual void EnqueueGameActionAtFront(std::shared_ptr<IGameAction> action) = 0;
    virtual void EnqueueGameActionAtFrontAndForce(std::shared_ptr<IGameAction> action) = 0;
    // The running action (asked with none when nothing runs) or any waiting one.
    virtual bool HasGameAction(const Predicate& predicate) const = 0;
    // The first waiting action for which the predicate holds; the running one is not asked.
    virtual std::shared_ptr<IGameAction> FindQueuedGameAction(const Predicate& predicate) const = 0;
    // Moves the first waiting action for which the predicate holds to the head.
    virtual void MoveQueuedGameActionAtFront(const Predicate& predicate) = 0;
    virtual bool HasQueuedGameAction(const Predicate& predicate) const = 0;
    virtual void Reset() = 0;

    // The by-type forms.
    template <typename T>
    bool HasGameAction() const {
        return HasGameAction([](IGameAction* a) { return dynamic_cast<T*>(a) != nullptr; });
    }
    template <typename T>
    bool HasQueuedGameAction() const {
        return HasQueuedGameAction([](IGameAction* a) { return dynamic_cast<T*>(a) != nullptr; });
    }
    template <typename T>
    std::shared_ptr<T> FindQueuedGameAction() const {
        return std::dynamic_pointer_cast<T>(
            FindQueuedGameAction([](IGameAction* a) { return dynamic_cast<T*>(a) != nullptr; }));
    }
    template <typename T>
    void MoveQueuedGameActionAtFront() {
        MoveQueuedGameActionAtFront([](IGameAction* a) { return dynamic_cast<T*>(a) != nullptr; });
    }
};

}  // namespace brenmoor
