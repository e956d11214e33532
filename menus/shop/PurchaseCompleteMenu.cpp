/*
 * Builds and fills the dialog shown after a purchase, and registers the templates for it and for
 * the two ads-removed notes. Create instantiates the template by its prefab name and passes the
 * purchasable to Show, which writes either an amount or a localized title.
 * RegisterPurchaseCompleteMenuTemplates has to run before Create for that name to be known.
 */
#include "menus/shop/PurchaseCompleteMenu.h"

#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/MetaDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "meta/shop/ShopGameActions.h"
#include "meta/shop/ShopOffers.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

MenuBase* PurchaseCompleteMenu::Create(const PurchasableDescription* purchasable) {
    return Create(purchasable, MenuBase::topMenu());
}

// Returns the MenuBase that holds the dialog rather than the dialog component, or null when the
// menu could not be created.
MenuBase* PurchaseCompleteMenu::Create(const PurchasableDescription* purchasable, MenuBase* prevMenu) {
    auto* menu = MenuBase::Create<PurchaseCompleteMenu>(ShowPurchaseCompleteGameAction::PREFAB_NAME, prevMenu, false);
    if (menu == nullptr) return nullptr;
    menu->Show(purchasable);
    return menu->gameObject().GetComponentInParent<MenuBase>();
}

// A first reward of 500 gives "500". A count of 1 says little, so the title of an offer that sells
// this purchasable is used instead, and an empty string if there is none. Offers are matched by
// address, so the argument must be the very object the offer points to.
std::string PurchaseCompleteMenu::AmountOrOfferTitle(const PurchasableDescription& purchasable) {
    const RewardDescription* first = purchasable.rewards.first();
    if (first != nullptr && first->GetCount() >= 2) return std::to_string(first->GetCount());
    if (!DescriptionDatabase::HasInstance()) return std::string();
    for (const ShopOfferItemDescription& offer :
         DescriptionDatabase::instance().FindDescriptions<ShopOfferItemDescription>())
        if (offer.purchasable == &purchasable) return offer.title();
    return std::string();
}

void PurchaseCompleteMenu::Show(const PurchasableDescription* purchasable) {
    if (purchasable == nullptr) return;
    iconSprite = purchasable->iconSpriteReference;
    std::string shown = AmountOrOfferTitle(*purchasable);
    // Digits alone count as an amount and skip localization: "500" is shown as it is, while a text
    // with any other character is looked up as a key.
    const bool isAmount = !shown.empty() && shown.find_first_not_of("0123456789") == std::string::npos;
    // A single item that no offer sells still says what happened.
    if (shown.empty()) shown = DEFAULT_TEXT;
    if (!isAmount)
        if (ILocalization* localization = ILocalization::instance()) shown = localization->Get(shown);
    if (countNameText != nullptr) countNameText->text = shown;
}

void PurchaseCompleteMenu::OnOkClick() {
    if (MenuBase* menu = gameObject().GetComponentInParent<MenuBase>()) menu->OnBackClick();
}

void RegisterPurchaseCompleteMenuTemplates() {
    engine::Templates::Get().Register(ShowPurchaseCompleteGameAction::PREFAB_NAME, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root);
        auto* menu = root.AddComponent<PurchaseCompleteMenu>();
        dialog_look::Title(root, "TitleText", "PurchaseCompleteMenuTitle");
        // Created empty; Show writes the text once the menu exists.
        menu->countNameText = dialog_look::Message(root, "CountNameText", "");
        dialog_look::ButtonRow(
            {dialog_look::Button(root, "OkButton", "PurchaseCompleteMenuOkButton", [menu] { menu->OnOkClick(); })});
    });
    // The ads-removed notes: a title, a line and a button that closes them.
    const auto adsRemoved = [](const char* address, const std::string& keys) {
        // `keys` is captured by value because the builder runs later, after the registering call
        // has returned. "RemoveRewardedAdCompleteMenu" becomes that name plus "Title" for the
        // heading and plus "Text" for the message.
        engine::Templates::Get().Register(address, [keys](engine::GameObject& root) {
            auto* menu = root.AddComponent<MenuBase>();
            dialog_look::ScaledCanvas(root);
            dialog_look::Card(root);
            dialog_look::Title(root, "TitleText", keys + "Title");
            dialog_look::Message(root, "MessageText", keys + "Text");
            dialog_look::ButtonRow({dialog_look::Button(root, "OkButton", "PurchaseCompleteMenuOkButton",
                                                        [menu] { menu->OnBackClick(); })});
        });
    };
    adsRemoved(RemoveInterstitialAdsGameAction::PREFAB_NAME, "RemoveInterstitialAdCompleteMenu");
    adsRemoved(RemoveRewardedAdsGameAction::PREFAB_NAME, "RemoveRewardedAdCompleteMenu");
}

}  // namespace brenmoor
