#pragma once
// The small menus a cosmetic card opens: buying it with game currency (paid on the device
// first, then told to the backend without waiting), the celebration after a purchase, the
// confirmation before equipping, and where a locked card can be obtained.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class Text;
class Transform;
}  // namespace engine
class BrenmoorLocalUser;
class CardIcon;
class IValidationService;
class ItemDescription;
class MenuBase;

// The price button of a card for sale.
class BuyCosmeticButton : public engine::Component {
public:
    engine::Transform* costIconContainer = nullptr;
    engine::Text* costText = nullptr;
    bool hideMenuToShowNotEnoughResourceMenu = false;

    const ItemDescription* itemDescription() const { return itemDescription_; }
    // Hidden for a card of a current or coming battle pass, and for a card without a price.
    void Show(const ItemDescription& description, std::function<void()> purchasedCallback);
    // Pays and grants locally, sends "BuyCardItem", then calls back; short of the first cost,
    // opens that currency's not-enough menu instead.
    void OnBuyClick();

private:
    const ItemDescription* itemDescription_ = nullptr;
    std::function<void()> purchasedCallback_;
    BrenmoorLocalUser* localUser_ = nullptr;
    IValidationService* validationService_ = nullptr;
};

class BuyCardsAndUnlockMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/BuyCardsAndUnlockMenu";

    engine::Transform* spriteIconContainer = nullptr;
    engine::Transform* iconContainer = nullptr;
    BuyCosmeticButton* buyButton = nullptr;
    engine::Text* nameText = nullptr;

    static BuyCardsAndUnlockMenu* Create(const ItemDescription& itemDescription, MenuBase* prevMenu,
                                         std::function<void()> purchasedCallback);
    void Show(const ItemDescription& description, std::function<void()> purchasedCallback);
    // Closes, opens the card-unlocked menu over the menu beneath, then calls back.
    void OnPurchased();
    const ItemDescription* itemDescription() const { return itemDescription_; }

private:
    const ItemDescription* itemDescription_ = nullptr;
    std::function<void()> purchasedCallback_;
};

class CardUnlockedMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/CardUnlockedMenu";

    engine::Transform* iconContainer = nullptr;
    engine::Transform* spriteIconContainer = nullptr;
    engine::Text* nameText = nullptr;

    static CardUnlockedMenu* Create(const ItemDescription& cardItemDescription, MenuBase* prevMenu);
    void Show(const ItemDescription& cardItemDescription);
};

class EquipCardMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/EquipCardMenu";

    engine::Transform* iconContainer = nullptr;
    engine::Transform* spriteIconContainer = nullptr;
    engine::Text* nameText = nullptr;
    std::function<void()> confirmCallback;

    static EquipCardMenu* Create(const ItemDescription& itemDescription, std::function<void()> confirmCallback,
                                 MenuBase* prevMenu);
    void Show(const ItemDescription& itemDescription, std::function<void()> confirm);
    // Equips, then closes this menu and the selection menu under it.
    void OnConfirmClick();
};

class UnlockCardConditionsMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/UnlockCardConditionsMenu";

    CardIcon* cardSpriteIcon = nullptr;
    CardIcon* cardIcon = nullptr;
    engine::Text* rewardContextsText = nullptr;

    static UnlockCardConditionsMenu* Create(const ItemDescription& itemDescription, MenuBase* prevMenu);
    void Show(const ItemDescription& description);
    // One line per way to obtain the card; "ItemNoRewardContext" when there is none.
    std::string FormatRewardContextsText() const;
    const ItemDescription* itemDescription() const { return itemDescription_; }

private:
    const ItemDescription* itemDescription_ = nullptr;
};

// The card's name as the menus show it: its asset name, localised.
std::string LocalizedCardName(const ItemDescription& itemDescription);

}  // namespace brenmoor
