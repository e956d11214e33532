/*
 * Gathers the local player's figures over one match. Initialize takes the mode and listens for
 * rewards, Start subscribes to the match's managers, and from then on events drive the counters
 * while Update samples what has no event, such as peaks and snakes crossed as a ghost. The
 * subscriptions to the local snake are renewed with each new model and dropped at its death.
 * Queries therefore read the living snake while there is one and otherwise fall back on values
 * stored at death or in Destroy.
 */
#include "match/telemetry/GameMatchStats.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/Time.h"
#include "match/Game.h"
#include "match/PlayerManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PowerUpManager.h"
#include "match/modes/DaruzIdezazManager.h"
#include "match/modes/DeathMatchLeaderboardPanel.h"
#include "match/modes/DeathMatchManager.h"
#include "match/modes/EndlessLeaderboardPanel.h"
#include "match/modes/EndlessManager.h"
#include "presentation/snake/SnakeView.h"
#include "presentation/views/FireBallView.h"
#include "simulation/fireballs/FireBallModel.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/models/KillCoinModel.h"
#include "simulation/models/PelletModel.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

namespace {

// Whole pellets; below the largest float under 2^32 the conversion is defined.
std::uint32_t WholePellets(float pelletCount) {
    // The negated test also turns NaN into 0, which a plain test for zero or less would let
    // through. A count of 12.9 gives 12.
    if (!(pelletCount > 0.0f)) return 0;
    return static_cast<std::uint32_t>(std::min(pelletCount, 4294967040.0f));
}

// The magnet bomb is a kind of magnet: it is told first.
bool IsMagnetBomb(const PowerUpModel* model) { return dynamic_cast<const MagnetBombPowerUpModel*>(model) != nullptr; }
// Magnet bombs are excluded here, so the two tests never both hold and callers may ask in either
// order.
bool IsMagnet(const PowerUpModel* model) {
    return !IsMagnetBomb(model) && dynamic_cast<const MagnetPowerUpModel*>(model) != nullptr;
}
// dynamic_cast on null gives null, so these tests are false for a snake that holds no power-up and
// callers need no check of their own.
bool IsGhost(const PowerUpModel* model) { return dynamic_cast<const GhostPowerUpModel*>(model) != nullptr; }
bool IsFireBall(const PowerUpModel* model) { return dynamic_cast<const FireBallPowerUpModel*>(model) != nullptr; }

// A held power-up is active while it runs: it can no longer be used.
const PowerUpModel* ActivePowerUp(const SnakeModel* snake) {
    if (snake == nullptr || snake->powerUpModel == nullptr || snake->powerUpModel->CanBeUsed()) return nullptr;
    return snake->powerUpModel;
}

// An empty optional never equals a plain id, so a pellet kind the mode does not define matches no
// pellet.
std::optional<std::int32_t> IdOf(const PelletDescription* description) {
    if (description == nullptr) return std::nullopt;
    return description->id;
}

}  // namespace

// Destroy may already have run: the second call finds no controller, leaves finalRank alone and
// has nothing left to release.
GameMatchStats::~GameMatchStats() { Destroy(); }

void GameMatchStats::Initialize(GameController* gameController) {
    gameController_ = gameController;
    if (gameController_ != nullptr) {
        // The mode is copied, so queries can still branch on it after Destroy has dropped the
        // controller. The controller must already have its mode description here.
        gameMode = gameController_->gameModeDescription()->gameMode;
        // Subscribed here and not in Start, so rewards are collected even if they are ready before
        // the match is started. One entry is added for each time the event is raised.
        rewardsReady_ = gameController_->GameRewardsReadyEvent.Subscribe([this] {
            if (gameController_ != nullptr && gameController_->gameRewards())
                gameRewards.push_back(gameController_->gameRewards());
        });
    }
}

