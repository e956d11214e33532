#pragma once
// The in-match leaderboard's row templates and the Endless panel.
namespace brenmoor {

struct LeaderboardPanelTemplates {
    static constexpr const char* ENTRY = "Prefabs/Leaderboard/InMatchEntry";
    static constexpr const char* PLAYER_ENTRY = "Prefabs/Leaderboard/InMatchPlayerEntry";
    // The first place's crown.
    static constexpr const char* CROWN_SPRITE = "Sprites/Leaderboard/Crown";
    static constexpr float ROW_HEIGHT = 22.0f;
    static constexpr float ROW_WIDTH = 200.0f;
};

void RegisterLeaderboardPanelTemplates();

}  // namespace brenmoor
