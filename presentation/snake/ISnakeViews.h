#pragma once
// What the match's presenters and mode rules need of the snake manager: its snakes' views by
// player id, the local player, and the lifecycle events it raises. The match's snake manager
// provides it.

#include <cstdint>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "engine/Event.h"

namespace brenmoor {

class SnakeModel;
class SnakeView;

class ISnakeViews {
public:
    virtual ~ISnakeViews() = default;

    // The view in that player's slot, or none.
    virtual SnakeView* GetSnakeView(int playerId) const = 0;
    // The local player's id, or -1 before it is known.
    virtual int localPlayerId() const = 0;
    // Ends the match for the snakes: views stop their trails, loops and indicators.
    virtual void EndGame() = 0;
    // The snakes now in their slots, by player id.
    virtual std::vector<SnakeView*> GetSnakeViews() const {
        std::vector<SnakeView*> views;
        for (int id = 0; id < 100; ++id)
            if (SnakeView* view = GetSnakeView(id)) views.push_back(view);
        return views;
    }
    virtual int GetBotCount() const { return 0; }

    // Dead player id, killer id, pellet count, reason: for every removal the server reports.
    virtual engine::Event<int, int, std::uint32_t, SnakeDeathType>& SnakeKilledEvent() = 0;
    // The local player's snake died (model or none, pellet count, killer id, reason); raised
    // before its SnakeKilledEvent.
    virtual engine::Event<SnakeModel*, std::uint32_t, std::uint8_t, SnakeDeathType>& PlayerSnakeDeadEvent() = 0;
    virtual engine::Event<SnakeView*>& SnakeViewCreatedEvent() = 0;
    virtual engine::Event<SnakeView*>& SnakeViewDestroyedEvent() = 0;
    virtual engine::Event<>& LocalSnakeHatchedEvent() = 0;
};

// A plain implementation for wiring and tests: views are registered by the caller.
class SnakeViewsTable : public ISnakeViews {
public:
    static constexpr int SLOT_COUNT = 100;

    SnakeView* GetSnakeView(int playerId) const override {
        return playerId >= 0 && playerId < SLOT_COUNT ? views_[playerId] : nullptr;
    }
    int localPlayerId() const override { return localPlayerId_; }
    void EndGame() override { ++endGameCount; }
    int GetBotCount() const override { return botCount; }
    engine::Event<int, int, std::uint32_t, SnakeDeathType>& SnakeKilledEvent() override { return snakeKilled; }
    engine::Event<SnakeModel*, std::uint32_t, std::uint8_t, SnakeDeathType>& PlayerSnakeDeadEvent() override {
        return playerSnakeDead;
    }
    engine::Event<SnakeView*>& SnakeViewCreatedEvent() override { return snakeViewCreated; }
    engine::Event<SnakeView*>& SnakeViewDestroyedEvent() override { return snakeViewDestroyed; }
    engine::Event<>& LocalSnakeHatchedEvent() override { return localSnakeHatched; }

    void SetLocalPlayerId(int id) { localPlayerId_ = id; }
    // Puts the view in the slot (none empties it) and raises the view events.
    void SetSnakeView(int playerId, SnakeView* view) {
        if (playerId < 0 || playerId >= SLOT_COUNT) return;
        SnakeView* old = views_[playerId];
        views_[playerId] = view;
        if (old != nullptr) snakeViewDestroyed(old);
        if (view != nullptr) snakeViewCreated(view);
    }

    engine::Event<int, int, std::uint32_t, SnakeDeathType> snakeKilled;
    engine::Event<SnakeModel*, std::uint32_t, std::uint8_t, SnakeDeathType> playerSnakeDead;
    engine::Event<SnakeView*> snakeViewCreated;
    engine::Event<SnakeView*> snakeViewDestroyed;
    engine::Event<> localSnakeHatched;
    int endGameCount = 0;
    int botCount = 0;

private:
    SnakeView* views_[SLOT_COUNT] = {};
    int localPlayerId_ = -1;
};

}  // namespace brenmoor