void GameMatchStats::Start() {
    // A second call would double all the subscriptions below, and with them the counts.
    if (started_) return;
    started_ = true;
    matchStartTime = engine::Time::time();
    // The local snake may have been created before the subscription below exists, so it is taken
    // over by hand. Should the event report the same model again, OnSnakeCreated ignores it.
    if (SnakeView* local = LocalSnake()) OnSnakeCreated(local);
    // Not every mode has every manager; for one that is missing, its block is skipped and its
    // counters keep their start values.
    if (DeathMatchManager* deathMatch = deathMatchManager()) {
        managerSubscriptions_.push_back(deathMatch->KillCoinCollectedEvent.Subscribe(
            [this](int collector, KillCoinModel& coin) { OnKillCoinCollected(collector, coin); }));
        managerSubscriptions_.push_back(
            deathMatch->OnScoreChange.Subscribe([this](int snakeId, float score) { OnScoreChange(snakeId, score); }));
    }
    if (SnakeManager* snakes = snakeManager()) {
        managerSubscriptions_.push_back(snakes->PlayerSnakeDeadEvent.Subscribe(
            [this](SnakeModel* m, std::uint32_t p, std::uint8_t k, SnakeDeathType t) { OnPlayerSnakeDead(m, p, k, t); }));
        managerSubscriptions_.push_back(snakes->SnakeKilledEvent.Subscribe(
            [this](int d, int k, std::uint32_t p, SnakeDeathType t) { OnSnakeKilled(d, k, p, t); }));
        managerSubscriptions_.push_back(
            snakes->SnakeCreatedEvent.Subscribe([this](SnakeView* view) { OnSnakeCreated(view); }));
    }
    if (PowerUpManager* powerUps = powerUpManager()) {
        managerSubscriptions_.push_back(powerUps->PowerUpPickedUpEvent.Subscribe(
            [this](PowerUpModel* before, PowerUpModel* after, SnakeView* view) { OnPowerUpPickedUp(before, after, view); }));
        managerSubscriptions_.push_back(
            powerUps->FireBallCreatedEvent.Subscribe([this](FireBallView* view) { OnFireBallCreated(view); }));
    }
    // Raised last, so listeners find the start time set and the counting under way.
    MatchStartEvent();
}

void GameMatchStats::Destroy() {
    // Readers of the match-end message may come after the level: they get the last rank.
    if (gameController_ != nullptr) finalRank = GetRank();
    rewardsReady_.Unsubscribe();
    managerSubscriptions_.clear();
    UnsubscribeLocalModel();
    fireBalls_.clear();
    // Must come after GetRank above, which needs the controller. From here on GetRank answers with
    // finalRank, and the queries built on the managers find none.
    gameController_ = nullptr;
}

// ---------------------------------------------------------------- queries

const MatchStartData* GameMatchStats::matchStartData() const {
    // The result points into the game object, so it must not be kept beyond the game's life.
    return gameController_ != nullptr && gameController_->game() != nullptr ? &gameController_->game()->matchStartData
                                                                            : nullptr;
}

std::string GameMatchStats::matchId() const {
    const MatchStartData* start = matchStartData();
    return start != nullptr ? start->matchId : std::string();
}

float GameMatchStats::matchTimeEllapsed() const { return engine::Time::time() - matchStartTime; }

// This and the following lookups go through the controller each time and keep nothing, so after
// Destroy they all give null without further care.
PlayerManager* GameMatchStats::playerManager() const {
    return gameController_ != nullptr ? gameController_->playerManager() : nullptr;
}
SnakeManager* GameMatchStats::snakeManager() const {
    return gameController_ != nullptr ? gameController_->snakeManager() : nullptr;
}
PowerUpManager* GameMatchStats::powerUpManager() const {
    MatchEntities* entities = gameController_ != nullptr ? gameController_->entities() : nullptr;
    return entities != nullptr ? entities->powerUpManager() : nullptr;
}
DeathMatchManager* GameMatchStats::deathMatchManager() const {
    return gameController_ != nullptr ? gameController_->deathMatchManager() : nullptr;
}
DaruzIdezazManager* GameMatchStats::daruzIdezazManager() const {
    return gameController_ != nullptr ? gameController_->daruzIdezazManager() : nullptr;
}
EndlessLeaderboardPanel* GameMatchStats::endlessLeaderboardPanel() const {
    EndlessManager* endless = gameController_ != nullptr ? gameController_->endlessManager() : nullptr;
    // A leaderboard panel of another type counts as no panel.
    return endless != nullptr ? dynamic_cast<EndlessLeaderboardPanel*>(endless->leaderboardPanel) : nullptr;
}
DeathMatchLeaderboardPanel* GameMatchStats::deathMatchLeaderboardPanel() const {
    DeathMatchManager* deathMatch = deathMatchManager();
    return deathMatch != nullptr ? deathMatch->leaderboardPanel() : nullptr;
}

