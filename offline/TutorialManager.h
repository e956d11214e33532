#pragma once
// Placeholder of the tutorial manager. Its pending tutorials are none until the tutorial
// subsystem lands; each pending entry makes the action that runs the tutorial.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "core/app/ManagerJournal.h"

#include "core/app/GameActionQueue.h"
#include "core/app/IMainController.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/RequirementEnums.h"
#include "data/items/TutorialItems.h"
#include "engine/Event.h"

namespace brenmoor {

class GameManager;
class IValidationService;

class TutorialManager {
public:
    using TutorialFactory = std::function<std::shared_ptr<IGameAction>()>;

    TutorialManager(IMainController& mainController, GameManager* gameManager, IValidationService* validationService,
                    GameActionQueue* gameActionQueue)
        : gameActionQueue_(gameActionQueue) {
        (void)gameManager, (void)validationService;
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { localUser_ = user; });
    }
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // The tutorials whose requirements hold, first to run first.
    std::vector<TutorialFactory> pendingTutorials;
    bool tutorialRunning = false;
    // The description id of the running tutorial (0 when none).
    int32_t runningTutorialId = 0;

    // Whether the action is one this manager queued to run a tutorial.
    bool IsTutorialAction(const IGameAction* action) const {
        for (const auto& queued : queuedTutorials_)
            if (auto alive = queued.lock(); alive && alive.get() == action) return true;
        return false;
    }

    // Queues the first pending tutorial; false when none qualifies or one runs.
    bool TryTriggerTutorial(std::optional<MenuName> menu, bool queueAtFront) {
        (void)menu;
        if (tutorialRunning || pendingTutorials.empty() || gameActionQueue_ == nullptr) return false;
        std::shared_ptr<IGameAction> action = pendingTutorials.front()();
        pendingTutorials.erase(pendingTutorials.begin());
        queuedTutorials_.push_back(action);
        if (queueAtFront)
            gameActionQueue_->EnqueueGameActionAtFront(std::move(action));
        else
            gameActionQueue_->EnqueueGameAction(std::move(action));
        return true;
    }
    // False for a missing description; otherwise whether the local user's tutorial state lists
    // the description's id as completed.
    bool HasCompleted(const TutorialDescription* tutorialDescription) const {
        if (tutorialDescription == nullptr || localUser_ == nullptr) return false;
        const TutorialStateItem* state = localUser_->FindItem<TutorialStateItem>();
        return state != nullptr && state->IsCompleted(tutorialDescription);
    }
    void SetLocalUser(BrenmoorLocalUser* user) { localUser_ = user; }

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }

private:
    GameActionQueue* gameActionQueue_;
    BrenmoorLocalUser* localUser_ = nullptr;
    std::vector<std::weak_ptr<IGameAction>> queuedTutorials_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"TutorialManager"};
};

}  // namespace brenmoor
