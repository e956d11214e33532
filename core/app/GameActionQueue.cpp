#include "core/app/GameActionQueue.h"

#include <algorithm>

namespace brenmoor {

void GameActionQueue::EnqueueGameAction(std::shared_ptr<IGameAction> action) {
    if (action) gameActions.push_back(std::move(action));
}

void GameActionQueue::EnqueueGameActionAtFront(std::shared_ptr<IGameAction> action) {
    if (action) gameActions.push_front(std::move(action));
}

void GameActionQueue::EnqueueGameActionAtFrontAndForce(std::shared_ptr<IGameAction> action) {
    EnqueueGameActionAtFront(std::move(action));
    TryForceStopCurrentGameAction();
}

void GameActionQueue::TryForceStopCurrentGameAction() {
    if (currentGameAction_) OnGameActionEnd(currentToken_);
}

bool GameActionQueue::HasGameAction(const Predicate& predicate) const {
    return predicate(currentGameAction_.get()) || HasQueuedGameAction(predicate);
}

bool GameActionQueue::HasQueuedGameAction(const Predicate& predicate) const {
    return std::any_of(gameActions.begin(), gameActions.end(),
                       [&](const std::shared_ptr<IGameAction>& a) { return predicate(a.get()); });
}

std::shared_ptr<IGameAction> GameActionQueue::FindQueuedGameAction(const Predicate& predicate) const {
    for (const auto& action : gameActions) {
        if (predicate(action.get())) return action;
    }
    return nullptr;
}

void GameActionQueue::MoveQueuedGameActionAtFront(const Predicate& predicate) {
    auto it = std::find_if(gameActions.begin(), gameActions.end(),
                           [&](const std::shared_ptr<IGameAction>& a) { return predicate(a.get()); });
    if (it == gameActions.end()) return;
    std::shared_ptr<IGameAction> action = std::move(*it);
    gameActions.erase(it);
    gameActions.push_front(std::move(action));
}

void GameActionQueue::Reset() {
    // The running action is forgotten but still listened to: its later EndEvent only
    // unsubscribes.
    gameActions.clear();
    currentGameAction_.reset();
    currentToken_ = 0;
}

void GameActionQueue::Update() {
    ended_.clear();
    if (paused) return;
    while (!currentGameAction_ && !gameActions.empty()) {
        std::shared_ptr<IGameAction> action = std::move(gameActions.front());
        gameActions.pop_front();
        uint64_t token = nextToken_++;
        currentGameAction_ = action;
        currentToken_ = token;
        engine::Subscription ended =
            action->EndEvent.Subscribe([this, token](IGameAction*) { OnGameActionEnd(token); });
        watches_.push_back(Watch{action, std::move(ended), token});
        action->Start();
    }
}

void GameActionQueue::OnGameActionEnd(uint64_t token) {
    auto it = std::find_if(watches_.begin(), watches_.end(), [&](const Watch& w) { return w.token == token; });
    if (it == watches_.end()) return;
    Watch watch = std::move(*it);
    watches_.erase(it);
    watch.ended.Unsubscribe();
    if (token == currentToken_ && currentGameAction_ == watch.action) {
        currentGameAction_.reset();
        currentToken_ = 0;
    }
    ended_.push_back(std::move(watch.action));
}

}  // namespace brenmoor
