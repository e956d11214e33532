/*
 * Shows a finished week's board and turns its pending prize into queued chest openings. The next
 * button sends the claim, the answer fills chestItems, and ClaimRewards queues the chests, closes
 * the menu and runs the callback. claiming_ marks a claim under way, and a chestItems that holds a
 * value, even an empty list, marks one that is done. Game services come through
 * WeeklyChallengeServices, whose getters may be unset or return null.
 */
#include "menus/weekly/WeeklyChallengeEndLeaderboardMenu.h"

#include "backend/nodes/SocialResultNodes.h"
#include "core/app/IGameActionQueue.h"
#include "core/app/IMainController.h"
#include "core/events/GameEventEnums.h"
#include "data/items/Chests.h"
#include "data/items/WeeklyChallenge.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "menus/weekly/WeeklyChallengeLeaderboardPanel.h"
#include "meta/WeeklyChallengeController.h"
#include "meta/flows/MetaGameActions.h"

namespace brenmoor {

WeeklyChallengeEndLeaderboardMenu* WeeklyChallengeEndLeaderboardMenu::Create(
    std::shared_ptr<WeeklyChallengeLeaderboardNode> leaderboard, WeeklyChallengePendingPrizeItem* pendingPrize,
    std::function<void()> callback) {
    if (!engine::Templates::Get().Contains(PREFAB)) {
        engine::Log::Error(std::string("WeeklyChallengeEndLeaderboardMenu.Create: no template at ") + PREFAB);
        return nullptr;
    }
    auto* menu = MenuBase::Create<WeeklyChallengeEndLeaderboardMenu>(PREFAB, MenuBase::topMenu(), true);
    if (menu != nullptr) menu->Show(std::move(leaderboard), pendingPrize, std::move(callback));
    return menu;
}

void WeeklyChallengeEndLeaderboardMenu::Show(std::shared_ptr<WeeklyChallengeLeaderboardNode> leaderboard,
                                             WeeklyChallengePendingPrizeItem* pendingPrize,
                                             std::function<void()> menuCallback) {
    leaderboardNode = std::move(leaderboard);
    pendingPrizeItem = pendingPrize;
    callback = std::move(menuCallback);
    // Calling an empty std::function throws, so the getter is tested before it is called, here and
    // at the other service lookups.
    WeeklyChallengeController* controller =
        WeeklyChallengeServices::Get().controller ? WeeklyChallengeServices::Get().controller() : nullptr;
    WeeklyChallengeItem* item = controller != nullptr ? controller->weeklyChallengeItem() : nullptr;
    // The board needs the panel, the node and the current challenge item; without one of them the
    // menu still opens, with the panel left as it was.
    if (leaderboardPanel != nullptr && leaderboardNode != nullptr && item != nullptr)
        leaderboardPanel->SetLeaderboard(*leaderboardNode, *item);
}

void WeeklyChallengeEndLeaderboardMenu::OnNextButtonClicked() {
    // claiming_ blocks clicks during the request, and chestItems blocks them after the answer.
    if (claiming_ || chestItems) return;
    WeeklyChallengeServices& services = WeeklyChallengeServices::Get();
    WeeklyChallengeController* controller = services.controller ? services.controller() : nullptr;
    if (controller == nullptr || pendingPrizeItem == nullptr || leaderboardNode == nullptr) return;
    // Set before the request goes out, because the answer resets it and might arrive within the
    // call.
    claiming_ = true;
    if (ILoadingScreen* loading = services.loadingScreen ? services.loadingScreen() : nullptr)
        loading->ShowLoadingScreen();
    // The menu may be destroyed before the answer, so the callback holds it weakly. The board is
    // held by a shared pointer, which keeps the node passed by reference alive until then.
    engine::WeakRef<WeeklyChallengeEndLeaderboardMenu> self = this;
    std::shared_ptr<WeeklyChallengeLeaderboardNode> board = leaderboardNode;
    controller->ClaimPendingPrizeItem(*pendingPrizeItem, *board, [self, board](const std::vector<BaseItem*>& items) {
        if (WeeklyChallengeEndLeaderboardMenu* menu = self.Get()) menu->OnPendingPrizeItemClaimed(items);
    });
}

void WeeklyChallengeEndLeaderboardMenu::OnPendingPrizeItemClaimed(const std::vector<BaseItem*>& items) {
    claiming_ = false;
    WeeklyChallengeServices& services = WeeklyChallengeServices::Get();
    if (ILoadingScreen* loading = services.loadingScreen ? services.loadingScreen() : nullptr)
        loading->HideLoadingScreen();
    std::vector<ChestItem*> chests;
    // Only chests are kept: a claim of chest A, coins and chest B leaves A and B, in that order.
    for (BaseItem* item : items)
        if (auto* chest = dynamic_cast<ChestItem*>(item)) chests.push_back(chest);
    // Assigned even when no chest was won, so the claim counts as done and the next button stays
    // blocked.
    chestItems = chests;
    if (WeeklyChallengeController* controller = services.controller ? services.controller() : nullptr) {
        // The event must go out before ClaimRewards, which empties the list. The copy is needed
        // because a vector of ChestItem pointers does not convert to one of BaseItem pointers.
        std::vector<BaseItem*> asItems(chests.begin(), chests.end());
        if (leaderboardNode != nullptr) controller->SendChallengeFinishedAnalyticsEvent(*leaderboardNode, asItems);
    }
    ClaimRewards();
}

void WeeklyChallengeEndLeaderboardMenu::ClaimRewards() {
    if (!chestItems) return;
    if (IGameActionQueue* queue = WeeklyChallengeServices::Get().gameActionQueue
                                      ? WeeklyChallengeServices::Get().gameActionQueue()
                                      : nullptr)
        // Last to first at the front: they open in list order, before anything else queued.
        for (auto it = chestItems->rbegin(); it != chestItems->rend(); ++it)
            queue->EnqueueGameActionAtFront(std::make_shared<OpenChestGameAction>(*it, ChestOpenMethod::WeeklyChallenge));
    // clear() empties the list but leaves the optional holding a value: OnEnable finds nothing to
    // queue again, and the next button still refuses.
    chestItems->clear();
    // The callback is moved to a local before closing, since the menu may not outlive OnBackClick;
    // no member is touched after that call.
    std::function<void()> done = std::move(callback);
    callback = nullptr;
    OnBackClick();
    if (done) done();
}

void WeeklyChallengeEndLeaderboardMenu::OnEnable() {
    MenuBase::OnEnable();
    // Picks up chests that were set but not yet queued; an unclaimed prize or an emptied list does
    // nothing.
    if (chestItems && !chestItems->empty()) ClaimRewards();
}

}  // namespace brenmoor
