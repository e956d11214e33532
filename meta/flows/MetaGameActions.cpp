/*
 * Starts the meta-game's screens and ends the action behind each one. Every action class has a
 * static slot for its opener or review flow; Start wraps the action's EndEvent with EndOnce,
 * passes the wrapper on, and calls it itself when the opener returns false. A true return leaves
 * the ending to the screen, so the action stays open until the wrapper is called. The TryEnqueue
 * methods put new actions at the front of the queue, some of them after looking for a duplicate.
 */
#include "meta/flows/MetaGameActions.h"

#include <vector>

#include "core/app/IGameActionQueue.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "meta/RateAppManager.h"

namespace brenmoor {

namespace {

// One opener per action class.
template <class Owner, class Opener>
Opener& OpenerOf() {
    // Owner is part of the key, so two actions whose openers share one signature still get
    // separate slots. A slot starts empty, which tests as false, and setting an empty opener takes
    // the screen away again.
    static Opener opener;
    return opener;
}

// The end handler runs once, however often a screen calls back.
std::function<void()> EndOnce(IGameAction* action) {
    // Shared because copying a std::function copies its captures: with a plain bool, two copies
    // could each end the action.
    auto ended = std::make_shared<bool>(false);
    return [action, ended] {
        // A later call returns here without touching action, so it may come after the action is
        // gone. The flag is set before Invoke, so a handler that calls back in finds it already
        // ended.
        if (*ended) return;
        *ended = true;
        action->EndEvent.Invoke(action);
    };
}

}  // namespace

void ClaimFacebookIncentiveGameAction::SetMenuOpener(MenuOpener opener) {
    OpenerOf<ClaimFacebookIncentiveGameAction, ClaimFacebookIncentiveGameAction::MenuOpener>() = std::move(opener);
}

bool ClaimFacebookIncentiveGameAction::TryEnqueue(IGameActionQueue& queue) {
    if (queue.HasGameAction<ClaimFacebookIncentiveGameAction>()) return false;
    queue.EnqueueGameActionAtFront(std::make_shared<ClaimFacebookIncentiveGameAction>());
    return true;
}

void ClaimFacebookIncentiveGameAction::Start() {
    // An opener may call end and then return false; the shared flag makes that one ending, not
    // two.
    std::function<void()> end = EndOnce(this);
    if (!OpenerOf<ClaimFacebookIncentiveGameAction, ClaimFacebookIncentiveGameAction::MenuOpener>() ||
        !OpenerOf<ClaimFacebookIncentiveGameAction, ClaimFacebookIncentiveGameAction::MenuOpener>()(end))
        end();
}

void CustomerServiceGiftGameAction::SetMenuOpener(MenuOpener opener) {
    OpenerOf<CustomerServiceGiftGameAction, CustomerServiceGiftGameAction::MenuOpener>() = std::move(opener);
}

void CustomerServiceGiftGameAction::Start() {
    std::function<void()> end = EndOnce(this);
    // The opener gets references to this action's own fields, so a screen that needs them after
    // the action is gone must copy them.
    if (!OpenerOf<CustomerServiceGiftGameAction, CustomerServiceGiftGameAction::MenuOpener>() ||
        !OpenerOf<CustomerServiceGiftGameAction, CustomerServiceGiftGameAction::MenuOpener>()(messageId,
                                                                                              sendGiftMessage, end))
        end();
}

void OpenChestGameAction::SetMenuOpener(MenuOpener opener) {
    OpenerOf<OpenChestGameAction, OpenChestGameAction::MenuOpener>() = std::move(opener);
}

// Makes no check for duplicates, unlike the overload for the whole user, and stores the bare
// pointer: the chest must live until Start has handed it on.
void OpenChestGameAction::TryEnqueue(IGameActionQueue& queue, ChestItem* chestItem, ChestOpenMethod openMethod) {
    queue.EnqueueGameActionAtFront(std::make_shared<OpenChestGameAction>(chestItem, openMethod));
}

void OpenChestGameAction::TryEnqueue(IGameActionQueue& queue, BrenmoorLocalUser& localUser) {
    std::vector<ChestItem*> chests;
    // The item list itself: the filtered views do not build with every standard library in use.
    for (const auto& item : localUser.items())
        if (auto* chest = dynamic_cast<ChestItem*>(item.get())) chests.push_back(chest);
    // A second pass, so the item list is not being walked should an action start at once and
    // change it. Of two chests A and B, B goes in last and so ends up ahead of A.
    for (ChestItem* chest : chests) {
        const bool queued = queue.HasGameAction(
            [chest](IGameAction* action) { return action != nullptr && IsOpenChestGameAction(action, chest); });
        if (!queued) TryEnqueue(queue, chest, ChestOpenMethod::Unknown);
    }
}

// The open method is not compared, so an action queued with another method also counts as a
// duplicate. A null action, or one of another class, gives false.
bool OpenChestGameAction::IsOpenChestGameAction(IGameAction* action, const ChestItem* chestItem) {
    auto* open = dynamic_cast<OpenChestGameAction*>(action);
    return open != nullptr && open->chestItem == chestItem;
}

void OpenChestGameAction::Start() {
    std::function<void()> end = EndOnce(this);
    // The null test comes first because the opener call dereferences chestItem.
    if (chestItem == nullptr || !OpenerOf<OpenChestGameAction, OpenChestGameAction::MenuOpener>() ||
        !OpenerOf<OpenChestGameAction, OpenChestGameAction::MenuOpener>()(*chestItem, openMethod, end))
        end();
}

void SnakeUnlockedGameAction::SetMenuOpener(MenuOpener opener) {
    OpenerOf<SnakeUnlockedGameAction, SnakeUnlockedGameAction::MenuOpener>() = std::move(opener);
}

void SnakeUnlockedGameAction::TryEnqueue(IGameActionQueue& queue, const SnakeSkinItemDescription& snake) {
    // Keeps the address alone, so the description must outlive the queued action.
    queue.EnqueueGameActionAtFront(std::make_shared<SnakeUnlockedGameAction>(&snake));
}

void SnakeUnlockedGameAction::Start() {
    std::function<void()> end = EndOnce(this);
    if (snake == nullptr || !OpenerOf<SnakeUnlockedGameAction, SnakeUnlockedGameAction::MenuOpener>() ||
        !OpenerOf<SnakeUnlockedGameAction, SnakeUnlockedGameAction::MenuOpener>()(*snake, end))
        end();
}

void RateAppGameAction::SetReviewFlow(ReviewFlow flow) {
    OpenerOf<RateAppGameAction, RateAppGameAction::ReviewFlow>() = std::move(flow);
}

void RateAppGameAction::Start() {
    std::function<void()> end = EndOnce(this);
    if (rateAppManager == nullptr) {
        end();
        return;
    }
    // An installed flow stands in for the platform's (the developer menu's, or a test's).
    if (const auto& flow = OpenerOf<RateAppGameAction, RateAppGameAction::ReviewFlow>()) {
        // A flow that returns false does not fall through to the platform's; the action just ends.
        if (!flow(*rateAppManager, end)) end();
        return;
    }
    // There is no result to test here, so the action stays open until the manager calls end.
    rateAppManager->ShowRateApp(end);
}

}  // namespace brenmoor
