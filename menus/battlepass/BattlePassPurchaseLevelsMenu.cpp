/*
 * Sells a run of battle pass levels that starts at the player's current level. battlePassLevels
 * holds the chosen run; AddLevel and RemoveLevel change its end, and Refresh derives the texts,
 * button states, costs and reward entries from it. Purchase checks the costs that Refresh left
 * behind, sends one request and waits; a granted answer leads through the rewards menu and the
 * reward flow before this menu closes. Show has to come first, since it supplies the pass and the
 * first level.
 */
#include "menus/battlepass/BattlePassPurchaseLevelsMenu.h"

#include <algorithm>
#include <set>

#include "core/events/GameEventEnums.h"
#include "core/utils/GameObjectUtils.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/MetaDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/battlepass/BattlePassPurchaseMenus.h"
#include "menus/battlepass/BattlePassScreenServices.h"
#include "menus/battlepass/BattlePassTrack.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/rewards/MenuRequests.h"
#include "meta/BattlePassManager.h"
#include "meta/flows/RewardsFlows.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

// Returns null when the template is not registered or the menu could not be made; the callback is
// then dropped without being run.
BattlePassPurchaseLevelsMenu* BattlePassPurchaseLevelsMenu::Create(BattlePassItem& battlePass,
                                                                   ContainerRendererFactory* rendererFactory,
                                                                   MenuBase* prevMenu, std::function<void()> callback) {
    if (!engine::Templates::Get().Contains(PREFAB_PATH)) return nullptr;
    auto* menu = MenuBase::Create<BattlePassPurchaseLevelsMenu>(PREFAB_PATH, prevMenu, false);
    if (menu != nullptr) menu->Show(battlePass, rendererFactory, std::move(callback));
    return menu;
}

void BattlePassPurchaseLevelsMenu::Show(BattlePassItem& pass, ContainerRendererFactory* rendererFactory,
                                        std::function<void()> done) {
    battlePass = &pass;
    containerRendererFactory = rendererFactory;
    callback = std::move(done);
    battlePassManager = BattlePassScreenServices::Get().manager();
    // The map holds plain pointers to these children, so both are emptied together.
    if (rewardsContainer != nullptr) GameObjectUtils::DestroyAllChildrenImmediate(&rewardsContainer->gameObject().transform());
    rewardEntries.clear();
    battlePassLevels.clear();
    if (const BattlePassItemDescription* description = pass.battlePassItemDescription())
        if (const BattlePassLevelDescription* level = description->GetLevelDescription(currentLevel()))
            battlePassLevels.push_back(level);
    // An enable that comes before Show has no run to draw, so OnEnable waits for this flag; later
    // enables redraw, as the pass may have changed meanwhile.
    shown_ = true;
    Refresh();
}

void BattlePassPurchaseLevelsMenu::OnEnable() {
    if (shown_) Refresh();
}

void BattlePassPurchaseLevelsMenu::OnDestroy() {
    // Expires the weak pointer held by the purchase handlers first, so an answer from here on
    // leaves the destroyed menu alone.
    alive_.reset();
    // Unsent, the purchase is withdrawn; sent, the manager still applies the answer.
    ReleaseMenuRequest(request_);
}

int32_t BattlePassPurchaseLevelsMenu::currentLevel() const { return battlePass != nullptr ? battlePass->level() : 0; }

// The level reached after buying the run. At level 4 with entries for 4, 5 and 6 it is 4 + 3 = 7,
// which is also the number of the next entry to add.
int32_t BattlePassPurchaseLevelsMenu::targetLevel() const {
    return currentLevel() + static_cast<int32_t>(battlePassLevels.size());
}

int32_t BattlePassPurchaseLevelsMenu::maxLevel() const {
    const BattlePassItemDescription* description = battlePass != nullptr ? battlePass->battlePassItemDescription() : nullptr;
    const BattlePassLevelDescription* last = description != nullptr ? description->GetMaxLevelDescription() : nullptr;
    return last != nullptr ? last->level : 0;
}

