/*
 * Drives one snake through a list of timed inputs and collects its head position after each frame.
 * The world, clock and controls are locals, so a run leaves nothing behind but the returned path.
 * The snake first gets a straight history, then each input changes the shared control objects and
 * is held for a whole number of frames.
 */
#include "simulation/snake/SnakeScriptedRun.h"

#include <cmath>

#include "data/descriptions/SnakeDescription.h"
#include "simulation/controls/IActionControls.h"
#include "simulation/controls/IMovementControls.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"

namespace brenmoor {

namespace {
struct ScriptedSteering final : IMovementControls {
    glm::vec3 value{1.0f, 0.0f, 0.0f};
    glm::vec3 direction() const override { return value; }
    float normalizedMagnitude() const override { return 1.0f; }
};
struct ScriptedButtons final : IActionControls {
    bool speeding = false;
    bool isPowerUpUsed() const override { return false; }
    bool isSpeedingUp() const override { return speeding; }
    void UsePowerUp() override {}
};
}  // namespace

std::vector<glm::vec3> RunScriptedSnake(const std::vector<SnakeScriptedInput>& script, float frameTime,
                                        const SnakeDescription* description, float pelletCount) {
    SnakeDescription defaults;
    const SnakeDescription& d = description != nullptr ? *description : defaults;
    LevelModel level(Bounds(glm::vec3(0.0f), glm::vec3(1000.0f, 0.0f, 1000.0f)));
    Grid2DMaxRadiusReference grid(32, 256, glm::vec2(0.0f), glm::vec2(1000.0f), 1.0f);
    FixedNetworkTime clock(false);
    ScriptedSteering steering;
    ScriptedButtons buttons;
    std::vector<glm::vec3> path;
    {
        SnakeModel snake(d, 1, nullptr, level, 0, clock, GroundMaps(), pelletCount, 0.0f, nullptr, &grid);
        float startLength = d.startLength;
        int points = static_cast<int>(std::ceil(startLength)) + 1;
        // Oldest point first, since each insertion at index 0 builds its id and distance on the
        // newest point. A start length of 5.5 gives points = 7: eight points from x = -7 to the
        // origin, the last at time 0.
        for (int i = points; i >= 0; --i)
            snake.snakePositionBuffer.TryInsertNewPosition(0, glm::vec3(-static_cast<float>(i), 0.0f, 0.0f),
                                                           -static_cast<float>(i) / d.speed, startLength);
        snake.SetMovementControls(&steering);
        snake.SetActionControls(&buttons);
        snake.SetIsUpdated(true, 0.0f);
        int frame = 0;
        for (const SnakeScriptedInput& input : script) {
            float radians = input.angle * 0.017453292f;
            // The snake was given this object's address, so writing the value here is enough to
            // steer it; 90 degrees points along +z.
            steering.value = glm::vec3(std::cos(radians), 0.0f, std::sin(radians));
            buttons.speeding = input.speedingUp;
            // Rounded to the nearest frame: 1 s at 0.3 s per frame runs 3 frames, and an input
            // under half a frame runs none.
            int frames = static_cast<int>(std::lround(input.duration / frameTime));
            for (int i = 0; i < frames; ++i) {
                ++frame;
                // Time is multiplied out from a count that runs on across inputs, so rounding
                // errors do not add up.
                snake.Update(static_cast<float>(frame) * frameTime, frameTime, true);
                snake.ProcessGridModifications();
                path.push_back(snake.headPosition());
            }
        }
        snake.Destroy();
    }
    return path;
}

}  // namespace brenmoor
