#pragma once
// The match HUD's texts built in code: the DeathMatch timer, the DeathMatch leaderboard with
// the local player's score and rank, and the numbers of the pre-match countdown.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class Text;
}
class DeathMatchLeaderboardPanel;
class GameCountdownMenu;

struct MatchHudTemplates {
    static constexpr const char* DEATHMATCH_TIME = "Prefabs/DeathMatch/Time";
    static constexpr const char* DEATHMATCH_LEADERBOARD = "Prefabs/DeathMatch/LeaderboardPanel";
};

// Redraws the local player's DeathMatch score and rank whenever they
// change ("Score 12", "Rank 3 / 12").
class DeathMatchHudLeaderboard final : public engine::Component {
public:
    static constexpr int ROW_COUNT = 5;
    DeathMatchLeaderboardPanel* panel = nullptr;
    std::vector<engine::Text*> rows;
    engine::Text* scoreText = nullptr;
    engine::Text* rankText = nullptr;

    void LateUpdate() override;

private:
    std::string shown_;
};

// The countdown's numbers: what is left of the clip, rounded up ("3", "2", "1"); before the
// clip plays, the "get ready" text.
class CountdownLabel final : public engine::Component {
public:
    GameCountdownMenu* countdown = nullptr;
    engine::Text* label = nullptr;

    void LateUpdate() override;

private:
    int shown_ = -2;
};

void RegisterMatchHudTemplates();

}  // namespace brenmoor
