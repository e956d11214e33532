/*
 * Turns the counters of the match's statistics tracker into start, death and end events and sends
 * them. The constructor subscribes to the tracker; the start event is built in a coroutine that
 * waits for the local snake, while death and end are built and sent at once. The start must go out
 * first, since the later events are dropped until hasSentMatchStart_ is set. Destroy stops the
 * coroutine and the subscriptions and then lets go of the tracker.
 */
#include "match/telemetry/MatchAnalytics.h"

#include <memory>

#include "core/utils/ConnectionUtils.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/LocalUser.h"
#include "data/items/Rewards.h"
#include "data/saves/prefs/AppPrefs.h"
#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/Component.h"
#include "engine/Time.h"
#include "engine/reflection/EnumInfo.h"
#include "match/MatchStartData.h"
#include "match/PlayerManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/modes/DaruzIdezazManager.h"
#include "match/modes/DeathMatchLeaderboardPanel.h"
#include "match/modes/DeathMatchManager.h"
#include "match/modes/EndlessLeaderboardPanel.h"
#include "match/modes/LeaderboardScores.h"
#include "match/telemetry/GameMatchStats.h"
#include "match/telemetry/GamePerformanceAnalytics.h"
#include "presentation/snake/SnakeView.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/widgets/CostFields.h"

