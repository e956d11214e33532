/*
 * Builds the two confirmation dialogs and the reward rows they share. The templates registered at
 * the end create the objects and wire their pointers; a menu's Create then instantiates its
 * template and calls Show, which hands the callback to ConfirmMenu and the rewards to
 * ShopProductRewardRows::Fill. Fill expands the rewards into pairs of item and count and
 * initializes a row object for each pair. The templates must be registered before Create is
 * called, as Create returns null without them.
 */
#include "menus/shop/ShopConfirmMenus.h"

#include <utility>

#include "core/localization/ILocalization.h"
#include "core/utils/GameObjectUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/Costs.h"
#include "data/items/Rewards.h"
#include "data/items/ShopProducts.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "ui/localization/LocalizeText.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/ContainerRendererFactory.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor {
namespace shop_confirm_menus {
namespace {

constexpr const char* kRewardEntryTemplate = "Prefabs/Shop/ShopProductRewardEntry";
constexpr glm::vec2 kCardSize{760.0f, 520.0f};
// With 6 units between rows, five rows take 5 * 44 + 4 * 6 = 244 units, which fit the product list
// of 260, and six take 294, which fit the rewards list of 320.
constexpr glm::vec2 kRowSize{600.0f, 44.0f};

std::string Localized(const std::string& key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : key;
}

// The skin the part belongs to, among every skin of the database.
const SnakeSkinItemDescription* ParentSkin(const SnakeCustomizablePartDescription& part) {
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    // The first skin that claims the part wins, so a part shared by several skins shows one of
    // them. The address is used after the loop, so FindDescriptions has to yield the database's
    // own objects and not copies.
    for (const SnakeSkinItemDescription& skin : DescriptionDatabase::instance().FindDescriptions<SnakeSkinItemDescription>())
        if (part.IsParentSnake(skin)) return &skin;
    return nullptr;
}

engine::GameObject* IconBox(engine::GameObject& parent, const char* name, float x) {
    return dialog_look::Place(dialog_look::Child(parent, name), {x, 0.0f}, {40.0f, 40.0f}, {0.0f, 0.5f});
}

void BuildRewardEntry(engine::GameObject& root) {
    engine::RectOf(root).sizeDelta = kRowSize;
    dialog_look::Fill(root, dialog_look::kPanelColor);
    auto* entry = root.AddComponent<ShopProductRewardEntry>();
    // These three boxes share one spot because Initialize puts the item's icon in at most one of
    // them. The skin icon may appear beside it and so has a box of its own further right.
    entry->spriteIconContainer = &IconBox(root, "SpriteIconContainer", 34.0f)->transform();
    entry->iconContainer = &IconBox(root, "IconContainer", 34.0f)->transform();
    entry->colourSpriteIconContainer = &IconBox(root, "ColourSpriteIconContainer", 34.0f)->transform();
    entry->snakePartIconContainer = &IconBox(root, "SnakePartIconContainer", 88.0f)->transform();
    entry->nameLabel = dialog_look::Label(root, "NameLabel", "", {30.0f, 0.0f}, {360.0f, 40.0f}, 24.0f);
    entry->nameLabel->alignment = engine::TextAnchor::MiddleLeft;
    entry->amountLabel = dialog_look::Label(root, "AmountLabel", "", {250.0f, 0.0f}, {90.0f, 40.0f}, 26.0f,
                                            dialog_look::kPrimaryColor);
}

// The list area of a confirmation: a masked vertical scroll of rows.
void BuildList(engine::GameObject& root, glm::vec2 position, glm::vec2 size, engine::Transform*& container,
               engine::ScrollRect*& scrollRect) {
    engine::GameObject* view = dialog_look::Place(dialog_look::Child(root, "Scroll"), position, size);
    view->AddComponent<engine::RectMask2D>();
    scrollRect = view->AddComponent<engine::ScrollRect>();
    scrollRect->horizontal = false;
    engine::GameObject* content = dialog_look::Child(*view, "RewardsContainer");
    engine::RectTransform& rect = engine::RectOf(*content);
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 6.0f;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    // The layout only places the rows; their size stays the kRowSize set by BuildRewardEntry.
    column->childControlWidth = false;
    column->childControlHeight = false;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    scrollRect->content = &rect;
    container = &content->transform();
}

// Menu must offer rewardEntryTemplate, containerRendererFactory, OnConfirmClick and OnCancelClick.
// The cost area and the list are left to the caller, which goes on with the returned pointer.
template <class Menu>
Menu* BuildMenuBase(engine::GameObject& root, const char* titleKey) {
    root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    auto* menu = root.AddComponent<Menu>();
    dialog_look::Card(root, kCardSize);
    dialog_look::Title(root, "TitleText", titleKey, kCardSize);
    menu->rewardEntryTemplate = kRewardEntryTemplate;
    menu->containerRendererFactory = ContainerRendererFactory::Create(&root.transform());
    engine::GameObject* confirm =
        dialog_look::Button(root, "ConfirmButton", "ShopConfirmMenuConfirmButton", [menu] { menu->OnConfirmClick(); });
    // Closing calls nothing: there is no cancel callback.
    engine::GameObject* close = dialog_look::Button(
        root, "CloseButton", "CloseButton", [menu] { menu->OnCancelClick(); }, false);
    dialog_look::ButtonRow({confirm, close}, kCardSize);
    return menu;
}

}  // namespace
}  // namespace shop_confirm_menus

