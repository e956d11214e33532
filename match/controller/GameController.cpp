/*
 * Runs one match on the client, from building its managers to tearing them down. Create finds a
 * camera, Initialize builds the level model, grids, snake manager, entities, celebrations,
 * spectator and mode managers in dependency order, and StartGame begins the wait that ends in the
 * ready events and the ready message to the server. During play, snake events feed score counters.
 * CreateAndGrantGameRewards then waits for the server's count, registers the score and asks for
 * rewards, while Revive reopens that path for another life. OnDestroy releases users before the
 * data they use.
 */
#include "match/controller/GameController.h"

#include <limits>
#include <stdexcept>

#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "data/descriptions/ConnectionIssuesDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "data/items/Rewards.h"
#include "data/saves/prefs/MetaPrefs.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "match/CustomSnakeController.h"
#include "match/Game.h"
#include "match/MatchTemplates.h"
#include "match/PlayerManager.h"
#include "match/celebrations/CelebrationManager.h"
#include "match/controller/CameraGroundPointMaker.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PowerUpManager.h"
#include "match/modes/ControllerSeams.h"
#include "match/modes/DaruzIdezazManager.h"
#include "match/modes/DeathMatchLeaderboardPanel.h"
#include "match/modes/DeathMatchManager.h"
#include "match/modes/EndlessLeaderboardPanel.h"
#include "match/modes/EndlessManager.h"
#include "match/spectator/SpectatorManager.h"
#include "match/telemetry/GamePerformanceAnalytics.h"
#include "match/telemetry/MatchAnalytics.h"
#include "meta/matchend/IGameRewardsService.h"
#include "net/protocol/GameOutgoingReliableMessages.h"
#include "net/protocol/IReliableMessage.h"
#include "net/realtime/IGameClient.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/camera/CameraFollowTarget.h"
#include "presentation/camera/CameraViewportRays.h"
#include "presentation/camera/GameCameraConfiguration.h"
#include "presentation/minimap/MinimapCamera.h"
#include "presentation/obstacles/CameraObstaclesTransparency.h"
#include "presentation/preload/GamePreloader.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/grids/CameraGridQuery.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/GridUtils.h"
#include "simulation/level/GroundMapBuffers.h"
#include "simulation/models/PelletModel.h"
#include "ui/hud/IngameUIPanel.h"
#include "ui/match/GameNotificationContainer.h"
#include "ui/match/SnakeDeathTypeExplanation.h"
#include "ui/standins/DeathMatchHud.h"
#include "ui/standins/MatchHud.h"
#include "ui/widgets/ComponentUnder.h"

