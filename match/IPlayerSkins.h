#pragma once
// What the player manager asks of the match's preloader: start or release a player's skin,
// and hear once when it is ready.
#include <functional>

#include "engine/Event.h"

namespace brenmoor {

class GamePreloader;
class PlayerModel;

class IPlayerSkins {
public:
    virtual ~IPlayerSkins() = default;
    // Starts the skin's load; whenReady runs at once when the skin is ready, else when it becomes
    // ready while the returned subscription is held.
    virtual engine::Subscription AddPlayerSkin(PlayerModel& player, std::function<void()> whenReady) = 0;
    virtual void RemovePlayerSkin(PlayerModel& player) = 0;
};

// The match's preloader seen as IPlayerSkins.
class GamePreloaderPlayerSkins final : public IPlayerSkins {
public:
    explicit GamePreloaderPlayerSkins(GamePreloader& preloader) : preloader_(preloader) {}
    engine::Subscription AddPlayerSkin(PlayerModel& player, std::function<void()> whenReady) override;
    void RemovePlayerSkin(PlayerModel& player) override;

private:
    GamePreloader& preloader_;
};

}  // namespace brenmoor
