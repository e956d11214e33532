#include "root/OfflineMatchRun.h"

#include <typeinfo>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/SnakeDescription.h"
#include "data/items/GameRewards.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "data/items/QueuedChests.h"
#include "data/items/Rewards.h"
#include "core/app/GameActionQueue.h"
#include "core/app/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "match/CustomSnakeController.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PelletManager.h"
#include "match/modes/DaruzIdezazManager.h"
#include "match/modes/DeathMatchManager.h"
#include "match/modes/GameModeManager.h"
#include "menus/gifts/GiftMenus.h"
#include "menus/main/MainMenu.h"
#include "menus/match/GameOverRewardsMenu.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "menus/rewards/ItemContainerReveal.h"
#include "menus/rewards/RewardsFlowMenus.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "menus/modes/DeathMatchMenus.h"
#include "offline/bots/SnakeBotManager.h"
#include "offline/server/DeathMatchOfflineController.h"
#include "offline/server/OfflineFakeServer.h"
#include "offline/tutorial/TutorialManager.h"
#include "presentation/snake/SnakeView.h"
#include "engine/ui/Toggle.h"
#include "ui/menus/MenuBase.h"
#include "root/MainController.h"
#include "simulation/bots/SnakeBotModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

namespace {

// Frames the main menu stands idle before the run takes it as reached.
constexpr int kIdleFramesAtMainMenu = 5;
// How far ahead of the head the stand-in keeps the target the local snake follows.
constexpr float TARGET_DISTANCE = 20.0f;

const char* ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::EndlessMode: return "Endless";
        case GameMode::DeathMatch: return "DeathMatch";
        case GameMode::DaruzIdezaz: return "DaruzIdezaz";
        default: return "Tutorial";
    }
}

}  // namespace

std::optional<GameMode> OfflineMatchRun::ParseMode(const std::string& text) {
    std::string lower;
    for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "endless") return GameMode::EndlessMode;
    if (lower == "deathmatch") return GameMode::DeathMatch;
    if (lower == "daruzidezaz") return GameMode::DaruzIdezaz;
    return std::nullopt;
}

OfflineMatchRun::OfflineMatchRun(GameMode gameMode, std::function<void(const std::string&)> print, bool steerLocalSnake)
    : gameMode_(gameMode), print_(std::move(print)), steerLocalSnake_(steerLocalSnake) {}

OfflineMatchRun::~OfflineMatchRun() = default;

float OfflineMatchRun::RespawnWait(const GameModeDescription* mode) {
    const auto* deathMatch = dynamic_cast<const DeathMatchModeDescription*>(mode);
    const float delay = deathMatch != nullptr ? static_cast<float>(std::max(deathMatch->respawnDelay, 0)) : 0.0f;
    return GameModeManager::DEATH_EXPLANATION_DURATION + delay;
}

bool OfflineMatchRun::Tick() {
    if (ended_) return true;
    MainController* mc = MainController::instance;
    if (mc == nullptr || !mc->gameManager) {
        Fail("offline match: no game manager");
        return true;
    }
    if (stepStart_ < 0.0f) stepStart_ = engine::Time::unscaledTime();
    switch (step_) {
        case Step::MainMenu: PressModeButton(); break;
        case Step::PowerUpSelection: PressPowerUpSelectionNext(); break;
        case Step::Match: TickMatch(); break;
        case Step::EndScreens: PressEndScreens(); break;
        case Step::BackToMainMenu:
            // The main menu queues some screens a frame after it shows (the weekly qualify menu):
            // it is back once it has stood idle for a few frames.
            if (mc->gameActionQueue && mc->gameActionQueue->currentGameAction() == nullptr &&
                MainMenu::instance != nullptr && MenuBase::topMenu() == MainMenu::instance->menuBase()) {
                if (++idleFrames_ < kIdleFramesAtMainMenu) break;
                PrintStanding();
                print_("offline match: back at the main menu");
                EnterStep(Step::Done);
                ended_ = true;
            } else if (idleFrames_ = 0; SkipOfferedTutorial()) {
                // A tutorial the main menu offers on the way back (nobody plays it headless).
            } else if (PressRewardsFlow()) {
                // The main menu runs the rewards flow of a match whose end screens did not.
            } else if (StepTimedOut(1.0f) && CloseStandingPopup()) {
                // A popup the main menu queued (an offer, the pass, a gift): closed as a player would.
            } else if (StepTimedOut(60.0f)) {
                Fail(fmt::format("offline match: the main menu stayed busy ({0})", Busy()));
            }
            break;
        case Step::Done: ended_ = true; break;
    }
    return ended_;
}

