#pragma once
// A real snake model on a flat level: a straight body of 11 points along +x ending at the
// origin, hatched at time 0, on an offline clock.

#include <memory>

#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"

namespace brenmoor::testing {

struct SnakeModelWorld {
    SnakeModelWorld()
        : level(Bounds(glm::vec3(0.0f), glm::vec3(200.0f, 0.0f, 200.0f))),
          grid(16, 64, glm::vec2(0.0f), glm::vec2(200.0f), 1.0f) {}

    std::unique_ptr<SnakeModel> MakeSnake(float hatchTime = 0.0f, float pellets = 10.0f,
                                          PlayerModel* player = nullptr) {
        auto snake = std::make_unique<SnakeModel>(description, 1, player, level, 0, clock, GroundMaps(), pellets,
                                                  hatchTime, nullptr, &grid);
        for (int i = 10; i >= 0; --i)
            snake->snakePositionBuffer.TryInsertNewPosition(0, glm::vec3(-static_cast<float>(i), 0.0f, 0.0f),
                                                            -0.2f * static_cast<float>(i), 5.0f);
        snake->SetIsUpdated(true, 0.0f);
        snake->isAlive = true;
        return snake;
    }

    SnakeDescription description;
    LevelModel level;
    Grid2DMaxRadiusReference grid;
    FixedNetworkTime clock{false};
};

}  // namespace brenmoor::testing