SnakeView* GameMatchStats::LocalSnake() const {
    SnakeManager* snakes = snakeManager();
    return snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
}

// Without a snake manager the id is -1.
int GameMatchStats::LocalSnakeId() const {
    SnakeManager* snakes = snakeManager();
    return snakes != nullptr ? snakes->localPlayerSnakeId() : -1;
}

// Endless reads its panel at any time. The other two ranked modes give nothing until the rewards
// are ready, so no rank appears before the result is settled. The tutorial has no rank.
std::optional<int32_t> GameMatchStats::GetRank() const {
    if (gameController_ == nullptr) return finalRank;
    switch (gameMode) {
        case GameMode::EndlessMode: {
            EndlessLeaderboardPanel* panel = endlessLeaderboardPanel();
            return panel != nullptr ? std::optional<int32_t>(panel->playerRank()) : std::nullopt;
        }
        case GameMode::DeathMatch: {
            if (!gameController_->AreGameRewardsReady()) return std::nullopt;
            // A living snake is ranked by the panel as it stands now. After a death, or without a
            // panel, the rank stored at the last death is used.
            if (LiveLocalModel() != nullptr)
                if (DeathMatchLeaderboardPanel* panel = deathMatchLeaderboardPanel()) return panel->playerRank();
            return deathMatchEndRank;
        }
        case GameMode::DaruzIdezaz: {
            if (!gameController_->AreGameRewardsReady()) return std::nullopt;
            DaruzIdezazManager* daruz = daruzIdezazManager();
            return daruz != nullptr ? std::optional<int32_t>(daruz->playerEndRank) : std::nullopt;
        }
        case GameMode::Tutorial: break;
    }
    return std::nullopt;
}

// Endless computes the score from the living snake's pellets and afterwards returns the score
// stored at death. DeathMatch asks its manager in both cases and drops the fraction, so 37.8 gives
// 37. Other modes have no score.
std::optional<uint32_t> GameMatchStats::GetMatchScore() const {
    if (gameMode == GameMode::EndlessMode) {
        if (const SnakeModel* live = LiveLocalModel()) return SnakeDescription::GetEndlessScore(live->pelletCount());
        return endlessModeMatchScore;
    }
    if (gameMode == GameMode::DeathMatch) {
        DeathMatchManager* deathMatch = deathMatchManager();
        if (deathMatch == nullptr) return std::nullopt;
        return WholePellets(deathMatch->GetScore(LocalSnakeId()));
    }
    return std::nullopt;
}

uint32_t GameMatchStats::GetFinalPelletCount() const {
    // While the snake lives this is its current count; the stored value only becomes valid with a
    // death.
    if (const SnakeModel* live = LiveLocalModel()) return WholePellets(live->pelletCount());
    return finalPelletCount;
}

const SnakeModel* GameMatchStats::LiveLocalModel() const {
    // From its death on, the local snake counts as gone, even while its view lingers.
    SnakeView* local = LocalSnake();
    // The comparison with localModel_ does the work here: OnPlayerSnakeDead clears that pointer,
    // so the model stops counting as live even if its view is still registered.
    const SnakeModel* model = local != nullptr ? local->model() : nullptr;
    return model != nullptr && model == localModel_ && model->isAlive ? model : nullptr;
}

// ---------------------------------------------------------------- per frame