bool OfflineMatchRun::CloseStandingPopup() {
    MenuBase* top = MenuBase::topMenu();
    // A loading menu is a wait for an answer, not a popup: it goes by itself.
    if (top == nullptr || (MainMenu::instance != nullptr && top == MainMenu::instance->menuBase()) ||
        top->gameObject().name() == "LoadingMenu" || !PopupStoodStill(*top) || popupsClosed_ >= kPopups)
        return false;
    ++popupsClosed_;
    popupSince_ = engine::Time::unscaledTime();
    print_(fmt::format("offline match: closed the {0} popup", top->gameObject().name()));
    top->OnBackClick();
    return true;
}

std::string OfflineMatchRun::Busy() {
    MenuBase* top = MenuBase::topMenu();
    MainController* mc = MainController::instance;
    const IGameAction* action =
        mc != nullptr && mc->gameActionQueue ? mc->gameActionQueue->currentGameAction() : nullptr;
    return fmt::format("on top: {0}, running: {1}", top != nullptr ? top->gameObject().name() : std::string("nothing"),
                       action != nullptr ? typeid(*action).name() : "nothing");
}

bool OfflineMatchRun::PopupStoodStill(const MenuBase& top) {
    // A menu that has stayed on top for a second and a half waits for the player; one that just
    // came may still be a flow's step that goes on by itself.
    const float now = engine::Time::unscaledTime();
    if (top.GetInstanceID() != popupId_) {
        popupId_ = top.GetInstanceID();
        popupSince_ = now;
    }
    return now - popupSince_ > 1.5f;
}

void OfflineMatchRun::Fail(const std::string& message) {
    failed_ = ended_ = true;
    print_(message);
}

void OfflineMatchRun::PassScreen(const std::string& screen) {
    screensPassed_.push_back(screen);
    print_(fmt::format("offline match: past the {0} screen", screen));
}

void OfflineMatchRun::EnterStep(Step step) {
    step_ = step;
    stepStart_ = engine::Time::unscaledTime();
}

bool OfflineMatchRun::StepTimedOut(float limit) const { return engine::Time::unscaledTime() - stepStart_ > limit; }

bool OfflineMatchRun::SkipOfferedTutorial() {
    MainController* mc = MainController::instance;
    // A level tutorial's match is left first, while the tutorial still holds the game-action
    // queue: skipped before, the queue would go on to the screens the save has waiting (a
    // level-up) on the main menu, whose scene the match's level then replaces, and they would
    // never call back.
    const Game* left = mc->gameManager->game();
    if (left != nullptr && left->gameModeDescription != nullptr && left->gameModeDescription->gameMode == GameMode::Tutorial) {
        if (!leavingTutorial_) {
            leavingTutorial_ = true;
            mc->gameManager->GoToMainMenu(nullptr);
        }
        return true;
    }
    const TutorialDescription* offered = mc->tutorialManager ? mc->tutorialManager->currentTutorial() : nullptr;
    if (offered == nullptr) return false;
    // Back from its match once the main menu's scene is up again.
    if (engine::SceneManager::Get().ActiveSceneName() != GameConstants::MAIN_MENU_SCENE) return true;
    leavingTutorial_ = false;
    mc->tutorialManager->SkipTutorial(offered, nullptr);
    return true;
}

