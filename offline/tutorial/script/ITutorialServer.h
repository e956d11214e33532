#pragma once
// What the tutorial's script asks of the tutorial match's fake server.
#include <cstdint>

namespace brenmoor {

class PowerUpCritterDescription;
class SnakeView;

class ITutorialServer {
public:
    virtual ~ITutorialServer() = default;

    // While paused the server sends nothing.
    virtual bool paused() const = 0;
    virtual void SetPaused(bool value) = 0;
    // 0 leaves the local snake's pellet count as the spawner made it.
    virtual void SetPlayerStartPelletCount(std::uint32_t count) = 0;

    virtual void SpawnPlayer(float directionDegrees) = 0;
    virtual void SpawnPowerUpNearPlayer(SnakeView* playerSnake, float distance,
                                        const PowerUpCritterDescription& critter) = 0;
    virtual void SpawnSnakeNearPlayer(float distance, float angleDegrees) = 0;
    virtual void SpawnBots() = 0;
    virtual void EnableKillPellets() = 0;
    virtual void EnableObstacles() = 0;
    virtual void StartPellets() = 0;
    // Destroys the server's scene object.
    virtual void DestroyServer() = 0;
};

}  // namespace brenmoor