void GameMatchStats::Update() {
    if (!enabled_ || !started_) return;
    SnakeView* local = LocalSnake();
    SnakeModel* model = local != nullptr ? local->model() : nullptr;
    // This return also covers a missing controller, since LocalSnake then gives null. That is why
    // the code below may use gameController_ and the snake manager without testing them.
    if (model == nullptr) return;
    // Finds the snakes the local head passes over while it is a ghost. This is sampled once per
    // frame, and only while the model's colliders are active.
    if (model->ghostModeActive && model->collidersActive() && gameController_->gridReference() != nullptr) {
        SnakeManager* snakes = snakeManager();
        const Grid2DMaxRadiusObject head = model->headCollider();
        const float radius = model->colliderRadius();
        gameController_->gridReference()->GetGrid().VisitObjectsWithinDistance(
            head.position, radius, [&](const Grid2DMaxRadiusObject& object) {
                // Only body positions of other snakes matter: an object with the head's own type
                // id belongs to the local snake.
                if (!Grid2DMaxRadiusObjectType::IsSnakePosition(object.typeId) || object.typeId == head.typeId)
                    return;
                SnakeView* other = snakes->GetSnake(Grid2DMaxRadiusObjectType::GetSnakeId(object.typeId));
                SnakeModel* otherModel = other != nullptr ? other->model() : nullptr;
                if (otherModel == nullptr || otherModel->playerModel == nullptr) return;
                const std::string& id = otherModel->playerModel->analyticsId;
                // A snake has many positions in the grid and may be crossed repeatedly; the set
                // counts its player once per match, and this early return saves the distance test.
                if (ghostSnakesCrossed.contains(id)) return;
                // Two circles touch when their centres are no further apart than the sum of their
                // radii: with radii 0.5 and 0.7, up to a distance of 1.2.
                if (glm::distance(head.position, object.position) <= radius + otherModel->colliderRadius())
                    ghostSnakesCrossed.insert(id);
            });
    }
    // Boosting costs length, so the current count can fall; the maximum keeps the peak.
    maxPelletCount = std::max(maxPelletCount, WholePellets(model->pelletCount()));
    if (EndlessLeaderboardPanel* panel = endlessLeaderboardPanel()) {
        const int rank = panel->playerRank();
        // Rank 0 means no rank yet, on the panel as well as in maxRank. The best rank is the
        // smallest number: the readings 0, 5, 8, 3 leave maxRank at 0, 5, 5, 3.
        if (rank != 0 && (maxRank == 0 || maxRank > rank)) maxRank = rank;
    }
}

// ---------------------------------------------------------------- happenings

void GameMatchStats::OnSnakeCreated(SnakeView* view) {
    // The event reports every snake created, so all but the local one are turned away.
    if (view == nullptr || view->model() == nullptr || view->model()->id() != LocalSnakeId()) return;
    SnakeModel* model = view->model();
    // The same model can arrive twice, from Start and from the event; a second pass would count
    // its spawn power-up again.
    if (model == localModel_) return;
    UnsubscribeLocalModel();
    // What the snake already holds when it appears is counted as the choice made for this life.
    // Later pick-ups are counted in OnPowerUpPickedUp.
    const PowerUpModel* held = model->powerUpModel;
    if (IsMagnetBomb(held)) ++magnetBombSpawnChoice;
    else if (IsMagnet(held)) ++magnetSpawnChoice;
    else if (IsGhost(held)) ++ghostSpawnChoice;
    else if (IsFireBall(held)) ++fireballSpawnChoice;
    localModel_ = model;
    localModelSubscriptions_.push_back(
        model->PowerUpUsedEvent.Subscribe([this](PowerUpModel& powerUp) { OnPowerUpUsed(powerUp); }));
    localModelSubscriptions_.push_back(
        model->PelletEatenEvent.Subscribe([this](PelletModel& pellet) { OnPelletEaten(pellet); }));
    localModelSubscriptions_.push_back(model->IsSpeedingUpChangedEvent.Subscribe([this](bool boosting) {
        // The event also reports the end of a boost; only its beginning counts as an activation.
        if (boosting) ++speedBoostTimesActivated;
    }));
    localModelSubscriptions_.push_back(
        model->SpeedingUpLengthLostEvent.Subscribe([this](float amount) { speedBoostPelletsUsed += amount; }));
    playerSkin = model->snakeSkinItemDescription();
}

