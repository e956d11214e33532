#pragma once
// The least of the in-match HUD and menus the level's controller drives: the control panel
// bound to the local snake, the quit confirmation, the countdown and spectating menus and
// the return to the main menu. The match UI replaces them; the recording forms stand in.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GameMode.h"
#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class Camera;
}
class SnakeView;

// Shown and hidden through its scene object.
class ControlPanel final : public engine::Component {
public:
    void Initialize(engine::Camera* camera) { camera_ = camera; }
    void SetSnakeControl(SnakeView* snake) { snake_ = snake; }

    SnakeView* snake() const { return snake_; }
    engine::Camera* camera() const { return camera_; }

private:
    engine::Camera* camera_ = nullptr;
    SnakeView* snake_ = nullptr;
};

class IGameControllerMenus {
public:
    virtual ~IGameControllerMenus() = default;
    // Loads "MainMenu"; the main menu opens the power-up selection of the given mode.
    virtual void ReturnToMainMenu(std::optional<GameMode> selectGameMode) = 0;
    // The confirmation quits the application.
    virtual void OpenQuitApplicationConfirm(const std::string& titleIdentifier) = 0;
    virtual void OpenCountdownMenu(float serverStartTime) = 0;
    virtual void OpenSpectatingOverlay() = 0;
};

class RecordingGameControllerMenus final : public IGameControllerMenus {
public:
    void ReturnToMainMenu(std::optional<GameMode> selectGameMode) override {
        mainMenuReturns.push_back(selectGameMode);
    }
    void OpenQuitApplicationConfirm(const std::string& titleIdentifier) override {
        quitConfirmations.push_back(titleIdentifier);
    }
    void OpenCountdownMenu(float serverStartTime) override { countdowns.push_back(serverStartTime); }
    void OpenSpectatingOverlay() override { ++spectatingOverlays; }

    std::vector<std::optional<GameMode>> mainMenuReturns;
    std::vector<std::string> quitConfirmations;
    std::vector<float> countdowns;
    int spectatingOverlays = 0;
};

}  // namespace brenmoor