void BattlePassPurchaseLevelsMenu::AddLevel() {
    const BattlePassItemDescription* description = battlePass != nullptr ? battlePass->battlePassItemDescription() : nullptr;
    // The last level cannot be bought: nothing follows it.
    if (description == nullptr || targetLevel() >= maxLevel()) return;
    // With a last level of 10 and the player at 4, entries 4 to 9 can be chosen: those six make
    // the target 10, and the check above stops a seventh.
    if (const BattlePassLevelDescription* level = description->GetLevelDescription(targetLevel()))
        battlePassLevels.push_back(level);
    Refresh();
}

void BattlePassPurchaseLevelsMenu::RemoveLevel() {
    if (battlePassLevels.size() <= 1) return;
    battlePassLevels.pop_back();
    Refresh();
}

void BattlePassPurchaseLevelsMenu::Refresh() {
    if (battlePass == nullptr) return;
    const int32_t count = static_cast<int32_t>(battlePassLevels.size());
    const int32_t current = currentLevel();
    std::vector<std::pair<std::string, std::string>> tokens;
    if (count == 1)
        tokens.emplace_back("Level", std::to_string(current));
    else
        tokens.emplace_back("LowerLevel", std::to_string(current));
    // The last level in the run, not the level reached: from 4 with a count of 3 the texts get 4
    // and 6.
    tokens.emplace_back("HigherLevel", std::to_string(current + count - 1));
    tokens.emplace_back("LevelCount", std::to_string(count));
    if (title != nullptr) title->text = battle_pass_text::Localized(count == 1 ? "BuyLevelTitle1" : "BuyLevelTitle2", tokens);
    if (levels != nullptr) levels->text = battle_pass_text::Localized(count == 1 ? "BuyLevelCount1" : "BuyLevelCount2", tokens);

    if (minButton != nullptr) minButton->interactable = count > 1;
    if (plusButton != nullptr) plusButton->interactable = targetLevel() < maxLevel();
    if (buyButton != nullptr) buyButton->interactable = request_ == nullptr;

    // Rebuilt from nothing, since Purchase tests these costs against the user's resources. Entries
    // of 50 and 60 stay separate in costs and appear as 110 in the text.
    costs = CostsDescription{};
    int64_t total = 0;
    for (const BattlePassLevelDescription* level : battlePassLevels)
        for (const CashCostDescription& cash : level->purchaseCosts.cashCosts) {
            costs.cashCosts.push_back(cash);
            total += cash.count;
        }
    if (cost != nullptr) cost->text = std::to_string(total);

    std::vector<std::shared_ptr<const Reward>> chosen;
    // Without a local user no rewards can be created and the list stays empty. Premium rewards
    // join only once the pass is unlocked.
    if (BrenmoorLocalUser* user = BattlePassScreenServices::Get().localUser())
        for (const BattlePassLevelDescription* level : battlePassLevels) {
            for (auto& reward : level->rewards.CreateRewards(*user)) chosen.push_back(std::move(reward));
            if (battlePass->isUnlocked())
                for (auto& reward : level->premiumRewards.CreateRewards(*user)) chosen.push_back(std::move(reward));
        }
    rewards_ = MergeRewardsByItem(chosen);
    if (rewardsTitles != nullptr)
        rewardsTitles->text =
            battle_pass_text::Localized(rewards_.size() == 1 ? "BuyLevelDescription1" : "BuyLevelDescription2", tokens);

    if (rewardsContainer != nullptr) {
        // Five or more entries hang from the parent's right edge with the pivot on that side; four
        // or fewer stretch the container across the parent. Both branches set every value, because
        // removing a level can cross the limit back.
        if (rewards_.size() >= 5) {
            rewardsContainer->anchorMin = {1.0f, 0.0f};
            rewardsContainer->anchorMax = {1.0f, 1.0f};
            rewardsContainer->pivot = {1.0f, 0.5f};
        } else {
            rewardsContainer->anchorMin = {0.0f, 0.0f};
            rewardsContainer->anchorMax = {1.0f, 1.0f};
            rewardsContainer->pivot = {0.5f, 0.5f};
        }
    }
    // Fewer rewards than entries means some entry has lost its reward. Entries still in use are
    // kept and only filled again below.
    if (rewards_.size() < rewardEntries.size()) {
        std::set<int32_t> ids;
        for (const auto& reward : rewards_) ids.insert(reward->itemDescription()->id);
        for (auto it = rewardEntries.begin(); it != rewardEntries.end();) {
            if (ids.count(it->first) != 0) {
                ++it;
                continue;
            }
            if (it->second != nullptr) engine::DestroyImmediate(&it->second->gameObject());
            it = rewardEntries.erase(it);
        }
    }
    for (const auto& reward : rewards_) {
        const int32_t id = reward->itemDescription()->id;
        // A reference into the map, which inserts null for a new id. If no entry can be made, the
        // null is erased again and the next Refresh tries once more.
        BattlePassLevelRewardEntry*& slot = rewardEntries[id];
        if (slot == nullptr && rewardsContainer != nullptr && !rewardEntryTemplate.empty())
            if (engine::GameObject* made = engine::Templates::Get().TryInstantiate(rewardEntryTemplate, &rewardsContainer->gameObject().transform()))
                slot = made->GetComponent<BattlePassLevelRewardEntry>();
        if (slot == nullptr) {
            rewardEntries.erase(id);
            continue;
        }
        slot->Initialize(reward, containerRendererFactory, false, false, false, nullptr);
    }
}

