#pragma once
// Shop packs: the card of one pack (name, label, icon, reward amounts, price or cost, owned and
// purchased marks) selling it through the buy component it adds to itself; the shop section
// that lists the packs of one type valid now; and the main-menu button that advertises one
// random snake pack and opens its menu.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/main/MainMenu.h"
#include "ui/localization/ILocalizable.h"

namespace brenmoor {

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class BaseItem;
class CostField;
class PurchasableShopEntry;
class RequirementGroup;
class ShopPackDescription;
class SnakeSkinItemDescription;
enum class ShopPackType : int;
enum class TransactionUISource : int32_t;

class ShopPack : public engine::Component, public ILocalizable {
public:
    static constexpr const char* PREFAB = "Prefabs/Shop/ShopPack";

    engine::Event<const ShopPackDescription*> InitializedEvent;
    engine::Text* nameField = nullptr;
    CostField* costField = nullptr;
    engine::Text* priceField = nullptr;
    engine::GameObject* uiGuildGiftRoot = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Image* iconContainer = nullptr;
    engine::Transform* templateIconContainer = nullptr;
    engine::GameObject* label = nullptr;
    engine::Text* labelField = nullptr;
    std::vector<engine::Text*> rewardCountTexts;
    engine::GameObject* clock = nullptr;      // may be none
    engine::GameObject* purchased = nullptr;  // shown once bought
    engine::GameObject* owned = nullptr;      // shown when every reward is owned

    // Shows and sells the pack, then raises InitializedEvent with it.
    void Initialize(const ShopPackDescription* description, TransactionUISource uiSource = {},
                    std::function<void()> onConfirmPurchase = nullptr);
    // The end of a purchase, then the callback.
    void OnPurchased(bool destroyAfterPurchase, std::function<void()> callback);
    const ShopPackDescription* shopPackDescription() const { return description_; }
    PurchasableShopEntry* purchasableShopEntry() const { return entry_; }
    bool isPurchased() const { return disabled_; }
    // A language loaded while shown writes the name and the label in it.
    void Localize() override { WriteTexts(); }

    // The localisation key of the label: the pack's own, or for a Deal pack of a customisation
    // item that item's customisation type; empty when the label is hidden.
    static std::string LabelKey(const ShopPackDescription& pack);
    // The user already owns the item of every reward of the pack (a stackable resource is
    // never owned: more of it can be bought).
    static bool IsOwned(const ShopPackDescription& pack);

private:
    void Disable();
    void WriteTexts();

    const ShopPackDescription* description_ = nullptr;
    PurchasableShopEntry* entry_ = nullptr;
    bool disabled_ = false;
};

// Lists the packs of its type valid now each time it is enabled.
class ShopPackContainer : public engine::Component {
public:
    ShopPackType type{};
    TransactionUISource uiSource{};
    std::string packTemplate;
    int32_t limit = -1;  // at most this many when above 0

    void OnEnable() override;
};

// The main-menu button of one random snake pack, hidden while a promoted offer runs or its
// requirements are not met.
class ShopPackButton : public MainMenuShopButton<const ShopPackDescription> {
public:
    const RequirementGroup* requirements = nullptr;  // none: always met
    const ShopPackDescription* snakePack = nullptr;
    const SnakeSkinItemDescription* snakeSkin = nullptr;

    const ShopPackDescription* GetContent() override;
    void Refresh(const ShopPackDescription* pack) override;
    void OnClick() override;
};

}  // namespace brenmoor
