/*
 * Picks pending tutorials, runs them through the game action queue and settles their completion. A
 * trigger checks requirements and queues an action; when the queue starts that action,
 * StartTutorial opens a validation batch and launches either a match or a template object, whose
 * script receives the tutorial. The script is expected to come back through FinishTutorial or
 * SkipTutorial, while a failed launch goes through AbandonTutorial. Both ways out close the batch,
 * end the queue's action and clear the running tutorial and its context, so a new way out must do
 * the same or the queue stays blocked.
 */
#include "offline/tutorial/TutorialManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "backend/services/IValidationService.h"
#include "core/app/IGameActionQueue.h"
#include "core/app/IMainController.h"
#include "core/utils/AssetReference.h"
#include "core/utils/SceneUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LevelDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "match/GameManager.h"
#include "offline/tutorial/ITutorialScript.h"
#include "offline/tutorial/TutorialGameAction.h"

namespace brenmoor {

namespace {

void LogError(const std::string& text) { engine::Log::Error("[TutorialManager] " + text, "tutorial"); }

}  // namespace

TutorialManager::TutorialManager(IMainController& mainController, GameManager* gameManager,
                                 IValidationService* validationService, IGameActionQueue* gameActionQueue)
    : gameManager_(gameManager), validationService_(validationService), gameActionQueue_(gameActionQueue) {
    // The game manager is made first and already holds the current user, if any.
    LoadUser(gameManager != nullptr ? gameManager->localUser() : nullptr);
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { LoadUser(user); });
}

TutorialManager::~TutorialManager() { *alive_ = false; }

TutorialStateItem* TutorialManager::tutorialStateItem() const {
    return user_ != nullptr ? user_->FindItem<TutorialStateItem>() : nullptr;
}

// user_ is set before the state item is looked up, because tutorialStateItem() and HasCompleted()
// read it. Without a database the user is still kept, but the pending list stays empty.
void TutorialManager::LoadUser(BrenmoorLocalUser* user) {
    if (user == nullptr) return;
    user_ = user;
    tutorials_.clear();
    if (!DescriptionDatabase::HasInstance()) return;
    DescriptionDatabase& database = DescriptionDatabase::instance();
    if (tutorialStateItem() == nullptr) {
        if (const auto* stateDescription = database.FindDescription<TutorialStateItemDescription>())
            user->FindOrCreateItem(*stateDescription);
        else
            LogError("the database has no tutorial state item description");
    }
    // The list holds pointers to the descriptions, not copies, so they must outlive it. With no
    // state item HasCompleted is false, and each tutorial counts as pending.
    for (const TutorialDescription& tutorial : database.FindDescriptions<TutorialDescription>())
        if (!HasCompleted(&tutorial)) tutorials_.push_back(&tutorial);
}

// ---- triggering

bool TutorialManager::TryTriggerTutorial(std::optional<MenuName> menu, bool queueAtFront) {
    // The null check also protects the dereference of user_ in the next line.
    if (currentTutorial_ != nullptr || user_ == nullptr) return false;
    return TryTriggerTutorial(BrenmoorRequirementContext(*user_, menu), queueAtFront);
}

// True means that a tutorial with satisfied requirements was found, not that it was queued:
// QueueTutorial drops it when another tutorial action is already waiting.
bool TutorialManager::TryTriggerTutorial(const BrenmoorRequirementContext& context, bool queueAtFront) {
    for (const TutorialDescription* tutorial : tutorials_) {
        if (!tutorial->AreRequirementsSatisfied(context)) continue;
        QueueTutorial(tutorial, &context, queueAtFront);
        return true;
    }
    return false;
}

void TutorialManager::TryTriggerTutorial(const TutorialDescription* tutorial, const BrenmoorRequirementContext* context,
                                         bool queueAtFront) {
    if (tutorial == nullptr || HasCompleted(tutorial)) return;
    // ContextOrDefault dereferences user_ when no context is given, so this case has to leave
    // first.
    if (context == nullptr && user_ == nullptr) return;
    if (!tutorial->AreRequirementsSatisfied(ContextOrDefault(context))) return;
    QueueTutorial(tutorial, context, queueAtFront);
}

BrenmoorRequirementContext TutorialManager::ContextOrDefault(const BrenmoorRequirementContext* context) const {
    return context != nullptr ? *context : BrenmoorRequirementContext(*user_, std::nullopt);
}

