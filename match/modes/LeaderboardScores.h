#pragma once
// The score records the in-match leaderboards rank: one snake's score with its player and
// snake id. The higher score comes first; equal scores go by the lower snake id.
#include <cmath>
#include <cstdint>

namespace brenmoor {

class PlayerModel;
class SnakeModel;

class LeaderboardScore {
public:
    LeaderboardScore(PlayerModel* player, int id) : playerModel(player), snakeId(id) {}
    virtual ~LeaderboardScore() = default;
    virtual float GetScore() const = 0;

    // Negative when this record ranks before the other.
    int CompareTo(const LeaderboardScore& other) const {
        const float a = GetScore();
        const float b = other.GetScore();
        if (a != b) return a > b ? -1 : 1;
        return snakeId < other.snakeId ? -1 : (snakeId > other.snakeId ? 1 : 0);
    }
    bool RanksBefore(const LeaderboardScore& other) const { return CompareTo(other) < 0; }

    PlayerModel* playerModel;
    int snakeId;
};

// A snake's Endless score: the score of its pellet count, rounded to the nearest whole
// number (halves to even).
class EndlessModeScore final : public LeaderboardScore {
public:
    EndlessModeScore(PlayerModel* player, SnakeModel* snake, int id) : LeaderboardScore(player, id), snakeModel(snake) {}
    float GetScore() const override;
    SnakeModel* snakeModel;
};

class DeathMatchScore final : public LeaderboardScore {
public:
    DeathMatchScore(PlayerModel* player, int id) : LeaderboardScore(player, id) {}
    float GetScore() const override { return score; }
    int points() const { return static_cast<int>(std::floor(score)); }
    float score = 0.0f;
};

// A snake's kill count as its score.
class DaruzIdezazScore final : public LeaderboardScore {
public:
    DaruzIdezazScore(PlayerModel* player, int id, int kills) : LeaderboardScore(player, id), killCount(kills) {}
    float GetScore() const override { return static_cast<float>(killCount); }
    int killCount;
};

}  // namespace brenmoor
