#pragma once
// The yes-or-no menu many screens open, and the not-enough-resource menus: given a price, the
// menu of the first cost the player cannot pay opens, leading to the shop.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

class CostDescription;
class CostsDescription;
class ItemDescription;
class LocalUser;

class ConfirmMenu : public engine::Component {
public:
    std::function<void()> confirmCallback;
    std::function<void()> cancelCallback;

    // Opens the template over the top menu without hiding it.
    static ConfirmMenu* Create(std::string_view templateName, std::function<void()> confirmCallback,
                               std::function<void()> cancelCallback);
    void Show(std::function<void()> confirm, std::function<void()> cancel);
    // The template's two buttons: close the menu first (showing the one beneath), then call.
    void OnConfirmClick();
    void OnCancelClick();
    // The menu this component belongs to (its object's or a parent's).
    MenuBase* menuBase() const { return gameObject().GetComponentInParent<MenuBase>(); }

private:
    void CloseThenCall(std::function<void()> callback);
};

class NotEnoughResourceMenus {
public:
    static constexpr const char* NOT_ENOUGH_COINS_MENU_PREFAB = "Prefabs/Shop/NotEnoughCoinsMenu";
    static constexpr const char* NOT_ENOUGH_CASH_MENU_PREFAB = "Prefabs/Shop/NotEnoughGemsMenu";
    static constexpr const char* NOT_ENOUGH_TOKENS_MENU_PREFAB = "Prefabs/Shop/NotEnoughTokensMenu";

    // Item description id of a currency -> its menu.
    static const std::map<int, std::string>& currencyPrefabs();

    // The menu of the first cost of the price the user cannot pay, in the price's order
    // (resource costs, then cash); at most one opens. False when none did.
    static bool TryCreate(const LocalUser& user, const CostsDescription& costs, MenuBase* prevMenu, bool hidePrevMenu);
    static bool TryCreate(const LocalUser& user, const CostDescription& cost, MenuBase* prevMenu, bool hidePrevMenu);
    // Over the item's cost component; false without one.
    static bool TryCreate(const LocalUser& user, const ItemDescription& itemToBuy, MenuBase* prevMenu,
                          bool hidePrevMenu);
    // Empty when the cost has no menu.
    static std::string GetMenuPrefab(const CostDescription* cost);
};

// The templates of this file (plain menus with their two buttons where they have them).
void RegisterCommonMenuTemplates();

}  // namespace brenmoor