void TutorialManager::QueueTutorial(const TutorialDescription* tutorial, const BrenmoorRequirementContext* context,
                                    bool queueAtFront) {
    if (tutorial == nullptr || gameActionQueue_ == nullptr) return;
    // One tutorial at a time, running or waiting.
    if (gameActionQueue_->HasGameAction<TutorialGameAction>()) return;
    auto action = std::make_shared<TutorialGameAction>();
    // The action may start long after this call, and callers pass pointers to locals or
    // temporaries, so the context is copied into the handler. An empty copy reaches StartTutorial
    // as null.
    std::optional<BrenmoorRequirementContext> kept;
    if (context != nullptr) kept = *context;
    // The weak pointer expires with the manager, which holds the shared one; the handler must test
    // it before touching `this`.
    std::weak_ptr<bool> alive = alive_;
    action->StartEvent.Add([this, alive, tutorial, kept] {
        if (alive.expired()) return;
        StartTutorial(tutorial, kept ? &*kept : nullptr);
    });
    if (queueAtFront)
        gameActionQueue_->EnqueueGameActionAtFront(std::move(action));
    else
        gameActionQueue_->EnqueueGameAction(std::move(action));
}

void TutorialManager::ForceStartTutorial(const TutorialDescription* tutorial) {
    if (tutorial != nullptr) QueueTutorial(tutorial, nullptr, false);
}

// ---- starting

void TutorialManager::StartTutorial(const TutorialDescription* tutorial, const BrenmoorRequirementContext* context) {
    if (tutorial == nullptr) return;
    context_.reset();
    if (context != nullptr) context_ = *context;
    currentTutorial_ = tutorial;
    if (validationService_ != nullptr) validationService_->StartBatch();
    if (const auto* level = dynamic_cast<const LevelTutorialDescription*>(tutorial)) {
        StartLevelTutorial(*level);
    } else if (const auto* prefab = dynamic_cast<const PrefabTutorialDescription*>(tutorial)) {
        StartPrefabTutorial(*prefab);
    } else {
        // Nothing would ever finish it, and its action would hold the queue for good.
        LogError("tutorial " + std::to_string(tutorial->id) + " is neither a level nor a template tutorial");
        AbandonTutorial();
    }
}

void TutorialManager::StartLevelTutorial(const LevelTutorialDescription& levelTutorial) {
    const LevelDescription* level = levelTutorial.levelDescription();
    if (level == nullptr) {
        // No level, no scene to wait for: the tutorial's action ends here.
        LogError("level tutorial " + std::to_string(levelTutorial.id) + " has no level description");
        AbandonTutorial();
        return;
    }
    if (gameManager_ == nullptr) {
        LogError("no game manager to play level tutorial " + std::to_string(levelTutorial.id));
        AbandonTutorial();
        return;
    }
    const std::string sceneName = level->sceneName;
    const LevelTutorialDescription* tutorial = &levelTutorial;
    // Subscribed before the match is made, so a scene load completing inside StartTutorialLevel is
    // not missed. Scenes with another name are ignored and leave the subscription in place.
    sceneLoaded_ = engine::SceneManager::Get().SceneLoadedEvent.Subscribe(
        [this, sceneName, tutorial](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() != sceneName) return;
            sceneLoaded_.Unsubscribe();
            if (ITutorialScript* script = SceneExtensions::GetComponentInScene<ITutorialScript>(scene, false))
                script->SetTutorial(tutorial);
            else
                LogError("the scene \"" + sceneName + "\" has no tutorial script");
        });
    // The second argument tells the game manager whether this is a replay. On failure
    // AbandonTutorial also drops the scene subscription, so a later load of that scene does not
    // hand the tutorial to a script.
    if (gameManager_->StartTutorialLevel(level, HasCompleted(&levelTutorial)) == nullptr) {
        LogError("the match of level tutorial " + std::to_string(levelTutorial.id) + " could not be made");
        AbandonTutorial();
    }
}

void TutorialManager::StartPrefabTutorial(const PrefabTutorialDescription& prefabTutorial) {
    engine::GameObject* object = nullptr;
    // A failed load becomes a null object and so joins the missing-script path below, which ends
    // the tutorial instead of letting the exception leave the queue's handler.
    try {
        AssetReference reference(prefabTutorial.prefabReference);
        object = AssetReferenceExtensions::InstantiateSync(reference, nullptr, false);
    } catch (const std::exception& error) {
        LogError("template of tutorial " + std::to_string(prefabTutorial.id) + ": " + error.what());
        object = nullptr;
    }
    ITutorialScript* script = object != nullptr ? object->GetComponent<ITutorialScript>() : nullptr;
    if (script == nullptr) {
        LogError("tutorial " + std::to_string(prefabTutorial.id) + " has no template with a tutorial script at \"" +
                 prefabTutorial.prefabReference + "\"");
        // An object without a script could not be driven or finished, so it must not stay in the
        // scene.
        if (object != nullptr) engine::Destroy(object);
        AbandonTutorial();
        return;
    }
    script->SetTutorial(&prefabTutorial);
}

// ---- completing

