#pragma once
// What the closing choice of a menu tutorial does once the tutorial has ended: open the
// snake customisation, or show the help menu and start a match; and the voucher it cancels.
#include "core/events/GameMode.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class GameObject;
}
class GameManager;
class ItemDescription;
class PowerUpDescription;
class TutorialPrefabScriptManager;

class TutorialCustomizeSnakeButton : public engine::Component {
public:
    TutorialPrefabScriptManager* tutorialScriptManager = nullptr;
    // Opens the customisation once the tutorial's script has ended.
    void CustomizeSnake();
    void OnFinish();

private:
    engine::Subscription finished_;
};

class TutorialStartGameButton : public engine::Component {
public:
    GameMode gameMode = GameMode::EndlessMode;
    const engine::GameObject* helpMenuPrefab = nullptr;
    const PowerUpDescription* startingPowerUp = nullptr;
    TutorialPrefabScriptManager* tutorialScriptManager = nullptr;
    GameManager* gameManager = nullptr;

    void Awake() override;
    // Starts a match once the tutorial's script has ended.
    void StartGame();
    void OnFinish();

private:
    engine::Subscription finished_;
};

class TutorialCancelVoucher : public engine::Component {
public:
    const ItemDescription* voucherDescription = nullptr;
    void CancelVoucher();
};

}  // namespace brenmoor
