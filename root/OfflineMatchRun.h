#pragma once
// The program's offline match against the device's bots, walked as a player would: from the
// main menu its mode button, the power-up selection (nothing chosen) and matchmaking on the
// device, the lobby and countdown, the match, then back through the end screens (DeathMatch:
// time-up, leaderboard, rewards, then each chest opened and each level taken) to the main menu. It prints a progress line per second of
// match time (time left, snakes alive, the local score and rank), the final ranking once the
// device's server has ended the match and the granted rewards. It stands in for the player
// where nobody can act: headless it steers the local snake, and in DeathMatch it respawns the
// snake when a player would have tapped through the die and respawn menus.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GameMode.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace brenmoor {

class GameModeDescription;
class MenuBase;
class SnakeBotDescription;
class SnakeBotModel;
class SnakeManager;
class SnakeModel;

class OfflineMatchRun {
public:
    // "endless", "deathmatch" or "daruzidezaz" (any case); none for anything else.
    static std::optional<GameMode> ParseMode(const std::string& text);

    // steerLocalSnake: the run steers the local snake (headless); without it the HUD's controls
    // steer, from the pointer.
    OfflineMatchRun(GameMode gameMode, std::function<void(const std::string&)> print, bool steerLocalSnake = true);
    ~OfflineMatchRun();

    // One frame once the main menu is up: the first frames press through the menus to the
    // match. True once the walk is back at the main menu (or failed).
    bool Tick();
    bool failed() const { return failed_; }
    // The power-up the selection takes (by its description id) instead of none; it is bought
    // as a player's tap on Next buys it.
    void ChoosePowerUp(int32_t powerUpId) { powerUpId_ = powerUpId; }

    // Where the walk is.
    enum class Step { MainMenu, PowerUpSelection, Match, EndScreens, BackToMainMenu, Done };
    Step step() const { return step_; }
    // The screens passed by a tap, in order ("help" for a mode's first matches, then "time-up",
    // "leaderboard", "rewards", then the rewards flow's "chest", "battle-pass level" and "level"
    // screens as they come).
    const std::vector<std::string>& screensPassed() const { return screensPassed_; }

    // Seconds from the local snake's death in DeathMatch to the respawn asked for: the death
    // explanation, then the die menu continued at once and the respawn menu's delay.
    static float RespawnWait(const GameModeDescription* mode);

private:
    void Fail(const std::string& message);
    // Headless nobody can play the tutorials the main menu offers: they are skipped as a
    // player would (recorded on the save). True while one is being skipped.
    bool SkipOfferedTutorial();
    void PressModeButton();
    void PressPowerUpSelectionNext();
    void TickMatch();
    void PressEndScreens();
    // The current step has waited longer than a player would (unscaled seconds).
    bool StepTimedOut(float limit) const;
    void EnterStep(Step step);
    void PassScreen(const std::string& screen);
    void SteerLocalSnake();
    void RespawnLocalSnake();
    void KeepLocalScore();
    void PrintProgress();
    void PrintRanking();
    // True once the match's rewards are printed, or none came in time.
    bool PrintGrantedRewards();
    // The player's level and experience, and the chests waiting in the queue.
    void PrintStanding();
    // One step of the rewards flow's screens (a chest revealed or collected, a pass level or a
    // level taken); false when none of them is up.
    bool PressRewardsFlow();
    // The chest summary last collected (its instance id), passed over while it closes.
    std::int64_t collectedSummary_ = -1;
    int32_t powerUpId_ = 0;
    // Popups the main menu shows, closed a second apart; a bounded number, so a popup that
    // reopens itself ends the run by its time-out instead of looping.
    static constexpr int kPopups = 12;
    int popupsClosed_ = 0;
    std::int64_t popupId_ = 0;
    float popupSince_ = 0.0f;
    bool PopupStoodStill(const MenuBase& top);
    // Closes the top menu when it is a popup that has stood still (never the main menu or a
    // loading menu), within the bound; whether it did.
    bool CloseStandingPopup();
    // What is on top and which game action runs, for a failure line.
    static std::string Busy();
    // Frames in a row the main menu has stood idle on its return.
    int idleFrames_ = 0;

    GameMode gameMode_;
    std::function<void(const std::string&)> print_;
    Step step_ = Step::MainMenu;
    float stepStart_ = -1.0f;
    std::vector<std::string> screensPassed_;
    bool rewardsPrinted_ = false;
    bool chestPrinted_ = false;
    bool quitAsked_ = false;
    bool helpClosed_ = false;
    bool leavingTutorial_ = false;
    bool ended_ = false;
    float rankingTime_ = 0.0f;
    bool failed_ = false;
    std::int64_t lastPrintedSecond_ = -1;
    bool steerLocalSnake_;
    // The player's stand-in: a bot's brain that moves the target the local snake follows.
    std::unique_ptr<SnakeBotDescription> brain_;
    std::unique_ptr<SnakeBotModel> autopilot_;
    SnakeModel* autopilotSnake_ = nullptr;
    engine::WeakRef<engine::GameObject> target_;
    float nextDecisionTime_ = 0.0f;
    // The local snake's deaths in DeathMatch, and when its respawn is due (match time).
    engine::WeakRef<SnakeManager> watchedSnakes_;
    engine::Subscription localDeath_;
    std::uint32_t lastLocalScore_ = 0;
    bool localDead_ = false;
    std::optional<float> respawnAt_;
};

}  // namespace brenmoor