void BattlePassPurchaseLevelsMenu::Purchase() {
    // One press buys once: the button is off until the answer.
    if (request_ != nullptr || battlePass == nullptr || battlePassManager == nullptr) return;
    BrenmoorLocalUser* user = BattlePassScreenServices::Get().localUser();
    if (user == nullptr) return;
    if (NotEnoughResourceMenus::TryCreate(*user, costs, gameObject().GetComponent<MenuBase>(), false)) return;
    // The handlers may outlive this menu, so they test this before they touch a member.
    std::weak_ptr<bool> alive = alive_;
    // Shared with the handlers because an answer can come inside PurchaseLevels, before request_
    // is assigned. A request already answered must not be stored, or the buy button would stay
    // off.
    auto answered = std::make_shared<bool>(false);
    std::shared_ptr<IRequest> request = battlePassManager->PurchaseLevels(
        *battlePass, static_cast<int>(battlePassLevels.size()),
        [this, alive, answered](const BattlePassManager::Rewards& granted) {
            *answered = true;
            if (alive.expired()) return;
            request_.reset();
            OnPurchased(granted);
        },
        // Refused, nothing was bought: the player may try again.
        [this, alive, answered] {
            *answered = true;
            if (alive.expired()) return;
            request_.reset();
            if (buyButton != nullptr) buyButton->interactable = true;
        });
    if (request == nullptr || *answered) return;
    request_ = std::move(request);
    if (buyButton != nullptr) buyButton->interactable = false;
}

void BattlePassPurchaseLevelsMenu::OnPurchased(const std::vector<std::shared_ptr<const Reward>>& granted) {
    engine::WeakRef<BattlePassPurchaseLevelsMenu> self(this);
    // If the rewards menu cannot open, TryCreate runs this callback at once, so the reward flow
    // starts in either case.
    BattlePassPurchaseRewardsMenu::TryCreate(granted, true, gameObject().GetComponent<MenuBase>(), [self] {
        BaseRewardsFlow::Start(
            true,
            [self] {
                BattlePassPurchaseLevelsMenu* live = self.Get();
                if (live == nullptr) return;
                // Taken out before the menu closes, because closing may destroy this component and
                // the callback with it.
                std::function<void()> done = std::exchange(live->callback, nullptr);
                if (MenuBase* menu = live->gameObject().GetComponent<MenuBase>()) menu->OnBackClick(1, true);
                if (done) done();
            },
            ChestOpenMethod::BattlePass);
    });
}

}  // namespace brenmoor
