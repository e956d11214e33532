#pragma once
// The base of the match's mode rules: what every mode needs, and the death sequence all modes
// share (hide the HUD, drop its notification and the celebration badges, explain the death
// for 2 s).

#include "core/events/GameEventEnums.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace brenmoor {

class CelebrationManager;
class GameModeDescription;
class GameModePreloaderBase;
class GameNotificationContainer;
class IGameClient;
class IModeController;
class IModeMenus;
class ISnakeViews;
class SnakeDeathTypeExplanation;

class GameModeManager : public engine::Component {
public:
    static constexpr float DEATH_EXPLANATION_DURATION = 2.0f;

    IModeController* gameController = nullptr;
    ISnakeViews* snakeManager = nullptr;
    IGameClient* client = nullptr;
    const GameModeDescription* description = nullptr;
    GameModePreloaderBase* preloader = nullptr;
    SnakeDeathTypeExplanation* snakeDeathTypeExplanation = nullptr;
    // The HUD's queue and the celebrations (none in the tutorial); the menus the rules open.
    GameNotificationContainer* gameNotificationContainer = nullptr;
    CelebrationManager* celebrationManager = nullptr;
    IModeMenus* menus = nullptr;

    void Initialize(const GameModeDescription* gameModeDescription, IModeController* controller,
                    ISnakeViews* controllerSnakeManager, IGameClient* gameClient,
                    SnakeDeathTypeExplanation* deathTypeExplanation, GameModePreloaderBase* modePreloader);
    // Run by a mode when its local snake died.
    engine::Routine HandleSnakeDeath(SnakeDeathType deathType);
};

}  // namespace brenmoor
