#pragma once
// The program's offline match against the device's bots: started from the main menu through
// the game manager, it prints a progress line per second of match time (time left, snakes
// alive, the local score and rank) and the final ranking once the device's server has ended
// the match. Until the steering controls exist the local snake steers itself as a bot does.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/events/GameMode.h"

namespace brenmoor {

class SnakeBotModel;
class SnakeModel;

class OfflineMatchRun {
public:
    // "endless", "deathmatch" or "daruzidezaz" (any case); none for anything else.
    static std::optional<GameMode> ParseMode(const std::string& text);

    OfflineMatchRun(GameMode gameMode, std::function<void(const std::string&)> print);
    ~OfflineMatchRun();

    // One frame once the main menu is up: starts the match the first time. True once the match
    // has ended and the ranking is printed (or it could not start).
    bool Tick();
    bool failed() const { return failed_; }

private:
    void SteerLocalSnake();
    void PrintProgress();
    void PrintRanking();

    GameMode gameMode_;
    std::function<void(const std::string&)> print_;
    bool started_ = false;
    bool ended_ = false;
    bool failed_ = false;
    std::int64_t lastPrintedSecond_ = -1;
    std::unique_ptr<SnakeBotModel> autopilot_;
    SnakeModel* autopilotSnake_ = nullptr;
    int autopilotFrame_ = 0;
};

}  // namespace brenmoor
