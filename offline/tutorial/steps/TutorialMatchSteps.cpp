/*
 * Drives the match side of the tutorial through the local server, the game manager and the snake
 * manager. The arrival step runs as a chain: game created, game ready, listener added, player
 * spawned, then the add-snake message starts the animation whose end finishes the step. The
 * obstacle step moves a transform frame by frame, and the kill step counts deaths reported by the
 * snake manager. The pause components switch game, server and snake sounds together. Server and
 * managers may be absent, and each use of them is guarded by a null check.
 */
#include "offline/tutorial/steps/TutorialMatchSteps.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/controller/SnakeManager.h"
#include "net/protocol/Callback.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/realtime/OfflineGameClient.h"
#include "offline/tutorial/script/ITutorialServer.h"
#include "offline/tutorial/script/Script.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "presentation/snake/ClipAnimation.h"
#include "presentation/snake/SnakeView.h"
#include "ui/controls/ControlPanel.h"

namespace brenmoor {

namespace {
// Takes a pointer to a SnakeView member function, so pausing and resuming share one loop; without
// a snake manager nothing happens.
void ForEachSnake(void (SnakeView::*action)()) {
    if (SnakeManager::instance == nullptr) return;
    for (SnakeView* snake : SnakeManager::instance->GetSnakes())
        if (snake != nullptr) (snake->*action)();
}
}  // namespace

// ---- the player's arrival

void TutorialSpawnPlayerStep::Start() {
    ScriptStep::Start();
    TutorialScriptServices& services = TutorialScriptServices::current();
    server = services.TutorialServer();
    gameManager = services.gameManager;
    if (gameManager != nullptr)
        gameCreated_ = gameManager->SubscribeGameCreated([this](Game* created) { OnGameCreated(created); });
}

// The game can be ready by the time it is announced, in which case no ReadyEvent is awaited and
// the chain goes straight on. Otherwise the handler unsubscribes first, so OnGameReady runs once.
void TutorialSpawnPlayerStep::OnGameCreated(Game* created) {
    gameCreated_.Unsubscribe();
    game = created;
    if (game == nullptr) return;
    if (game->isReady) {
        OnGameReady();
        return;
    }
    gameReady_ = game->ReadyEvent.Subscribe([this](Game*) {
        gameReady_.Unsubscribe();
        OnGameReady();
    });
}

// The listener is added before SpawnPlayer is called, because the message that announces the new
// snake is what starts the animation; with the order reversed it could be missed.
void TutorialSpawnPlayerStep::OnGameReady() {
    controlPanel = ControlPanel::instance;
    snakeManager = SnakeManager::instance;
    if (auto* script = transform().parent() ? transform().parent()->gameObject().GetComponent<Script>() : nullptr)
        script->snakeManager = snakeManager;
    // The cast gives null for a client of another kind, and Listen, Pause and Unpause then leave
    // the client alone.
    client = game != nullptr ? dynamic_cast<OfflineGameClient*>(game->client()) : nullptr;
    Listen(true);
    if (server != nullptr) server->SpawnPlayer(directionAngle);
}

// Keeps listening_ equal to the real registration, so OnEnable, OnGameReady, OnDisable and
// OnDestroy can call it in any order without adding the listener twice. Before the client is known
// the call returns with the flag still false, which lets OnGameReady register later.
void TutorialSpawnPlayerStep::Listen(bool on) {
    if (client == nullptr || listening_ == on) return;
    listening_ = on;
    auto listener = Callback<IncomingGameStateMessage&>::Bind(this, &TutorialSpawnPlayerStep::OnMessage);
    if (on)
        client->AddMessageListener(listener);
    else
        client->RemoveMessageListener(listener);
}

void TutorialSpawnPlayerStep::OnEnable() { Listen(true); }
void TutorialSpawnPlayerStep::OnDisable() { Listen(false); }

void TutorialSpawnPlayerStep::OnDestroy() {
    Listen(false);
    gameCreated_.Unsubscribe();
    gameReady_.Unsubscribe();
}

void TutorialSpawnPlayerStep::OnMessage(IncomingGameStateMessage& message) {
    for (int i = 0; i < message.reliableMessages.addSnakeReliableMessages.Length(); ++i) {
        if (controlPanel != nullptr) {
            controlPanel->HideActions();
            controlPanel->HideIndicator();
        }
        StartCoroutine(SpawnAnimation());
    }
}

void TutorialSpawnPlayerStep::Pause() {
    if (client != nullptr) client->isPaused(true);
    if (server != nullptr) server->SetPaused(true);
}

void TutorialSpawnPlayerStep::Unpause() {
    if (client != nullptr) client->isPaused(false);
    if (server != nullptr) server->SetPaused(false);
}

// Pauses the match, waits pauseDelay seconds, plays the model's clip to its end, then refreshes
// the local snake and finishes. The routine doesn't resume the match itself, so the pause is still
// on when the step ends.
engine::Routine TutorialSpawnPlayerStep::SpawnAnimation() {
    Pause();
    co_await engine::WaitSeconds{pauseDelay};
    if (snakeModel != nullptr) {
        // Weak references are held because the routine is suspended over many frames, in which the
        // object may be destroyed. A vanished or missing animation counts as finished, so the wait
        // below can't hang on it.
        engine::WeakRef<engine::GameObject> shown = engine::Instantiate(*snakeModel, nullptr, false);
        engine::WeakRef<ClipAnimation> animation =
            shown.Get() != nullptr ? shown->GetComponentInChildren<ClipAnimation>() : nullptr;
        co_await engine::WaitUntil{[animation] { return animation.Get() == nullptr || !animation->isPlaying(); }};
        if (engine::GameObject* object = shown.Get()) engine::Destroy(object);
    }
    if (snakeManager != nullptr) snakeManager->ForceUpdateLocalPlayerSnake();
    co_await engine::EndOfFrame{};
    if (snakeManager != nullptr) {
        snakeManager->ForceUpdateLocalPlayerSnake();
        if (SnakeView* snake = snakeManager->localPlayerSnake()) snake->StopLoopAudioPlayer();
    }
    Finish();
}

// ---- rising obstacles

void TutorialSpawnObstaclesStep::Start() {
    if (ITutorialServer* server = TutorialScriptServices::current().TutorialServer()) server->EnableObstacles();
    // The starting position is taken from the scene at this moment, overwriting whatever
    // initialOffset held; Update interpolates from it.
    if (obstacles != nullptr) initialOffset = obstacles->position();
    ScriptStep::Start();
    started_ = true;
}

void TutorialSpawnObstaclesStep::Update() {
    if (!started_ || done_) return;
    elapsedTime += engine::Time::deltaTime();
    // Linear progress from 0 to 1. With a duration of 2, an elapsed time of 0.5 gives t = 0.25, so
    // a height going from -4 to 0 stands at -3. A duration of zero or less gives 1 at once and
    // avoids the division.
    const float t = duration > 0.0f ? std::clamp(elapsedTime / duration, 0.0f, 1.0f) : 1.0f;
    if (obstacles != nullptr) obstacles->SetPosition(initialOffset + (endPosition - initialOffset) * t);
    // The clamped position has been set just above, so the obstacles stand exactly at endPosition
    // when the step finishes, even if the last frame overshot the duration. done_ keeps Finish
    // from being called again.
    if (elapsedTime > duration) {
        done_ = true;
        Finish();
    }
}

// ---- the suicidal snake

void TutorialSpawnSuicidalSnakeStep::Start() {
    ScriptStep::Start();
    server = TutorialScriptServices::current().TutorialServer();
    if (server != nullptr) server->EnableKillPellets();
    StartCoroutine(SpawnLater());
    if (snakeManager != nullptr)
        killed_ = snakeManager->SnakeKilledEvent.Subscribe(
            [this](int dead, int killer, std::uint32_t, SnakeDeathType) { OnSnakeKilled(dead, killer); });
}

// The server pointer is checked after the wait, and this only makes the first snake; later ones
// come from OnSnakeKilled.
engine::Routine TutorialSpawnSuicidalSnakeStep::SpawnLater() {
    co_await engine::WaitSeconds{spawnDelay};
    if (server != nullptr) server->SpawnSnakeNearPlayer(distance, angle);
}

// The player's own death is ignored. Only kills by the player count, but any other snake's death
// brings a replacement as long as the goal isn't reached. With killCount 2, the first kill sets
// counter to 1, swaps the texts and spawns another snake; the second makes 2 >= 2, starts the
// delayed finish and spawns nothing.
void TutorialSpawnSuicidalSnakeStep::OnSnakeKilled(int deadId, int killerId) {
    const int local = snakeManager != nullptr ? snakeManager->localPlayerSnakeId() : -1;
    if (deadId == local) return;
    if (killerId == local) {
        counter += 1;
        if (counter >= killCount) {
            DelayFinish(delayNextStep);
            return;
        }
        // The first text gives way to the second after a kill that doesn't reach the goal; the
        // size checks allow the list to be empty or shorter.
        if (texts.size() > 0 && texts[0] != nullptr) texts[0]->gameObject().SetActive(false);
        if (texts.size() > 1 && texts[1] != nullptr) texts[1]->gameObject().SetActive(true);
    }
    if (server != nullptr) server->SpawnSnakeNearPlayer(distance, angle);
}

void TutorialSpawnSuicidalSnakeStep::OnDisable() { killed_.Unsubscribe(); }

// ---- timed steps and the pause switches

void TutorialTimedStep::Start() { DelayFinish(duration); }

// Works once, on Start, and holds no state: the pause lasts until something such as
// TutorialUnpauseServer lifts it. A new kind of pause added here needs its counterpart there.
void TutorialPauseServer::Start() {
    TutorialScriptServices& services = TutorialScriptServices::current();
    if (services.gameManager != nullptr) services.gameManager->PauseGame();
    if (ITutorialServer* server = services.TutorialServer()) server->SetPaused(true);
    ForEachSnake(&SnakeView::PauseLoopAudioPlayer);
}

void TutorialUnpauseServer::Start() {
    TutorialScriptServices& services = TutorialScriptServices::current();
    if (services.gameManager != nullptr) services.gameManager->UnpauseGame();
    if (ITutorialServer* server = services.TutorialServer()) server->SetPaused(false);
    ForEachSnake(&SnakeView::UnPauseLoopAudioPlayer);
}

}  // namespace brenmoor
