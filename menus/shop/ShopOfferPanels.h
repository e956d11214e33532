#pragma once
// The offer panels of the shop: each rebuilds its entries when enabled and after any offer
// bought through any panel (one shared event), so every panel alive shows what is left.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/localization/ILocalizable.h"

namespace brenmoor {

namespace engine {
class GameObject;
class HorizontalLayoutGroup;
class Text;
class Transform;
}  // namespace engine
class BaseItem;
class ShopOfferEntry;
class ShopOfferItem;
class ShopOfferManager;
enum class ShopOfferType : int32_t;
enum class TransactionUISource : int32_t;

class BaseOfferPanel : public engine::Component {
public:
    static engine::Event<>& ShopOfferPurchasedEvent();

    TransactionUISource uiSource{};
    engine::Transform* cachedTransform = nullptr;

    void Awake() override;
    void OnEnable() override { OnEnabled(); }
    void OnDestroy() override;
    virtual void OnEnabled() { Refresh(); }
    // Destroys every entry.
    virtual void Refresh();

    // The offer's entry from `entryTemplate` under `parent`, selling it with the panel's source.
    ShopOfferEntry* CreateEntry(ShopOfferItem& offer, const std::string& entryTemplate, engine::Transform& parent);
    static void OnShopOfferPurchased(const std::vector<BaseItem*>& items);

protected:
    static ShopOfferManager* shopOfferManager();

private:
    engine::Subscription purchased_;
};

// The current offer, or the no-offer template.
class SpecialOfferPanel : public BaseOfferPanel {
public:
    std::string noOfferPanelTemplate;
    void Refresh() override;
};

// The targeted offer, hidden when there is none or it is the current offer.
class TargetedOfferPanel : public BaseOfferPanel {
public:
    void Refresh() override;
};

// Every offer of one type, stacked; hidden without any.
class UniversalOfferPanel : public BaseOfferPanel, public ILocalizable {
public:
    ShopOfferType shopOfferType{};
    engine::Text* title = nullptr;
    engine::Transform* container = nullptr;
    float minHeight = 40.0f;
    float height = 0.0f;

    void OnEnabled() override;
    void Refresh() override;
    // The title in the current language (again after a language is loaded).
    void Localize() override;
    // "shopOffer_header_" and the type's name.
    static std::string TitleKey(ShopOfferType type);
};

// The event offers, the timed offers, then the targeted offer, side by side; hidden without any.
class CombinedOfferPanel : public BaseOfferPanel {
public:
    engine::Transform* container = nullptr;
    engine::HorizontalLayoutGroup* layoutGroup = nullptr;
    float width = 0.0f;
    int count = 0;

    void Refresh() override;
};

}  // namespace brenmoor
