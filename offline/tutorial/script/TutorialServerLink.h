#pragma once
// Joins the script's faces to the tutorial's own manager, game action and fake server.
#include "offline/tutorial/script/ITutorialServer.h"

namespace brenmoor {

class TutorialManager;
struct TutorialScriptServices;

// The running tutorial server (TutorialFakeServer::instance) as the script sees it.
class TutorialServerLink final : public ITutorialServer {
public:
    // The link while a tutorial server exists, else none.
    static ITutorialServer* Current();

    bool paused() const override;
    void SetPaused(bool value) override;
    void SetPlayerStartPelletCount(std::uint32_t count) override;
    void SpawnPlayer(float directionDegrees) override;
    void SpawnPowerUpNearPlayer(SnakeView* playerSnake, float distance,
                                const PowerUpCritterDescription& critter) override;
    void SpawnSnakeNearPlayer(float distance, float angleDegrees) override;
    void SpawnBots() override;
    void EnableKillPellets() override;
    void EnableObstacles() override;
    void StartPellets() override;
    void DestroyServer() override;
};

// Fills the tutorial manager's hooks, the tutorial game action and the server.
void LinkTutorialScriptServices(TutorialScriptServices& services, TutorialManager* tutorialManager);

}  // namespace brenmoor
