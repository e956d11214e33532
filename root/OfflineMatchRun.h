#pragma once
// The program's offline match against the device's bots: started from the main menu through
// the game manager, it prints a progress line per second of match time (time left, snakes
// alive, the local score and rank) and the final ranking once the device's server has ended
// the match. It stands in for the player where nobody can act: headless it steers the local
// snake, and in DeathMatch it respawns the snake when a player would have tapped through the
// die and respawn menus.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/events/GameMode.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace brenmoor {

class GameModeDescription;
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

    // One frame once the main menu is up: starts the match the first time. True once the match
    // has ended and the ranking is printed (or it could not start).
    bool Tick();
    bool failed() const { return failed_; }

    // Seconds from the local snake's death in DeathMatch to the respawn asked for: the death
    // explanation, then the die menu continued at once and the respawn menu's delay.
    static float RespawnWait(const GameModeDescription* mode);

private:
    void SteerLocalSnake();
    void RespawnLocalSnake();
    void PrintProgress();
    void PrintRanking();
    // True once the match's rewards are printed, or none came in time.
    bool PrintGrantedRewards();

    GameMode gameMode_;
    std::function<void(const std::string&)> print_;
    bool started_ = false;
    bool ended_ = false;
    bool rankingPrinted_ = false;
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
    bool localDead_ = false;
    std::optional<float> respawnAt_;
};

}  // namespace brenmoor