// Subscriptions and pointer go together: with the pointer null, LiveLocalModel reports no snake
// and OnSnakeCreated accepts the next model.
void GameMatchStats::UnsubscribeLocalModel() {
    localModelSubscriptions_.clear();
    localModel_ = nullptr;
}

void GameMatchStats::OnKillCoinCollected(int collectorId, KillCoinModel& coin) {
    if (collectorId != LocalSnakeId()) return;
    const bool ownKill = coin.killerId() == collectorId;
    ++killCoinsCollected;
    // Each coin raises the total and exactly one of the two parts, so the parts add up to the
    // total. A coin whose killer id is the collector's own goes to the kills, any other to the
    // free ones.
    ++(ownKill ? killCoinsCollectedKills : killCoinsCollectedFree);
    SnakeView* local = LocalSnake();
    // The magnet counters come on top of the general ones and only while the magnet is running;
    // one still held unused has no part in the catch.
    const PowerUpModel* active = ActivePowerUp(local != nullptr ? local->model() : nullptr);
    if (IsMagnetBomb(active)) {
        ++magnetBombKillCoinsCollected;
        ++(ownKill ? magnetBombKillCoinsCollectedKills : magnetBombKillCoinsCollectedFree);
    } else if (IsMagnet(active)) {
        ++magnetKillCoinsCollected;
        ++(ownKill ? magnetKillCoinsCollectedKills : magnetKillCoinsCollectedFree);
    }
}

void GameMatchStats::OnScoreChange(int snakeId, float score) {
    // Scores of other snakes change through the same event and are not published here.
    if (snakeId != LocalSnakeId()) return;
    GameEventMessenger::PublishMessage(std::make_shared<ScoreChangeMessage>(gameMode, score));
}

void GameMatchStats::OnPowerUpPickedUp(PowerUpModel* before, PowerUpModel* after, SnakeView* view) {
    if (view == nullptr || view->model() == nullptr || view->model()->id() != LocalSnakeId()) return;
    // A pick-up while another power-up was held counts only as voided and not under its kind, so
    // the pick-up counters cover those made with an empty slot.
    if (before != nullptr) {
        ++powerUpsVoided;
        return;
    }
    if (IsGhost(after)) ++ghostPickUps;
    else if (IsFireBall(after)) ++fireballPickUps;
    else if (IsMagnetBomb(after)) ++magnetBombPickUps;
    else if (IsMagnet(after)) ++magnetPickUps;
}

void GameMatchStats::OnPlayerSnakeDead(SnakeModel* model, std::uint32_t pelletCount, std::uint8_t killerId,
                                       SnakeDeathType type) {
    // Read before the model is released, since the boost state at the moment of death decides
    // speedBoostDeaths further down.
    const bool boosting = model != nullptr && model->isSpeedingUp;
    // From here LiveLocalModel gives null, so the queries stop reading the dead model and use the
    // values stored below.
    if (model != nullptr) UnsubscribeLocalModel();
    GameEventMessenger::PublishMessage(std::make_shared<SnakeDeadMessage>(gameMode, type, std::nullopt));
    finalPelletCount = pelletCount;
    ++deaths;
    if (boosting) ++speedBoostDeaths;
    // Lava has no killer, so such a death goes to the area count alone and killerId is not looked
    // at.
    if (type == SnakeDeathType::Lava) {
        ++deathsArea;
    } else {
        if (static_cast<int>(killerId) == LocalSnakeId()) {
            ++deathsSuicides;
        } else if (SnakeManager* snakes = snakeManager()) {
            SnakeView* killer = snakes->GetSnake(killerId);
            SnakeModel* killerModel = killer != nullptr ? killer->model() : nullptr;
            // If the killer can no longer be found the death belongs to neither group, so the
            // counts by cause can add up to less than deaths. A killer without a player model
            // counts as a human player.
            if (killerModel != nullptr) {
                const PlayerModel* player = killerModel->playerModel;
                ++((player != nullptr && player->isBot) ? deathsAI : deathsPlayers);
                killedBy = player != nullptr ? player->analyticsId : std::string();
            }
        }
        // These count how it happened, in addition to the count of who did it above: a head
        // collision with a bot raises both deathsAI and headOnLose.
        if (type == SnakeDeathType::HeadCollision) ++headOnLose;
        if (type == SnakeDeathType::Fireball) ++fireballKilledBy;
    }
    if (gameMode == GameMode::EndlessMode) {
        // Stored from the count reported with the death, because the model is no longer consulted
        // afterwards.
        endlessModeMatchScore = SnakeDescription::GetEndlessScore(static_cast<float>(pelletCount));
    } else if (gameMode == GameMode::DeathMatch) {
        // The rank is taken now, since GetRank falls back on it once the local snake no longer
        // lives.
        if (DeathMatchLeaderboardPanel* panel = deathMatchLeaderboardPanel()) deathMatchEndRank = panel->playerRank();
    }
    // Raised after all counters and stored results are up to date, so listeners can read the
    // complete figures of this death.
    PlayerDeathEvent();
}

