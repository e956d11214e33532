#pragma once
// The tutorial level's steps that act on the match: the player's arrival, rising obstacles,
// the suicidal snake, timed pauses and the server's pause switches.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Event.h"
#include "offline/tutorial/script/ScriptStep.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class ControlPanel;
class Game;
class GameManager;
class ITutorialServer;
class IncomingGameStateMessage;
class OfflineGameClient;

class TutorialSpawnPlayerStep : public ScriptStep {
public:
    // The spawn animation's template.
    const engine::GameObject* snakeModel = nullptr;
    float pauseDelay = 2.0f;
    float directionAngle = 0.0f;
    ControlPanel* controlPanel = nullptr;
    GameManager* gameManager = nullptr;
    OfflineGameClient* client = nullptr;
    ITutorialServer* server = nullptr;
    Game* game = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Stops or resumes the match (the client drops moves, the server sends nothing).
    void Pause();
    void Unpause();
    void OnMessage(IncomingGameStateMessage& message);

private:
    void OnGameCreated(Game* created);
    void OnGameReady();
    void Listen(bool on);
    engine::Routine SpawnAnimation();

    bool listening_ = false;
    engine::Subscription gameCreated_;
    engine::Subscription gameReady_;
};

class TutorialSpawnObstaclesStep : public ScriptStep {
public:
    engine::Transform* obstacles = nullptr;
    glm::vec3 initialOffset{0.0f};
    glm::vec3 endPosition{0.0f};
    float elapsedTime = 0.0f;
    float duration = 2.0f;

    void Start() override;
    void Update() override;

private:
    bool started_ = false;
    bool done_ = false;
};

class TutorialSpawnSuicidalSnakeStep : public ScriptStep {
public:
    float distance = 0.0f;
    float angle = 0.0f;
    int killCount = 2;
    std::vector<engine::Text*> texts;
    float spawnDelay = 6.0f;
    float delayNextStep = 7.0f;
    int counter = 0;
    ITutorialServer* server = nullptr;

    void Start() override;
    void OnDisable() override;
    void OnSnakeKilled(int deadId, int killerId);

private:
    engine::Routine SpawnLater();
    engine::Subscription killed_;
};

// Waits its duration, whatever the player does.
class TutorialTimedStep : public ScriptStep {
public:
    float duration = 0.0f;
    void Start() override;
};

class TutorialPauseServer : public engine::Component {
public:
    void Start() override;
};

class TutorialUnpauseServer : public engine::Component {
public:
    void Start() override;
};

}  // namespace brenmoor
