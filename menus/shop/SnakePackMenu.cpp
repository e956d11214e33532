/*
 * Builds the shop pack prefabs in code and opens the menu that offers a snake skin through its
 * pack. RegisterSnakePackMenuTemplates hands the builder functions to engine::Templates under
 * their paths, and it has to run before Create, which returns null while the menu's path is
 * unknown. TryCreate finds the pack for a skin, Create opens the menu over the previous one, and
 * Show fills the card and the colour buttons. BuildMenu only wires references: the preview gets
 * its skin by listening to the card through SnakePackRender.
 */
#include "menus/shop/SnakePackMenu.h"

#include <utility>

#include "core/time/IGameDateTime.h"
#include "core/utils/GameObjectUtils.h"
#include "data/items/CosmeticDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "menus/shop/ShopOfferTemplates.h"
#include "menus/shop/ShopPack.h"
#include "meta/PurchaseManager.h"
#include "meta/ShopPackManager.h"
#include "menus/shop/SnakePackRender.h"
#include "presentation/preview/SnakeRenderColorSelectionButton.h"
#include "presentation/preview/SnakeRenderPanel.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/CostFields.h"

namespace brenmoor {
namespace snake_pack_menu {
namespace {

// Serves both as the key under which the button is registered and as the path the menu
// instantiates from, so the two stay equal.
constexpr const char* kColorButtonTemplate = "Prefabs/Purchase/SnakeRenderColorSelectionButton";
// The card, its title and its button row are all laid out from this one size.
constexpr glm::vec2 kCardSize{820.0f, 560.0f};
constexpr glm::vec2 kPackSize{320.0f, 300.0f};

// Returns the new child so that a caller can keep it, as BuildPackCard does for the parts that are
// switched on and off later.
engine::GameObject* Box(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                        glm::vec4 color) {
    engine::GameObject* object = dialog_look::Place(dialog_look::Child(parent, name), position, size);
    dialog_look::Fill(*object, color);
    return object;
}

// Assembles the card and stores in ShopPack the parts it has to fill or toggle. The name, label,
// cost and price texts start empty, because a template knows no pack yet.
void BuildPackCard(engine::GameObject& root) {
    engine::RectOf(root).sizeDelta = kPackSize;
    dialog_look::Fill(root, dialog_look::kPanelColor);
    auto* card = root.AddComponent<ShopPack>();
    card->nameField = dialog_look::Label(root, "NameField", "", {0.0f, 120.0f}, {300.0f, 40.0f}, 26.0f,
                                         dialog_look::kTitleColor);
    card->label = Box(root, "Label", {100.0f, 148.0f}, {120.0f, 30.0f}, {0.8f, 0.25f, 0.3f, 1.0f});
    card->labelField = dialog_look::Caption(*card->label, "", 18.0f, dialog_look::kTitleColor);
    engine::GameObject* icon = dialog_look::Place(dialog_look::Child(root, "IconContainer"), {0.0f, 30.0f}, {120.0f, 120.0f});
    card->iconContainer = icon->AddComponent<engine::Image>();
    // The image starts disabled: it has been given no picture here, and the holder for a template
    // icon created next occupies the same square.
    card->iconContainer->SetEnabled(false);
    card->templateIconContainer =
        &dialog_look::Place(dialog_look::Child(root, "TemplateIconContainer"), {0.0f, 30.0f}, {120.0f, 120.0f})->transform();
    engine::GameObject* count = dialog_look::Place(dialog_look::Child(root, "RewardCount"), {100.0f, -20.0f}, {100.0f, 36.0f});
    card->rewardCountTexts = {dialog_look::Style(count->AddComponent<engine::Text>(), 24.0f, dialog_look::kPrimaryColor)};
    // The button gets no caption and no handler here. Its text comes from CostField and PriceField
    // below, which are both stretched over the whole button and would overlap if both had text at
    // once.
    engine::GameObject* buy = dialog_look::Button(root, "BuyButton", "", nullptr, true, {0.0f, -100.0f}, {220.0f, 64.0f});
    card->buyButton = buy->GetComponent<engine::Button>();
    engine::GameObject* cost = dialog_look::Child(*buy, "CostField");
    engine::RectOf(*cost).StretchToParent();
    card->costField = cost->AddComponent<CostField>();
    card->costField->costIconContainer =
        &dialog_look::Place(dialog_look::Child(*cost, "CostIcon"), {-70.0f, 0.0f}, {36.0f, 36.0f})->transform();
    engine::GameObject* amount = dialog_look::Child(*cost, "CostText");
    engine::RectOf(*amount).StretchToParent();
    card->costField->costText = dialog_look::Style(amount->AddComponent<engine::Text>(), 28.0f, dialog_look::kDarkTextColor);
    engine::GameObject* price = dialog_look::Child(*buy, "PriceField");
    engine::RectOf(*price).StretchToParent();
    card->priceField = dialog_look::Style(price->AddComponent<engine::Text>(), 28.0f, dialog_look::kDarkTextColor);
    card->uiGuildGiftRoot = Box(root, "GuildGift", {-100.0f, 148.0f}, {120.0f, 30.0f}, {0.2f, 0.5f, 0.3f, 1.0f});
    dialog_look::Caption(*card->uiGuildGiftRoot, "ShopPackGuildGift", 16.0f);
    // Hidden in the template, like Purchased and Owned below, so that a new card says nothing
    // about its pack before it has one.
    card->uiGuildGiftRoot->SetActive(false);
    // Same position and size as BuyButton, so it takes the button's place on the card; change the
    // two together.
    card->purchased = Box(root, "Purchased", {0.0f, -100.0f}, {220.0f, 64.0f}, {0.2f, 0.55f, 0.3f, 1.0f});
    dialog_look::Caption(*card->purchased, "ShopPackPurchased", 24.0f, dialog_look::kTitleColor);
    card->purchased->SetActive(false);
    card->owned = Box(root, "Owned", {0.0f, -40.0f}, {220.0f, 36.0f}, {0.1f, 0.1f, 0.15f, 0.85f});
    dialog_look::Caption(*card->owned, "ShopPackOwned", 20.0f);
    card->owned->SetActive(false);
}

// The component is added without any data; Show gives it the skin, its colour and the preview
// panel after instantiating it.
void BuildColorButton(engine::GameObject& root) {
    // The row in BuildMenu is 340 wide with a spacing of 10. Five buttons need 5 * 56 + 4 * 10 =
    // 320 and fit, while six need 386 and would run past its ends.
    engine::RectOf(root).sizeDelta = {56.0f, 56.0f};
    dialog_look::Fill(root, dialog_look::kSecondaryColor);
    root.AddComponent<SnakeRenderColorSelectionButton>();
}

void BuildMenu(engine::GameObject& root) {
    root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    auto* menu = root.AddComponent<SnakePackMenu>();
    dialog_look::Card(root, kCardSize);
    dialog_look::Title(root, "TitleText", "SnakePackMenuTitle", kCardSize);
    // A nested template, so ShopPack::PREFAB has to be registered by the time a menu is
    // instantiated.
    engine::GameObject* pack = engine::Templates::Get().Instantiate(ShopPack::PREFAB, &root.transform());
    dialog_look::Place(pack, {-180.0f, 10.0f}, kPackSize);
    menu->shopPack = pack->GetComponent<ShopPack>();
    // The pack's snake, turned to each colour by the buttons under it.
    menu->snakeRender = SnakeRenderPanel::Build(root, {200.0f, 30.0f}, {340.0f, 220.0f});
    // The two references are set after the component is added. That works even if it wakes at
    // once, because SnakePackRender tries to subscribe again in Start.
    auto* packRender = root.AddComponent<SnakePackRender>();
    packRender->container = menu->snakeRender;
    packRender->shopPack = menu->shopPack;
    menu->colorSelectionButtonTemplate = kColorButtonTemplate;
    engine::GameObject* colors = dialog_look::Place(dialog_look::Child(root, "ColorButtons"), {200.0f, -120.0f}, {340.0f, 60.0f});
    // With size control and forced expansion off, the row only positions the buttons, and each
    // keeps the 56 by 56 from BuildColorButton. A few colours stay centred under the preview,
    // which has the same x of 200.
    auto* row = colors->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 10.0f;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    menu->colorButtons = &colors->transform();
    // The close handler captures this pointer. The component sits on the root that holds the
    // button, so it is there for as long as the button can be clicked.
    MenuBase* base = root.GetComponent<MenuBase>();
    engine::GameObject* close =
        dialog_look::Button(root, "CloseButton", "CloseButton", [base] { base->OnBackClick(); }, false);
    dialog_look::ButtonRow({close}, kCardSize);
}

}  // namespace
}  // namespace snake_pack_menu

bool SnakePackMenu::TryCreate(const ItemDescription& itemDescription, TransactionUISource uiSource, MenuBase* prevMenu) {
    const auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(&itemDescription);
    if (skin == nullptr) return false;
    // Needs both the pack manager and the clock: whether a pack is valid depends on the present
    // time, which is taken from the game clock and not from the device.
    const ShopEntryContext context = ShopEntryServices::Current();
    if (context.shopPackManager == nullptr || context.gameDateTime == nullptr) return false;
    const ShopPackDescription* pack =
        context.shopPackManager->FindPackForReward(ShopPackType::Snake, *skin, context.gameDateTime->NowUtc());
    if (pack == nullptr) return false;
    // This route has no purchase callback, so Show passes an empty function on to the card.
    Create(*skin, *pack, uiSource, prevMenu, nullptr);
    return true;
}

SnakePackMenu* SnakePackMenu::Create(const SnakeSkinItemDescription& snakeSkin, const ShopPackDescription& pack,
                                     TransactionUISource uiSource, MenuBase* prevMenu,
                                     std::function<void()> onConfirmPurchase) {
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    auto* menu = MenuBase::Create<SnakePackMenu>(PREFAB, prevMenu, false);
    if (menu != nullptr) menu->Show(snakeSkin, pack, uiSource, std::move(onConfirmPurchase));
    return menu;
}

// Can run again on the same menu: the card is initialized anew and the colour buttons are rebuilt.
// The skin is kept as a plain pointer, so the description has to outlive the menu.
void SnakePackMenu::Show(const SnakeSkinItemDescription& snakeSkin, const ShopPackDescription& pack,
                         TransactionUISource uiSource, std::function<void()> onConfirmPurchase) {
    itemDescription = &snakeSkin;
    // Nothing is sent to the preview here, since SnakePackRender listens to the card's
    // InitializedEvent and takes the skin from the pack.
    if (shopPack != nullptr) shopPack->Initialize(&pack, uiSource, std::move(onConfirmPurchase));
    // Without a row or a button template the menu can still sell the pack; just the choice of
    // colours is left out.
    if (colorButtons == nullptr || colorSelectionButtonTemplate.empty()) return;
    // The old buttons go before new ones are made, so the row doesn't lay out two sets together.
    GameObjectUtils::DestroyAllChildrenImmediate(colorButtons);
    for (const SnakeSkinColorDescription* color : snakeSkin.colors) {
        engine::GameObject* made = engine::Templates::Get().TryInstantiate(colorSelectionButtonTemplate, colorButtons);
        if (auto* button = made != nullptr ? made->GetComponent<SnakeRenderColorSelectionButton>() : nullptr)
            button->Initialize(&snakeSkin, color, snakeRender);
    }
}

// Splits the button in two: the holder carries ShopPackButton and stays active, while the content
// below it is what gets hidden. Were the component on the content, hiding it would switch off the
// very component that has to show it again.
void AddShopPackButton(engine::GameObject& root) {
    // In the promoted offer's place, left of the leaderboards: the two never show together (the
    // pack hides while a promoted offer runs), and lower down it would cover a mode tile.
    engine::GameObject* holder = dialog_look::Child(root, "ShopPackButton");
    constexpr glm::vec2 kSize = ShopOfferTemplates::MAIN_MENU_BUTTON_SIZE;
    engine::RectOf(*holder).Place({1.0f, 1.0f}, ShopOfferTemplates::MAIN_MENU_OFFER_POSITION, kSize);
    auto* button = holder->AddComponent<ShopPackButton>();
    engine::GameObject* content = dialog_look::Child(*holder, "Content");
    engine::RectOf(*content).StretchToParent();
    dialog_look::Fill(*content, {0.3f, 0.65f, 0.45f, 1.0f});
    // The click is passed to the component on the holder, which is the parent of this content and
    // so is still there whenever the content can be clicked.
    content->AddComponent<engine::Button>()->onClick.Add([button] { button->OnClick(); });
    button->iconContainer =
        &dialog_look::Place(dialog_look::Child(*content, "Icon"), {0.0f, 12.0f}, {50.0f, 50.0f})->transform();
    engine::GameObject* label = dialog_look::Place(dialog_look::Child(*content, "Text"), {0.0f, -30.0f}, {kSize.x, 30.0f});
    dialog_look::Caption(*label, "MainMenuShopPackButton", 18.0f, {0.1f, 0.1f, 0.15f, 1.0f});
    button->content = content;
    // Hidden until it has a pack to show.
    content->SetActive(false);
}

void RegisterSnakePackMenuTemplates() {
    using namespace snake_pack_menu;
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(ShopPack::PREFAB, BuildPackCard);
    templates.Register(kColorButtonTemplate, BuildColorButton);
    templates.Register(SnakePackMenu::PREFAB, BuildMenu);
    // Registers one builder per pack type, with a key such as
    // "Prefabs/Shop/ShopPackSection/Snake". The builder captures the type by value, because it is
    // called after this loop has ended. A new pack type needs an entry in this list to get a
    // section.
    for (ShopPackType type : {ShopPackType::Snake, ShopPackType::Deal, ShopPackType::Resource, ShopPackType::Powerup,
                              ShopPackType::Chest})
        templates.Register(std::string(SHOP_PACK_SECTION_PREFAB) + std::string(engine::EnumName(type)),
                           [type](engine::GameObject& root) {
                               // A rectangle of its own, so the shop section's row places it
                               // (without one the row passes over it and its cards pile up
                               // at the section's corner).
                               engine::RectOf(root);
                               auto* row = root.AddComponent<engine::HorizontalLayoutGroup>();
                               row->spacing = 16.0f;
                               // The cards keep the size that BuildPackCard gives them; the row
                               // just places them side by side.
                               row->childControlWidth = false;
                               row->childControlHeight = false;
                               row->childForceExpandWidth = false;
                               row->childForceExpandHeight = false;
                               // As large as its cards, so the row that holds it makes room for them.
                               auto* fit = root.AddComponent<engine::ContentSizeFitter>();
                               // Three cards, for example, make the section 3 * 320 + 2 * 16 = 992
                               // wide and 300 high.
                               fit->horizontalFit = fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
                               auto* section = root.AddComponent<ShopPackContainer>();
                               section->type = type;
                               section->uiSource = TransactionUISource::Shop;
                               // The same template as in the pack menu, so a change in
                               // BuildPackCard shows in both places.
                               section->packTemplate = ShopPack::PREFAB;
                           });
}

}  // namespace brenmoor
