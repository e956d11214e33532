#pragma once
// Placeholder of the game manager: it owns no match yet.
#include <functional>
#include <string>
#include "core/app/ManagerJournal.h"

#include "core/app/IMainController.h"
#include "engine/Event.h"

namespace brenmoor {

class RealTimeServiceManager;
class HapticFeedbackManager;
class IMatchmakerService;
class IUserService;
class IValidationService;
class DescriptionLoader;
class FrameTimer;

class GameManager {
public:
    GameManager(IMainController& mainController, RealTimeServiceManager* realTimeServiceManager,
                HapticFeedbackManager* hapticFeedbackManager, IMatchmakerService* matchmakerService,
                IUserService* userService, IValidationService* validationService, DescriptionLoader* descriptionLoader,
                FrameTimer* frameTimer, std::string initialCustomLevelDescription)
        : initialCustomLevelDescription_(std::move(initialCustomLevelDescription)) {
        (void)realTimeServiceManager, (void)hapticFeedbackManager, (void)matchmakerService, (void)userService,
            (void)validationService, (void)descriptionLoader, (void)frameTimer;
        userReady_ = mainController.UserReadyEvent.Subscribe([](BrenmoorLocalUser*) {});
    }
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    bool hasGame() const { return hasGame_; }
    // Stands in for a match until matches exist.
    void SetHasGameForTesting(bool value) { hasGame_ = value; }
    void TryDestroyGame() {
        initialCustomLevelDescription_.clear();
        hasGame_ = false;
    }
    // The match's background and foreground analytics and time-out; recorded until matches exist.
    void OnApplicationBackground() { ++backgroundCount; }
    void OnApplicationForeground(float backgroundTime) {
        ++foregroundCount;
        lastBackgroundTime = backgroundTime;
    }
    // The match's own way back to the main menu: ends it, then calls back.
    void GoToMainMenu(std::function<void()> callback) {
        TryDestroyGame();
        if (callback) callback();
    }
    int backgroundCount = 0;
    int foregroundCount = 0;
    float lastBackgroundTime = 0.0f;
    void RefreshGameQuality() {}
    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }

private:
    std::string initialCustomLevelDescription_;
    bool hasGame_ = false;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"GameManager"};
};

}  // namespace brenmoor
