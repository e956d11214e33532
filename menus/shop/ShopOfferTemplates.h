#pragma once
// Our templates of the shop offers: the list and shop entries an offer names, the no-offer
// panel, the offer popup, and the main menu's two offer buttons.
namespace brenmoor {

namespace engine {
class GameObject;
}

struct ShopOfferTemplates {
    static constexpr const char* LIST_ENTRY = "Prefabs/Shop/ShopOfferListEntry";
    static constexpr const char* SHOP_ENTRY = "Prefabs/Shop/SnakeShopOfferEntry";
    static constexpr const char* NO_OFFER_PANEL = "Prefabs/Shop/NoOfferPanel";
    static constexpr const char* COLOR_BUTTON = "Prefabs/Shop/OfferColorSelectionButton";
    static constexpr const char* POPUP = "Prefabs/Shop/ShopOfferMenu";
    // The panels a shop section holds (the shop menu sets their source).
    static constexpr const char* SPECIAL_OFFER_PANEL = "Prefabs/Shop/SpecialOfferPanel";
    static constexpr const char* TARGETED_OFFER_PANEL = "Prefabs/Shop/TargetedOfferPanel";
    static constexpr const char* COMBINED_OFFER_PANEL = "Prefabs/Shop/CombinedOfferPanel";
    // Followed by the offer type's name ("Prefabs/Shop/UniversalOfferPanel/DailyDealGem").
    static constexpr const char* UNIVERSAL_OFFER_PANEL = "Prefabs/Shop/UniversalOfferPanel/";

    // With an engine current.
    static void Register();
    // The promoted-offer and upsell buttons, top right; hidden while they have no offer.
    static void AddMainMenuButtons(engine::GameObject& root);
};

}  // namespace brenmoor
