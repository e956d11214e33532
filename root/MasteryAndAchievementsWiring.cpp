/*
 * Connects the achievement panel and the reward screens to the session. Installing registers the
 * widget templates and sets three hooks that look up the controller or the match at each call;
 * uninstalling clears the hooks and does not touch the templates.
 */
#include "root/MasteryAndAchievementsWiring.h"

#include <memory>
#include <optional>

#include "data/descriptions/GameModeDescription.h"
#include "engine/Engine.h"
#include "match/controller/GameController.h"
#include "menus/achievements/AchievementPanel.h"
#include "menus/mastery/SnakeMasteryPanel.h"
#include "meta/AchievementManager.h"
#include "meta/economy/LevelUpController.h"
#include "root/MainController.h"
#include "ui/rewards/RewardScreenServices.h"

namespace brenmoor {

void InstallMasteryAndAchievementMenus(MainController&) {
    // Templates are registered only with an engine running; the hooks are set either way.
    if (engine::Engine::HasCurrent()) {
        RegisterAchievementTemplates();
        RegisterSnakeMasteryTemplates();
    }
    // Each hook finds the main controller of the moment: a restart replaces it.
    AchievementPanel::managerSource() = []() -> AchievementManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->achievementManager.get() : nullptr;
    };
    RewardScreenServices& services = RewardScreenServices::Get();
    services.tryLevelUpMastery = [](SnakeMasteryComponent& component, std::function<void()> answered,
                                    std::shared_ptr<IRequest>& request) {
        // Cleared first, so a call that finds no controller leaves no earlier request with the
        // caller.
        request = nullptr;
        MainController* mc = MainController::instance;
        LevelUpController* controller = mc != nullptr ? mc->levelUpController() : nullptr;
        // Without a level-up controller this gives false and answered is not called.
        return controller != nullptr && controller->TryLevelUp(component, std::move(answered), request);
    };
    services.currentGameMode = []() -> std::optional<GameMode> {
        // A missing match and a match without a mode description both give no value.
        const GameController* match = GameController::instance;
        const GameModeDescription* mode = match != nullptr ? match->gameModeDescription() : nullptr;
        if (mode == nullptr) return std::nullopt;
        return mode->gameMode;
    };
}

void UninstallMasteryAndAchievementMenus() {
    AchievementPanel::managerSource() = nullptr;
    RewardScreenServices& services = RewardScreenServices::Get();
    services.tryLevelUpMastery = nullptr;
    services.currentGameMode = nullptr;
}

}  // namespace brenmoor
