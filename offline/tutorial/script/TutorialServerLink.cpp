/*
 * Forwards the script's server calls to whichever TutorialFakeServer exists at that moment, and
 * installs the hooks that lead scripts to it. The link holds no state and looks the server up
 * again on each call, so a pointer to it outlives any one server: once that server is gone,
 * commands do nothing. LinkTutorialScriptServices also wraps the tutorial manager and the tutorial
 * game action, so that script code needs neither type.
 */
#include "offline/tutorial/script/TutorialServerLink.h"

#include "offline/tutorial/TutorialFakeServer.h"
#include "offline/tutorial/TutorialGameAction.h"
#include "offline/tutorial/TutorialManager.h"
#include "offline/tutorial/script/TutorialScriptServices.h"

namespace brenmoor {

ITutorialServer* TutorialServerLink::Current() {
    // One shared link serves every caller, and its address stays the same from one server to the
    // next.
    static TutorialServerLink link;
    return TutorialFakeServer::instance() != nullptr ? &link : nullptr;
}

// False means either that the server is running or that there is none; use Current to tell these
// apart.
bool TutorialServerLink::paused() const {
    TutorialFakeServer* server = TutorialFakeServer::instance();
    return server != nullptr && server->paused;
}

void TutorialServerLink::SetPaused(bool value) {
    if (TutorialFakeServer* server = TutorialFakeServer::instance()) server->paused = value;
}

void TutorialServerLink::SetPlayerStartPelletCount(std::uint32_t count) {
    if (TutorialFakeServer* server = TutorialFakeServer::instance()) server->playerStartPelletCount = count;
}

void TutorialServerLink::SpawnPlayer(float directionDegrees) {
    if (TutorialFakeServer* server = TutorialFakeServer::instance()) server->SpawnPlayer(directionDegrees);
}

void TutorialServerLink::SpawnPowerUpNearPlayer(SnakeView* playerSnake, float distance,
                                                const PowerUpCritterDescription& critter) {
    if (TutorialFakeServer* server = TutorialFakeServer::instance())
        server->SpawnPowerUpNearPlayer(playerSnake, distance, critter);
}

void TutorialServerLink::SpawnSnakeNearPlayer(float distance, float angleDegrees) {
    if (TutorialFakeServer* server = TutorialFakeServer::instance())
        server->SpawnSnakeNearPlayer(distance, angleDegrees);
}

void TutorialServerLink::SpawnBots() {
    if (TutorialFakeServer* server = TutorialFakeServer::instance()) server->SpawnBots();
}

void TutorialServerLink::EnableKillPellets() {
    if (TutorialFakeServer* server = TutorialFakeServer::instance()) server->EnableKillPellets();
}

void TutorialServerLink::EnableObstacles() {
    if (TutorialFakeServer* server = TutorialFakeServer::instance()) server->EnableObstacles();
}

void TutorialServerLink::StartPellets() {
    if (TutorialFakeServer* server = TutorialFakeServer::instance()) server->StartPellets();
}

void TutorialServerLink::DestroyServer() {
    // Calls after this depend on instance(): while it still returns a server they reach it, and
    // once it returns null they are ignored.
    if (TutorialFakeServer* server = TutorialFakeServer::instance()) server->Destroy();
}

// Call it again to point the hooks at another manager, since each assignment replaces the hook
// before it. Hooks not named here are left as they are.
void LinkTutorialScriptServices(TutorialScriptServices& services, TutorialManager* tutorialManager) {
    services.tutorialServer = [] { return TutorialServerLink::Current(); };
    services.makeTutorialAction = [](std::function<void()> onStart) -> std::shared_ptr<IGameAction> {
        auto action = std::make_shared<TutorialGameAction>();
        // Attached before the action is handed out, so no start can happen without onStart being
        // run.
        action->StartEvent.Add(std::move(onStart));
        return action;
    };
    services.isTutorialAction = [](IGameAction* action) {
        // The cast also yields null for a null action, so the answer is then false.
        return dynamic_cast<TutorialGameAction*>(action) != nullptr;
    };
    services.endTutorialAction = [](IGameAction* action) {
        // Actions of other kinds, and null, are ignored rather than ended.
        if (auto* tutorialAction = dynamic_cast<TutorialGameAction*>(action)) tutorialAction->End();
    };
    // The server and action hooks above work without a manager. The four below stay as they were;
    // if they were empty, HasCompleted answers false and finishing a tutorial grants no rewards.
    if (tutorialManager == nullptr) return;
    // The hooks keep the plain pointer, so the manager must outlive them or they must be reset
    // first.
    services.hasCompleted = [tutorialManager](const TutorialDescription* t) {
        return tutorialManager->HasCompleted(t);
    };
    services.finishTutorial = [tutorialManager](const TutorialDescription* t, TutorialCompletedCallback done) {
        tutorialManager->FinishTutorial(t, std::move(done));
    };
    services.skipTutorial = [tutorialManager](const TutorialDescription* t, TutorialCompletedCallback done) {
        tutorialManager->SkipTutorial(t, std::move(done));
    };
    services.forceStartTutorial = [tutorialManager](const TutorialDescription* t) {
        tutorialManager->ForceStartTutorial(t);
    };
}

}  // namespace brenmoor
