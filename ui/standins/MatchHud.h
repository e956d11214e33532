#pragma once
// The least of the in-match menus the level's controller drives: the quit confirmation, the
// countdown and spectating menus and the return to the main menu. The match UI replaces
// them; the recording forms stand in. The control panel is the real one.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GameMode.h"
#include "engine/Component.h"
#include "ui/controls/ControlPanel.h"

namespace brenmoor {

namespace engine {
class Camera;
}
class SnakeView;

// The mode the main menu pre-selects (and opens the power-up selection of) when it next
// shows: left by a match's exit, read and cleared by the main menu; none for a plain return.
struct MainMenuSelection {
    static inline std::optional<GameMode> selectedGameMode;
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