// ---------------------------------------------------------------- row

void ShopProductRewardEntry::Initialize(const ItemDescription* item, int32_t count, ContainerRendererFactory* factory) {
    itemDescription = item;
    containerRendererFactory = factory;
    // Cleared before the null test, so a row initialized again with no item loses its old icons,
    // though its labels keep their text.
    for (engine::Transform* container :
         {spriteIconContainer, iconContainer, colourSpriteIconContainer, snakePartIconContainer})
        GameObjectUtils::DestroyAllChildrenImmediate(container);
    if (item == nullptr) return;
    const bool isColour = dynamic_cast<const SnakeSkinColorDescription*>(item) != nullptr;
    engine::Transform* spriteContainer = isColour ? colourSpriteIconContainer : spriteIconContainer;
    const bool hasSprite = spriteContainer != nullptr && item->CreateSpriteIcon(*spriteContainer);
    // The factory's icon is the fallback for an item that makes no sprite, or when the sprite box
    // is missing.
    if (!hasSprite && factory != nullptr && iconContainer != nullptr) factory->CreateIcon(*item, *iconContainer);
    // A part gets a second icon for its skin, by the same order: sprite first, then the factory. A
    // part without a known skin leaves that box empty.
    if (const auto* part = dynamic_cast<const SnakeCustomizablePartDescription*>(item);
        part != nullptr && snakePartIconContainer != nullptr)
        if (const SnakeSkinItemDescription* skin = shop_confirm_menus::ParentSkin(*part))
            if (!skin->CreateSpriteIcon(*snakePartIconContainer) && factory != nullptr)
                factory->CreateIcon(*skin, *snakePartIconContainer);
    if (nameLabel != nullptr) nameLabel->text = shop_confirm_menus::Localized(item->name);
    if (amountLabel != nullptr) {
        // A count of 1 hides the label, while 25 shows "25"; a count of 0 would be shown too.
        amountLabel->gameObject().SetActive(count != 1);
        amountLabel->text = std::to_string(count);
    }
    // A tooltip whose title carries a LocalizeText is left as it is; one with no title at all
    // still gets the item.
    if (tooltip != nullptr &&
        (tooltip->title == nullptr || tooltip->title->gameObject().GetComponent<LocalizeText>() == nullptr))
        tooltip->itemDescription(item);
}

// ---------------------------------------------------------------- rows of both menus

std::vector<std::pair<const ItemDescription*, int32_t>> ShopProductRewardRows::Rows(
    const std::vector<std::shared_ptr<const Reward>>& rewards) {
    // Repeated items are not merged. A skin with two free segments, one paid segment and one free
    // colour gives four rows: the skin with the reward's count, then three rows with a count of 1.
    std::vector<std::pair<const ItemDescription*, int32_t>> rows;
    for (const std::shared_ptr<const Reward>& reward : rewards) {
        // An empty reward, or one without an item, gives no row and does not stop the others.
        if (reward == nullptr || reward->itemDescription() == nullptr) continue;
        const ItemDescription* item = reward->itemDescription();
        rows.emplace_back(item, reward->count);
        const auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(item);
        if (skin == nullptr) continue;
        for (const SnakeSegmentDescription* segment : skin->segmentDescriptions)
            if (segment != nullptr && segment->IsFree()) rows.emplace_back(segment, 1);
        for (const SnakeSkinColorDescription* colour : skin->colors)
            if (colour != nullptr && colour->IsFree()) rows.emplace_back(colour, 1);
    }
    return rows;
}

void ShopProductRewardRows::Fill(const std::vector<std::shared_ptr<const Reward>>& rewards,
                                 const std::string& entryTemplate, engine::Transform* container,
                                 ContainerRendererFactory* factory, engine::ScrollRect* scrollRect) {
    if (container != nullptr) {
        GameObjectUtils::DestroyAllChildrenImmediate(container);
        // The rows keep raw item pointers after the rewards vector is gone, so the items must be
        // owned elsewhere and outlive the rows.
        for (const auto& [item, count] : Rows(rewards)) {
            engine::GameObject* row = engine::Templates::Get().TryInstantiate(entryTemplate, container);
            auto* entry = row != nullptr ? row->GetComponent<ShopProductRewardEntry>() : nullptr;
            if (entry != nullptr) entry->Initialize(item, count, factory);
        }
    }
    if (scrollRect != nullptr) scrollRect->SetNormalizedPosition({0.0f, 0.0f});
}

