#pragma once
// Shop offers on screen: the entry of one offer (texts, timer, reward rows, snake preview and
// the buy component it wraps), its content rows, the offer popup, and the two main-menu
// buttons that open the popup.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/main/MainMenu.h"
#include "services/analytics/UIInteraction.h"
#include "ui/localization/ILocalizable.h"

namespace brenmoor {

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class AppointmentTimeLeftText;
class BaseItem;
class CostField;
class PurchasableShopEntry;
class PurchasableTooltip;
class RewardDescription;
class SendOfferUIInteractionAnalyticsEventButton;
class ShopOfferItem;
class SnakeRender;
class SnakeSkinItemDescription;
struct ShopOfferItemContent;

using OfferPurchasedCallback = std::function<void(const std::vector<BaseItem*>&)>;

// One content row of an offer: the reward's name and amount, and the offer's label, picture
// or model for it.
class ShopOfferReward : public engine::Component, public ILocalizable {
public:
    static constexpr const char* LABEL_FORMAT = "shopOffer_label_{0}";

    engine::Text* titleText = nullptr;
    engine::Text* quantityText = nullptr;
    engine::Text* labelText = nullptr;
    engine::Image* illustration = nullptr;
    engine::Transform* templateContainer = nullptr;
    // The address of the picture shown.
    std::string illustrationSprite;

    void SetReward(const RewardDescription& reward, const ShopOfferItemContent& content);
    // The name and the label in the current language (again after a language is loaded).
    void Localize() override;

private:
    bool set_ = false;
    std::string titleKey_;
    std::string labelKey_;
};

class ShopOfferEntry : public engine::Component, public ILocalizable {
public:
    engine::Text* headerText = nullptr;  // may be none
    engine::Text* titleText = nullptr;   // may be none
    AppointmentTimeLeftText* timeLeftText = nullptr;
    CostField* costField = nullptr;
    engine::Text* priceText = nullptr;
    engine::Button* buyButton = nullptr;
    bool showPurchaseComplete = true;
    PurchasableTooltip* tooltip = nullptr;  // may be none
    std::vector<ShopOfferReward*> rewardEntries;
    SnakeRender* snakeRender = nullptr;  // may be none
    ShopOfferItem* shopOfferItem = nullptr;

    virtual void SetShopOfferItem(ShopOfferItem* offer, OfferUISource offerUiSource, OfferPurchasedCallback purchasedCallback);
    void OnPurchased(const std::vector<BaseItem*>& items, const OfferPurchasedCallback& purchasedCallback);
    PurchasableShopEntry* purchasableShopEntry() const;

    // The first resource reward of the offer that is a snake skin; none without one.
    static const SnakeSkinItemDescription* FindSnakeSkin(const ShopOfferItem& offer);
    // The header and the title in the current language (again after a language is loaded).
    void Localize() override;

protected:
    // The keys of the texts shown, kept rather than the offer item the user may drop.
    bool set_ = false;
    std::string headerKey_;
    std::string titleKey_;
};

// The entry of an offer dressed in the offer's own colours and pictures.
class SnakeShopOfferEntry : public ShopOfferEntry {
public:
    engine::Image* mainBackground = nullptr;
    engine::Image* entryBackground = nullptr;
    engine::Image* outline1 = nullptr;
    engine::Image* outline2 = nullptr;
    engine::Text* descriptionText = nullptr;
    // The addresses of the pictures shown, by image.
    std::string mainBackgroundSprite, entryBackgroundSprite, outlineSprite;

    void SetShopOfferItem(ShopOfferItem* offer, OfferUISource offerUiSource,
                          OfferPurchasedCallback purchasedCallback) override;
    void Localize() override;

private:
    std::string descriptionKey_;
};

// The offer popup: the entry on it sells the offer; a store purchase closes it as soon as it is
// handed over.
class ShopOfferMenu : public engine::Component {
public:
    SnakeRender* snakeRender = nullptr;  // may be none
    std::string colorSelectionButtonTemplate;
    engine::Transform* colorButtons = nullptr;
    bool showPreviousMenu = true;
    ShopOfferItem* shopOfferItem = nullptr;

    // The offer's popup over the top menu, hiding it; none without a template.
    static ShopOfferMenu* Open(ShopOfferItem& offer);
    void SetShopOfferItem(ShopOfferItem* offer);
    virtual void InitSnake(const SnakeSkinItemDescription& snakeSkin);
    void OnPurchased();
    void OnDestroy() override;

private:
    engine::Subscription buyClicked_;
    bool closing_ = false;
};

// A main-menu button of one offer: its icon and timer; a tap opens the offer's popup.
class BaseShopOfferButton : public MainMenuShopButton<ShopOfferItem> {
public:
    SendOfferUIInteractionAnalyticsEventButton* analyticsEventButton = nullptr;
    engine::Transform* spriteIconContainer = nullptr;
    AppointmentTimeLeftText* timeLeftText = nullptr;
    ShopOfferItem* shopOfferItem = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Refresh(ShopOfferItem* offer) override;
    void OnClick() override;

private:
    engine::Subscription purchaseCompleted_;
};

// The promoted offer, targeted offers left out.
class ShopOfferButton : public BaseShopOfferButton {
public:
    ShopOfferItem* GetContent() override;
};

// The targeted offer.
class ShopUpsellBundleButton : public BaseShopOfferButton {
public:
    ShopOfferItem* GetContent() override;
};

}  // namespace brenmoor