void OfflineMatchRun::PressModeButton() {
    MainController* mc = MainController::instance;
    if (GameManager::FindGameModeDescription(gameMode_) == nullptr) {
        Fail(fmt::format("offline match: the {0} mode is not in the descriptions", ModeName(gameMode_)));
        return;
    }
    if (SkipOfferedTutorial()) return;
    const bool settled = MainMenu::instance != nullptr && !mc->gameManager->hasGame() &&
                         engine::SceneManager::Get().ActiveSceneName() == GameConstants::MAIN_MENU_SCENE &&
                         mc->gameActionQueue && mc->gameActionQueue->currentGameAction() == nullptr &&
                         MenuBase::topMenu() == MainMenu::instance->menuBase();
    SelectGameModeButton* button = nullptr;
    if (settled)
        for (SelectGameModeButton* candidate : engine::FindObjectsOfType<SelectGameModeButton>())
            if (candidate->gameMode == gameMode_) button = candidate;
    if (!settled && MainMenu::instance != nullptr && !mc->gameManager->hasGame()) {
        // A returning player's start-up shows what its save holds before the main menu settles
        // (levels and chests earned, a popup): pressed through as a player would.
        if (PressRewardsFlow() || CloseStandingPopup()) return;
    }
    if (button == nullptr) {
        if (StepTimedOut(30.0f))
            Fail(fmt::format("offline match: the main menu shows no {0} button ({1})", ModeName(gameMode_), Busy()));
        return;
    }
    button->OnClick();
    EnterStep(Step::PowerUpSelection);
}

void OfflineMatchRun::PressPowerUpSelectionNext() {
    auto* menu = engine::FindObjectOfType<PowerupSelectionMenu>();
    if (menu == nullptr) {
        // The mode's help menu, shown for its first matches, opens the selection when closed.
        MenuBase* top = MenuBase::topMenu();
        if (!helpClosed_ && top != nullptr && MainMenu::instance != nullptr && top != MainMenu::instance->menuBase()) {
            helpClosed_ = true;
            PassScreen("help");
            top->OnBackClick();
        } else if (PressRewardsFlow()) {
            // A gift or a reward screen the main menu showed as it went inactive.
        } else if (CloseStandingPopup()) {
            // A gift or an offer the main menu showed as it went inactive sits over the selection.
        } else if (StepTimedOut(10.0f)) {
            Fail(fmt::format("offline match: the {0} button opened no power-up selection ({1})", ModeName(gameMode_),
                             Busy()));
        }
        return;
    }
    // No power-up chosen unless one was asked for: nothing is bought, and Next starts matchmaking.
    if (powerUpId_ != 0 && menu->powerUpSelectionPanel != nullptr) {
        for (PowerupSelectionEntry* entry : menu->powerUpSelectionPanel->entries())
            if (entry->toggle != nullptr && entry->powerUpDescription != nullptr)
                entry->toggle->SetIsOn(entry->powerUpDescription->id == powerUpId_);
        if (menu->powerUpSelectionPanel->GetSelectedPowerUp() == nullptr) {
            Fail(fmt::format("offline match: the selection offers no power-up {0}", powerUpId_));
            return;
        }
    }
    menu->OnNextClick();
    if (!MainController::instance->gameManager->hasGame()) {
        Fail(fmt::format("offline match: matchmaking for {0} did not start", ModeName(gameMode_)));
        return;
    }
    print_(fmt::format("offline match: {0} against bots", ModeName(gameMode_)));
    EnterStep(Step::Match);
}

void OfflineMatchRun::TickMatch() {
    if (steerLocalSnake_) SteerLocalSnake();
    RespawnLocalSnake();
    KeepLocalScore();
    PrintProgress();
    OfflineFakeServer* server = OfflineFakeServer::current();
    if (server != nullptr && server->matchEnded()) {
        PrintRanking();
        rankingTime_ = engine::Time::unscaledTime();
        EnterStep(Step::EndScreens);
    } else if (!MainController::instance->gameManager->hasGame()) {
        Fail("offline match: the match went away before it ended");
    }
}

