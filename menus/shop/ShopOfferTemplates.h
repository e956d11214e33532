#pragma once
// Our templates of the shop offers: the list and shop entries an offer names, the no-offer
// panel, the offer popup, and the main menu's two offer buttons.
#include <glm/vec2.hpp>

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
    // The promoted-offer and upsell buttons, top right; hidden while they have no offer. The
    // promoted offer's place (from the top-right corner) and size are the snake pack button's
    // too: wide enough for a three-unit countdown.
    static constexpr glm::vec2 MAIN_MENU_OFFER_POSITION{-285.0f, -170.0f};
    static constexpr glm::vec2 MAIN_MENU_BUTTON_SIZE{120.0f, 96.0f};
    static void AddMainMenuButtons(engine::GameObject& root);
};

}  // namespace brenmoor