namespace brenmoor {

GameController* GameController::instance = nullptr;

namespace {
constexpr int kEndlessRank = std::numeric_limits<int>::max();
}

// Bound once and kept, so that OnDestroy can remove the same callback that Initialize added to the
// client.
GameController::GameController() {
    messageListener_ = Callback<IncomingGameStateMessage&>::Bind(this, &GameController::OnMessage);
}

GameController::~GameController() {
    // Cleared only while it still points here, so a newer controller that has taken the pointer
    // over keeps it.
    if (instance == this) instance = nullptr;
}

// The order is fixed: AdoptGameCamera fills gaps in the context while it is still a local value,
// Initialize moves it into the controller, and the ground point is then made from the stored copy.
IGameController* GameController::Create(Game& game, engine::Transform* levelContainer, GameControllerContext context) {
    engine::GameObject* object = engine::GameObject::Create("GameController", levelContainer);
    auto* controller = object->AddComponent<GameController>();
    controller->AdoptGameCamera(context);
    controller->Initialize(&game, levelContainer, std::move(context));
    controller->CreateCameraGroundPoint();
    return &controller->handover();
}

// Completes a context that came without a game camera. It looks for a camera configuration in the
// scene, then for the preloader's template, then for the engine's template. The canvas, panels,
// player UI and camera follow already supplied by the caller are kept; only the empty ones are
// filled from the configuration.
void GameController::AdoptGameCamera(GameControllerContext& context) {
    if (context.gameCamera != nullptr) return;
    GameCameraConfiguration* configuration = engine::FindObjectOfType<GameCameraConfiguration>();
    if (configuration == nullptr) {
        const ObjectTemplate* cameraTemplate =
            context.gamePreloader != nullptr ? context.gamePreloader->gameCamera() : nullptr;
        engine::GameObject* camera = cameraTemplate != nullptr
                                         ? cameraTemplate->Instantiate(nullptr)
                                         : engine::Templates::Get().TryInstantiate(MatchTemplates::GAME_CAMERA);
        if (camera == nullptr) {
            engine::Log::Warning("[GameController.Initialize] no game camera in the level and no camera template");
            return;
        }
        // Remembered only when the camera was created here, so OnDestroy destroys this one and
        // leaves a camera found in the level alone.
        ownedGameCamera_ = camera;
        configuration = camera->GetComponentInChildren<GameCameraConfiguration>(true);
        if (configuration == nullptr) return;
    }
    context.gameCamera = configuration->gameCamera;
    context.uiCamera = configuration->uiCamera;
    if (configuration->canvas != nullptr) {
        engine::GameObject& canvas = configuration->canvas->gameObject();
        if (context.playerCanvas == nullptr) context.playerCanvas = &canvas.transform();
        if (context.controlPanel == nullptr) context.controlPanel = ComponentUnder<ControlPanel>(canvas);
        if (context.gameNotificationContainer == nullptr)
            context.gameNotificationContainer = ComponentUnder<GameNotificationContainer>(canvas);
        if (context.deathTypeExplanation == nullptr)
            context.deathTypeExplanation = ComponentUnder<SnakeDeathTypeExplanation>(canvas);
    }
    if (context.playerUI == nullptr) context.playerUI = configuration->playerUI;
    if (context.cameraFollow == nullptr)
        if (auto* follow = configuration->gameObject().GetComponentInChildren<CameraFollowTarget>(true)) {
            // The context holds a raw pointer to the seam, so the controller owns it as a member
            // to keep that pointer valid.
            cameraFollowSeam_ = std::make_unique<CameraFollowSeam>(*follow);
            context.cameraFollow = cameraFollowSeam_.get();
        }
}

void GameController::CreateCameraGroundPoint() {
    if (context_.gameCamera == nullptr) return;
    cameraGroundPoint_ = brenmoor::CreateCameraGroundPoint(&context_.gameCamera->transform());
}

// Finds or creates the celebration manager, but initialises it only outside the tutorial and only
// once a snake manager exists. In a tutorial match the component is therefore present with no
// checkers, and nothing fires.
void GameController::SetupCelebrations() {
    CelebrationManager* celebrations = gameObject().GetComponentInChildren<CelebrationManager>(true);
    // The controller carries one with its kill-streak counter on a child of its own.
    if (celebrations == nullptr)
        celebrations = engine::GameObject::Create("Celebrations", &transform())->AddComponent<CelebrationManager>();
    celebrationManager_ = celebrations;
    if (gameModeDescription_->gameMode == GameMode::Tutorial || snakeManager() == nullptr) return;
    // The celebration manager and its checkers keep a raw pointer to this adapter, so it lives in
    // a member and not on the stack.
    celebrationSnakeViews_ = std::make_unique<SnakeManagerViews>(*snakeManager());
    celebrations->Initialize(celebrationSnakeViews_.get(), playerManager_, context_.gameNotificationContainer,
                             gameModeDescription_->snake);
}

void GameController::SetupIngameUIPanel() {
    IngameUIPanel* panel = context_.playerCanvas != nullptr
                               ? context_.playerCanvas->gameObject().GetComponentInChildren<IngameUIPanel>(true)
                               : nullptr;
    // Stored even when null, and read through Get, so SetIngameUIPanelVisible simply does nothing
    // when the canvas has no such panel.
    ingameUIPanel_ = panel;
    if (panel != nullptr) panel->Initialize(&ingameUIMatch_);
}

void GameController::SetIngameUIPanelVisible(bool visible) {
    if (IngameUIPanel* panel = ingameUIPanel_.Get()) panel->SetVisibility(visible);
}

engine::Event<SnakeView*>& GameController::IngameUIMatch::SnakeViewCreatedEvent() {
    return controller_.snakeManager()->SnakeViewCreatedEvent;
}

engine::Event<SnakeView*>& GameController::IngameUIMatch::SnakeViewDestroyedEvent() {
    return controller_.snakeManager()->SnakeViewDestroyedEvent;
}

engine::Event<int, int, std::uint32_t, SnakeDeathType>& GameController::IngameUIMatch::SnakeKilledEvent() {
    return controller_.snakeManager()->SnakeKilledEvent;
}

SnakeView* GameController::IngameUIMatch::localPlayerSnake() const {
    SnakeManager* manager = controller_.snakeManager();
    return manager != nullptr ? manager->localPlayerSnake() : nullptr;
}

int GameController::IngameUIMatch::localPlayerSnakeId() const {
    SnakeManager* manager = controller_.snakeManager();
    return manager != nullptr ? manager->localPlayerSnakeId() : -1;
}

SnakeView* GameController::IngameUIMatch::GetSnake(int id) const {
    SnakeManager* manager = controller_.snakeManager();
    return manager != nullptr ? manager->GetSnake(id) : nullptr;
}

// Builds the match's parts in dependency order and throws std::invalid_argument if the game, level
// description, mode description or client is missing. Later methods rely on that check when they
// use the mode description and client directly. The steps are not interchangeable: the grids need
// the level model, the snake manager needs the grids and ground buffers, and the mode manager
// needs the snake and spectator managers.
void GameController::Initialize(Game* game, engine::Transform* levelContainer, GameControllerContext context) {
    if (game == nullptr || game->levelDescription == nullptr || game->gameModeDescription == nullptr ||
        game->client() == nullptr)
        throw std::invalid_argument("GameController.Initialize: the match has no level, mode or client");
    // Its per-frame work waits for the ready point.
    SetEnabled(false);
    instance = this;
    game_ = game;
    levelContainer_ = levelContainer;
    context_ = std::move(context);
    playerManager_ = game->playerManager();
    const LevelDescription& levelDescription = *game->levelDescription;
    level_ = levelDescription.CreateModel();
    // A description that makes no model of its own gets a plain one, so level_ can be dereferenced
    // from here on.
    if (!level_) level_ = std::make_unique<LevelModel>(levelDescription);
    localClient_ = game->client();
    gameModeDescription_ = game->gameModeDescription;
    networkTime_ = game->networkTime();
    // Kept as the colour that ResetCameraColor goes back to after SetCameraColor has changed it.
    if (context_.gameCamera != nullptr) cameraColor_ = context_.gameCamera->backgroundColor;
    engine::Log::Info("[GameController.Initialize] Start");

    gridObstacles_ = GridUtils::CreateObstaclesGrid(levelDescription, false);
    gridReference_ = GridUtils::CreateGridReference(*gameModeDescription_, *level_);

    // Without level metadata there are no ground map buffers, and the snake and mode managers
    // below are handed a null pointer in their place.
    if (context_.levelMetadata != nullptr)
        groundMapBuffers_ =
            std::make_unique<GroundMapBuffers>(levelDescription.groundMapsWidth, levelDescription.groundMapsHeight,
                                               level_->bounds, *context_.levelMetadata);

    // Without a camera of its own the grid query looks through the game camera onto the level's ground.
    if (context_.gridCamera == nullptr && context_.gameCamera != nullptr) {
        // Both helpers are members because the grid query takes them by reference and goes on
        // using them in every LateUpdate.
        ownedGridCamera_ = std::make_unique<CameraViewportRays>(*context_.gameCamera);
        context_.gridCamera = ownedGridCamera_.get();
        // A ground raycast is made only together with the controller's own grid camera. A caller
        // that supplies a grid camera but no raycast gets the query's constructor without one.
        if (context_.groundRaycast == nullptr) {
            ownedGroundRaycast_ = std::make_unique<LevelGroundRaycast>(levelDescription);
            context_.groundRaycast = ownedGroundRaycast_.get();
        }
    }
    if (context_.gridCamera != nullptr)
        cameraGridQuery_ =
            context_.groundRaycast != nullptr
                ? std::make_unique<CameraGridQuery>(*gridReference_, *context_.gridCamera, levelDescription,
                                                    *context_.groundRaycast)
                : std::make_unique<CameraGridQuery>(*gridReference_, *context_.gridCamera, levelDescription);

    if (context_.controlPanel != nullptr) {
        // Runs after the camera has been adopted, as the panel is handed the game camera here.
        context_.controlPanel->Initialize(context_.gameCamera);
        AddGameUI(&context_.controlPanel->gameObject());
    }

    engine::GameObject* snakeManagerObject =
        engine::GameObject::Create("SnakeManager", levelContainer != nullptr ? levelContainer : &transform());
    SnakeManager* snakeManager = snakeManagerObject->AddComponent<SnakeManager>();
    snakeManager_ = snakeManager;
    // The move delay is turned into a float before the division, so a value of 50 arrives as 0.05
    // and is not cut down to 0.
    snakeManager->Initialize(gameModeDescription_->snake, localClient_, level_.get(), context_.gameCamera,
                             context_.hapticFeedbackManager, groundMapBuffers_.get(), gridReference_.get(),
                             static_cast<float>(game->matchStartData.moveDelay) / 1000.0f, gridObstacles_.get(),
                             networkTime_, playerManager_, this, context_.gamePreloader);
    // The controller's handlers are attached before the celebrations, spectator manager and mode
    // manager are created below. The subscriptions are kept together so that OnDestroy can drop
    // them before the snake manager goes.
    snakeManagerSubscriptions_.push_back(snakeManager->PlayerSnakeDeadEvent.Subscribe(
        [this](SnakeModel* m, std::uint32_t p, std::uint8_t k, SnakeDeathType r) { OnPlayerSnakeDead(m, p, k, r); }));
    snakeManagerSubscriptions_.push_back(
        snakeManager->SnakeCreatedEvent.Subscribe([this](SnakeView* v) { OnSnakeCreated(v); }));
    snakeManagerSubscriptions_.push_back(snakeManager->SnakeKilledEvent.Subscribe(
        [this](int d, int k, std::uint32_t p, SnakeDeathType r) { OnSnakeKilled(d, k, p, r); }));
    snakeManagerSubscriptions_.push_back(
        snakeManager->LocalSnakeConfiguredEvent.Subscribe([this](SnakeView* v) { SetupSnake(v); }));

    // The pellet and power-up managers, the celebrations, the spectator manager and the
    // mode's manager join here, in that order, as they are built.
    // The local player's chosen power-up is held by its snake at each spawn.
    const std::int32_t selectedPowerUpId = game->powerUpDescription != nullptr ? game->powerUpDescription->id : 0;
    // An id of 0 stands for no chosen power-up, the same value Revive passes for a null selection.
    entities_ = MatchEntities::Create(*this, levelContainer, context_.gameCamera, context_.hapticFeedbackManager,
                                      context_.gamePreloader, selectedPowerUpId);
    SetupCelebrations();
    SetupIngameUIPanel();

    PlayLevelAmbience(levelDescription);

    localClient_->AddMessageListener(messageListener_);
    // Tells OnDestroy that there is a listener to remove; a controller whose Initialize threw
    // earlier leaves it unset.
    listening_ = true;

    // Comes before the mode manager, because the DaruzIdezaz manager is handed the spectator
    // manager when it is initialised.
    CreateSpectatorManager();
    CountMatchPlayed();
    CreateModeManager();
    // Scripted snakes of a custom level that ask for it steer toward their target.
    if (const auto* custom = dynamic_cast<const CustomLevelDescription*>(game->levelDescription);
        custom != nullptr && snakeManager != nullptr && modeSnakeViews_) {
        // Reached only when CreateModeManager has made the snake views, which the steering
        // component uses by raw pointer.
        auto* steering = snakeManager->gameObject().AddComponent<CustomSnakeController>();
        steering->Initialize(modeSnakeViews_.get(), custom);
        customSnakeController_ = steering;
    }
    if (gameModeDescription_->spectateModeEnabled) StartCoroutine(SpectateCheck());
    engine::Log::Info("[GameController.Initialize] Done");
}

void GameController::PlayLevelAmbience(const LevelDescription& levelDescription) {
    // The music and the particles are remembered when they were really created, so OnDestroy can
    // stop the one and destroy the other.
    if (!levelDescription.musicReference.empty())
        if (AudioPlayer* music = AudioPlayer::Play2D(levelDescription.musicReference, AudioType::Music, true))
            levelMusic_ = music;
    // The level's particles move with the camera.
    if (!levelDescription.environmentalParticlesPrefabReference.empty() && context_.gameCamera != nullptr)
        if (engine::GameObject* particles = engine::Templates::Get().TryInstantiate(
                levelDescription.environmentalParticlesPrefabReference, &context_.gameCamera->transform()))
            environmentalParticles_ = particles;
}

// Wraps the snake and player managers in adapters that the spectator manager uses by raw pointer,
// which is why the controller owns them. A friends list given in the context wins over the local
// user's own, and the list may stay null when neither exists.
void GameController::CreateSpectatorManager() {
    SnakeManager* snakes = snakeManager();
    if (snakes == nullptr) return;
    spectatedSnakes_ = std::make_unique<SnakeManagerSpectated>(*snakes);
    if (playerManager_ != nullptr) spectatedPlayers_ = std::make_unique<PlayerManagerSpectated>(*playerManager_);
    const IFriendsData* friends = context_.localUserFriends;
    if (friends == nullptr && context_.localUser != nullptr) friends = context_.localUser->friends();
    spectatorManager_ = std::make_unique<SpectatorManager>(spectatedPlayers_.get(), spectatedSnakes_.get(),
                                                           gameModeDescription_, localClient_, context_.cameraFollow,
                                                           game_->connectionRequest().get(), friends);
    // Spectating hides the match UI. When it ends, a forced end leaves the match through Quit,
    // while an ordinary one brings the UI back.
    spectatorSubscriptions_.push_back(
        spectatorManager_->SpectatingStarted.Subscribe([this] { SetGameUIsVisible(false); }));
    spectatorSubscriptions_.push_back(spectatorManager_->SpectatingEnded.Subscribe([this](bool forced) {
        if (forced)
            Quit();
        else
            SetGameUIsVisible(true);
    }));
}

// Creates the manager for the current game mode on the controller's own object, along with its
// leaderboard, minimap or player count. The snake views and the mode seam are made first for every
// mode, the tutorial included, even though the tutorial adds no manager. DeathMatch and
// DaruzIdezaz throw when the mode description is not of their own type.
void GameController::CreateModeManager() {
    SnakeManager* snakes = snakeManager();
    if (snakes == nullptr) return;
    modeSnakeViews_ = std::make_unique<SnakeManagerViews>(*snakes);
    modeSeam_ = std::make_unique<GameControllerModeSeam>(*this);
    GameModePreloaderBase* modePreloader =
        context_.gamePreloader != nullptr ? context_.gamePreloader->gameModePreloader() : nullptr;
    // Mode panels go under the player UI if there is one, otherwise directly under the player
    // canvas.
    engine::Transform* playerUI = context_.playerUI != nullptr ? context_.playerUI : context_.playerCanvas;
    CelebrationManager* celebrations = gameObject().GetComponentInChildren<CelebrationManager>(true);
    // Sets the fields common to the mode managers. It is called before each manager's Initialize,
    // so the menus, notifications and celebrations are already there when Initialize runs.
    auto joinBase = [&](GameModeManager& manager) {
        manager.menus = context_.modeMenus;
        manager.gameNotificationContainer = context_.gameNotificationContainer;
        manager.celebrationManager = celebrations;
    };
    switch (gameModeDescription_->gameMode) {
        case GameMode::EndlessMode: {
            // The cast gives null both for a missing preloader and for one that belongs to another
            // mode; either way the match runs without a leaderboard panel.
            auto* preloader = dynamic_cast<EndlessModePreloader*>(modePreloader);
            const auto* description = dynamic_cast<const EndlessModeDescription*>(gameModeDescription_);
            EndlessLeaderboardPanel* panel = nullptr;
            if (const ObjectTemplate* panelTemplate = preloader != nullptr ? preloader->leaderboardPanel() : nullptr)
                if (engine::GameObject* panelObject = panelTemplate->Instantiate(playerUI)) {
                    panel = panelObject->GetComponentInChildren<EndlessLeaderboardPanel>(true);
                    // This panel does not need the mode manager, so it is set up first and then
                    // handed to the manager.
                    if (panel != nullptr) panel->Initialize(playerManager_, snakes, description, localClient_);
                    AddGameUI(panelObject);
                }
            auto* manager = gameObject().AddComponent<EndlessManager>();
            joinBase(*manager);
            manager->Initialize(description, modeSeam_.get(), modeSnakeViews_.get(), localClient_,
                                context_.deathTypeExplanation, preloader, panel);
            endlessManager_ = manager;
            break;
        }
        case GameMode::DeathMatch: {
            auto* preloader = dynamic_cast<DeathMatchModePreloader*>(modePreloader);
            const auto* description = dynamic_cast<const DeathMatchModeDescription*>(gameModeDescription_);
            // Throwing here stops Initialize before a DeathMatch manager is added to the object.
            if (description == nullptr)
                throw std::invalid_argument("GameController.Initialize: a DeathMatch match needs its mode description");
            DeathMatchLeaderboardPanel* panel = nullptr;
            engine::GameObject* panelObject = nullptr;
            if (const ObjectTemplate* panelTemplate =
                    preloader != nullptr ? preloader->leaderboardPanelPrefab() : nullptr)
                if ((panelObject = panelTemplate->Instantiate(playerUI)) != nullptr)
                    panel = panelObject->GetComponentInChildren<DeathMatchLeaderboardPanel>(true);
            auto* manager = gameObject().AddComponent<DeathMatchManager>();
            joinBase(*manager);
            manager->reviver = context_.reviver;
            manager->Initialize(description, modeSeam_.get(), modeSnakeViews_.get(), localClient_,
                                context_.deathTypeExplanation, preloader, levelContainer_, level_.get(),
                                gridReference_.get(), groundMapBuffers_.get(), context_.gameCamera, networkTime_, panel,
                                context_.playerCanvas, game_->matchStartData.serverStartTime);
            // The reverse of the endless order: this panel takes the manager as an argument, so it
            // can be initialised only after the manager exists, although the manager already holds
            // the panel pointer.
            if (panel != nullptr) panel->Initialize(playerManager_, modeSnakeViews_.get(), manager);
            if (panelObject != nullptr) AddGameUI(panelObject);
            deathMatchManager_ = manager;
            break;
        }
        case GameMode::DaruzIdezaz: {
            auto* preloader = dynamic_cast<DaruzIdezazModePreloader*>(modePreloader);
            const auto* description = dynamic_cast<const DaruzIdezazModeDescription*>(gameModeDescription_);
            if (description == nullptr)
                throw std::invalid_argument(
                    "GameController.Initialize: a DaruzIdezaz match needs its mode description");
            auto* manager = gameObject().AddComponent<DaruzIdezazManager>();
            joinBase(*manager);
            // Camera follow and analytics are plain fields, set before Initialize just like those
            // in joinBase.
            manager->cameraFollow = context_.cameraFollow;
            manager->analytics = context_.modeAnalytics;
            manager->Initialize(description, modeSeam_.get(), modeSnakeViews_.get(), spectatorManager_.get(),
                                localClient_, context_.deathTypeExplanation, preloader, level_.get(),
                                context_.gameCamera, networkTime_);
            daruzIdezazManager_ = manager;
            if (const ObjectTemplate* minimap = preloader != nullptr ? preloader->minimapCameraPrefab() : nullptr) {
                engine::GameObject* object = minimap->Instantiate(levelContainer_);
                if (MinimapCamera* camera =
                        object != nullptr ? object->GetComponentInChildren<MinimapCamera>(true) : nullptr) {
                    // The minimap is initialised before its object is put under game UI control,
                    // so hiding the match UI also hides the minimap.
                    camera->Initialize(playerUI, *level_, modeSnakeViews_.get());
                    AddGameUI(camera->minimapObject());
                    manager->minimapCamera = camera;
                    minimapCamera_ = camera;
                }
            }
            // AddGameUI ignores null, so a template that fails to instantiate needs no check here.
            if (const ObjectTemplate* count = preloader != nullptr ? preloader->playerCountPrefab() : nullptr)
                AddGameUI(count->Instantiate(playerUI));
            break;
        }
        case GameMode::Tutorial: break;
    }
}

// Hides the match UI for the mode's delay, then shows it again. If by that time the local player
// is missing or inactive, the spectating overlay opens; the check comes after the wait to give the
// player time to become active.
engine::Routine GameController::SpectateCheck() {
    SetGameUIsVisible(false);
    co_await engine::WaitSeconds{gameModeDescription_->spectateModeDelay};
    SetGameUIsVisible(true);
    PlayerModel* local = playerManager_ != nullptr ? playerManager_->localPlayer() : nullptr;
    if ((local == nullptr || !local->active) && context_.menus != nullptr) context_.menus->OpenSpectatingOverlay();
}

// Counts the match when it is set up, not when it ends, so a match left early still counts as
// played. Tutorial matches are not counted, and without a local user nothing is written.
void GameController::CountMatchPlayed() {
    GameStatisticsItem* statistics = context_.localUser != nullptr ? context_.localUser->gameStatisticsItem() : nullptr;
    if (statistics == nullptr) return;
    switch (gameModeDescription_->gameMode) {
        case GameMode::EndlessMode: statistics->classicPlayed += 1; break;
        case GameMode::DeathMatch: statistics->deathmatchPlayed += 1; break;
        case GameMode::DaruzIdezaz: statistics->daruzIdezazPlayed += 1; break;
        case GameMode::Tutorial: break;
    }
}

// Copies the power-up costs before the local user's own StartGame runs, so that the analytics made
// later get the amounts as they stood beforehand. The optional validation hook also runs ahead of
// it. The rest of the start happens in ReadyWait.
void GameController::StartGame() {
    if (context_.localUser != nullptr)
        if (const auto* costs = context_.localUser->GetPowerUpUncommittedCosts()) initialPowerupCost_ = *costs;
    if (context_.startGameValidation) context_.startGameValidation(gameModeDescription_);
    if (context_.localUser != nullptr) context_.localUser->StartGame();
    readyWaitCoroutine_ = StartCoroutine(ReadyWait());
}

engine::Routine GameController::ReadyWait() {
    // Heavy once-only work inside the countdown, before the match shows: the level's shaders.
    if (game_ != nullptr && game_->levelDescription != nullptr &&
        !game_->levelDescription->shadersToLoadReference.empty()) {
        shaderVariants_ = ShaderVariantCollection::Load(game_->levelDescription->shadersToLoadReference);
        if (shaderVariants_) shaderVariants_->WarmUp();
    }
    float maxWaitTime = std::numeric_limits<float>::max();
    // Half of the countdown is the longest the match waits for content: a countdown of 6 gives up
    // after 3. Without a countdown the limit is the largest float, which in practice means waiting
    // until everything is loaded.
    if (gameModeDescription_->countdownDuration > 0.0f) maxWaitTime = gameModeDescription_->countdownDuration * 0.5f;
    const float start = engine::Time::time();
    co_await engine::WaitUntil{[this, start, maxWaitTime] {
        // A missing player manager, like an unset content check, counts as ready, so neither can
        // hold the match up.
        const bool descriptionsLoaded = playerManager_ == nullptr || !playerManager_->IsLoadingDescriptions();
        const bool contentReady = !context_.isContentReady || context_.isContentReady();
        return (descriptionsLoaded && contentReady) || engine::Time::time() - start >= maxWaitTime;
    }};
    // From here on the match plays: skins arriving later share the frame with it.
    if (context_.gamePreloader != nullptr)
        context_.gamePreloader->SetMaxSnakeSkinLoadingTimePerFrame(READY_SNAKE_SKIN_LOADING_TIME_PER_FRAME);
    // The trackers are created before the component is enabled and before the ready events are
    // raised, so the first Update and the event handlers already find them.
    CreateTelemetry();
    SetEnabled(true);
    handover_.readyEvent();
    ReadyEvent(this);
    // The server hears that the player is ready only after the local ready handlers have been
    // called.
    localClient_->QueueReliableMessage(
        std::make_shared<OutgoingReliableMessage<ReadyPlayerReliableMessage>>(ReadyPlayerReliableMessage{}));
    StartCoroutine(TelemetryStart());
}

// Creates the statistics tracker and match analytics for real matches, and the performance
// analytics for every mode. In the tutorial the tracker stays null, and the code that reads it
// checks for that: SendEndMatchEvent returns early and the registered score uses 0 as the largest
// pellet count.
void GameController::CreateTelemetry() {
    if (gameModeDescription_->gameMode != GameMode::Tutorial) {
        matchStatsTracker_ = std::make_shared<GameMatchStats>();
        matchStatsTracker_->Initialize(this);
        matchAnalytics_ = std::make_unique<MatchAnalytics>(matchStatsTracker_.get(), context_.localUser,
                                                           initialPowerupCost_, this, context_.levelLoadTime);
        // The tracker starts on the next frame, as a component added now would.
        StartCoroutine([](std::weak_ptr<GameMatchStats> tracker) -> engine::Routine {
            // The tracker arrives as a parameter, which the coroutine frame keeps, and not as a
            // capture, which would vanish with the temporary lambda. Being weak, it does not keep
            // the tracker alive if the match is torn down within that frame.
            co_await engine::NextFrame{};
            if (auto live = tracker.lock()) live->Start();
        }(matchStatsTracker_));
    }
    const ConnectionIssuesDescription* issues = context_.connectionIssuesDescription;
    // The context's description wins; the database is asked only when there is none, and the
    // result may still be null.
    if (issues == nullptr && DescriptionDatabase::HasInstance())
        issues = DescriptionDatabase::instance().FindDescription<ConnectionIssuesDescription>();
    performanceAnalytics_ = std::make_unique<GamePerformanceAnalytics>(
        matchStatsTracker_.get(), game_, localClient_, context_.controlPanel, snakeManager(), issues);
    // Off until a frame after the local snake is set up or has died.
    performanceAnalytics_->enabled(false);
    if (matchAnalytics_) matchAnalytics_->performance(performanceAnalytics_.get());
}

// Waits until the local snake is set up or has died, whichever comes first, so a player who dies
// before the camera has a target does not leave the performance analytics off.
engine::Routine GameController::TelemetryStart() {
    co_await engine::WaitUntil{[this] { return IsLocalPlayerSnakeSetup() || localSnakeDeadForTelemetry_; }};
    co_await engine::NextFrame{};
    // Also opens OnApplicationPause, which ignores pauses until this point.
    telemetryEnabled_ = true;
    if (performanceAnalytics_) performanceAnalytics_->enabled(true);
}

// The camera having a target serves as the sign, because SetupSnake gives it one. The tutorial
// counts as set up at once. Without a camera follow this stays false outside the tutorial, and the
// local snake's death is then what releases TelemetryStart.
bool GameController::IsLocalPlayerSnakeSetup() const {
    if (gameModeDescription_ != nullptr && gameModeDescription_->gameMode == GameMode::Tutorial) return true;
    return context_.cameraFollow != nullptr && context_.cameraFollow->HasTarget();
}

void GameController::SetupSnake(SnakeView* view) {
    // Snakes of other players are ignored; the local one is recognised by its id being equal to
    // the client's connection id.
    if (view == nullptr || localClient_ == nullptr || view->model()->id() != localClient_->connectionId()) return;
    if (context_.cameraFollow != nullptr) context_.cameraFollow->SetTarget(view, snakeManager());
    if (context_.gameCamera != nullptr)
        if (auto* obstacles = context_.gameCamera->gameObject().GetComponentInParent<CameraObstaclesTransparency>())
            obstacles->SetSnake(view->model());
    if (context_.controlPanel != nullptr) {
        context_.controlPanel->gameObject().SetActive(true);
        context_.controlPanel->SetSnakeControl(view);
        // Adding the panel again is needed after a death, when OnPlayerSnakeDead has taken it off
        // the list. The call also sets the panel to the current visibility, so the SetActive above
        // does not show it while the match UI is hidden.
        AddGameUI(&context_.controlPanel->gameObject());
    }
    // The countdown opens only before the match has started and when the server's start time is
    // known, so a respawn later in the match does not bring it back.
    if (gameModeDescription_->countdownDuration > 0.0f && !game_->HasGameStarted() && context_.menus != nullptr &&
        game_->matchStartData.serverStartTime.has_value())
        context_.menus->OpenCountdownMenu(*game_->matchStartData.serverStartTime);
}

std::string GameController::levelName() const {
    return game_ != nullptr && game_->levelDescription != nullptr ? game_->levelDescription->sceneName : std::string();
}

// ---------------------------------------------------------------- per frame

void GameController::Update() {
    if (localClient_ != nullptr) localClient_->Update();
    if (performanceAnalytics_) performanceAnalytics_->Update();
    if (matchStatsTracker_) matchStatsTracker_->Update();
}

void GameController::LateUpdate() {
    if (cameraGridQuery_) cameraGridQuery_->QueryObjects();
}

void GameController::OnApplicationPause(bool paused) {
    if (performanceAnalytics_ && telemetryEnabled_) performanceAnalytics_->OnApplicationPause(paused);
}

// ---------------------------------------------------------------- score

void GameController::OnSnakeCreated(SnakeView* view) {
    // Only the local snake feeds the score counters, and each new local snake needs fresh
    // subscriptions because they belong to its model.
    if (view == nullptr || localClient_ == nullptr || view->model()->id() != localClient_->connectionId()) return;
    SnakeModel* model = view->model();
    // Adds up amounts and not pellets: three additions of 5 raise the total by 15. The server's
    // own figure overwrites it in OnMessage.
    localPelletCountAdded_ =
        model->PelletCountAddedEvent.Subscribe([this](std::uint32_t amount) { pelletCountCumulative += amount; });
    localPelletEaten_ = model->PelletEatenEvent.Subscribe([this](PelletModel& pellet) {
        // Counts pellets one by one, whatever they are worth, while the token total takes each
        // pellet's own gain.
        pelletNumCount += 1;
        tokenPelletCount += pellet.description().tokenPelletCountGain;
    });
}

void GameController::OnSnakeKilled(int deadId, int killerId, std::uint32_t pelletCount, SnakeDeathType /*reason*/) {
    const int local = localClient_ != nullptr ? localClient_->connectionId() : -1;
    // A death of the local snake that is credited to itself does not count as a kill.
    if (killerId == local && deadId != local) {
        killCount += 1;
        killPelletCount += pelletCount;
    }
}

void GameController::OnPlayerSnakeDead(SnakeModel* /*model*/, std::uint32_t /*pelletCount*/, std::uint8_t /*killerId*/,
                                       SnakeDeathType /*reason*/) {
    // Lets TelemetryStart go on when the snake died before it was set up.
    localSnakeDeadForTelemetry_ = true;
    if (context_.controlPanel != nullptr) {
        context_.controlPanel->gameObject().SetActive(false);
        // Taken off the list as well as hidden; otherwise the next SetGameUIsVisible(true) would
        // show the controls of a dead snake.
        RemoveGameUI(&context_.controlPanel->gameObject());
    }
    localPelletCountAdded_.Unsubscribe();
    localPelletEaten_.Unsubscribe();
}

void GameController::OnMessage(IncomingGameStateMessage& message) {
    localClient_->ProcessMessages<RegisterScoresReliableMessage>(
        message, [this](const RegisterScoresReliableMessage& m) {
            const int sequence = localClient_->GetSequence(m.rawSequence);
            // Sequences that are not newer are dropped, so a repeated message cannot allow a
            // second grant. After 7 has been handled, 7 and 5 are ignored and 8 is accepted.
            if (sequence <= lastGrantGameRewardsSequence_) return;
            lastGrantGameRewardsSequence_ = sequence;
            // The flag stays set until a score is registered, so a message that arrives before the
            // rewards are requested still ends the later wait at once.
            canGrantGameRewards_ = true;
            // The server's total replaces the device's running sum; the other counters stay as
            // counted here.
            pelletCountCumulative = m.pelletCountCumulative;
        });
}

// ---------------------------------------------------------------- rewards

void GameController::CreateAndGrantGameRewards(int playerRank) {
    if (gameRewards_ != nullptr || grantRequested_) return;
    if (isWaitingForRegisterScores()) {
        // A call during the wait only restarts it with the new rank and a fresh timeout. The
        // statistics, the event and the games-today count were already handled by the first call
        // and are not repeated.
        waitForServerToRegisterScoresCoroutine_.Stop();
    } else {
        WillCreateGameRewardsEvent(playerRank);
        GameStatisticsItem* statistics =
            context_.localUser != nullptr ? context_.localUser->gameStatisticsItem() : nullptr;
        // A first place adds to both the wins and the top threes, while second and third add only
        // to the top threes. The other modes keep no such record.
        if (statistics != nullptr && playerRank <= 3) {
            if (gameModeDescription_->gameMode == GameMode::DaruzIdezaz) {
                statistics->daruzIdezazTopThrees += 1;
                if (playerRank == 1) statistics->daruzIdezazWins += 1;
            } else if (gameModeDescription_->gameMode == GameMode::DeathMatch) {
                statistics->deathmatchTopThrees += 1;
                if (playerRank == 1) statistics->deathmatchWins += 1;
            }
        }
        MetaPrefs::AddGamePlayedToday();
    }
    waitForServerToRegisterScoresCoroutine_ = StartCoroutine(WaitForServerToRegisterScores(playerRank));
}

// Waits for the server's score message or the timeout, registers the score, clears the counters
// and then asks for rewards. On a timeout it carries on with the device's own pellet total, so a
// lost message delays the rewards but does not block them.
engine::Routine GameController::WaitForServerToRegisterScores(int playerRank) {
    const float start = engine::Time::time();
    co_await engine::WaitUntil{
        [this, start] { return canGrantGameRewards_ || engine::Time::time() - start >= registerScoresTimeout; }};
    if (!canGrantGameRewards_)
        engine::Log::Warning(engine::Log::Format(
            "[GameController.WaitForServerToRegisterScores] no register-scores message after {0} s; registering the "
            "device's count",
            registerScoresTimeout));
    // Copied before the counters are cleared below.
    GameScore score;
    score.killCount = killCount;
    score.killPelletCount = killPelletCount;
    score.pelletNumCount = pelletNumCount;
    score.pelletCountCumulative = pelletCountCumulative;
    score.pelletCountMax = matchStatsTracker_ ? matchStatsTracker_->maxPelletCount : 0u;
    score.tokenPelletCount = tokenPelletCount;
    if (context_.rewardsService != nullptr)
        context_.rewardsService->RegisterGameScore(game_->matchStartData.matchId, gameModeDescription_,
                                                   game_->wagerDescription, score, playerRank);
    // Raised while the counters still hold the registered values, so handlers can read them.
    GameScoreRegisteredEvent();
    // Starting again from 0 keeps a revived player from registering the same score twice: 4 kills
    // before the revive and 2 after it are registered as 4 and then 2.
    killCount = 0;
    killPelletCount = 0;
    pelletNumCount = 0;
    tokenPelletCount = 0;
    pelletCountCumulative = 0;
    canGrantGameRewards_ = false;
    if (context_.rewardsService != nullptr) {
        // Called ahead of the grant request, so the amount is taken before any reward can be
        // added.
        context_.rewardsService->SetAmountBeforeGameRewards();
        // The answer may come after the controller is gone. The weak pointer lets the callback
        // notice that without touching this.
        std::weak_ptr<bool> alive = alive_;
        // Outstanding before the call: a grant that answers at once must not be ignored.
        grantRequested_ = true;
        auto request =
            context_.rewardsService->TryGrantGameRewards([this, alive](std::shared_ptr<const GameRewards> rewards) {
                if (alive.expired()) return;
                OnGameRewardsGranted(std::move(rewards));
            });
        // If the callback has already run, the flag is false again and the finished request is not
        // stored; otherwise it is kept so that OnDestroy can cancel it.
        if (grantRequested_) grantGameRewardsRequest_ = std::move(request);
    } else {
        // Nothing to ask: the match ends with no rewards rather than waiting for ever.
        grantRequested_ = true;
        OnGameRewardsGranted(nullptr);
    }
}

// Ends the grant, whether it brought rewards or not. A null answer becomes an empty rewards
// object, so a non-null gameRewards_ means that the answer has arrived, not that something was
// won. Answers that come when none is outstanding are ignored.
void GameController::OnGameRewardsGranted(std::shared_ptr<const GameRewards> rewards) {
    if (!grantRequested_) return;
    grantRequested_ = false;
    grantGameRewardsRequest_.reset();
    gameRewards_ = rewards != nullptr ? std::move(rewards) : std::make_shared<const GameRewards>();
    GameRewardsReadyEvent();
    // The end-of-match event goes out a frame after the rewards are announced, so handlers of that
    // announcement run first. Endless matches do not send it from here.
    if (gameModeDescription_->gameMode != GameMode::EndlessMode) StartCoroutine(SendEndMatchEventNextFrame());
}

// Puts rewards in place and announces them without a request; unlike the real path it sends no
// end-of-match event.
void GameController::SetGameRewardsForTesting(std::shared_ptr<const GameRewards> rewards) {
    gameRewards_ = rewards != nullptr ? std::move(rewards) : std::make_shared<const GameRewards>();
    GameRewardsReadyEvent();
}

engine::Routine GameController::SendEndMatchEventNextFrame() {
    co_await engine::NextFrame{};
    SendEndMatchEvent(false);
}

bool GameController::HasPlayerEarnedAnyRewards() const {
    // Both checks are needed, because a grant without rewards leaves an empty object and not a
    // null pointer.
    return gameRewards_ != nullptr && !gameRewards_->rewards.empty();
}

void GameController::SendEndMatchEvent(bool hasPlayerQuitEarly) {
    if (!matchStatsTracker_) return;
    // The tracker is closed before the message is published, so receivers get the final
    // statistics.
    matchStatsTracker_->EndMatch(hasPlayerQuitEarly);
    GameEventMessenger::PublishMessage(
        std::make_shared<MatchEndMessage>(matchStatsTracker_, hasPlayerQuitEarly, gameRewards_));
}

void GameController::Revive(const PowerUpDescription* selectedPowerUp) {
    // Clearing the old result is what allows CreateAndGrantGameRewards to run again for the new
    // life.
    gameRewards_.reset();
    if (MatchEntities* entities = entities_.Get())
        if (PowerUpManager* powerUps = entities->powerUpManager())
            powerUps->SetLocalPlayerSelectedPowerUpId(selectedPowerUp != nullptr ? selectedPowerUp->id : 0);
    ReviveEvent();
    localClient_->QueueReliableMessage(
        std::make_shared<OutgoingReliableMessage<RespawnPlayerReliableMessage>>(RespawnPlayerReliableMessage{}));
    // Shows the listed match UI at once; the control panel follows when SetupSnake adds it for the
    // new snake.
    SetGameUIsVisible(true);
}

void GameController::Quit(std::optional<GameMode> selectGameMode) {
    // While the game may not be quit, this only opens a confirmation menu and changes nothing else
    // in the match.
    if (game_ != nullptr && !game_->canQuit) {
        if (context_.menus != nullptr) context_.menus->OpenQuitApplicationConfirm("QuitApplicationConfirmMenuTitle");
        return;
    }
    // The tutorial's game action ends with its match, so that queued actions can run.
    if (gameModeDescription_ != nullptr && gameModeDescription_->gameMode == GameMode::Tutorial &&
        context_.endTutorialGameAction)
        context_.endTutorialGameAction();
    // Raised before the return to the main menu, so handlers run while the match is still in
    // place.
    QuitGameEvent();
    if (context_.menus != nullptr) context_.menus->ReturnToMainMenu(selectGameMode);
}

// ---------------------------------------------------------------- game UI

void GameController::AddGameUI(engine::GameObject* object) {
    if (object == nullptr) return;
    // Applied before the duplicate check, so adding an object that is already listed still brings
    // it in line with the current visibility.
    object->SetActive(gameUIsVisible_);
    for (const auto& existing : gameUIs_)
        if (existing.Get() == object) return;
    // Held weakly: an object destroyed elsewhere turns into a null entry, which SetGameUIsVisible
    // skips.
    gameUIs_.emplace_back(object);
}

void GameController::RemoveGameUI(engine::GameObject* object) {
    std::erase_if(gameUIs_, [object](const engine::WeakRef<engine::GameObject>& o) { return o.Get() == object; });
}

void GameController::SetGameUIsVisible(bool visible) {
    // Remembered for objects added later: a panel registered while the UI is hidden starts out
    // hidden.
    gameUIsVisible_ = visible;
    for (const auto& object : gameUIs_)
        if (engine::GameObject* o = object.Get()) o->SetActive(visible);
}

void GameController::SetCameraColor(const glm::vec4& color) {
    if (context_.gameCamera != nullptr) context_.gameCamera->backgroundColor = color;
}

void GameController::ResetCameraColor() {
    if (context_.gameCamera != nullptr) context_.gameCamera->backgroundColor = cameraColor_;
}

// ---------------------------------------------------------------- teardown

void GameController::OnDestroy() {
    // The global pointers are cleared first, and only if they still refer to this controller.
    if (instance == this) instance = nullptr;
    if (LevelRoot* root = LevelRoot::instance(); root != nullptr && root->gameController == this)
        root->gameController = nullptr;
    tearingDown_ = true;
    // The tracker is stopped first but destroyed last of the three, because both analytics objects
    // hold a raw pointer to it.
    if (matchStatsTracker_) matchStatsTracker_->Disable();
    if (matchAnalytics_) matchAnalytics_->Destroy();
    if (performanceAnalytics_) performanceAnalytics_->Destroy();
    if (matchStatsTracker_) matchStatsTracker_->Destroy();
    if (localClient_ != nullptr) {
        // The listener goes before the disconnect, so no message reaches a controller that is half
        // torn down.
        if (listening_) localClient_->RemoveMessageListener(messageListener_);
        listening_ = false;
        localClient_->Disconnect();
    }
    // Subscriptions end while the snake and spectator managers that own the events still exist.
    snakeManagerSubscriptions_.clear();
    spectatorSubscriptions_.clear();
    if (spectatorManager_) spectatorManager_->Destroy();
    spectatorManager_.reset();
    localPelletCountAdded_.Unsubscribe();
    localPelletEaten_.Unsubscribe();
    // Entities are removed immediately and ahead of the snake manager, which was created before
    // them.
    if (MatchEntities* entities = entities_.Get()) engine::DestroyImmediate(&entities->gameObject());
    if (engine::GameObject* groundPoint = cameraGroundPoint_.Get()) engine::Destroy(groundPoint);
    if (AudioPlayer* music = levelMusic_.Get()) music->Stop();
    if (engine::GameObject* particles = environmentalParticles_.Get()) engine::Destroy(particles);
    if (engine::GameObject* camera = ownedGameCamera_.Get()) engine::Destroy(camera);
    // Destroyed at once and not at a later point, because the grid reference and ground buffers it
    // was given are released just below.
    if (SnakeManager* manager = snakeManager()) engine::DestroyImmediate(&manager->gameObject());
    // The query refers to the grid reference, so it must be gone before that is disposed of.
    if (cameraGridQuery_) cameraGridQuery_->Destroy();
    cameraGridQuery_.reset();
    if (gridReference_) gridReference_->Dispose();
    if (groundMapBuffers_) groundMapBuffers_->Destroy();
    if (grantGameRewardsRequest_) grantGameRewardsRequest_->Cancel();
    grantGameRewardsRequest_.reset();
    // With the flag down, an answer that still slips through is dropped at the top of
    // OnGameRewardsGranted.
    grantRequested_ = false;
}

}  // namespace brenmoor