void OfflineMatchRun::PressEndScreens() {
    MainController* mc = MainController::instance;
    if (!rewardsPrinted_) rewardsPrinted_ = PrintGrantedRewards();
    if (engine::SceneManager::Get().ActiveSceneName() == GameConstants::MAIN_MENU_SCENE && !mc->gameManager->hasGame()) {
        EnterStep(Step::BackToMainMenu);
        return;
    }
    if (StepTimedOut(90.0f)) {
        Fail(fmt::format("offline match: the end screens did not lead back to the main menu ({0})", Busy()));
        return;
    }
    if (gameMode_ == GameMode::DeathMatch) {
        if (auto* timeUp = engine::FindObjectOfType<DeathMatchTimeUpMenu>()) {
            PassScreen("time-up");
            timeUp->OnNextClick();
            return;
        }
        if (auto* leaderboard = engine::FindObjectOfType<DeathMatchGameOverMenu>()) {
            PassScreen("leaderboard");
            leaderboard->OnRewardsButtonClicked();
            return;
        }
        // Once tapped it stays behind the flow's screens (or closes) and is passed over.
        if (auto* rewards = engine::FindObjectOfType<GameOverRewardsMenu>(); rewards != nullptr && rewards->callback) {
            // Collected once the panel has shown them, as a player sees them.
            if (!rewardsPrinted_ || (rewards->collectButton != nullptr && !rewards->collectButton->activeSelf()))
                return;
            PassScreen("rewards");
            rewards->OnNextButtonClicked();
            return;
        }
        if (PressRewardsFlow()) return;
        // Something else the flow put up (a snake a reward unlocked, an offer) waits for the
        // player: closed once it has stood still, a bounded number of times.
        if (engine::FindObjectOfType<GameOverRewardsMenu>() == nullptr) CloseStandingPopup();
        return;
    }
    // The other modes' end screens are left to the player: once the rewards are in, the run
    // leaves as their menu buttons do.
    if (rewardsPrinted_ && GameController::instance != nullptr && !quitAsked_) {
        quitAsked_ = true;
        // Endless announces its end only from its game-over menu's button, which the run
        // stands in for; the other modes announced it when their rewards were ready.
        if (gameMode_ == GameMode::EndlessMode) GameController::instance->SendEndMatchEvent(false);
        GameController::instance->Quit(std::nullopt);
    }
}

void OfflineMatchRun::PrintStanding() {
    BrenmoorLocalUser* user = MainController::instance->localUser.get();
    if (user == nullptr) return;
    if (auto* level = user->FindItem<PlayerLevelItem>()) {
        const PlayerLevelDescription* current = level->levelDescription;
        if (current != nullptr && level->playerLevelItemDescription()->GetNextLevelDescription(level->level) != nullptr)
            print_(fmt::format("offline match: level {0}, experience {1}/{2}", level->level, level->exp(), current->exp));
        else
            print_(fmt::format("offline match: level {0} (the highest), experience {1}", level->level, level->exp()));
    }
    for (const auto& item : user->items())
        if (const auto* chest = dynamic_cast<const QueuedChestItem*>(item.get()))
            if (const ItemDescription* description = chest->itemDescription())
                print_(fmt::format("offline match: chest {0} waits in queue slot {1}", description->name, chest->slotIndex));
}