namespace brenmoor {

namespace {

using P = AnalyticsEventParameter;

// The text-keyed face of an event, for the shared parameter helpers; keys are parameter names.
struct NamedParams {
    // A reference, so the wrapper must not outlive the event it writes to.
    AnalyticsEvent& event;
    template <typename V>
    void AddParam(const char* key, V value) {
        // The key is looked up at run time. One that matches no parameter name is dropped without
        // an error, so renaming a parameter can silently lose a value written by a helper.
        if (auto parameter = engine::EnumFromName<AnalyticsEventParameter>(key)) {
            // Text such as a const char* becomes a std::string before it is wrapped, while
            // numbers, bools and enums are passed on in their own type.
            if constexpr (std::is_convertible_v<V, std::string> && !std::is_arithmetic_v<V>)
                event.AddParam(*parameter, AnalyticsEvent::Value(std::string(value)));
            else
                event.AddParam(*parameter, AnalyticsEvent::Value(value));
        }
    }
};

void AddSettings(AnalyticsEvent& event) {
    NamedParams named{event};
    ControlsPrefs::AddControlAnalyticsParams(named);
    AppPrefs::AddGameQualityAnalyticsParam(named);
}

// Keeps the order of the board and skips null entries, so the result can be shorter than the
// input: three entries with a null in the middle give two pairs. The player models are borrowed,
// so use the pairs before the players can go away.
std::vector<std::pair<const PlayerModel*, float>> Pairs(const std::vector<LeaderboardScore*>& scores) {
    std::vector<std::pair<const PlayerModel*, float>> pairs;
    pairs.reserve(scores.size());
    for (const LeaderboardScore* score : scores)
        if (score != nullptr) pairs.emplace_back(score->playerModel, score->GetScore());
    return pairs;
}

}  // namespace

MatchAnalytics::MatchAnalytics(GameMatchStats* statsTracker, const LocalUser* localUser,
                               std::optional<std::vector<ResourceCostDescription>> initialPowerupCost,
                               engine::Component* host, std::function<float()> loadTime)
    : statsTracker_(statsTracker),
      localUser_(localUser),
      initialPowerupCost_(std::move(initialPowerupCost)),
      host_(host),
      loadTime_(std::move(loadTime)) {
    // Without a tracker nothing is subscribed, and the object stays idle for its whole life.
    if (statsTracker_ == nullptr) return;
    subscriptions_.push_back(statsTracker_->MatchStartEvent.Subscribe([this] {
        // The handle is kept so that StopRoutines can cancel the wait. Without a host no coroutine
        // runs, hasSentMatchStart_ stays unset, and the death and end events are dropped as well.
        if (host_ != nullptr) matchStartRoutine_ = host_->StartCoroutine(SendMatchStart());
    }));
    subscriptions_.push_back(statsTracker_->PlayerDeathEvent.Subscribe([this] { OnPlayerDeath(); }));
    subscriptions_.push_back(
        statsTracker_->MatchEndEvent.Subscribe([this](bool quit) { SendMatchAnalyticsEvent("matchEnd", quit); }));
}

MatchAnalytics::~MatchAnalytics() { Destroy(); }

// The order matters: the coroutine reads statsTracker_ after its waits, and the subscriptions
// capture this, so both must end before the pointer is cleared. A second call, such as the
// destructor's after an explicit Destroy, finds nothing left to do.
void MatchAnalytics::Destroy() {
    StopRoutines();
    subscriptions_.clear();
    statsTracker_ = nullptr;
}

void MatchAnalytics::StopRoutines() {
    if (matchStartRoutine_ && matchStartRoutine_.IsRunning()) matchStartRoutine_.Stop();
    // Resetting the handle makes a repeated call do nothing.
    matchStartRoutine_ = {};
}

// Deaths are reported for low levels only: level 3 still sends, level 4 does not, and without a
// local user nothing is sent. Each death sends its own event, so one match can produce several.
void MatchAnalytics::OnPlayerDeath() {
    if (localUser_ != nullptr && localUser_->GetLevel() <= 3) SendMatchAnalyticsEvent("matchDeath", false);
}

// Fills in what the start, death and end events share. The caller must have checked statsTracker_,
// which is used here without a test.
DeltaDnaAnalyticsEvent MatchAnalytics::CreateAnalyticsEvent(const char* eventName,
                                                            std::optional<std::string> rewardName) const {
    // The lookup result is dereferenced directly, so eventName must be the exact name of an
    // AnalyticsEventName value. The names in use are matchStart, matchDeath and matchEnd.
    DeltaDnaAnalyticsEvent event(*engine::EnumFromName<AnalyticsEventName>(eventName), std::move(rewardName));
    const MatchStartData* start = statsTracker_->matchStartData();
    GameController* controller = statsTracker_->gameController();
    // Missing start data or a missing skin gives an empty string, so the parameter is present in
    // each event even when its value is unknown.
    event.AddParam(P::matchID, start != nullptr ? start->matchId : std::string());
    event.AddParam(P::matchType, statsTracker_->gameMode);
    const auto* skin = statsTracker_->playerSkin;
    event.AddParam(P::snakeType, skin != nullptr ? skin->name : std::string());
    event.AddParam(P::mapEnviroment, controller != nullptr ? controller->levelName() : std::string());
    event.AddParam(P::connectionType, ConnectionUtils::GetConnectionType());
    event.AddParam(P::serverConnected,
                   start != nullptr && !start->serverName.empty() ? start->serverName : std::string("Unknown"));
    // The null test comes first, so missing start data reads as false.
    event.AddParam(P::userInLobby, start != nullptr && start->userInLobby);
    return event;
}

void MatchAnalytics::AddSpawnChoices(AnalyticsEvent& event) const {
    const std::pair<P, int32_t> choices[] = {{P::magnetBomb_spawnChoice, statsTracker_->magnetBombSpawnChoice},
                                             {P::magnet_spawnChoice, statsTracker_->magnetSpawnChoice},
                                             {P::ghost_spawnChoice, statsTracker_->ghostSpawnChoice},
                                             {P::fireball_spawnChoice, statsTracker_->fireballSpawnChoice}};
    // A count of zero is left out rather than sent. With ghost at 2 and the others at 0, the event
    // carries ghost_spawnChoice alone.
    for (const auto& [parameter, count] : choices)
        if (count > 0) event.AddParam(parameter, count);
}

engine::Routine MatchAnalytics::SendMatchStart() {
    // Walks the whole chain again on each frame, because the controller, its snake manager and the
    // local snake can each appear later than the one before. Any missing link counts as "not yet".
    const auto localSnake = [this]() -> SnakeView* {
        GameController* controller = statsTracker_ != nullptr ? statsTracker_->gameController() : nullptr;
        SnakeManager* snakes = controller != nullptr ? controller->snakeManager() : nullptr;
        return snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
    };
    while (localSnake() == nullptr) co_await engine::NextFrame{};
    // The loop ended because the local snake was reached through this controller and its snake
    // manager, and nothing has suspended since, so both are non-null here.
    GameController* controller = statsTracker_->gameController();
    DeltaDnaAnalyticsEvent event = CreateAnalyticsEvent("matchStart", std::nullopt);
    const MatchStartData* start = statsTracker_->matchStartData();
    event.AddParam(P::timeInLobby, start != nullptr ? start->timeInLobby : 0.0f);
    PlayerManager* players = controller->playerManager();
    // Head counts are taken as soon as the local snake exists. The waits further down for the
    // endless ranking delay the sending but do not change these numbers.
    event.AddParam(P::playersAtJoin, players != nullptr ? players->GetHumanPlayerCount() : 0);
    event.AddParam(P::botsAtJoin, controller->snakeManager()->GetBotCount());
    event.AddParam(P::loadTime, loadTime_ ? loadTime_() : 0.0f);
    if (initialPowerupCost_) {
        std::vector<ResourceCostDescription> cash;
        // Keeps the cash part of the power-up cost. An entry without a resource description cannot
        // be classified and is skipped, and if no cash entry remains, no cost is added to the
        // event.
        for (const ResourceCostDescription& cost : *initialPowerupCost_)
            if (cost.resourceItemDescription != nullptr && CurrencyUtils::IsCashCurrencyId(cost.resourceItemDescription->id))
                cash.push_back(cost);
        if (!cash.empty()) event.AddResourceCosts(cash);
    }
    AddSpawnChoices(event);
    AddSettings(event);
    // The other modes send straight away; endless mode first waits for its leaderboard panel and
    // then for the profiles of the players on it.
    if (statsTracker_->gameMode == GameMode::EndlessMode) {
        while (statsTracker_->endlessLeaderboardPanel() == nullptr) co_await engine::NextFrame{};
        // The players on the board when the event was made; each one's analytics id comes with
        // its profile. A player who leaves meanwhile is dropped from the ranking.
        std::vector<std::pair<int, float>> snapshot;
        // Copies ids and scores instead of keeping LeaderboardScore pointers, since the board can
        // change while the coroutine is suspended. The scores stay as they were here, however many
        // retries follow.
        for (const LeaderboardScore* score : statsTracker_->endlessLeaderboardPanel()->scores)
            if (score != nullptr) snapshot.emplace_back(score->snakeId, score->GetScore());
        // Rebuilds the ranking from the snapshot and sets ready to false if a player still in the
        // match has no model or no analytics id. With five in the snapshot, one gone and one
        // without an id, it returns four pairs and ready is false.
        const auto ranking = [this, &snapshot](bool& ready) {
            std::vector<std::pair<const PlayerModel*, float>> pairs;
            ready = true;
            SnakeManager* snakes = statsTracker_->snakeManager();
            for (const auto& [snakeId, score] : snapshot) {
                // Looked up by id on each attempt, because a view found earlier may have been
                // removed during the wait.
                SnakeView* view = snakes != nullptr ? snakes->GetSnake(snakeId) : nullptr;
                const PlayerModel* player =
                    view != nullptr && view->model() != nullptr ? view->model()->playerModel : nullptr;
                // Skipping comes before the readiness test, so a player who has left cannot hold
                // the event back forever.
                if (view == nullptr) continue;
                if (player == nullptr || player->analyticsId.empty()) ready = false;
                pairs.emplace_back(player, score);
            }
            return pairs;
        };
        bool ready = false;
        auto pairs = ranking(ready);
        // The first attempt runs without delay. A list with a null player or an empty id comes
        // with ready false and is replaced by the next attempt, so the list used below has
        // neither. An empty snapshot is ready at once.
        while (!ready) {
            co_await engine::WaitRealSeconds{SEND_MATCH_START_RETRY_DELAY};
            pairs = ranking(ready);
        }
        NamedParams named{event};
        GameController::AddHeartbeatAnalyticsParams(named, std::move(pairs));
    }
    AnalyticsUtils::SendAndRecord(event);
    // Set after sending, so an event that arrives during the waits above still counts as coming
    // before the start.
    hasSentMatchStart_ = true;
}

// Builds the matchDeath and matchEnd events, which share their counters; rewards are the part
// reserved for matchEnd.
void MatchAnalytics::SendMatchAnalyticsEvent(const char* eventName, bool quitGame) {
    if (statsTracker_ == nullptr) return;
    // A death or end without a start is not sent. Stopping the routine also keeps a late start
    // from going out after the moment it should have preceded.
    if (!hasSentMatchStart_) {
        StopRoutines();
        return;
    }
    const GameMatchStats& t = *statsTracker_;
    GameController* controller = t.gameController();
    // The reward name is "matchEnd" for both events, whatever eventName is.
    DeltaDnaAnalyticsEvent event = CreateAnalyticsEvent(eventName, std::string("matchEnd"));
    event.AddParam(P::matchTime, t.matchTimeEllapsed());
    // The total is a sum: 3 players and 4 AI snakes make 7. By contrast, deaths below comes from a
    // counter of its own and is not added up from the deaths by cause.
    event.AddParam(P::kills, t.killsPlayers + t.killsAI);
    event.AddParam(P::killsAI, t.killsAI);
    event.AddParam(P::killsPlayers, t.killsPlayers);
    event.AddParam(P::deaths, t.deaths);
    event.AddParam(P::deathsPlayers, t.deathsPlayers);
    event.AddParam(P::deathsAI, t.deathsAI);
    event.AddParam(P::deathsSuicides, t.deathsSuicides);
    event.AddParam(P::quitGame, quitGame);
    event.AddParam(P::speedBoost_pelletsUsed, t.speedBoostPelletsUsed);
    event.AddParam(P::speedBoost_timesActivated, t.speedBoostTimesActivated);
    event.AddParam(P::speedBoost_killsWhileActive, t.speedBoostKills);
    event.AddParam(P::speedBoost_deathsWhileActive, t.speedBoostDeaths);
    event.AddParam(P::sumOfKills, t.sumOfKills);
    // Filled from the pellet count of the kills, so this length is measured in pellets, as are
    // finalLength and maxLength.
    event.AddParam(P::lengthOfKills, t.killPelletCount);
    event.AddParam(P::finalLength, t.GetFinalPelletCount());
    event.AddParam(P::goodiesCollectedFree, t.pelletStats.freeDeathPelletCollectedCount);
    event.AddParam(P::goodiesCollectedKills, t.pelletStats.killDeathPelletCollectedCount);
    event.AddParam(P::pelletsCollectedBoosts, t.pelletStats.speedUpPelletCollectedCount);
    event.AddParam(P::pelletsCollectedSpawned, t.pelletStats.pelletCollectedCount);
    event.AddParam(P::magnetBomb_pickUps, t.magnetBombPickUps);
    event.AddParam(P::magnetBomb_used, t.magnetBombUsed);
    event.AddParam(P::magnetBomb_goodiesCollectedFree, t.magnetBombPelletStats.freeDeathPelletCollectedCount);
    event.AddParam(P::magnetBomb_goodiesCollectedKills, t.magnetBombPelletStats.killDeathPelletCollectedCount);
    event.AddParam(P::magnetBomb_pelletsCollectedBoosts, t.magnetBombPelletStats.speedUpPelletCollectedCount);
    event.AddParam(P::magnetBomb_pelletsCollectedSpawned, t.magnetBombPelletStats.pelletCollectedCount);
    event.AddParam(P::magnet_pickUps, t.magnetPickUps);
    event.AddParam(P::magnet_used, t.magnetUsed);
    event.AddParam(P::magnet_goodiesCollectedFree, t.magnetPelletStats.freeDeathPelletCollectedCount);
    event.AddParam(P::magnet_goodiesCollectedKills, t.magnetPelletStats.killDeathPelletCollectedCount);
    event.AddParam(P::magnet_pelletsCollectedBoosts, t.magnetPelletStats.speedUpPelletCollectedCount);
    event.AddParam(P::magnet_pelletsCollectedSpawned, t.magnetPelletStats.pelletCollectedCount);
    event.AddParam(P::ghost_pickUps, t.ghostPickUps);
    event.AddParam(P::ghost_used, t.ghostUsed);
    event.AddParam(P::ghost_snakesCrossed, static_cast<int32_t>(t.ghostSnakesCrossed.size()));
    event.AddParam(P::fireball_pickUps, t.fireballPickUps);
    event.AddParam(P::fireball_used, t.fireballUsed);
    event.AddParam(P::fireball_fires, t.fireballFires);
    event.AddParam(P::fireball_hits, t.fireballHits);
    event.AddParam(P::fireball_hitBy, t.fireballHitBy);
    event.AddParam(P::fireball_kills, t.fireballKills);
    event.AddParam(P::fireball_killedBy, t.fireballKilledBy);
    event.AddParam(P::headOnWin, t.headOnWin);
    event.AddParam(P::headOnLose, t.headOnLose);
    PlayerManager* players = t.playerManager();
    SnakeManager* snakes = t.snakeManager();
    // Without a manager the count is sent as 0, so a 0 here may also mean that the player manager
    // was already gone.
    event.AddParam(P::playersAtExit, players != nullptr ? players->GetHumanPlayerCount() : 0);
    event.AddParam(P::botsAtExit, snakes != nullptr ? snakes->GetBotCount() : 0);
    event.AddParam(P::maxLength, t.maxPelletCount);
    event.AddParam(P::powerUps_voided, t.powerUpsVoided);
    event.AddParam(P::killCoinsCollected, t.killCoinsCollected);
    event.AddParam(P::killCoinsCollectedKills, t.killCoinsCollectedKills);
    event.AddParam(P::killCoinsCollectedFree, t.killCoinsCollectedFree);
    event.AddParam(P::magnet_killCoinsCollected, t.magnetKillCoinsCollected);
    event.AddParam(P::magnet_killCoinsCollectedKills, t.magnetKillCoinsCollectedKills);
    event.AddParam(P::magnet_killCoinsCollectedFree, t.magnetKillCoinsCollectedFree);
    event.AddParam(P::magnetBomb_killCoinsCollected, t.magnetBombKillCoinsCollected);
    event.AddParam(P::magnetBomb_killCoinsCollectedKills, t.magnetBombKillCoinsCollectedKills);
    event.AddParam(P::magnetBomb_killCoinsCollectedFree, t.magnetBombKillCoinsCollectedFree);
    event.AddParam(P::fireball_headshotHitBy, t.fireballHeadshotHitBy);
    event.AddParam(P::fireball_headshotHits, t.fireballHeadshotHits);

    // The string_view makes this compare text; == on two const char* would compare addresses. If
    // the rewards are not ready yet, the event still goes out, just without them.
    if (std::string_view(eventName) == "matchEnd" && controller != nullptr && controller->AreGameRewardsReady()) {
        for (const auto& reward : t.rewards())
            if (const auto* resource = dynamic_cast<const ResourceReward*>(reward.get())) event.AddResourceReward(*resource);
        // Stands outside the loop, so the experience is reported once, even when there is no
        // resource reward.
        event.AddEarnedVirtualCurrency(DeltaDnaVirtualResourceName::SnakeMasteryXP, DeltaDnaVirtualCurrencyType::EARNED,
                                       t.snakeMasteryExp());
    }
    // Rank and score may have no value. The parameter is then left out, because a 0 would look
    // like a real result.
    if (auto rank = t.GetRank()) event.AddParam(P::endRank, *rank);
    if (auto score = t.GetMatchScore()) event.AddParam(P::matchScore, *score);

    NamedParams named{event};
    // There is no default case, so a compiler with switch warnings on can point out a newly added
    // GameMode that lacks a branch.
    switch (t.gameMode) {
        case GameMode::DaruzIdezaz: {
            event.AddParam(P::deathsArea, t.deathsArea);
            if (!t.killedBy.empty()) event.AddParam(P::killedBy, t.killedBy);
            // Every snake of the match, ranked by its kills.
            std::vector<std::pair<const PlayerModel*, float>> pairs;
            // The mode's manager serves only as a test that the mode is running; the ranking
            // itself is built from the snakes. If either manager is missing, the list stays empty,
            // yet the heartbeat parameters are still added from it.
            if (t.daruzIdezazManager() != nullptr && snakes != nullptr)
                for (SnakeView* view : snakes->GetSnakes())
                    if (view != nullptr && view->model() != nullptr) {
                        // A temporary score object turns the kill count into the ranking value, so
                        // the conversion stays in DaruzIdezazScore instead of being repeated here.
                        const DaruzIdezazScore score(view->model()->playerModel, view->model()->id(),
                                                     view->model()->killCount);
                        pairs.emplace_back(score.playerModel, score.GetScore());
                    }
            GameController::AddHeartbeatAnalyticsParams(named, std::move(pairs));
            break;
        }
        case GameMode::EndlessMode:
            event.AddParam(P::maxRank, t.maxRank);
            // Without a panel the ranking parameters are left out, while maxRank is still sent.
            // The deathmatch branch treats its panel the same way.
            if (EndlessLeaderboardPanel* panel = t.endlessLeaderboardPanel())
                GameController::AddHeartbeatAnalyticsParams(named, Pairs(panel->scores));
            break;
        case GameMode::DeathMatch:
            if (DeathMatchLeaderboardPanel* panel = t.deathMatchLeaderboardPanel())
                GameController::AddHeartbeatAnalyticsParams(named, Pairs(panel->scores));
            break;
        case GameMode::Tutorial: break;
    }
    // performance_ is optional: without it the event is still sent, only lacking the performance
    // values.
    if (performance_ != nullptr) performance_->AddNormalPerformanceParameters(event);
    AddSettings(event);
    AddSpawnChoices(event);
    AnalyticsUtils::SendAndRecord(event);
}

}  // namespace brenmoor
