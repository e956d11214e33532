#pragma once
// A headless run of one offline snake from scripted steering: for tools and tests that need
// to see a path without a match.

#include <vector>

#include <glm/vec3.hpp>

namespace brenmoor {

class SnakeDescription;

struct SnakeScriptedInput {
    float duration = 0.0f;  // seconds this input is held
    float angle = 0.0f;     // steering heading, degrees
    bool speedingUp = false;
};

// The head position after every frame of `frameTime` seconds, with the description's values
// (the defaults without one) and a straight start along +x ending at the origin.
std::vector<glm::vec3> RunScriptedSnake(const std::vector<SnakeScriptedInput>& script, float frameTime,
                                        const SnakeDescription* description = nullptr, float pelletCount = 100.0f);

}  // namespace brenmoor
