#pragma once
// The match's own scene templates: the game camera (follow, shakes, obstacle fading, the UI
// camera and canvas), the Endless leader's crown and leaderboard, the celebration badge, the combat text and the
// HUD's name badge and emote bubble.

namespace brenmoor {

struct MatchTemplates {
    static constexpr const char* GAME_CAMERA = "Prefabs/GameCamera";
    static constexpr const char* LEADER_CROWN = "Prefabs/Endless/LeaderCrown";
};

void RegisterMatchTemplates();

}  // namespace brenmoor