bool OfflineMatchRun::PressRewardsFlow() {
    // Each chest revealed, each battle-pass and player level taken, continued once its answer is in.
    const auto pass = [this](BattlePassLevelUpMenu* menu, const char* name, const char* what) {
        if (menu == nullptr || menu->IsPendingDestroy() || menu->continued()) return false;
        if (!menu->answered()) return true;
        for (const std::string& line : RewardLines(menu->shownRewards()))
            print_(fmt::format("offline match: {0} {1}", what, line));
        PassScreen(name);
        menu->OnNextButtonClicked();
        return true;
    };
    // A snake a chest unlocked is shown over the reveal until closed.
    if (auto* unlocked = engine::FindObjectOfType<ChestSnakeUnlockedMenu>();
        unlocked != nullptr && !unlocked->gameObject().IsPendingDestroy()) {
        PassScreen("snake unlocked");
        unlocked->OnCloseClick();
        return true;
    }
    // A gift is claimed with its button: its menu has no other way out.
    if (auto* gift = engine::FindObjectOfType<ReceivedGiftMenu>(); gift != nullptr && !gift->gameObject().IsPendingDestroy()) {
        PassScreen("gift");
        gift->OpenGift();
        return true;
    }
    // A promo gift is revealed and collected as a chest is.
    if (auto* reveal = engine::FindObjectOfType<PromoGiftRevealMenu>(); reveal != nullptr && !reveal->IsPendingDestroy()) {
        reveal->Tap();
        return true;
    }
    if (auto* summary = engine::FindObjectOfType<PromoGiftSummaryMenu>();
        summary != nullptr && summary->callback && summary->GetInstanceID() != collectedSummary_) {
        collectedSummary_ = summary->GetInstanceID();
        PassScreen("gift summary");
        summary->OnCollectClick();
        return true;
    }
    // A chest is revealed tap by tap, then collected from its summary.
    if (auto* reveal = engine::FindObjectOfType<ChestRevealMenu>(); reveal != nullptr && !reveal->IsPendingDestroy()) {
        if (reveal->rewardsKnown() && !chestPrinted_) {
            chestPrinted_ = true;
            for (const std::string& line : reveal->rewardLines())
                print_(fmt::format("offline match: chest gave {0}", line));
        }
        reveal->Tap();
        return true;
    }
    // Collected once: the summary stays up while the collection is answered.
    if (auto* summary = engine::FindObjectOfType<ChestSummaryMenu>();
        summary != nullptr && summary->callback && summary->GetInstanceID() != collectedSummary_) {
        collectedSummary_ = summary->GetInstanceID();
        chestPrinted_ = false;
        PassScreen("chest");
        summary->OnCollectClick();
        return true;
    }
    if (pass(engine::FindObjectOfType<BattlePassLevelUpMenu>(), "battle-pass level", "battle-pass level gave"))
        return true;
    // A level is taken with its next button; the chests it gives are revealed as above.
    if (auto* level = engine::FindObjectOfType<LevelUpMenu>();
        level != nullptr && !level->IsPendingDestroy() && level->nextButton != nullptr && level->nextButton->activeSelf()) {
        for (const std::string& line : level->rewardLines()) print_(fmt::format("offline match: level gives {0}", line));
        PassScreen("level");
        level->OnNextButtonClicked();
        return true;
    }
    return false;
}

bool OfflineMatchRun::PrintGrantedRewards() {
    // The grant waits for the score registration and the device's answer; past this the run
    // ends without them.
    constexpr float kGrantWait = 30.0f;
    GameController* controller = GameController::instance;
    if (controller != nullptr && controller->AreGameRewardsReady()) {
        const auto& rewards = controller->gameRewards()->rewards;
        if (rewards.empty()) print_("offline match: no rewards granted");
        for (const auto& reward : rewards)
            if (reward != nullptr)
                print_(fmt::format("offline match: granted {0} {1}", reward->count, reward->name()));
        return true;
    }
    if (controller == nullptr || engine::Time::unscaledTime() - rankingTime_ > kGrantWait) {
        print_("offline match: the rewards did not come");
        return true;
    }
    return false;
}

