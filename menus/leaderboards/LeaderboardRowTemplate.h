#pragma once
// The one look of a ranked row (rank, flag, name, points, the local user's mark), at the sizes
// of the screen that holds it.
#include <glm/vec4.hpp>

namespace brenmoor {

namespace engine {
class GameObject;
}  // namespace engine

struct LeaderboardRowLayout {
    float width = 820.0f;
    float height = 42.0f;
    float nameWidth = 480.0f;
    float pointsX = 640.0f;
    float fontSize = 22.0f;
    // A narrow row leaves the flag out and starts the name beside the rank.
    bool flag = true;
};

// Builds a `LeaderboardEntry` row on `root`: its band colour and its rank's text colour.
void BuildLeaderboardRow(engine::GameObject& root, const LeaderboardRowLayout& layout, glm::vec4 band,
                         glm::vec4 rankColor);

}  // namespace brenmoor
