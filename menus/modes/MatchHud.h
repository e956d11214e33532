#pragma once
// The match HUD's texts built in code: the DeathMatch timer, the DeathMatch leaderboard with
// the local player's score and rank, and the numbers of the pre-match countdown.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class Text;
}
class DeathMatchLeaderboardPanel;
class DeathMatchManager;
class GameCountdownMenu;
class ILocalization;
class PlayerModel;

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
    // Times the texts were built from the scores (not every frame: only when what they show
    // may have changed).
    int buildCount() const { return buildCount_; }

private:
    // What the texts were last built from, by value: the records in the manager's order, the
    // local player, the rows' players and names in rank order, and the language.
    struct SeenScore {
        int snakeId;
        float score;
        const PlayerModel* player;
    };
    bool SameAsBuilt(const DeathMatchManager& manager, const PlayerModel* local);
    // Whether the texts were built in this localisation's language, unreloaded since.
    bool SameLanguage(const ILocalization* localization) const;
    void Build(const DeathMatchManager& manager, const PlayerModel* local);

    std::string shown_;
    bool built_ = false;
    int buildCount_ = 0;
    const DeathMatchManager* seenManager_ = nullptr;
    const PlayerModel* seenLocal_ = nullptr;
    std::size_t seenRowCount_ = 0;
    std::vector<SeenScore> seenScores_;
    std::vector<const PlayerModel*> seenRowPlayers_;
    std::vector<std::string> seenRowNames_;
    const ILocalization* seenLocalization_ = nullptr;
    std::string seenLanguage_;
    // The localised labels, looked up again when the language changes.
    std::string scoreLabel_;
    std::string rankLabel_;
    // Raised when a language's texts are loaded again (the same code may come back with new texts).
    engine::Subscription languageLoaded_;
    bool languageReloaded_ = false;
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
