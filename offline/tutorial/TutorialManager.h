#pragma once
// Decides which tutorial runs and when. It keeps the tutorials the player has not completed,
// in the database's order; a trigger in a menu offers the first whose requirements hold there
// and queues it as a TutorialGameAction, so it waits its turn behind other popups and scene
// changes. Starting it plays a level tutorial as a match against the tutorial server, or lays
// a template tutorial over the menus; completing it grants its rewards once, reports it to the
// backend, records it in the player's TutorialStateItem and offers the tutorial that follows.
// One tutorial at a time; a replay (a completed tutorial started again) grants nothing.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/app/ManagerJournal.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "data/items/RequirementEnums.h"
#include "data/items/TutorialItems.h"
#include "engine/Event.h"

namespace brenmoor {

class BrenmoorLocalUser;
class GameManager;
class IGameActionQueue;
class IMainController;
class IValidationService;
class Reward;
class TutorialGameAction;

using TutorialRewards = std::vector<std::shared_ptr<const Reward>>;
// Called with the rewards granted, or none when the tutorial grants nothing (a replay).
using TutorialCompletedCallback = std::function<void(const TutorialRewards* rewards)>;

class TutorialManager {
public:
    TutorialManager(IMainController& mainController, GameManager* gameManager, IValidationService* validationService,
                    IGameActionQueue* gameActionQueue);
    ~TutorialManager();
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // Raised after a tutorial was completed through the normal path.
    engine::Event<const TutorialDescription*> CompletedTutorialEvent;

    // The running tutorial, or none.
    const TutorialDescription* currentTutorial() const { return currentTutorial_; }
    // The context the running tutorial was triggered in, or none.
    const BrenmoorRequirementContext* context() const { return context_ ? &*context_ : nullptr; }
    // The tutorials not completed, in the database's order.
    const std::vector<const TutorialDescription*>& tutorials() const { return tutorials_; }
    BrenmoorLocalUser* user() const { return user_; }
    // The user's tutorial state, or none.
    TutorialStateItem* tutorialStateItem() const;

    // Takes the user and rebuilds the pending list from its tutorial state; none is ignored.
    void LoadUser(BrenmoorLocalUser* user);

    // False at once while a tutorial runs; otherwise the context form in a context of the user
    // and the menu (none: outside any menu).
    bool TryTriggerTutorial(std::optional<MenuName> menu, bool queueAtFront);
    // Queues the first pending tutorial whose requirements hold in the context.
    bool TryTriggerTutorial(const BrenmoorRequirementContext& context, bool queueAtFront);
    // Queues the tutorial when it is given, not completed and its requirements hold in the
    // context (none: a context of the user outside any menu).
    void TryTriggerTutorial(const TutorialDescription* tutorial, const BrenmoorRequirementContext* context,
                            bool queueAtFront);
    // Nothing while a TutorialGameAction runs or waits; otherwise queues one that starts the
    // tutorial in the context.
    void QueueTutorial(const TutorialDescription* tutorial, const BrenmoorRequirementContext* context,
                       bool queueAtFront);
    // Queues the tutorial without checking requirements or completion (the start-tutorial
    // button, the developer menu).
    void ForceStartTutorial(const TutorialDescription* tutorial);

    void StartTutorial(const TutorialDescription* tutorial, const BrenmoorRequirementContext* context);
    void StartLevelTutorial(const LevelTutorialDescription& levelTutorial);
    void StartPrefabTutorial(const PrefabTutorialDescription& prefabTutorial);

    // The script's end. For the running tutorial: completes it (callback, action ended) and
    // offers its next tutorial in the same context. For any other, or with none running, only
    // grants and records it.
    void FinishTutorial(const TutorialDescription* tutorial, TutorialCompletedCallback onCompleted);
    // The rewards granted and the tutorial recorded; none when it was already completed (or
    // there is no user), in which case nothing is granted, sent or recorded.
    std::optional<TutorialRewards> CompleteTutorial(const TutorialDescription* tutorial);
    // The previous form, then the batch closed, the callback, the tutorial's action ended, the
    // manager idle again and CompletedTutorialEvent.
    void CompleteTutorial(const TutorialDescription* tutorial, TutorialCompletedCallback onCompleted);
    // Finishes the tutorial; when it was not the running one, the running tutorial's context
    // is offered the next pending tutorial.
    void SkipTutorial(const TutorialDescription* tutorial, TutorialCompletedCallback onCompleted);
    bool HasCompleted(const TutorialDescription* tutorial) const;

    // Stops listening for users (the main controller calls it on restart).
    void Destroy();

private:
    // Back to idle without completing: the batch closed, the action ended.
    void AbandonTutorial();
    void EndCurrentTutorialAction();
    BrenmoorRequirementContext ContextOrDefault(const BrenmoorRequirementContext* context) const;

    GameManager* gameManager_;
    IValidationService* validationService_;
    IGameActionQueue* gameActionQueue_;
    const TutorialDescription* currentTutorial_ = nullptr;
    std::vector<const TutorialDescription*> tutorials_;
    BrenmoorLocalUser* user_ = nullptr;
    // Lets a queued action that outlives the manager (a restart) start nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::optional<BrenmoorRequirementContext> context_;
    engine::Subscription userReady_;
    engine::Subscription sceneLoaded_;

    ManagerJournal::Entry journal_{"TutorialManager"};
};

}  // namespace brenmoor
