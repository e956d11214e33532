#pragma once
// The screens that confirm a purchase: the purchase-complete menu (the purchasable's icon and
// either the amount of its first reward or, for a single item, the title of the offer that
// sold it) and the two menus that tell the player an ad kind is gone.
#include <string>

#include "engine/Component.h"

namespace brenmoor::engine {
class Text;
}

namespace brenmoor {

class MenuBase;
class PurchasableDescription;

class PurchaseCompleteMenu : public engine::Component {
public:
    // Opens the menu for the purchasable over the top menu, without hiding it.
    static constexpr const char* DEFAULT_TEXT = "PurchaseCompleteMenuDefaultText";

    static MenuBase* Create(const PurchasableDescription* purchasable);
    // Over `prevMenu`, without hiding it.
    static MenuBase* Create(const PurchasableDescription* purchasable, MenuBase* prevMenu);
    void Show(const PurchasableDescription* purchasable);
    void OnOkClick();

    // The amount of the first reward when it is 2 or more; else the localisation key of the
    // title of the offer whose purchasable it is (empty when no offer sells it: the menu then shows DEFAULT_TEXT).
    static std::string AmountOrOfferTitle(const PurchasableDescription& purchasable);

    // The first reward's count, the selling offer's title, or the default text.
    engine::Text* countNameText = nullptr;
    // The address of the icon shown.
    std::string iconSprite;
};

// The purchase-complete and ads-removed templates.
void RegisterPurchaseCompleteMenuTemplates();

}  // namespace brenmoor