void TutorialManager::FinishTutorial(const TutorialDescription* tutorial, TutorialCompletedCallback onCompleted) {
    if (tutorial == nullptr) return;
    // Not the running tutorial (or none runs): it is only granted and recorded.
    if (currentTutorial_ == nullptr || tutorial->id != currentTutorial_->id) {
        CompleteTutorial(tutorial);
        return;
    }
    // Copied because completing clears context_. The next tutorial is offered only after
    // completion has ended the current action; before that, QueueTutorial would refuse it. A null
    // nextTutorial is ignored.
    const std::optional<BrenmoorRequirementContext> kept = context_;
    CompleteTutorial(tutorial, std::move(onCompleted));
    TryTriggerTutorial(tutorial->nextTutorial, kept ? &*kept : nullptr, false);
}

// The completion check at the top is what makes rewards a one-time grant. Rewards are applied
// before the report, because the report lists the items they touched.
std::optional<TutorialRewards> TutorialManager::CompleteTutorial(const TutorialDescription* tutorial) {
    if (tutorial == nullptr || user_ == nullptr || HasCompleted(tutorial)) return std::nullopt;
    TutorialRewards rewards = tutorial->CreateRewards(*user_);
    std::vector<std::shared_ptr<BaseItem>> rewardedItems;
    for (const auto& reward : rewards) {
        if (reward == nullptr) continue;
        for (BaseItem* item : reward->Apply(*user_)) {
            // Several rewards may touch one item, yet it is reported once: if the first returns
            // items X and Y and the second X again, the list is X, Y.
            std::shared_ptr<BaseItem> shared = user_->SharedItem(item);
            if (shared != nullptr &&
                std::find(rewardedItems.begin(), rewardedItems.end(), shared) == rewardedItems.end())
                rewardedItems.push_back(std::move(shared));
        }
    }
    if (validationService_ != nullptr) validationService_->CompleteTutorial(*tutorial, rewardedItems);
    const int32_t id = tutorial->id;
    // Matched by id; a tutorial that was force-started and is not pending removes nothing.
    tutorials_.erase(std::remove_if(tutorials_.begin(), tutorials_.end(),
                                    [id](const TutorialDescription* pending) { return pending->id == id; }),
                     tutorials_.end());
    if (TutorialStateItem* state = tutorialStateItem())
        state->Add(*tutorial);
    else
        LogError("no tutorial state to record tutorial " + std::to_string(id) + " in");
    return rewards;
}

// The batch closes after the grant, so the completion report falls inside it. The callback gets
// null for a replay, but a non-null empty list for a first completion without rewards. The event
// comes last, when the manager is idle, so a listener can queue a tutorial; that one then takes
// precedence over the nextTutorial offered by FinishTutorial.
void TutorialManager::CompleteTutorial(const TutorialDescription* tutorial, TutorialCompletedCallback onCompleted) {
    const std::optional<TutorialRewards> rewards = CompleteTutorial(tutorial);
    if (validationService_ != nullptr) validationService_->EndBatch();
    if (onCompleted) onCompleted(rewards ? &*rewards : nullptr);
    EndCurrentTutorialAction();
    context_.reset();
    currentTutorial_ = nullptr;
    sceneLoaded_.Unsubscribe();
    CompletedTutorialEvent.Invoke(tutorial);
}

void TutorialManager::SkipTutorial(const TutorialDescription* tutorial, TutorialCompletedCallback onCompleted) {
    // Copied first, since finishing the running tutorial clears context_.
    const std::optional<BrenmoorRequirementContext> kept = context_;
    FinishTutorial(tutorial, std::move(onCompleted));
    if (context_ && kept) TryTriggerTutorial(*kept, false);
}

bool TutorialManager::HasCompleted(const TutorialDescription* tutorial) const {
    if (tutorial == nullptr) return false;
    const TutorialStateItem* state = tutorialStateItem();
    return state != nullptr && state->IsCompleted(tutorial);
}

// The tutorial stays in the pending list and can be triggered again; neither the completion
// callback nor CompletedTutorialEvent is raised.
void TutorialManager::AbandonTutorial() {
    sceneLoaded_.Unsubscribe();
    if (validationService_ != nullptr) validationService_->EndBatch();
    EndCurrentTutorialAction();
    context_.reset();
    currentTutorial_ = nullptr;
}

void TutorialManager::EndCurrentTutorialAction() {
    if (gameActionQueue_ == nullptr) return;
    // The cast keeps another kind of action, or an empty queue, untouched. A tutorial action that
    // is still waiting is not ended either.
    if (auto* action = dynamic_cast<TutorialGameAction*>(gameActionQueue_->currentGameAction())) action->End();
}

void TutorialManager::Destroy() {
    journal_.Destroyed();
    userReady_.Unsubscribe();
    sceneLoaded_.Unsubscribe();
    // The tear-down frees the user next; a launch notification or a deep link of the restart
    // asks this manager until the next start-up replaces it.
    context_.reset();
    // With no user, menu triggers return false and CompleteTutorial grants nothing, although the
    // pending list is still filled.
    user_ = nullptr;
}

}  // namespace brenmoor