void OfflineMatchRun::SteerLocalSnake() {
    GameController* controller = GameController::instance;
    SnakeManager* snakes = controller != nullptr ? controller->snakeManager() : nullptr;
    SnakeView* local = snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
    SnakeModel* model = local != nullptr ? local->model() : nullptr;
    if (model == nullptr || !model->isAlive) return;
    const GameModeDescription* mode = controller->gameModeDescription();
    const SnakeBotDescription* botBrain =
        mode != nullptr && mode->snakeSpawner != nullptr ? mode->snakeSpawner->snakeBot : nullptr;
    if (botBrain == nullptr) return;
    if (model != autopilotSnake_ || !autopilot_ || target_.Get() == nullptr) {
        // The bots' brain, except that the player's snake does not hunt itself.
        brain_ = std::make_unique<SnakeBotDescription>(*botBrain);
        brain_->targetPlayer = false;
        autopilot_ = brain_->CreateModel();
        if (!autopilot_) return;
        MatchEntities* entities = controller->entities();
        autopilot_->SetContext(model, controller->gridReference(), controller->gridObstacles(), snakes,
                               controller->daruzIdezazManager(),
                               entities != nullptr ? entities->pelletManager() : nullptr, mode);
        engine::GameObject* target = target_.Get();
        if (target == nullptr) {
            target = engine::GameObject::Create(local->gameObject().name() + "-target", &local->transform());
            target_ = target;
        }
        autopilotSnake_ = model;
        nextDecisionTime_ = 0.0f;
    }
    // The snake follows a target that the stand-in moves: once a snake follows a target the
    // HUD's controls, bound when the snake is set up, do not replace its steering. A respawn
    // drops the snake's controls, so they are handed over again.
    auto* follow = local->gameObject().GetComponent<FollowTargetControlsComponent>();
    if (follow == nullptr) follow = local->gameObject().AddComponent<FollowTargetControlsComponent>();
    follow->controls.SetFollower(local->head() != nullptr ? local->head() : &local->transform());
    follow->SetTarget(&target_.Get()->transform());
    if (model->movementControls != &follow->controls) model->SetMovementControls(&follow->controls);
    // A decision every decisionUpdateTime, as the bots make theirs.
    const float now = engine::Time::time();
    if (now >= nextDecisionTime_) {
        nextDecisionTime_ = now + std::max(brain_->decisionUpdateTime, 1.0f / 60.0f);
        BotTargetCircle circle;
        if (const DaruzIdezazManager* areas = controller->daruzIdezazManager())
            circle = SnakeBotManager::ComputeTargetCircle(areas->safeAreaCenter, areas->safeAreaRadius,
                                                          areas->nextSafeAreaCenter, areas->nextSafeAreaRadius);
        autopilot_->Update(circle.center, circle.radiusSqr);
        autopilot_->ClearTempData();
    }
    glm::vec3 heading = autopilot_->direction();
    heading.y = 0.0f;
    const float length = glm::length(heading);
    if (!(length > 0.0f)) return;
    const glm::vec3 head = local->head() != nullptr ? local->head()->position() : model->headPosition();
    target_.Get()->transform().SetPosition(head + heading / length * TARGET_DISTANCE);
}

void OfflineMatchRun::RespawnLocalSnake() {
    if (gameMode_ != GameMode::DeathMatch) return;
    GameController* controller = GameController::instance;
    SnakeManager* snakes = controller != nullptr ? controller->snakeManager() : nullptr;
    if (snakes == nullptr) return;
    if (snakes != watchedSnakes_.Get()) {
        watchedSnakes_ = snakes;
        localDead_ = false;
        respawnAt_.reset();
        localDeath_ =
            snakes->PlayerSnakeDeadEvent.Subscribe([this](SnakeModel*, std::uint32_t, std::uint8_t, SnakeDeathType) {
                localDead_ = true;
                respawnAt_.reset();
            });
    }
    if (!localDead_) return;
    SnakeView* local = snakes->localPlayerSnake();
    if (local != nullptr && local->model() != nullptr && local->model()->isAlive) {
        // Back in the arena.
        localDead_ = false;
        respawnAt_.reset();
        return;
    }
    DeathMatchManager* rules = controller->deathMatchManager();
    if (rules == nullptr || rules->isGameEnded() || rules->hasPendingRevive()) return;
    const float now = engine::Time::time();
    if (!respawnAt_) respawnAt_ = now + RespawnWait(controller->gameModeDescription());
    // The player's road: continue on the die menu, then respawn with no power-up chosen once the
    // respawn menu's delay has passed (the countdown menu, if one opens, revives by itself).
    if (auto* die = engine::FindObjectOfType<DeathMatchDieMenu>(); die != nullptr && !die->gameObject().IsPendingDestroy()) {
        die->OnContinueClick();
        return;
    }
    if (auto* restart = engine::FindObjectOfType<DeathMatchRestartMenu>();
        restart != nullptr && !restart->gameObject().IsPendingDestroy()) {
        if (now >= restart->endTime) {
            respawnAt_ = now + RespawnWait(controller->gameModeDescription());
            restart->OnRestartButtonClicked();
        }
        return;
    }
    if (engine::FindObjectOfType<DeathMatchRestartCountDownMenu>() != nullptr) return;
    if (now < *respawnAt_) return;
    // No menu came (none is registered): asked once per wait, as the respawn menu's button does.
    respawnAt_ = now + RespawnWait(controller->gameModeDescription());
    rules->Revive(nullptr);
}