// ---------------------------------------------------------------- product confirmation

BuyShopProductConfirmMenu* BuyShopProductConfirmMenu::Create(const ShopProductDescription& shopProduct,
                                                             MenuBase* prevMenu, std::function<void()> confirmCallback) {
    // A missing template ends here with null: the callback is neither called nor kept, and the
    // caller has to deal with that.
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    auto* menu = MenuBase::Create<BuyShopProductConfirmMenu>(PREFAB, prevMenu, false);
    if (menu != nullptr) menu->Show(shopProduct, std::move(confirmCallback));
    return menu;
}

void BuyShopProductConfirmMenu::Show(const ShopProductDescription& shopProduct, std::function<void()> confirm) {
    ConfirmMenu::Show(std::move(confirm), nullptr);
    // The first cost alone is shown. With no cost the area keeps what it had, which in a new menu
    // is an empty icon box and label.
    if (std::unique_ptr<CostDescription> cost = shopProduct.costs.first()) {
        if (costIconContainer != nullptr) {
            GameObjectUtils::DestroyAllChildrenImmediate(costIconContainer);
            cost->CreateIcon(*costIconContainer);
            // A currency price shows its currency's icon.
            if (const auto* resource = dynamic_cast<const ResourceCostDescription*>(cost.get());
                resource != nullptr && resource->resourceItemDescription != nullptr &&
                !resource->resourceItemDescription->CreateSpriteIcon(*costIconContainer))
                resource->resourceItemDescription->CreateIcon(*costIconContainer);
        }
        if (costText != nullptr) costText->text = std::to_string(cost->GetCount());
    }
    // With no local user the list stays empty, and Fill still runs to clear rows from an earlier
    // Show.
    std::vector<std::shared_ptr<const Reward>> rewards;
    if (const LocalUser* user = ShopEntryServices::Current().localUser) rewards = shopProduct.rewards.CreateRewards(*user);
    ShopProductRewardRows::Fill(rewards, rewardEntryTemplate, rewardsContainer, containerRendererFactory, scrollRect);
}

// ---------------------------------------------------------------- rewards confirmation

ConfirmRewardsMenu* ConfirmRewardsMenu::Create(const std::vector<std::shared_ptr<const Reward>>& rewards,
                                               MenuBase* prevMenu, std::function<void()> confirmCallback) {
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    auto* menu = MenuBase::Create<ConfirmRewardsMenu>(PREFAB, prevMenu, false);
    if (menu != nullptr) menu->Show(rewards, std::move(confirmCallback));
    return menu;
}

void ConfirmRewardsMenu::Show(const std::vector<std::shared_ptr<const Reward>>& rewards, std::function<void()> confirm) {
    // Unlike in the product menu, the rewards arrive ready made, so nothing is rolled and no local
    // user is needed.
    ConfirmMenu::Show(std::move(confirm), nullptr);
    ShopProductRewardRows::Fill(rewards, rewardEntryTemplate, rewardsContainer, containerRendererFactory, scrollRect);
}

// Each menu template first builds the common frame, then adds its list; the pointers set here are
// what Show and Fill rely on.
void RegisterShopConfirmMenuTemplates() {
    using namespace shop_confirm_menus;
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(kRewardEntryTemplate, BuildRewardEntry);
    templates.Register(BuyShopProductConfirmMenu::PREFAB, [](engine::GameObject& root) {
        auto* menu = BuildMenuBase<BuyShopProductConfirmMenu>(root, "BuyShopProductConfirmMenuTitle");
        engine::GameObject* cost = dialog_look::Place(dialog_look::Child(root, "Cost"), {0.0f, 150.0f}, {240.0f, 50.0f});
        menu->costIconContainer = &dialog_look::Place(dialog_look::Child(*cost, "CostIconContainer"), {-70.0f, 0.0f},
                                                      {44.0f, 44.0f})
                                       ->transform();
        menu->costText = dialog_look::Label(*cost, "CostText", "", {30.0f, 0.0f}, {140.0f, 50.0f}, 32.0f,
                                            dialog_look::kPrimaryColor);
        BuildList(root, {0.0f, -20.0f}, {640.0f, 260.0f}, menu->rewardsContainer, menu->scrollRect);
    });
    templates.Register(ConfirmRewardsMenu::PREFAB, [](engine::GameObject& root) {
        auto* menu = BuildMenuBase<ConfirmRewardsMenu>(root, "ConfirmRewardsMenuTitle");
        // With both lists placed by their centres, this one ends at the same lower edge as the
        // product list, 10 - 160 = -20 - 130 = -150; the extra 60 units use the space of the cost
        // area.
        BuildList(root, {0.0f, 10.0f}, {640.0f, 320.0f}, menu->rewardsContainer, menu->scrollRect);
    });
}

}  // namespace brenmoor
