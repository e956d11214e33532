#pragma once
// The root script of the tutorial level: it follows the tutorial match, brings the player's
// snake back after each death and returns to the main menu at the end.
#include <cstdint>

#include "core/events/GameEventEnums.h"
#include "engine/Event.h"
#include "offline/tutorial/script/TutorialScriptManager.h"

namespace brenmoor {

class Game;
class GameController;
class GameManager;
class ITutorialServer;
class OfflineGameClient;
class PowerUpDescription;
class SnakeModel;
class TutorialDeathMessage;

class TutorialSceneScriptManager : public TutorialScriptManager {
public:
    float respawnTime = 2.0f;
    TutorialDeathMessage* deathMessage = nullptr;
    Game* game = nullptr;
    GameController* gameController = nullptr;
    GameManager* gameManager = nullptr;

    ITutorialServer* tutorialServer() const;
    OfflineGameClient* client() const;

    void Start() override;
    void OnPlayerDeath(SnakeModel* localSnake, std::uint32_t pelletCount, std::uint8_t killerId, SnakeDeathType reason);
    void Stop() override;
    void TearDown() override;
    void OnDestroy() override;

protected:
    std::function<void()> MakeTearDown() override;

private:
    void OnGameCreated(Game* created);
    void OnGameReady(Game* ready);
    engine::Routine Respawn(const PowerUpDescription* powerUp);

    engine::Subscription gameCreated_;
    engine::Subscription gameReady_;
    engine::Subscription playerDeath_;
};

}  // namespace brenmoor