void GameMatchStats::OnSnakeKilled(int deadId, int killerId, std::uint32_t pelletCount, SnakeDeathType type) {
    SnakeManager* snakes = snakeManager();
    if (snakes == nullptr) return;
    const int local = LocalSnakeId();
    SnakeView* dead = snakes->GetSnake(deadId);
    // Only kills by the local snake of another snake count; its own death is handled in
    // OnPlayerSnakeDead. A victim whose view can no longer be found is not counted at all.
    if (dead == nullptr || killerId != local || deadId == local) return;
    SnakeView* killer = snakes->GetSnake(killerId);
    SnakeModel* killerModel = killer != nullptr ? killer->model() : nullptr;
    std::optional<std::int32_t> killCount;
    std::optional<std::int32_t> sizeSign;
    if (killerModel != nullptr) {
        killCount = killerModel->killCount;
        // The own count is cut to whole pellets first, so that it is compared with the victim's
        // whole count on equal terms.
        const std::uint32_t own = WholePellets(killerModel->pelletCount());
        // The sign tells the victim's size against the killer's: with 80 pellets of its own, a
        // victim of 120 gives 1, one of 80 gives 0 and one of 50 gives -1.
        sizeSign = pelletCount > own ? 1 : (pelletCount == own ? 0 : -1);
    }
    GameEventMessenger::PublishMessage(std::make_shared<SnakeKillMessage>(gameMode, type, sizeSign, killCount));
    if (killerModel != nullptr && killerModel->isSpeedingUp) ++speedBoostKills;
    SnakeModel* victim = dead->model();
    const PlayerModel* victimPlayer = victim != nullptr ? victim->playerModel : nullptr;
    // A victim whose model or player is missing counts as a human player, because only a known bot
    // goes to killsAI.
    ++((victimPlayer != nullptr && victimPlayer->isBot) ? killsAI : killsPlayers);
    if (type == SnakeDeathType::HeadCollision) ++headOnWin;
    if (type == SnakeDeathType::Fireball) ++fireballKills;
    // Adds the kills the victim had made itself: beating a snake with 3 kills adds 3.
    if (victim != nullptr) sumOfKills += victim->killCount;
    killPelletCount += pelletCount;
}

// The pellet's kind is found by comparing its id with those of the mode's descriptions, in this
// order, so the first match wins. A pellet that matches none is not counted.
void GameMatchStats::CountPellet(PelletStats& stats, const PelletModel& pellet) const {
    const GameModeDescription* mode = gameController_ != nullptr ? gameController_->gameModeDescription() : nullptr;
    if (mode == nullptr) return;
    const std::int32_t id = pellet.description().id;
    if (IdOf(mode->pellet) == id) {
        ++stats.pelletCollectedCount;
    } else if (IdOf(mode->speedUpPellet) == id) {
        ++stats.speedUpPelletCollectedCount;
    } else if (IdOf(mode->deathPellet) == id) {
        // A death pellet is a kill pellet only if it names the local snake as the killer; one with
        // another killer or with none is free.
        if (pellet.killerId().has_value() && *pellet.killerId() == LocalSnakeId()) ++stats.killDeathPelletCollectedCount;
        else ++stats.freeDeathPelletCollectedCount;
    }
}

