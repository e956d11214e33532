/*
 * Connects the battle pass screens to the running application through function hooks. Installing
 * fills the screens' shared services with lambdas that look up MainController::instance when
 * called, so they hold no pointer to a controller that a restart replaces. The advert, the
 * experience reward entry and the shop's offers are hooked up the same way, process-wide. The
 * purchase rewards hook differs: it is stored in the battle pass manager of the controller passed
 * in. Uninstalling empties the process-wide hooks and takes the shop entry out again.
 */
#include "root/BattlePassWiring.h"

#include <memory>
#include <vector>

#include "core/app/FrameTimer.h"
#include "core/time/IGameDateTime.h"
#include "data/items/Rewards.h"
#include "engine/Engine.h"
#include "menus/battlepass/BattlePassPurchaseMenus.h"
#include "menus/battlepass/BattlePassScreenServices.h"
#include "menus/battlepass/BattlePassTemplates.h"
#include "menus/shop/ShopMenu.h"
#include "meta/BattlePassManager.h"
#include "meta/BattlePassPopup.h"
#include "meta/PurchaseEventManager.h"
#include "meta/PurchaseManager.h"
#include "root/MainController.h"
#include "social/GuildGiftManager.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/RewardEntry.h"

namespace brenmoor {

void InstallBattlePassScreens(MainController& mc) {
    if (engine::Engine::HasCurrent()) RegisterBattlePassTemplates();
    BattlePassScreenServices& services = BattlePassScreenServices::Get();
    // Start from empty services, so no hook of an earlier install survives beside the new ones.
    services = {};
    // Every hook finds the main controller of the moment: a restart replaces it.
    services.battlePassManager = []() -> BattlePassManager* {
        MainController* current = MainController::instance;
        return current != nullptr ? current->battlePassManager.get() : nullptr;
    };
    services.frameTimer = []() -> const FrameTimer* {
        MainController* current = MainController::instance;
        return current != nullptr ? current->frameTimer : nullptr;
    };
    services.purchaseManager = []() -> PurchaseManager* {
        MainController* current = MainController::instance;
        return current != nullptr ? current->purchaseManager.get() : nullptr;
    };
    services.purchaseEventManager = []() -> PurchaseEventManager* {
        MainController* current = MainController::instance;
        return current != nullptr ? current->purchaseEventManager.get() : nullptr;
    };
    // Answers false while there is no controller or gift manager, so a purchasable then counts as
    // having no guild gift.
    services.hasGuildGift = [](const PurchasableDescription& purchasable) {
        MainController* current = MainController::instance;
        return current != nullptr && current->guildGiftManager != nullptr &&
               current->guildGiftManager->FindGift(&purchasable) != nullptr;
    };
    // Without a controller or its game clock the time falls back to the system's UTC time, so
    // callers get a usable value in either case.
    services.now = [] {
        MainController* current = MainController::instance;
        return current != nullptr && current->gameDateTime != nullptr ? current->gameDateTime->NowUtc() : DateTime::UtcNow();
    };
    // The pass's advert: the purchase menu from the main menu, the action ending with the menu.
    ShowBattlePassGameAction::SetScreenOpener([](BattlePassItem& pass, std::function<void()> closed) {
        BaseBattlePassPurchaseMenu* menu = BattlePassUtils::CreateBattlePassPurchaseMenu(pass);
        // False reports that no menu was made; closed has not been called on this path.
        if (menu == nullptr) return false;
        menu->Show(pass, UIType::MainMenu, nullptr, nullptr);
        // The menu is already shown when closed is tied to its destruction, so the advert's action
        // lasts as long as the menu object exists.
        if (MenuBase* base = menu->gameObject().GetComponent<MenuBase>())
            base->DestroyEvent.Add([closed = std::move(closed)](MenuBase*) {
                if (closed) closed();
            });
        return true;
    });
    BattlePassExperienceRewardEntry::currentPass() = []() -> BattlePassItem* {
        MainController* current = MainController::instance;
        return current != nullptr && current->battlePassManager ? current->battlePassManager->battlePass() : nullptr;
    };
    // The shop's offers lead with the pass's slot; it hides itself while there is nothing to sell.
    ShopMenuSections::AddContent(PurchaseMenuFocus::Offers, BattlePassShopEntry::PREFAB_PATH);
    // This hook belongs to one manager object, so the manager must exist before the install, and a
    // new manager needs another install.
    if (mc.battlePassManager)
        mc.battlePassManager->screens().openPurchaseRewards = [](const std::vector<ResourceReward>& granted,
                                                                 std::function<void()> closed) {
            std::vector<std::shared_ptr<const Reward>> rewards;
            // The rewards are copied into shared objects because granted is just a reference
            // passed for the duration of this call.
            for (const ResourceReward& reward : granted) rewards.push_back(std::make_shared<ResourceReward>(reward));
            BattlePassPurchaseRewardsMenu::TryCreate(rewards, true, MenuBase::topMenu(), std::move(closed));
        };
}

void UninstallBattlePassScreens() {
    // The section and path must match the pair given to AddContent at install.
    ShopMenuSections::RemoveContent(PurchaseMenuFocus::Offers, BattlePassShopEntry::PREFAB_PATH);
    BattlePassScreenServices::Get() = {};
    ShowBattlePassGameAction::SetScreenOpener(nullptr);
    BattlePassExperienceRewardEntry::currentPass() = nullptr;
}

}  // namespace brenmoor
