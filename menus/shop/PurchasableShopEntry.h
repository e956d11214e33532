#pragma once
// The component behind every buy button of the shop: it shows one purchasable (icon, reward
// amounts, a tooltip of the contents) and runs one of the two purchase roads. A store product
// (IapShopEntry) is handed to the purchase-event manager and waits for the reward manager's
// completion or the purchase failure; a game-currency product (ShopProductShopEntry) is
// confirmed, sent to the validation service and applied here from the returned item nodes.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor {

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class BaseItem;
class BrenmoorLocalUser;
class CostField;
class IapDescription;
class IapRewardManager;
class IGameActionQueue;
class IGameDateTime;
class IRequirementContext;
class ILoadingScreen;
class IValidationService;
class MenuBase;
class PurchasableDescription;
class PurchaseEventManager;
class PurchaseManager;
class PurchaseProductGameAction;
class PurchaseShopProductValidationResultNode;
class RewardDescription;
class ShopOfferManager;
class ShopPackDescription;
class ShopPackManager;
class ShopProductDescription;
class SnakeSkinItemDescription;
enum class TransactionUISource : int32_t;

// What the entries reach of the running game; the composition root fills it.
struct ShopEntryContext {
    BrenmoorLocalUser* localUser = nullptr;
    IValidationService* validationService = nullptr;
    PurchaseManager* purchaseManager = nullptr;
    PurchaseEventManager* purchaseEventManager = nullptr;
    IapRewardManager* iapRewardManager = nullptr;
    IGameActionQueue* gameActionQueue = nullptr;
    ILoadingScreen* loadingScreen = nullptr;
    // Whether a guild gift goes with the product.
    std::function<bool(const PurchasableDescription&)> hasGuildGift;
    // Opens the confirmation of a game-currency purchase over `prevMenu`; `confirm` runs on
    // confirmation only.
    std::function<void(const ShopProductDescription&, MenuBase* prevMenu, std::function<void()> confirm)>
        openConfirmMenu;
    // What the pack and offer screens list, by the game clock.
    ShopPackManager* shopPackManager = nullptr;
    ShopOfferManager* shopOfferManager = nullptr;
    IGameDateTime* gameDateTime = nullptr;
    IRequirementContext* requirementContext = nullptr;
    // Opens the snake pack menu of a skin over `prevMenu`; `confirmed` runs after a purchase.
    std::function<void(const SnakeSkinItemDescription&, const ShopPackDescription&, TransactionUISource,
                       MenuBase* prevMenu, std::function<void()> confirmed)>
        openSnakePackMenu;
};

struct ShopEntryServices {
    std::function<ShopEntryContext()> source;
    static ShopEntryServices& Get();
    static ShopEntryContext Current();
};

// The contents tooltip of a purchasable: a title and one line per reward.
class PurchasableTooltip : public Tooltip {
public:
    engine::RectTransform* bgTransform = nullptr;
    std::vector<const RewardDescription*> rewards;

    void SetRewards(std::vector<const RewardDescription*> value);
    void OnEnable() override;
    // The title, a blank line, then "count name" per reward (" - type" for a customisation
    // item), one a line, without the last line end.
    static std::string BuildText(const std::vector<const RewardDescription*>& rewards);

private:
    void Rebuild();
};

class PurchasableShopEntry : public engine::Component {
public:
    // The id of a purchasable the entry shows by itself when it starts (0: none).
    int32_t purchasableReference = 0;
    engine::Image* iconContainer = nullptr;
    engine::Transform* templateIconContainer = nullptr;
    std::vector<engine::Text*> rewardCountTexts;
    engine::GameObject* tooltipButton = nullptr;
    PurchasableTooltip* tooltip = nullptr;
    bool showPurchaseComplete = false;
    engine::Button* buyButton = nullptr;
    const PurchasableDescription* purchasable = nullptr;
    std::function<void(const std::vector<BaseItem*>&)> purchasedCallback;
    // The address of the product's icon sprite when it has one.
    std::string iconSprite;

    ~PurchasableShopEntry() override;

    void Start() override;
    virtual void SetPurchasable(const PurchasableDescription* value,
                                std::function<void(const std::vector<BaseItem*>&)> callback);
    virtual void OnBuyClick() = 0;
    // The common end of a game-currency purchase: the follow-up screens at the front of the
    // queue, then the callback.
    void OnPurchased(const std::vector<BaseItem*>& items);

    // Each reward in order, a chest replaced by its random-drop line (when it has one) and
    // its own rewards. The display-only lines are owned by `keep`.
    static std::vector<const RewardDescription*> EffectiveRewards(
        const PurchasableDescription& purchasable, std::vector<std::unique_ptr<RewardDescription>>& keep);

protected:
    void BindBuyButton();
    MenuBase* holdingMenu() const;

private:
    std::vector<std::unique_ptr<RewardDescription>> dummyRewards_;
};

class IapShopEntry : public PurchasableShopEntry {
public:
    engine::Event<> BuyButtonClickedEvent;
    engine::Text* priceText = nullptr;
    engine::GameObject* uiGuildGiftRoot = nullptr;
    TransactionUISource uiSource{};
    std::shared_ptr<PurchaseProductGameAction> purchaseProductGameAction;

    const IapDescription* iap() const;
    void SetPurchasable(const PurchasableDescription* value,
                        std::function<void(const std::vector<BaseItem*>&)> callback) override;
    void OnBuyClick() override;
    void PurchaseFinished();
    void PurchaseComplete(const std::vector<BaseItem*>& items);
    void OnDestroy() override;
    bool isWaiting() const { return waiting_; }

private:
    void WritePrice();

    bool waiting_ = false;
    engine::Subscription initialized_;
    engine::Subscription completed_;
    engine::Subscription failed_;
};

class ShopProductShopEntry : public PurchasableShopEntry {
public:
    CostField* costField = nullptr;

    const ShopProductDescription* shopProduct() const;
    void SetPurchasable(const PurchasableDescription* value,
                        std::function<void(const std::vector<BaseItem*>&)> callback) override;
    void OnBuyClick() override;
    void OnConfirm();
    void OnPurchaseShopProduct(PurchaseShopProductValidationResultNode* result);
    bool isWaiting() const { return waiting_; }

private:
    bool waiting_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
