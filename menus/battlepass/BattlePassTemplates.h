#pragma once
// The templates of the battle pass screens, made from the engine's primitives.
namespace brenmoor {

namespace engine {
class GameObject;
}

struct BattlePassTemplateNames {
    static constexpr const char* IAP_ENTRY = "Prefabs/BattlePass/BattlePassIapEntry";
    static constexpr const char* LEVEL_ENTRY = "Prefabs/BattlePass/BattlePassLevelEntry";
    static constexpr const char* EMPTY_ENTRY = "Prefabs/BattlePass/BattlePassLevelEmptyEntry";
    static constexpr const char* REWARD_ENTRY = "Prefabs/BattlePass/BattlePassLevelRewardEntry";
    static constexpr const char* PREMIUM_REWARD_ENTRY = "Prefabs/BattlePass/BattlePassLevelPremiumRewardEntry";
    static constexpr const char* PURCHASE_MENU = "Prefabs/BattlePass/BattlePassPurchaseMenu";
    static constexpr const char* TITLE_AND_SUBHEADING = "Prefabs/BattlePass/BattlePassTitleAndSubheading";
    // The shop's entry of a pass: the plain one a pass names, the dynamic one the slot makes.
    static constexpr const char* SHOP_PURCHASE_ENTRY = "Prefabs/BattlePass/BattlePassShopPurchaseEntry";
    static constexpr const char* DYNAMIC_SHOP_PURCHASE_ENTRY = "Prefabs/BattlePass/Dynamic/DynamicBattlePassShopPurchaseEntry";
    static constexpr const char* SHOP_TITLE_AND_SUBHEADING = "Prefabs/BattlePass/BattlePassShopTitleAndSubheading";
};

void RegisterBattlePassTemplates();
// The main menu's battle pass button, under `root`.
void AddBattlePassButton(engine::GameObject& root);

}  // namespace brenmoor
