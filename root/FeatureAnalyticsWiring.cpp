/*
 * Routes game events into the attribution component through subscriptions grouped by lifetime. The
 * constructor finds or creates the component, gives it its hooks and follows the launcher. Events
 * tied to the player are wired in OnUserReady and those of the managers in OnInitialization, and
 * both drop their previous group first, so a repeated event does not report twice. The component
 * is held by a weak reference that each handler resolves when it runs, because the scene can
 * destroy it first. Destroy undoes all of this and also runs from the destructor.
 */
#include "root/FeatureAnalyticsWiring.h"

#include "core/app/DeeplinkManager.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "data/items/TaskBoard.h"
#include "engine/GameObject.h"
#include "meta/AchievementManager.h"
#include "meta/BattlePassManager.h"
#include "meta/ChestManager.h"
#include "meta/PurchaseManager.h"
#include "meta/UnlockGameModeManager.h"
#include "offline/tutorial/TutorialManager.h"
#include "root/AppLauncher.h"
#include "root/MainController.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdPrivacyManager.h"
#include "services/attribution/AttributionBehaviour.h"
#include "social/GuildManager.h"
#include "ui/menus/ShowMenuButton.h"

namespace brenmoor {

// The main controller is kept by reference and read again by the hooks, so it must outlive this
// object.
FeatureAnalyticsWiring::FeatureAnalyticsWiring(MainController& mainController) : mc_(mainController) {
    AttributionBehaviour* existing = AttributionBehaviour::instance();
    // An instance already in the scene is reused, so that constructing this does not add a second
    // component beside it.
    if (existing == nullptr) {
        engine::GameObject* holder = engine::GameObject::Create("AttributionBehaviour");
        existing = holder->AddComponent<NullAttributionBehaviour>();
    }
    attribution_ = engine::WeakRef<AttributionBehaviour>(existing);
    // Asked at the time of use, so a later change of isSandbox takes effect without new wiring.
    existing->analyticsDisabled = [this] { return mc_.isSandbox; };
    // The deeplink manager is looked up when a link arrives; a link that comes while there is none
    // is dropped.
    existing->deeplinkHandler = [this](const std::string& link) {
        if (mc_.deeplinkManager != nullptr) mc_.deeplinkManager->SetDeeplink(link);
    };
    // Without a privacy manager the configuration starts as not consented. Later changes arrive
    // through ConsentChangedEvent, which OnInitialization subscribes to.
    existing->CreateConfig(mc_.adPrivacyManager != nullptr && mc_.adPrivacyManager->consented());
    // Its per-frame work runs from the launcher's hand-over to the next restart.
    if (AppLauncher* launcher = AppLauncher::instance()) {
        // The launcher may have handed over before this constructor runs, so its present state is
        // taken first and the two events below only report changes. With no launcher the enabled
        // state is left as it was.
        existing->SetEnabled(launcher->handedOver());
        launcherReady_ = launcher->ReadyEvent.Subscribe([this] {
            if (AttributionBehaviour* b = attribution_.Get()) b->SetEnabled(true);
        });
        launcherRestart_ = launcher->RestartEvent.Subscribe([this] {
            if (AttributionBehaviour* b = attribution_.Get()) b->SetEnabled(false);
        });
    }
    // The hook is one static slot rather than an event, so it holds a single handler and Destroy
    // has to empty it by hand.
    ShowMenuButton::EnterShopHook() = [this] {
        if (AttributionBehaviour* b = attribution_.Get()) b->OnEnterShop();
    };
    userReady_ = mc_.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    initialization_ = mc_.InitializationEvent.Subscribe([this](IMainController*) { OnInitialization(); });
    // A user who is already there is handled at once instead of waiting for the next
    // UserReadyEvent. The manager subscriptions have no such shortcut here: they are made only in
    // answer to InitializationEvent.
    if (mc_.localUser) OnUserReady(mc_.localUser.get());
}

FeatureAnalyticsWiring::~FeatureAnalyticsWiring() { Destroy(); }

AttributionBehaviour* FeatureAnalyticsWiring::attribution() const { return attribution_.Get(); }

// Subscriptions go first, so that no event reaches a handler while the component is being taken
// down. A second call, such as the destructor's after an explicit one, finds the weak reference
// empty and skips the component.
void FeatureAnalyticsWiring::Destroy() {
    userReady_.Unsubscribe();
    initialization_.Unsubscribe();
    launcherReady_.Unsubscribe();
    launcherRestart_.Unsubscribe();
    ShowMenuButton::EnterShopHook() = nullptr;
    userSubscriptions_.clear();
    managerSubscriptions_.clear();
    if (AttributionBehaviour* behaviour = attribution_.Get()) {
        // Both hooks capture this object, so they are emptied before the component is destroyed
        // and cannot be called into a wiring that is gone.
        behaviour->analyticsDisabled = nullptr;
        behaviour->deeplinkHandler = nullptr;
        // The whole game object goes, also when the constructor found the component instead of
        // creating it.
        engine::DestroyImmediate(&behaviour->gameObject());
    }
    attribution_ = engine::WeakRef<AttributionBehaviour>();
}

// Runs for each user who becomes ready. Clearing first releases the handlers on the previous
// user's items, which would otherwise report next to the new ones.
void FeatureAnalyticsWiring::OnUserReady(BrenmoorLocalUser* user) {
    userSubscriptions_.clear();
    // The handlers look the component up each time: it may be gone before the managers are.
    auto behaviour = [this] { return attribution_.Get(); };
    // This depends on the manager and not on the user, so it stands before the null check and is
    // subscribed even when the user is null.
    if (mc_.unlockGameModeManager)
        userSubscriptions_.push_back(mc_.unlockGameModeManager->UnlockGameModeEvent.Subscribe(
            [behaviour](const std::string& mode) {
                if (AttributionBehaviour* b = behaviour()) b->OnUnlockGameMode(mode);
            }));
    if (user == nullptr) return;
    if (PlayerLevelItem* level = user->playerLevelItem())
        userSubscriptions_.push_back(level->LevelUpEvent.Subscribe([behaviour, level] {
            if (AttributionBehaviour* b = behaviour()) b->OnReachPlayerLevel(level->level);
        }));
    if (TaskBoardItem* board = user->taskBoardItem())
        userSubscriptions_.push_back(board->TaskCompleteEvent.Subscribe([behaviour] {
            if (AttributionBehaviour* b = behaviour()) b->OnQuestComplete();
        }));
}

void FeatureAnalyticsWiring::OnInitialization() {
    // A repeated initialization may come with other managers, so the old subscriptions are dropped
    // before the present ones are subscribed to. A manager that is null at this point is skipped
    // until the next InitializationEvent.
    managerSubscriptions_.clear();
    auto behaviour = [this] { return attribution_.Get(); };
    if (mc_.purchaseManager)
        managerSubscriptions_.push_back(mc_.purchaseManager->PurchaseCompletedEvent.Subscribe(
            [behaviour](const std::optional<std::string>& error, const StoreProduct& product,
                        const std::vector<BaseItem*>& items) {
                // The error is passed on with the product and items, so failed purchases reach the
                // component too and it is left to tell them apart.
                if (AttributionBehaviour* b = behaviour()) b->OnPurchaseCompletedEvent(error, product, items);
            }));
    if (mc_.adPrivacyManager)
        managerSubscriptions_.push_back(mc_.adPrivacyManager->ConsentChangedEvent().Subscribe([behaviour](bool consented) {
            if (AttributionBehaviour* b = behaviour()) b->OnConsentChanged(consented);
        }));
    if (mc_.adManager) {
        managerSubscriptions_.push_back(
            mc_.adManager->AdViewedEvent.Subscribe([behaviour](AdTypeCategory category, bool completed) {
                if (AttributionBehaviour* b = behaviour()) b->OnAdView(category, completed);
            }));
        managerSubscriptions_.push_back(mc_.adManager->AdClickedEvent.Subscribe([behaviour] {
            if (AttributionBehaviour* b = behaviour()) b->OnAdClicked();
        }));
    }
    if (mc_.tutorialManager)
        managerSubscriptions_.push_back(
            mc_.tutorialManager->CompletedTutorialEvent.Subscribe([behaviour](const TutorialDescription* tutorial) {
                if (AttributionBehaviour* b = behaviour()) b->OnTutorialCompleted(tutorial);
            }));
    if (mc_.battlePassManager) {
        managerSubscriptions_.push_back(mc_.battlePassManager->LevelUpEvent.Subscribe([behaviour](int level) {
            if (AttributionBehaviour* b = behaviour()) b->OnBattlePassLevelUp(level);
        }));
        // Battle pass, chests and guild each have a spend event of their own; all three end in
        // OnSpendCurrency.
        managerSubscriptions_.push_back(mc_.battlePassManager->SpendCurrencyEvent.Subscribe(
            [behaviour](std::vector<ResourceCostDescription> costs) {
                if (AttributionBehaviour* b = behaviour()) b->OnSpendCurrency(costs);
            }));
    }
    if (mc_.achievementManager)
        managerSubscriptions_.push_back(mc_.achievementManager->RewardClaimedEvent.Subscribe([behaviour] {
            if (AttributionBehaviour* b = behaviour()) b->OnAchievementUnlock();
        }));
    if (mc_.chestManager) {
        managerSubscriptions_.push_back(mc_.chestManager->OpenChestEvent.Subscribe([behaviour](std::string chestType) {
            if (AttributionBehaviour* b = behaviour()) b->OnOpenChest(chestType);
        }));
        managerSubscriptions_.push_back(
            mc_.chestManager->SpendCurrencyEvent.Subscribe([behaviour](ChestManager::CostList costs) {
                if (AttributionBehaviour* b = behaviour()) b->OnSpendCurrency(costs);
            }));
    }
    if (mc_.guildManager) {
        managerSubscriptions_.push_back(mc_.guildManager->JoinClubEvent.Subscribe([behaviour] {
            if (AttributionBehaviour* b = behaviour()) b->OnJoinClub();
        }));
        // Unlike the other two spend events, this one hands over a pointer, which may be null.
        managerSubscriptions_.push_back(mc_.guildManager->SpendCurrencyEvent.Subscribe(
            [behaviour](const std::vector<ResourceCostDescription>* costs) {
                // Nothing deducted: no spend to report.
                if (AttributionBehaviour* b = behaviour(); b != nullptr && costs != nullptr) b->OnSpendCurrency(*costs);
            }));
    }
}

}  // namespace brenmoor
