#pragma once
// The mode result menus as the mode rules open them: the game controller's IModeMenus. Each
// call reads the current controller and its mode manager through small adapters, so the
// menus see the match only through their seams. The templates are built in code.
#include <memory>

#include "match/modes/IModeController.h"
#include "menus/modes/ModeMenuSeams.h"
#include "ui/standins/MatchHud.h"

namespace brenmoor {

class GameController;

// Registers the templates of every mode result menu, the spectate menus and the overlay.
void RegisterModeMenuTemplates();

class ModeMenus final : public IModeMenus {
public:
    // `flows` (the ads, rewards and resource menus) and `reviver` (the local user's revive)
    // may be none: then menus call back at once and a revive equips at once.
    explicit ModeMenus(IModeMenuFlows* flows = nullptr, IGameItemsReviver* reviver = nullptr);
    ~ModeMenus() override;

    void TryShowDeathTip(SnakeDeathType deathType, std::function<void()> callback) override;
    void OpenEndlessGameOverMenu(std::uint32_t score, int killCount, SnakeModel* killerModel, std::uint8_t killerId,
                                 SnakeDeathType deathType) override;
    void ShowConnectionErrorMenu(const std::string& messageIdentifier, AnalyticsErrorMessage reason) override;
    void OpenDeathMatchDieMenu(SnakeModel* killerModel, std::uint8_t killerId, SnakeDeathType deathType) override;
    bool IsAnyMenuOpen() const override;
    void BackToRootMenu() override;
    void OpenDeathMatchTimeUpMenu() override;
    void OpenDaruzIdezazVictoryMenu(std::uint32_t score, int kills) override;
    void OpenDaruzIdezazGameOverMenu(int rank, std::uint32_t score, int kills, std::uint8_t killerId,
                                     SnakeDeathType deathType) override;
    void OpenDaruzIdezazEndLoseMenu() override;

    // Where a connection error goes (the match UI's error menu); none drops it.
    std::function<void(const std::string&, AnalyticsErrorMessage)> connectionErrorMenu;

    IModeMenuFlows& flows() { return flows_ != nullptr ? *flows_ : immediate_; }

private:
    struct Adapters;
    // The adapters of the current controller, made again when the controller changes.
    Adapters* For(GameController* controller);

    IModeMenuFlows* flows_;
    IGameItemsReviver* reviver_;
    ImmediateModeMenuFlows immediate_;
    std::unique_ptr<Adapters> adapters_;
};

// What the level's controller opens outside the mode rules: the return to the main menu
// (leaving the replay choice in MainMenuSelection), the spectating overlay, and the quit
// confirmation and countdown through hooks the match menus fill.
class ModeGameControllerMenus final : public IGameControllerMenus {
public:
    // Loads the main menu scene.
    std::function<void()> loadMainMenu;
    std::function<void(const std::string&)> openQuitApplicationConfirm;
    std::function<void(float)> openCountdownMenu;

    void ReturnToMainMenu(std::optional<GameMode> selectGameMode) override;
    void OpenQuitApplicationConfirm(const std::string& titleIdentifier) override;
    void OpenCountdownMenu(float serverStartTime) override;
    void OpenSpectatingOverlay() override;

private:
    std::unique_ptr<ISpectating> spectating_;
};

}  // namespace brenmoor
