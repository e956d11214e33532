/*
 * Runs a match mode with a shrinking safe circle and a single winner. Server announcements set the
 * next circle, and tweens move the current one towards it while the ground materials are told of
 * both; snakes with their head outside take damage each frame. Snake views fill tables by snake
 * id, from which the end message finds the winner and its last score. The local snake's death and
 * the end of the match stop the timers, grant rewards and open the matching menu. Initialize has
 * to run before messages are handled, and OnDestroy releases the listeners and tweens.
 */
#include "match/modes/DaruzIdezazManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "core/events/GameMode.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/SnakeDescription.h"
#include "data/saves/prefs/AppPrefs.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "match/MatchStartData.h"
#include "match/controller/GameController.h"
#include "match/modes/IModeController.h"
#include "match/modes/LeaderboardScores.h"
#include "match/spectator/SpectatorManager.h"
#include "net/realtime/IGameClient.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/minimap/MinimapCamera.h"
#include "presentation/preload/GameModePreloaders.h"
#include "presentation/snake/ISnakeViews.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/level/LevelModel.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"
#include "ui/match/GameNotificationContainer.h"

namespace brenmoor {

namespace {
constexpr const char* kGroundTag = "Ground";

// Collects an analytics event's parameters as text.
struct ParameterList {
    // Keeps the parameters in the order they were added. LeaveMatch fills the list and also hands
    // it to helpers that add their own.
    IModeAnalytics::Parameters parameters;
    void AddParam(const std::string& name, const std::string& value) { parameters.emplace_back(name, value); }
    void AddParam(const std::string& name, const char* value) { parameters.emplace_back(name, value); }
    void AddParam(const std::string& name, float value) {
        // Uses the engine's number format, where std::to_string would write six decimals.
        parameters.emplace_back(name, engine::Log::Format("{0}", value));
    }
    void AddParam(const std::string& name, int value) { parameters.emplace_back(name, std::to_string(value)); }
};
}  // namespace

DaruzIdezazManager::DaruzIdezazManager() {
    // Bound once and kept, because the same callback is needed to add the listener and to remove
    // it again.
    messageListener_ = Callback<IncomingGameStateMessage&>::Bind(this, &DaruzIdezazManager::OnMessage);
}

DaruzIdezazManager::~DaruzIdezazManager() = default;

void DaruzIdezazManager::Initialize(const DaruzIdezazModeDescription* daruzIdezazDescription,
                                    IModeController* controller, ISnakeViews* controllerSnakeManager,
                                    SpectatorManager* spectator, IGameClient* gameClient,
                                    SnakeDeathTypeExplanation* deathTypeExplanation,
                                    DaruzIdezazModePreloader* daruzIdezazPreloader, const LevelModel* levelModel,
                                    engine::Camera* playerCamera, const INetworkTime* matchNetworkTime) {
    // Checked before anything is changed or subscribed; both pointers are used later without
    // another test.
    if (daruzIdezazDescription == nullptr || levelModel == nullptr)
        throw std::invalid_argument("DaruzIdezazManager.Initialize: no DaruzIdezaz mode description or level");
    // Comes before the subscriptions below, which read gameController, client and snakeManager
    // without setting them here.
    GameModeManager::Initialize(daruzIdezazDescription, controller, controllerSnakeManager, gameClient,
                                deathTypeExplanation, daruzIdezazPreloader);
    daruzIdezazDescription_ = daruzIdezazDescription;
    daruzIdezazPreloader_ = daruzIdezazPreloader;
    level_ = levelModel;
    spectatorManager_ = spectator;
    playerCamera_ = playerCamera;
    networkTime_ = matchNetworkTime;
    const Bounds& bounds = level_->bounds;
    // The circle lives on the ground plane: the y of these two-part vectors holds the world's z.
    safeAreaCenter = glm::vec2(bounds.center.x, bounds.center.z);
    nextSafeAreaCenter = safeAreaCenter;
    // For a level centred on the origin with extents 100 and 80, m is 100 and the radius about
    // 141.4, so the first circle reaches past the corners.
    const float m = std::max(bounds.extents.x, bounds.extents.z);
    safeAreaRadius = glm::distance(safeAreaCenter, glm::vec2(m, m));
    nextSafeAreaRadius = safeAreaRadius;
    // The three tables share one size and are indexed by snake id. A missing description or a
    // negative count gives empty tables, so ids have to pass IsSnakeId before they are used as an
    // index.
    const int maxPlayers = level_->description != nullptr ? std::max(level_->description->maxPlayerCount, 0) : 0;
    snakeModels_.assign(static_cast<std::size_t>(maxPlayers), nullptr);
    snakeKillCount_.assign(static_cast<std::size_t>(maxPlayers), 0);
    snakeScores_.assign(static_cast<std::size_t>(maxPlayers), 0u);

    subscriptions_.clear();
    if (gameController != nullptr)
        subscriptions_.push_back(gameController->QuitGameEvent().Subscribe([this] { EndGame(); }));
    if (client != nullptr) {
        client->PrioritizedMessageEvent().AddEventListener(messageListener_, MESSAGE_PRIORITY);
        // Remembers that the listener was added, so that StopListening removes it once.
        listening_ = true;
    }
    SubscribeDisconnected();
    if (snakeManager != nullptr) {
        // Kept apart from the other subscriptions because its handler ends it after the first
        // hatching.
        localHatched_ = snakeManager->LocalSnakeHatchedEvent().Subscribe([this] { OnLocalSnakeHatched(); });
        subscriptions_.push_back(snakeManager->PlayerSnakeDeadEvent().Subscribe(
            [this](SnakeModel* m, std::uint32_t p, std::uint8_t k, SnakeDeathType r) {
                OnPlayerSnakeDead(m, p, k, r);
            }));
        subscriptions_.push_back(
            snakeManager->SnakeViewCreatedEvent().Subscribe([this](SnakeView* v) { OnSnakeViewCreated(v); }));
        subscriptions_.push_back(
            snakeManager->SnakeViewDestroyedEvent().Subscribe([this](SnakeView* v) { OnSnakeViewDestroyed(v); }));
        // Views that existed before the subscription raise no event here, so they are entered by
        // hand.
        for (SnakeView* view : snakeManager->GetSnakeViews()) OnSnakeViewCreated(view);
    }
    if (spectatorManager_ != nullptr)
        targetChanged_ = spectatorManager_->TargetChanged.Subscribe([this](PlayerModel* p) { OnTargetChanged(p); });
}

// ---------------------------------------------------------------- ground

void DaruzIdezazManager::Start() {
    // Emptied first, so a second run would not keep the materials of the first.
    groundMaterials_.clear();
    for (engine::GameObject* ground : engine::FindGameObjectsWithTag(kGroundTag)) {
        for (engine::Renderer* renderer : ground->GetComponents<engine::Renderer>()) {
            if (!renderer->material) continue;
            // Each ground renderer gets an instance of its own, which this manager writes to.
            renderer->material = std::make_shared<engine::Material>(*renderer->material);
            // Shared with the renderer: a value written through this list shows on the ground
            // directly.
            groundMaterials_.push_back(renderer->material);
        }
    }
    if (!groundMaterials_.empty()) {
        // The length set in the first ground material is kept as the full width of the transition
        // band. The band itself starts at zero and grows when a shrink is announced.
        initialAreaTransitionLength = groundMaterials_.front()->GetFloat("_AreaTransitionLength");
        areaTransitionLength = 0.0f;
    }
    // The current quality is applied at once; the subscription below covers later changes.
    ApplyGroundShader(static_cast<int>(AppPrefs::GetGameQuality()));
    WriteShaderParameters();
    if (gameController != nullptr)
        if (engine::Event<int>* qualityUpdated = gameController->GameQualityUpdatedEvent())
            gameQualityUpdated_ = qualityUpdated->Subscribe([this](int quality) { OnGameQualityUpdated(quality); });
}

void DaruzIdezazManager::ApplyGroundShader(int quality) {
    if (daruzIdezazPreloader_ == nullptr) return;
    const ShaderAsset* shader = daruzIdezazPreloader_->GetShader(static_cast<GameQuality>(quality));
    // Without a shader for this quality the materials keep the one they have.
    if (shader == nullptr) return;
    for (const auto& material : groundMaterials_) {
        // Kind and name are set together so that they describe the same shader.
        material->shader = shader->kind;
        material->shaderName = shader->name;
    }
}

void DaruzIdezazManager::OnGameQualityUpdated(int quality) { ApplyGroundShader(quality); }

void DaruzIdezazManager::WriteShaderParameters() {
    // Turns the flat centre back into a world position, with the second part going to z: (3, 5)
    // becomes (3, 0, 5, 0).
    const glm::vec4 future(nextSafeAreaCenter.x, 0.0f, nextSafeAreaCenter.y, 0.0f);
    const glm::vec4 current(safeAreaCenter.x, 0.0f, safeAreaCenter.y, 0.0f);
    // Writes both circles, the blend between them and the band width together, so no material is
    // left with a mix of old and new values.
    for (const auto& material : groundMaterials_) {
        material->SetVector("_FutureSafeAreaCenter", future);
        material->SetFloat("_FutureSafeAreaRadius", nextSafeAreaRadius);
        material->SetVector("_SafeAreaCenter", current);
        material->SetFloat("_SafeAreaRadius", safeAreaRadius);
        material->SetFloat("_FutureSafeAreaMultiplier", nextSafeAreaMultiplier);
        material->SetFloat("_AreaTransitionLength", areaTransitionLength);
    }
}

// ---------------------------------------------------------------- per frame

void DaruzIdezazManager::Update() {
    // Nothing is checked once the game is finished, so a snake outside takes no further damage
    // from here.
    if (isGameFinished() || snakeManager == nullptr) return;
    const float radiusSquared = safeAreaRadius * safeAreaRadius;
    for (SnakeView* view : snakeManager->GetSnakeViews()) {
        SnakeModel* model = view->model();
        // Ghosts, dead snakes and models not yet updated are passed over; the last may not have a
        // usable head position.
        if (model == nullptr || model->ghostModeActive || !model->isUpdated || !model->isAlive) continue;
        const glm::vec3 head = model->headPosition();
        const glm::vec2 offset = glm::vec2(head.x, head.z) - safeAreaCenter;
        // Compares squares to save a root. With radius 50, an offset of (30, 40) gives 2500, which
        // is on the edge and still inside, while (30, 41) gives 2581 and takes damage. The circle
        // is the moving one, not the announced one.
        if (glm::dot(offset, offset) > radiusSquared) view->OnDamageTaken();
    }
}

// ---------------------------------------------------------------- messages

void DaruzIdezazManager::OnMessage(IncomingGameStateMessage& message) {
    if (client == nullptr) return;
    client->ProcessMessages<RoyaleFutureSafeAreaReliableMessage>(
        message, [this](const RoyaleFutureSafeAreaReliableMessage& m) { ApplyAnnouncement(m); });
    client->ProcessMessages<EndRoyaleGameReliableMessage>(message, [this](const EndRoyaleGameReliableMessage& m) {
        // Lets the first end message decide, even if the same incoming message carries another
        // one.
        if (!winnerKnown_) EndMatch(m);
    });
}

void DaruzIdezazManager::ApplyAnnouncement(const RoyaleFutureSafeAreaReliableMessage& message) {
    // The time the server sent the announcement, not the time it arrived here; the schedule is
    // counted from it.
    lastNextSafeAreaTime = client->GetMessageTime(message.rawSequence);
    // The centre and the radius arrive in the level's network units and are converted before they
    // are stored.
    const glm::vec3 center = level_->GetGlobalPosition(message.center);
    nextSafeAreaCenter = glm::vec2(center.x, center.z);
    nextSafeAreaRadius = LevelModel::Scale(static_cast<float>(message.radius));
    const float now =
        networkTime_ != nullptr ? networkTime_->GetServerTime(engine::Time::time()) : lastNextSafeAreaTime;
    // With a wait of 10 seconds, an announcement 4 seconds old gives a delay of 6 and a start time
    // of 0. One 13 seconds old gives no delay and starts 3 seconds into the shrink. At most one of
    // the two is above zero. Without a network time the age is 0 and the full wait applies.
    const float elapsed = now - lastNextSafeAreaTime;
    const float wait = daruzIdezazDescription_->startShrinkSafeAreaTime;
    // The shrink starts a fixed time after the announcement in server time, however late it came.
    const float startTime = std::max(0.0f, elapsed - wait);
    const float delay = std::max(0.0f, wait - elapsed);
    ScheduleShrink(startTime, delay);
    // Shows the next circle straight away, without waiting for the first tween update.
    WriteShaderParameters();
}

engine::TweenPtr DaruzIdezazManager::Keep(engine::TweenPtr tween) {
    // The target lets OnDestroy kill the tweens by owner, and the link ties them to this
    // component; their callbacks use this object, so they must not run after it is gone.
    tween->SetEase(engine::Ease::InOutSine).SetTarget(this).SetLink(this);
    // Also listed, so that the next announcement can end exactly these tweens.
    tweens_.push_back(tween);
    return tween;
}

void DaruzIdezazManager::ScheduleShrink(float startTime, float delay) {
    // A new announcement replaces what is left of the previous schedule.
    for (const auto& tween : tweens_) tween->Kill();
    tweens_.clear();
    const float shrink = daruzIdezazDescription_->shrinkSafeAreaTime;
    auto write = [this] { WriteShaderParameters(); };
    // While there is still time to wait, the band widens to its full length and the next circle
    // fades in from 0 to 1, both ending as the shrink begins.
    if (delay > 0.0f) {
        nextSafeAreaMultiplier = 0.0f;
        Keep(engine::Tweens::To([this] { return areaTransitionLength; }, [this](float v) { areaTransitionLength = v; },
                                initialAreaTransitionLength, delay))
            ->OnUpdate(write);
        Keep(engine::Tweens::To([this] { return nextSafeAreaMultiplier; },
                                [this](float v) { nextSafeAreaMultiplier = v; }, 1.0f, delay))
            ->OnUpdate(write);
    } else {
        // The wait is already over, so both values are set to where those two tweens would have
        // ended.
        nextSafeAreaMultiplier = 1.0f;
        areaTransitionLength = initialAreaTransitionLength;
    }
    const glm::vec2 targetCenter = nextSafeAreaCenter;
    auto center = Keep(engine::Tweens::To([this] { return safeAreaCenter; },
                                          [this](glm::vec2 v) { safeAreaCenter = v; }, targetCenter, shrink));
    // The centre needs no update call of its own: the radius tween has the same delay and length
    // and writes the parameters for both.
    center->SetDelay(delay);
    auto radius = Keep(engine::Tweens::To([this] { return safeAreaRadius; }, [this](float v) { safeAreaRadius = v; },
                                          nextSafeAreaRadius, shrink));
    radius->SetDelay(delay).OnUpdate(write);
    auto band = Keep(engine::Tweens::To([this] { return areaTransitionLength; },
                                        [this](float v) { areaTransitionLength = v; }, 0.0f, shrink * 0.25f));
    // The band closes during the last quarter. With a delay of 6 and a shrink of 20 it starts at
    // 21 and ends at 26, together with the circle.
    band->SetDelay(delay + shrink * 0.75f).OnUpdate(write);
    // A late announcement moves centre and radius on by the same time, so the circle is where it
    // would have been had the message come promptly.
    if (startTime > 0.0f) {
        center->Goto(startTime);
        radius->Goto(startTime);
    }
    if (startTime > shrink * 0.75f) band->Goto(startTime);
}

std::size_t DaruzIdezazManager::activeTweenCount() const {
    std::size_t count = 0;
    for (const auto& tween : tweens_)
        if (tween->IsActive() && !tween->IsComplete()) ++count;
    return count;
}

// ---------------------------------------------------------------- the end

void DaruzIdezazManager::StopListening() {
    // Runs at the end of the match and again on destruction; the flag turns the second call into
    // nothing.
    if (client != nullptr && listening_) client->PrioritizedMessageEvent().RemoveEventListener(messageListener_);
    listening_ = false;
}

void DaruzIdezazManager::EndMatch(const EndRoyaleGameReliableMessage& message) {
    StopListening();
    // Set before the rest, as OnMessage tests it to ignore further end messages.
    winnerKnown_ = true;
    const int id = message.winnerId;
    // An id from the wire is checked against the table: an unknown winner gets no crown.
    winnerId_ = IsSnakeId(id) ? id : -1;
    // Taken from the table filled by OnSnakeViewCreated, and null if no view with that id was ever
    // seen.
    winnerSnake = winnerId_ >= 0 ? snakeModels_[static_cast<std::size_t>(winnerId_)] : nullptr;
    SnakeView* winnerView =
        winnerSnake != nullptr && snakeManager != nullptr ? snakeManager->GetSnakeView(winnerId_) : nullptr;
    // An id can by now belong to another snake's view; such a view must not get the crown or the
    // camera.
    if (winnerView != nullptr && winnerView->model() != winnerSnake) winnerView = nullptr;
    if (winnerView != nullptr) {
        const ObjectTemplate* crown =
            daruzIdezazPreloader_ != nullptr ? daruzIdezazPreloader_->winnerCrownPrefab() : nullptr;
        // A view without a head carries the crown on its own transform.
        engine::Transform* head = winnerView->head() != nullptr ? winnerView->head() : &winnerView->transform();
        if (crown != nullptr) crown->Instantiate(head);
        if (cameraFollow != nullptr) {
            // No snake manager is passed, so the camera gets the winner without a source of snake
            // events.
            cameraFollow->SetTarget(winnerView, nullptr);
            cameraFollow->SetTargetZoom(daruzIdezazDescription_->winnerCameraZoomFactor,
                                        daruzIdezazDescription_->winnerZoomFactorSmoothTime);
        }
    }
    if (gameController != nullptr) {
        gameController->SetGameUIsVisible(false);
        gameController->SetIngameUIPanelVisible(false);
    }
    // Comes before the menus, so a connection lost from here on no longer opens the error menu.
    EndGame();
    const int local = snakeManager != nullptr ? snakeManager->localPlayerId() : -1;
    // The missing winner is tested first: it is -1, and so is the local id when there is no snake
    // manager, and the two would otherwise count as a win.
    if (winnerId_ < 0 || winnerId_ != local) {
        StartCoroutine(OpenLoseMenuWhenSpectating());
    } else if (winnerView != nullptr) {
        playerEndRank = 1;
        // Stops the clock unless the local snake's death has already done so.
        if (stopwatchStart_ && !stopwatchEnd_) stopwatchEnd_ = engine::Time::realtimeSinceStartup();
        if (gameController != nullptr) gameController->CreateAndGrantGameRewards(1);
        if (menus != nullptr) menus->OpenDaruzIdezazVictoryMenu(winnerScore(), winnerKillCount());
    }
}

engine::Routine DaruzIdezazManager::OpenLoseMenuWhenSpectating() {
    // The lose menu takes the place of the spectate menu, so it waits until there is one. A player
    // who is not yet spectating sees nothing new until then.
    co_await engine::WaitUntil{[this] { return spectateMenu.Get() != nullptr; }};
    // Asked for again after the wait, since the reference is weak and can be empty.
    if (engine::Component* menu = spectateMenu.Get()) engine::Destroy(&menu->gameObject());
    spectateMenu = nullptr;
    if (menus != nullptr) menus->OpenDaruzIdezazEndLoseMenu();
}

std::uint32_t DaruzIdezazManager::winnerScore() const {
    // Returns before the table is touched, because -1 is no index.
    if (winnerId_ < 0) return 0;
    SnakeView* view = snakeManager != nullptr ? snakeManager->GetSnakeView(winnerId_) : nullptr;
    // The live view's model is the winner's own; otherwise what was kept when its view went.
    if (view != nullptr && view->model() == winnerSnake && winnerSnake != nullptr && winnerSnake->isAlive)
        return winnerSnake->endlessScore();
    return snakeScores_[static_cast<std::size_t>(winnerId_)];
}

int DaruzIdezazManager::winnerKillCount() const {
    if (winnerId_ < 0) return 0;
    SnakeView* view = snakeManager != nullptr ? snakeManager->GetSnakeView(winnerId_) : nullptr;
    // The same test as in winnerScore, so score and kills come from the same source. The stored
    // model is read only after it has matched the model of a present view.
    if (view != nullptr && view->model() == winnerSnake && winnerSnake != nullptr && winnerSnake->isAlive)
        return winnerSnake->killCount;
    return snakeKillCount_[static_cast<std::size_t>(winnerId_)];
}

float DaruzIdezazManager::gameDuration() const {
    // Zero until the local snake has hatched. After that the time runs on until a stop is set: a
    // start at 12.5 and a stop at 72.5 give 60 seconds.
    if (!stopwatchStart_) return 0.0f;
    const float end = stopwatchEnd_ ? *stopwatchEnd_ : engine::Time::realtimeSinceStartup();
    return end - *stopwatchStart_;
}

void DaruzIdezazManager::EndGame() {
    // Can be reached more than once, by the end message, a quit or leaving; the listener id is
    // reset to 0, so removing it again does nothing.
    UnsubscribeDisconnected();
    if (gameController != nullptr) gameController->DisableTimeOut();
    if (snakeManager != nullptr) snakeManager->EndGame();
}

void DaruzIdezazManager::LeaveMatch(std::optional<GameMode> selectGameMode) {
    EndGame();
    if (analytics != nullptr) {
        ParameterList event;
        // Null without a controller or a game, which is why the values below have a fallback.
        const MatchStartData* start = gameController != nullptr ? gameController->matchStartData() : nullptr;
        event.AddParam("matchID", start != nullptr ? start->matchId : std::string());
        event.AddParam("matchType", std::string(engine::EnumName(description->gameMode)));
        event.AddParam("matchTime", engine::Time::time() - deathTime);
        event.AddParam("playersAtExit", gameController != nullptr ? gameController->activeHumanPlayerCount() : 0);
        event.AddParam("botsAtExit", snakeManager != nullptr ? snakeManager->GetBotCount() : 0);
        event.AddParam("mapEnviroment", gameController != nullptr ? gameController->levelName() : std::string());
        // Missing start data and an empty server name are reported alike.
        event.AddParam("serverConnected",
                       start != nullptr && !start->serverName.empty() ? start->serverName : std::string("Unknown"));
        std::vector<std::pair<const PlayerModel*, float>> scores;
        if (snakeManager != nullptr)
            for (SnakeView* view : snakeManager->GetSnakeViews()) {
                if (view->model() == nullptr) continue;
                // A temporary score object, used so that the reported number follows the same rule
                // as the mode's scores.
                const DaruzIdezazScore score(view->model()->playerModel, view->model()->id(), view->model()->killCount);
                scores.emplace_back(score.playerModel, score.GetScore());
            }
        GameController::AddHeartbeatAnalyticsParams(event, std::move(scores));
        AppPrefs::AddGameQualityAnalyticsParam(event);
        analytics->Send("matchLeave", event.parameters);
    }
    // Quitting comes last, since the event reads its values from the controller, the game and the
    // snake views.
    if (gameController != nullptr) gameController->Quit(selectGameMode);
}

// ---------------------------------------------------------------- the local snake

void DaruzIdezazManager::OnPlayerSnakeDead(SnakeModel* model, std::uint32_t pelletCount, std::uint8_t killerId,
                                           SnakeDeathType reason) {
    // From the death on, a lost connection no longer interrupts with the error menu.
    UnsubscribeDisconnected();
    if (gameController != nullptr) gameController->DisableTimeOut();
    deathTime = engine::Time::time();
    const int local = snakeManager != nullptr ? snakeManager->localPlayerId() : -1;
    SnakeView* localView = snakeManager != nullptr ? snakeManager->GetSnakeView(local) : nullptr;
    // A snake that caused its own death gives no one to watch; otherwise the killer's view, if it
    // still exists, is handed to the spectator.
    if (localView != nullptr && static_cast<int>(killerId) != local && spectatorManager_ != nullptr)
        if (SnakeView* killer = snakeManager->GetSnakeView(killerId)) spectatorManager_->overwriteSnake = killer;
    // The rank is the number of snake views at this moment, so 12 views give rank 12. It is taken
    // now because the number changes while the death sequence waits.
    playerEndRank = snakeManager != nullptr ? static_cast<int>(snakeManager->GetSnakeViews().size()) : 1;
    if (stopwatchStart_ && !stopwatchEnd_) stopwatchEnd_ = engine::Time::realtimeSinceStartup();
    if (gameController != nullptr) gameController->CreateAndGrantGameRewards(playerEndRank);
    const SnakeDescription* snake = description != nullptr ? description->snake : nullptr;
    const std::uint32_t score = snake != nullptr ? snake->GetEndlessScore(static_cast<float>(pelletCount))
                                                 : SnakeDescription::GetEndlessScore(static_cast<float>(pelletCount));
    const int kills = model != nullptr ? model->killCount : 0;
    // Score and kills are passed by value, so the sequence does not need the dead snake's model
    // later.
    StartCoroutine(DeathSequence(reason, score, kills, killerId));
}

engine::Routine DaruzIdezazManager::DeathSequence(SnakeDeathType reason, std::uint32_t score, int kills,
                                                  std::uint8_t killerId) {
    co_await HandleSnakeDeath(reason);
    // Tested after the wait, as the menus may have changed in the meantime.
    if (menus == nullptr) co_return;
    if (playerEndRank == 1) {
        menus->OpenDaruzIdezazVictoryMenu(score, kills);
        co_return;
    }
    // The tip may call back after this manager is gone. The callback therefore checks the weak
    // reference and uses copies of the menus, the rank and the rest instead of members.
    engine::WeakRef<engine::Component> self(this);
    IModeMenus* menusAtDeath = menus;
    const int rank = playerEndRank;
    menus->TryShowDeathTip(reason, [self, menusAtDeath, rank, score, kills, killerId, reason] {
        if (self.Get() == nullptr) return;
        menusAtDeath->OpenDaruzIdezazGameOverMenu(rank, score, kills, killerId, reason);
    });
}

void DaruzIdezazManager::OnLocalSnakeHatched() {
    // Ends its own subscription, so a later hatching does not restart the clock.
    localHatched_.Unsubscribe();
    stopwatchStart_ = engine::Time::realtimeSinceStartup();
    if (gameNotificationContainer != nullptr) gameNotificationContainer->TryShowNotification();
}

void DaruzIdezazManager::OnSnakeViewCreated(SnakeView* view) {
    if (view == nullptr || view->model() == nullptr) return;
    const int id = view->model()->id();
    // An id outside the table is ignored, and a later view with the same id replaces the earlier
    // model.
    if (IsSnakeId(id)) snakeModels_[static_cast<std::size_t>(id)] = view->model();
}

void DaruzIdezazManager::OnSnakeViewDestroyed(SnakeView* view) {
    if (view == nullptr || view->model() == nullptr) return;
    const int id = view->model()->id();
    if (!IsSnakeId(id)) return;
    // Last chance to read the score and the kills: winnerScore and winnerKillCount fall back on
    // these when the winner has no live view.
    snakeScores_[static_cast<std::size_t>(id)] = view->model()->endlessScore();
    snakeKillCount_[static_cast<std::size_t>(id)] = view->model()->killCount;
}

void DaruzIdezazManager::OnTargetChanged(PlayerModel* player) {
    // The interface is shown even if the new target is null or has no view; the minimap then keeps
    // its former snake.
    if (gameController != nullptr) gameController->SetGameUIsVisible(true);
    if (minimapCamera == nullptr || player == nullptr || snakeManager == nullptr) return;
    SnakeView* snake = snakeManager->GetSnakeView(player->playerId);
    if (snake != nullptr) minimapCamera->SetTargetSnake(snake);
}

// ---------------------------------------------------------------- connection

void DaruzIdezazManager::SubscribeDisconnected() {
    // An id of 0 means not subscribed, so a second call adds no second listener.
    if (client == nullptr || disconnectedId_ != 0) return;
    disconnectedId_ = client->AddDisconnectedListener([this](auto*) { OnDisconnected(); });
}

void DaruzIdezazManager::UnsubscribeDisconnected() {
    if (client != nullptr && disconnectedId_ != 0) client->RemoveDisconnectedListener(disconnectedId_);
    // Reset even without a client, so that SubscribeDisconnected can be used again.
    disconnectedId_ = 0;
}

void DaruzIdezazManager::OnDisconnected() {
    // A connection that ends during a time-out or while the match is being torn down gets no error
    // menu from here.
    if (gameController != nullptr && (gameController->IsTimingOut() || gameController->IsTearingDown())) return;
    if (menus != nullptr)
        menus->ShowConnectionErrorMenu("ServerDisconnectionErrorMessage",
                                       AnalyticsErrorMessage::DisconnectedGameServer);
}

void DaruzIdezazManager::OnDestroy() {
    // The subscriptions go first, so no event reaches the manager while the rest is taken down.
    subscriptions_.clear();
    localHatched_.Unsubscribe();
    gameQualityUpdated_.Unsubscribe();
    targetChanged_.Unsubscribe();
    StopListening();
    UnsubscribeDisconnected();
    groundMaterials_.clear();
    for (const auto& tween : tweens_) tween->Kill();
    tweens_.clear();
    // Also ends tweens that have this object as their target but are not in the list.
    engine::Tweens::Kill(this);
    snakeModels_.clear();
    winnerSnake = nullptr;
}

}  // namespace brenmoor
