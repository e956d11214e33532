/*
 * Opens the menu of granted rewards and carries the caller's callback through it. TryCreate either
 * runs the callback itself or hands it to Show, which fills the panel and keeps the collect button
 * hidden until the panel reports its rewards displayed. A click on that button sends the matching
 * analytics event, then passes the callback to the chest-slots-full menu or runs it directly.
 */
#include "offline/tutorial/screens/TutorialRewardsMenu.h"

#include "data/items/TutorialItems.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "offline/tutorial/script/TutorialStepAnalyticsUtils.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/RewardsPanel.h"

namespace brenmoor {

void TutorialRewardsMenu::TryCreate(GameController* gameController, const TutorialDescription* tutorial,
                                    const TutorialRewards* rewards, bool destroyMenuOnCallback,
                                    std::function<void()> callback) {
    if (rewards == nullptr || rewards->empty()) {
        if (callback) callback();
        return;
    }
    TutorialRewardsMenu* menu = nullptr;
    // The catch turns a missing template into the same null that is tested below, so both cases
    // end in one branch.
    try {
        menu = MenuBase::Create<TutorialRewardsMenu>(PREFAB_PATH, nullptr, false);
    } catch (const engine::TemplateNotFoundError&) {
        menu = nullptr;
    }
    if (menu == nullptr) {
        // Without the menu the tutorial still ends.
        engine::Log::Error(std::string("[TutorialRewardsMenu] No menu at ") + PREFAB_PATH);
        if (callback) callback();
        return;
    }
    menu->Show(gameController, tutorial, *rewards, destroyMenuOnCallback, std::move(callback));
}

void TutorialRewardsMenu::Show(GameController* controller, const TutorialDescription* shownTutorial,
                               const TutorialRewards& rewards, bool destroyOnCallback, std::function<void()> done) {
    gameController = controller;
    tutorial = shownTutorial;
    destroyMenuOnCallback = destroyOnCallback;
    callback = std::move(done);
    if (collectButton != nullptr) collectButton->SetActive(false);
    if (rewardsPanel == nullptr) return;
    // Subscribed before SetRewards, so a panel that raises the event during that call still
    // reveals the button.
    displayed_ = rewardsPanel->RewardsDisplayedEvent.Subscribe([this] { OnRewardsDisplayed(); });
    rewardsPanel->SetRewards(rewards);
}

void TutorialRewardsMenu::OnEnable() {
    if (rewardsPanel != nullptr)
        displayed_ = rewardsPanel->RewardsDisplayedEvent.Subscribe([this] { OnRewardsDisplayed(); });
}

void TutorialRewardsMenu::OnDisable() { displayed_.Unsubscribe(); }

void TutorialRewardsMenu::OnRewardsDisplayed() {
    if (collectButton == nullptr) return;
    collectButton->SetActive(true);
    if (auto* animator = collectButton->GetComponent<engine::Animator>()) animator->Play("Show");
}

void TutorialRewardsMenu::OnNextButtonClicked() {
    // Without a tutorial the id is 0, which an entry left at its default tutorialId would match.
    // The loop stops at the first match, so at most one event goes out per click.
    const int32_t id = tutorial != nullptr ? tutorial->id : 0;
    for (const TutorialRewardAnalytics& entry : analyticsEvents) {
        if (entry.tutorialId != id) continue;
        TutorialStepAnalyticsUtils::Create(entry.stepName).Send();
        break;
    }
    TutorialScriptServices& services = TutorialScriptServices::current();
    QueuedChestItem* chest =
        services.lastExcessQueuedChest ? services.lastExcessQueuedChest(services.localUser) : nullptr;
    MenuBase* menu = gameObject().GetComponent<MenuBase>();
    // The callback leaves the member before the menu is closed or destroyed, and a second click
    // finds nothing to run. A moved-from std::function has an unspecified value, hence the
    // explicit null.
    std::function<void()> done = std::move(callback);
    callback = nullptr;
    if (chest != nullptr && services.openChestSlotsFullMenu) {
        MenuBase* prevMenu = menu != nullptr ? menu->prevMenu() : nullptr;
        engine::Destroy(&gameObject());
        services.openChestSlotsFullMenu(gameController, chest, prevMenu, destroyMenuOnCallback, std::move(done));
        return;
    }
    // The back step is taken first, so the callback runs after the menu has been told to close.
    if (destroyMenuOnCallback && menu != nullptr) menu->OnBackClick();
    if (done) done();
}

}  // namespace brenmoor