void GameMatchStats::OnPelletEaten(PelletModel& pellet) {
    CountPellet(pelletStats, pellet);
    const PowerUpModel* active = ActivePowerUp(localModel_);
    // A pellet eaten under a running magnet is counted twice on purpose: in the general figures
    // above and in those of that magnet.
    if (IsMagnetBomb(active)) CountPellet(magnetBombPelletStats, pellet);
    else if (IsMagnet(active)) CountPellet(magnetPelletStats, pellet);
    const GameModeDescription* mode = gameController_ != nullptr ? gameController_->gameModeDescription() : nullptr;
    if (mode == nullptr) return;
    const PelletType type = PelletEatenMessage::GetPelletType(pellet.description().id, IdOf(mode->pellet),
                                                              IdOf(mode->speedUpPellet), IdOf(mode->deathPellet));
    // Published for every pellet eaten, even one CountPellet did not place. The power-up is given
    // only while it is active and is null otherwise.
    GameEventMessenger::PublishMessage(
        std::make_shared<PelletEatenMessage>(gameMode, type, active != nullptr ? &active->description() : nullptr));
}

void GameMatchStats::OnFireBallCreated(FireBallView* view) {
    FireBallModel* model = view != nullptr ? view->model() : nullptr;
    if (model == nullptr) return;
    // Entries whose fire ball has hit are removed here, outside their own callbacks, so the list
    // does not grow through the match.
    std::erase_if(fireBalls_, [](const FireBallSubscription& entry) { return entry.model == nullptr; });
    // Fire balls of all owners are watched, because those of others matter when they hit the local
    // snake.
    fireBalls_.push_back({model, model->ImpactEvent.Subscribe([this](FireBallModel& m, FireBallImpactType t, std::int32_t p) {
                              OnFireBallImpact(m, t, p);
                          })});
}

void GameMatchStats::OnFireBallImpact(FireBallModel& fireBall, FireBallImpactType type, std::int32_t impactedPlayerId) {
    const int local = LocalSnakeId();
    const bool own = fireBall.playerId() == local;
    // Unsubscribed in place; the entry itself goes at the next fire ball.
    for (FireBallSubscription& entry : fireBalls_)
        if (entry.model == &fireBall) {
            // The first impact ends the tracking, whatever was hit, which is why this loop runs
            // before the type test below. Erasing the entry here would change the list while it is
            // being walked.
            entry.subscription.Unsubscribe();
            entry.model = nullptr;
        }
    // Only hits on a snake's head or body count; other impacts end here.
    if (type != FireBallImpactType::Body && type != FireBallImpactType::Head) return;
    if (own) {
        ++fireballHits;
        if (type == FireBallImpactType::Head) ++fireballHeadshotHits;
        // A fire ball that hits its own shooter raises both the hits and the hits taken, but is
        // not published as a hit.
        if (impactedPlayerId != local)
            GameEventMessenger::PublishMessage(std::make_shared<FireBallHitMessage>(gameMode, type));
    }
    // Not an alternative to the block above: this one also handles the shooter hitting itself.
    if (impactedPlayerId == local) {
        ++fireballHitBy;
        if (type == FireBallImpactType::Head) ++fireballHeadshotHitBy;
    }
}

void GameMatchStats::OnPowerUpUsed(PowerUpModel& powerUp) {
    if (IsGhost(&powerUp)) {
        ++ghostUsed;
    } else if (IsFireBall(&powerUp)) {
        // Every shot counts as a fire, but the power-up counts as used only when its use count
        // reads 1: counts of 1, 2 and 3 add three fires and one use.
        ++fireballFires;
        if (static_cast<const FireBallPowerUpModel&>(powerUp).useCount == 1) ++fireballUsed;
    } else if (IsMagnetBomb(&powerUp)) {
        ++magnetBombUsed;
    } else if (IsMagnet(&powerUp)) {
        ++magnetUsed;
    }
    // Published for any kind of power-up, including those that have no counter above.
    GameEventMessenger::PublishMessage(std::make_shared<PowerUpUsedMessage>(gameMode, &powerUp.description()));
}

}  // namespace brenmoor
