#pragma once
// Placeholder of the game manager: it owns no match yet.
#include <string>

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

    bool hasGame() const { return false; }
    void TryDestroyGame() { initialCustomLevelDescription_.clear(); }
    void RefreshGameQuality() {}
    void Destroy() { userReady_.Unsubscribe(); }

private:
    std::string initialCustomLevelDescription_;
    engine::Subscription userReady_;
};

}  // namespace brenmoor