void OfflineMatchRun::KeepLocalScore() {
    // The score the HUD shows: a DeathMatch's points, otherwise the Endless score, kept from the
    // last frame the snake was alive so that a dead player is still reported.
    GameController* controller = GameController::instance;
    SnakeManager* snakes = controller != nullptr ? controller->snakeManager() : nullptr;
    if (snakes == nullptr) return;
    if (const DeathMatchManager* rules = controller->deathMatchManager()) {
        lastLocalScore_ = static_cast<std::uint32_t>(std::max(0.0f, std::floor(rules->GetScore(snakes->localPlayerSnakeId()))));
        return;
    }
    SnakeView* local = snakes->localPlayerSnake();
    if (local != nullptr && local->model() != nullptr && local->model()->isAlive)
        lastLocalScore_ = SnakeDescription::GetEndlessScore(local->model()->pelletCount());
}

void OfflineMatchRun::PrintProgress() {
    OfflineFakeServer* server = OfflineFakeServer::current();
    GameController* controller = GameController::instance;
    if (server == nullptr || !server->gameStarted() || controller == nullptr) return;
    const float now = engine::Time::time();
    float clockStart =
        server->matchmakingEndTime() +
        (server->gameModeDescription() != nullptr ? server->gameModeDescription()->countdownDuration : 0.0f);
    if (DeathMatchOfflineController* rules = server->deathMatchRules()) clockStart = rules->startTime();
    const float elapsed = now - clockStart;
    const auto second = static_cast<std::int64_t>(std::floor(elapsed));
    if (second <= lastPrintedSecond_) return;
    lastPrintedSecond_ = second;
    SnakeManager* snakes = controller->snakeManager();
    const std::size_t alive = snakes != nullptr ? snakes->GetSnakes().size() : 0;
    const DeathMatchManager* rules = controller->deathMatchManager();
    const int score = static_cast<int>(lastLocalScore_);
    const int rank = rules != nullptr ? rules->GetPlayerRank() : static_cast<int>(server->GetLocalPlayerRank());
    std::string clock;
    if (auto* deathMatch = dynamic_cast<const DeathMatchModeDescription*>(server->gameModeDescription())) {
        const float left = std::max(0.0f, deathMatch->gameDuration - std::max(elapsed, 0.0f));
        clock = fmt::format("time left {0:.0f} s", std::ceil(left));
    } else {
        clock = fmt::format("time {0} s", std::max<std::int64_t>(second, 0));
    }
    print_(fmt::format("offline match: {0}, snakes alive {1}, local score {2}, rank {3}", clock, alive, score, rank));
}

void OfflineMatchRun::PrintRanking() {
    GameController* controller = GameController::instance;
    SnakeManager* snakes = controller != nullptr ? controller->snakeManager() : nullptr;
    print_(fmt::format("offline match: {0} ended", ModeName(gameMode_)));
    if (snakes == nullptr) return;
    const int localId = snakes->localPlayerSnakeId();
    const auto line = [&](int rank, int id, std::uint32_t score) {
        print_(fmt::format("offline match: rank {0}: player {1}{2}, score {3}", rank, id, id == localId ? " (you)" : "",
                           score));
    };
    // Ranked by the scores the HUD's board shows; equal scores share a rank.
    struct Row {
        int id;
        std::uint32_t score;
    };
    std::vector<Row> rows;
    if (const DeathMatchManager* rules = controller->deathMatchManager()) {
        // Every player of the match has a score, the dead among them.
        for (const DeathMatchScore* s : rules->GetSortedScores())
            rows.push_back({s->snakeId, static_cast<std::uint32_t>(std::max(s->points(), 0))});
    } else {
        for (SnakeView* view : snakes->GetSnakes())
            if (view != nullptr && view->model() != nullptr)
                rows.push_back({view->model()->id(), SnakeDescription::GetEndlessScore(view->model()->pelletCount())});
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    }
    for (std::size_t i = 0, rank = 0; i < rows.size(); ++i) {
        if (i == 0 || rows[i].score != rows[i - 1].score) rank = i + 1;
        line(static_cast<int>(rank), rows[i].id, rows[i].score);
    }
    const bool listed = std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r.id == localId; });
    if (!listed) print_(fmt::format("offline match: player {0} (you) out, score {1}", localId, lastLocalScore_));
}

}  // namespace brenmoor
