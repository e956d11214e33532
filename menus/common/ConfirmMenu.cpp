/*
 * Opens a yes-or-no menu over the top one and holds its two callbacks until a button closes it,
 * then runs the matching one. Separately, it turns a price into at most one not-enough menu: a
 * cost the user cannot pay is mapped to a template address, and that address is opened. The same
 * addresses are registered at the bottom, as message dialogs that differ only in their title.
 */
#include "menus/common/ConfirmMenu.h"

#include "core/app/GameConstants.h"
#include "data/items/Costs.h"
#include "data/items/ItemDescription.h"
#include "data/items/LocalUser.h"
#include "engine/GameObject.h"
#include "ui/menus/StandardMenus.h"

namespace brenmoor {

ConfirmMenu* ConfirmMenu::Create(std::string_view templateName, std::function<void()> confirmCallback,
                                 std::function<void()> cancelCallback) {
    auto* menu = MenuBase::Create<ConfirmMenu>(templateName, MenuBase::topMenu(), false);
    // Without a menu both callbacks are dropped unrun and the caller gets null.
    if (menu != nullptr) menu->Show(std::move(confirmCallback), std::move(cancelCallback));
    return menu;
}

void ConfirmMenu::Show(std::function<void()> confirm, std::function<void()> cancel) {
    confirmCallback = std::move(confirm);
    cancelCallback = std::move(cancel);
}

// The callback comes by value because closing may destroy this component and its members; the copy
// can still run afterwards.
void ConfirmMenu::CloseThenCall(std::function<void()> callback) {
    // The callback may open another menu; it runs once this one is gone from the chain.
    if (MenuBase* menu = menuBase()) menu->OnBackClick();
    if (callback) callback();
}

void ConfirmMenu::OnConfirmClick() { CloseThenCall(confirmCallback); }

void ConfirmMenu::OnCancelClick() { CloseThenCall(cancelCallback); }

const std::map<int, std::string>& NotEnoughResourceMenus::currencyPrefabs() {
    static const std::map<int, std::string> prefabs{
        {GameConstants::COIN_CURRENCY_ID, NOT_ENOUGH_COINS_MENU_PREFAB},
        {GameConstants::TOKEN_CURRENCY_ID, NOT_ENOUGH_TOKENS_MENU_PREFAB},
    };
    return prefabs;
}

// Null, a resource without an item and a currency outside the map all give an empty string, which
// the callers take as nothing to open.
std::string NotEnoughResourceMenus::GetMenuPrefab(const CostDescription* cost) {
    if (cost == nullptr) return {};
    if (dynamic_cast<const CashCostDescription*>(cost) != nullptr) return NOT_ENOUGH_CASH_MENU_PREFAB;
    if (const auto* resource = dynamic_cast<const ResourceCostDescription*>(cost)) {
        if (resource->resourceItemDescription == nullptr) return {};
        auto it = currencyPrefabs().find(resource->resourceItemDescription->id);
        return it != currencyPrefabs().end() ? it->second : std::string();
    }
    return {};
}

// False covers three cases: the cost is affordable, it has no menu, or the menu could not be made.
// It is no proof that the user can pay.
bool NotEnoughResourceMenus::TryCreate(const LocalUser& user, const CostDescription& cost, MenuBase* prevMenu,
                                       bool hidePrevMenu) {
    if (cost.CanAfford(user)) return false;
    const std::string prefab = GetMenuPrefab(&cost);
    if (prefab.empty()) return false;
    return MenuBase::Create(prefab, prevMenu, hidePrevMenu, nullptr) != nullptr;
}

bool NotEnoughResourceMenus::TryCreate(const LocalUser& user, const CostsDescription& costs, MenuBase* prevMenu,
                                       bool hidePrevMenu) {
    const std::vector<std::unique_ptr<CostDescription>> all = costs.costs();
    // An unaffordable cost without a menu is passed over, so a later one may be shown instead.
    for (const auto& cost : all)
        if (cost != nullptr && TryCreate(user, *cost, prevMenu, hidePrevMenu)) return true;
    // Each cost alone is affordable, yet a resource cost in cash leaves too little cash for the
    // cash cost: that is the cost that cannot be met.
    if (costs.CanAffordAll(user)) return false;
    // With 10 cash, a resource cost worth 8 in cash and a cash cost of 5 each pass alone but need
    // 13 together.
    for (const auto& cost : all) {
        if (dynamic_cast<const CashCostDescription*>(cost.get()) == nullptr) continue;
        const std::string prefab = GetMenuPrefab(cost.get());
        if (!prefab.empty()) return MenuBase::Create(prefab, prevMenu, hidePrevMenu, nullptr) != nullptr;
    }
    return false;
}

bool NotEnoughResourceMenus::TryCreate(const LocalUser& user, const ItemDescription& itemToBuy, MenuBase* prevMenu,
                                       bool hidePrevMenu) {
    const auto* component = itemToBuy.FindComponentDescription<ItemCostComponentDescription>();
    return component != nullptr && TryCreate(user, component->costs, prevMenu, hidePrevMenu);
}

// A currency added to currencyPrefabs needs its template registered here under the same address.
void RegisterCommonMenuTemplates() {
    RegisterMessageDialogTemplate(NotEnoughResourceMenus::NOT_ENOUGH_COINS_MENU_PREFAB, "NotEnoughCoinsMenuTitle",
                                  "NotEnoughResourceMenuText");
    RegisterMessageDialogTemplate(NotEnoughResourceMenus::NOT_ENOUGH_CASH_MENU_PREFAB, "NotEnoughGemsMenuTitle",
                                  "NotEnoughResourceMenuText");
    RegisterMessageDialogTemplate(NotEnoughResourceMenus::NOT_ENOUGH_TOKENS_MENU_PREFAB, "NotEnoughTokensMenuTitle",
                                  "NotEnoughResourceMenuText");
}

}  // namespace brenmoor
