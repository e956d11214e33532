/*
 * Builds the battle pass user interface in code: builder functions add child objects and
 * components to a root and store pointers to those children in the component that drives them.
 * Registration ties each builder to a template name or prefab path. Menus and entries hold only
 * the names of the slots they need, so a template must be registered before a screen that names it
 * asks for it. The main menu button is the exception, as it is built straight into the root it is
 * given.
 */
#include "menus/battlepass/BattlePassTemplates.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/battlepass/BattlePassPurchaseLevelsMenu.h"
#include "menus/battlepass/BattlePassPurchaseMenus.h"
#include "menus/battlepass/BattlePassTrack.h"
#include "menus/main/MainMenu.h"
#include "presentation/preview/SnakeRenderPanel.h"
#include "ui/controls/KeyButtonShortcuts.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/RewardTemplates.h"
#include "ui/rewards/RewardsPanel.h"
#include "ui/widgets/AppointmentTimers.h"

namespace brenmoor {

namespace battle_pass_templates {
namespace {

// The empty entry, the height of a track and the width of a level entry all follow this size. The
// positions inside a reward slot and the heights of the tracks are plain numbers, so they have to
// be adjusted by hand when it changes.
constexpr glm::vec2 kSlotSize{120.0f, 132.0f};
constexpr float kSlotSpacing = 8.0f;
constexpr float kEntrySpacing = 14.0f;
// Also sets the height of the scroll view in the track menu, which is 20 more than this.
constexpr float kEntryHeight = 400.0f;
constexpr glm::vec4 kFreeSlotColor{0.16f, 0.2f, 0.34f, 1.0f};
constexpr glm::vec4 kPremiumSlotColor{0.34f, 0.22f, 0.42f, 1.0f};
constexpr glm::vec4 kEntryColor{0.11f, 0.13f, 0.22f, 1.0f};
// The overlay colours have an alpha well below 1, so the icon and amount under them stay visible.
constexpr glm::vec4 kGoldColor{0.85f, 0.65f, 0.15f, 0.55f};
constexpr glm::vec4 kLockedColor{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kAchievedColor{0.2f, 0.65f, 0.3f, 0.35f};

// Covers the whole parent with a tint. It takes no raycasts, so the tint itself does not swallow
// clicks meant for what lies beneath.
engine::GameObject* Overlay(engine::GameObject& parent, const char* name, glm::vec4 color) {
    engine::GameObject* object = dialog_look::Child(parent, name);
    engine::RectOf(*object).StretchToParent();
    dialog_look::Fill(*object, color)->raycastTarget = false;
    return object;
}

// A row of slots side by side from the left, laid out by size.
engine::Transform* Track(engine::GameObject& parent, const char* name, float y, glm::vec4 color) {
    engine::GameObject* object = dialog_look::Child(parent, name);
    engine::RectTransform& rect = engine::RectOf(*object);
    rect.anchorMin = {0.0f, 0.5f};
    rect.anchorMax = {1.0f, 0.5f};
    rect.pivot = {0.5f, 0.5f};
    // The strip spans the full width of its parent and is 144 high: a slot of 132 with 6 above and
    // 6 below.
    rect.sizeDelta = {0.0f, kSlotSize.y + 12.0f};
    rect.anchoredPosition = {0.0f, y};
    dialog_look::Fill(*object, color);
    auto* row = object->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = kSlotSpacing;
    row->padding.left = 6.0f;
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    // With size control and forced expansion off, the row only positions its children and leaves
    // their sizes alone. That is why each slot template has to set its own size on its root.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    return &object->transform();
}

// Shared by the free and the premium slot, which differ only in the fill colour. Children are
// added from back to front: the icon well and amount, then the state overlays, then the collected
// mark and the button, so a later one lies over an earlier one.
void BuildRewardSlot(engine::GameObject& root, glm::vec4 color) {
    engine::RectOf(root).sizeDelta = kSlotSize;
    dialog_look::Fill(root, color);
    auto* slot = root.AddComponent<BattlePassLevelRewardEntry>();
    engine::GameObject* well = dialog_look::Place(dialog_look::Child(root, "IconWell"), {0.0f, 14.0f}, {84.0f, 84.0f});
    dialog_look::Fill(*well, {0.1f, 0.12f, 0.22f, 1.0f});
    // Four containers share the well, one for each way the slot can show its icon. The two sprite
    // containers are 70 wide in a well of 84, which leaves a margin of 7 on each side, while the
    // other two fill it.
    slot->iconContainer = &dialog_look::Place(dialog_look::Child(*well, "IconContainer"), {0.0f, 0.0f}, {84.0f, 84.0f})->transform();
    slot->spriteIconContainer =
        &dialog_look::Place(dialog_look::Child(*well, "SpriteIconContainer"), {0.0f, 0.0f}, {70.0f, 70.0f})->transform();
    slot->colourSpriteIconContainer =
        &dialog_look::Place(dialog_look::Child(*well, "ColourSpriteIconContainer"), {0.0f, 0.0f}, {70.0f, 70.0f})->transform();
    slot->snakePartIconContainer =
        &dialog_look::Place(dialog_look::Child(*well, "SnakePartIconContainer"), {0.0f, 0.0f}, {84.0f, 84.0f})->transform();
    // The label spans y -60 to -32, just clear of the well, whose lower edge is at 14 - 42 = -28.
    engine::GameObject* amount = dialog_look::Place(dialog_look::Child(root, "AmountLabel"), {0.0f, -46.0f}, {116.0f, 28.0f});
    slot->amountLabel = dialog_look::Style(amount->AddComponent<engine::Text>(), 22.0f, dialog_look::kPrimaryColor);
    slot->achievedPanel = Overlay(root, "AchievedPanel", kAchievedColor);
    slot->goldLocked = Overlay(root, "GoldLocked", kGoldColor);
    slot->locked = Overlay(root, "Locked", kLockedColor);
    dialog_look::Caption(*slot->locked, "BattlePassSlotLocked", 18.0f);
    slot->collectedIcon = dialog_look::Place(dialog_look::Child(root, "CollectedIcon"), {-44.0f, 50.0f}, {22.0f, 22.0f});
    dialog_look::Fill(*slot->collectedIcon, {0.3f, 0.85f, 0.4f, 1.0f})->raycastTarget = false;
    // Sits on the same spot as the amount label and is slightly taller (34 against 28), so it
    // covers the amount while it is active. The callback keeps a raw pointer to the slot, which
    // holds because the slot is on the root and the button is a child of that root.
    slot->getPassBtn = dialog_look::Button(root, "GetPassBtn", "BattlePassGetPassButton",
                                           [slot] { slot->UnlockBattlePass(); }, true, {0.0f, -46.0f}, {116.0f, 34.0f});
    // The states start inactive, so a new slot claims to be neither locked nor achieved before it
    // has been filled for a level.
    for (engine::GameObject* state : {slot->achievedPanel, slot->goldLocked, slot->locked, slot->getPassBtn})
        state->SetActive(false);
}

// Anchored to the vertical middle like the tracks, so its y can be compared directly with theirs.
engine::GameObject* TrackLabel(engine::GameObject& parent, const char* name, const char* key, float y) {
    engine::GameObject* object = dialog_look::Child(parent, name);
    engine::RectTransform& rect = engine::RectOf(*object);
    rect.anchorMin = {0.0f, 0.5f};
    rect.anchorMax = {1.0f, 0.5f};
    rect.sizeDelta = {0.0f, 26.0f};
    rect.anchoredPosition = {0.0f, y};
    dialog_look::Caption(*object, key, 18.0f, dialog_look::kTextColor);
    return object;
}

// One column of the track: experience bar on top, then the free row, then the premium row. Only
// the empty strips are made here; the entry is given three template names from which its slots can
// be made. Slots 132 high span y -6 to 126 in the free row and -176 to -44 in the premium row,
// inside the column's range of -200 to 200.
void BuildLevelEntry(engine::GameObject& root) {
    // Wide enough for one slot: 6 of left padding, 120 for the slot and 6 on the right. The tracks
    // are stretched between the column's sides, so widening the root widens them too.
    engine::RectOf(root).sizeDelta = {kSlotSize.x + 12.0f, kEntryHeight};
    dialog_look::Fill(root, kEntryColor);
    auto* entry = root.AddComponent<BattlePassLevelEntry>();
    entry->rewardEntryTemplate = BattlePassTemplateNames::REWARD_ENTRY;
    entry->premiumRewardEntryTemplate = BattlePassTemplateNames::PREMIUM_REWARD_ENTRY;
    entry->emptyEntryTemplate = BattlePassTemplateNames::EMPTY_ENTRY;

    entry->experienceBar = RewardTemplates::BuildExperienceBar(root, {0.0f, 1.0f}, {6.0f, -22.0f}, kSlotSize.x);

    TrackLabel(root, "FreeLabel", "BattlePassFreeTrack", 140.0f);
    // Alpha 0 lets the column's own colour show through, while the strip keeps the same layout as
    // the premium one.
    entry->baseTrack = Track(root, "BaseTrack", 60.0f, {0.0f, 0.0f, 0.0f, 0.0f});
    TrackLabel(root, "PremiumLabel", "BattlePassPremiumTrack", -28.0f);
    entry->premiumTrack = Track(root, "PremiumTrack", -110.0f, {0.25f, 0.16f, 0.32f, 0.6f});
}

// The purchase column stands in the same row as the level columns. It repeats their width, height
// and premium track position so that the premium strips line up, and has neither a free track nor
// an experience bar.
void BuildIapEntry(engine::GameObject& root) {
    engine::RectOf(root).sizeDelta = {kSlotSize.x + 12.0f, kEntryHeight};
    dialog_look::Fill(root, {0.2f, 0.13f, 0.27f, 1.0f});
    auto* entry = root.AddComponent<BattlePassIapEntry>();
    entry->rewardEntryTemplate = BattlePassTemplateNames::PREMIUM_REWARD_ENTRY;
    TrackLabel(root, "Title", "BattlePassPremiumPurchase", 140.0f);
    entry->premiumTrack = Track(root, "PremiumTrack", -110.0f, {0.25f, 0.16f, 0.32f, 0.6f});
}

// Has the size of a reward slot, so it takes up the same room in a track as a real reward would.
void BuildEmptyEntry(engine::GameObject& root) {
    engine::RectOf(root).sizeDelta = kSlotSize;
    dialog_look::Fill(root, {0.09f, 0.1f, 0.17f, 1.0f});
    auto* entry = root.AddComponent<BattlePassLevelEmptyEntry>();
    entry->achieved = Overlay(root, "Achieved", kAchievedColor);
    entry->achieved->SetActive(false);
}

constexpr glm::vec2 kTrackCard{1220.0f, 660.0f};

// The card is 1220 by 660, centred on the root. From top to bottom it holds the header line at y
// 290, the scrolling row of levels, the progress tooltip and the buttons.
void BuildMenu(engine::GameObject& root) {
    root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    auto* menu = root.AddComponent<BattlePassMenu>();
    menu->iapEntryTemplate = BattlePassTemplateNames::IAP_ENTRY;
    menu->levelEntryTemplate = BattlePassTemplateNames::LEVEL_ENTRY;
    dialog_look::Card(root, kTrackCard);
    engine::GameObject* name = dialog_look::Place(dialog_look::Child(root, "BattlePassName"), {0.0f, 290.0f}, {700.0f, 50.0f});
    menu->battlePassName = dialog_look::Style(name->AddComponent<engine::Text>(), 38.0f, dialog_look::kPrimaryColor);
    engine::GameObject* icon = dialog_look::Place(dialog_look::Child(root, "Icon"), {-540.0f, 290.0f}, {60.0f, 60.0f});
    menu->iconContainers = {&icon->transform()};
    engine::GameObject* timer = dialog_look::Place(dialog_look::Child(root, "AppointmentTimeLeft"), {460.0f, 290.0f}, {260.0f, 40.0f});
    menu->appointmentTimeLeft = timer->AddComponent<AppointmentTimeLeftText>();
    menu->appointmentTimeLeft->timeLeftText = dialog_look::Style(timer->AddComponent<engine::Text>(), 24.0f, dialog_look::kTextColor);

    // The view is 1180 by 420 and spans y -190 to 230, above the tooltip, whose upper edge is at
    // -198. At their built width of 132 with 14 between them, eight columns take 1154 and fit, and
    // 12 units of a ninth peek in at the right.
    engine::GameObject* view = dialog_look::Place(dialog_look::Child(root, "Scroll"), {0.0f, 20.0f}, {kTrackCard.x - 40.0f, kEntryHeight + 20.0f});
    // Clips the columns that are scrolled outside the view, which would otherwise be drawn across
    // the card and beyond.
    view->AddComponent<engine::RectMask2D>();
    menu->scrollRect = view->AddComponent<engine::ScrollRect>();
    menu->scrollRect->vertical = false;
    engine::GameObject* content = dialog_look::Child(*view, "Levels");
    engine::RectTransform& contentRect = engine::RectOf(*content);
    // The content is as high as the view but starts with no width. With its anchors and pivot on
    // the left edge, any width it is given later extends to the right, and the first column stays
    // at the left end of the view.
    contentRect.anchorMin = {0.0f, 0.0f};
    contentRect.anchorMax = {0.0f, 1.0f};
    contentRect.pivot = {0.0f, 0.5f};
    contentRect.sizeDelta = {0.0f, 0.0f};
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = kEntrySpacing;
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    menu->scrollRect->content = &contentRect;
    menu->levelContainer = &content->transform();

    menu->tooltip = dialog_look::Place(dialog_look::Child(root, "ProgressTooltip"), {0.0f, -220.0f}, {420.0f, 44.0f});
    dialog_look::Fill(*menu->tooltip, {0.05f, 0.05f, 0.08f, 0.92f});
    menu->progressTooltip = dialog_look::Caption(*menu->tooltip, "", 22.0f);
    // Hidden until the menu has progress to explain. The caption was made first, so the menu
    // already holds its text component when it shows the tooltip.
    menu->tooltip->SetActive(false);

    menu->purchaseBattlePassButton =
        dialog_look::Button(root, "PurchaseBattlePassButton", "BattlePassGetPassButton", [menu] { menu->UnlockBattlePass(); });
    menu->purchaseLevelsButton =
        dialog_look::Button(root, "PurchaseLevelsButton", "BattlePassBuyLevelsButton", [menu] { menu->PurchaseLevel(); });
    // Relies on the MenuBase added at the top of this function; without it the close button would
    // call through a null pointer.
    MenuBase* base = root.GetComponent<MenuBase>();
    engine::GameObject* close = dialog_look::Button(root, "CloseButton", "CloseButton", [base] { base->OnBackClick(); }, false);
    // These buttons were created without a position, so the row receives them together with the
    // card size to lay them out.
    dialog_look::ButtonRow({menu->purchaseBattlePassButton, menu->purchaseLevelsButton, close}, kTrackCard);
}

constexpr glm::vec2 kDialogCard{900.0f, 600.0f};

// The outer area fixes the place and size, and the inner container fills it and carries the
// layout. Slots keep their size and are centred: in a width of 820, six slots take 6 * 120 + 5 * 8
// = 760. A seventh makes 888 and sticks out by 34 on both sides, as nothing here scrolls or clips.
engine::RectTransform* RewardsRow(engine::GameObject& root, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* area = dialog_look::Place(dialog_look::Child(root, "RewardsArea"), position, size);
    engine::GameObject* container = dialog_look::Child(*area, "RewardsContainer");
    engine::RectOf(*container).StretchToParent();
    auto* row = container->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = kSlotSpacing;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    return &engine::RectOf(*container);
}

void BuildPurchaseLevelsMenu(engine::GameObject& root) {
    root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    auto* menu = root.AddComponent<BattlePassPurchaseLevelsMenu>();
    menu->rewardEntryTemplate = BattlePassTemplateNames::REWARD_ENTRY;
    dialog_look::Card(root, kDialogCard);
    menu->title = dialog_look::Title(root, "Title", "", kDialogCard);
    menu->levels = dialog_look::Label(root, "Levels", "", {0.0f, 170.0f}, {300.0f, 50.0f}, 30.0f, dialog_look::kTitleColor);
    engine::GameObject* minus = dialog_look::Button(root, "MinButton", "BattlePassMinusButton", [menu] { menu->RemoveLevel(); },
                                                    false, {-230.0f, 170.0f}, {80.0f, 60.0f});
    engine::GameObject* plus = dialog_look::Button(root, "PlusButton", "BattlePassPlusButton", [menu] { menu->AddLevel(); },
                                                   false, {230.0f, 170.0f}, {80.0f, 60.0f});
    // The menu keeps the Button components rather than the objects, so each helper button must
    // carry its Button on the returned object itself and not on a child.
    menu->minButton = minus->GetComponent<engine::Button>();
    menu->plusButton = plus->GetComponent<engine::Button>();
    menu->rewardsTitles = dialog_look::Label(root, "RewardsTitles", "", {0.0f, 110.0f}, {800.0f, 40.0f}, 24.0f);
    menu->rewardsContainer = RewardsRow(root, {0.0f, -10.0f}, {820.0f, 170.0f});
    dialog_look::Label(root, "CostLabel", "BattlePassLevelsCost", {-80.0f, -140.0f}, {260.0f, 40.0f}, 24.0f);
    menu->cost = dialog_look::Label(root, "Cost", "", {110.0f, -140.0f}, {200.0f, 40.0f}, 30.0f, {0.55f, 0.85f, 1.0f, 1.0f});
    engine::GameObject* buy = dialog_look::Button(root, "BuyButton", "BattlePassBuyButton", [menu] { menu->Purchase(); });
    menu->buyButton = buy->GetComponent<engine::Button>();
    MenuBase* base = root.GetComponent<MenuBase>();
    engine::GameObject* close = dialog_look::Button(root, "CloseButton", "CloseButton", [base] { base->OnBackClick(); }, false);
    dialog_look::ButtonRow({buy, close}, kDialogCard);
}

// The entry inside a purchase menu: icon, title, rewards, price, guild-gift mark.
BattlePassDynamicPurchaseEntry* BuildPurchaseEntry(engine::GameObject& root) {
    // All positions below are relative to this object, whose centre lies 10 above the centre of
    // the card.
    engine::GameObject* object = dialog_look::Place(dialog_look::Child(root, "PurchaseEntry"), {0.0f, 10.0f}, {860.0f, 440.0f});
    auto* entry = object->AddComponent<BattlePassDynamicPurchaseEntry>();
    entry->uiType = UIType::BattlePass;
    entry->rewardEntryTemplate = BattlePassTemplateNames::PREMIUM_REWARD_ENTRY;
    entry->defaultTitleAndSubtitleTemplate = BattlePassTemplateNames::TITLE_AND_SUBHEADING;
    // Created before everything else in the entry, so the background is first in child order and
    // lies behind the rest.
    entry->backgroundImageContainer = &dialog_look::Child(*object, "Background")->transform();
    engine::RectOf(entry->backgroundImageContainer->gameObject()).StretchToParent();
    entry->iconContainer = &dialog_look::Place(dialog_look::Child(*object, "Icon"), {-370.0f, 170.0f}, {70.0f, 70.0f})->transform();
    entry->titleAndSubheadingContainerParent =
        &dialog_look::Place(dialog_look::Child(*object, "TitleParent"), {0.0f, 120.0f}, {700.0f, 60.0f})->transform();
    // 150 high, so a slot of 132 has 9 to spare above and below.
    entry->rewardsContainer = RewardsRow(*object, {0.0f, 0.0f}, {820.0f, 150.0f});
    engine::GameObject* price = dialog_look::Place(dialog_look::Child(*object, "Price"), {0.0f, -130.0f}, {400.0f, 50.0f});
    entry->price = price->AddComponent<BattlePassPrice>();
    entry->price->priceText = dialog_look::Label(*price, "PriceText", "", {60.0f, 0.0f}, {200.0f, 50.0f}, 32.0f, dialog_look::kPrimaryColor);
    entry->price->discountedPriceText =
        dialog_look::Label(*price, "DiscountedPriceText", "", {-110.0f, 0.0f}, {160.0f, 40.0f}, 24.0f, dialog_look::kSecondaryColor);
    entry->uiGuildGiftRoot = dialog_look::Place(dialog_look::Child(*object, "GuildGift"), {330.0f, 170.0f}, {160.0f, 36.0f});
    dialog_look::Fill(*entry->uiGuildGiftRoot, {0.2f, 0.5f, 0.3f, 1.0f});
    dialog_look::Caption(*entry->uiGuildGiftRoot, "BattlePassGuildGift", 18.0f);
    // The mark stays off unless setting up the entry for a pass turns it on.
    entry->uiGuildGiftRoot->SetActive(false);
    // The panel covers x -410 to -190, ending where the discounted price label begins: that label
    // is centred at -110 and 160 wide. Widening either one makes them overlap.
    entry->snakeRender = SnakeRenderPanel::Build(*object, {-300.0f, -130.0f}, {220.0f, 90.0f});
    return entry;
}

// The shop's entry, one cell of its section: icon, title, the premium snake, price and the
// button that opens the purchase menu.
void BuildShopPurchaseEntry(engine::GameObject& root) {
    engine::RectOf(root).StretchToParent();
    dialog_look::Fill(root, {0.24f, 0.15f, 0.32f, 1.0f});
    auto* entry = root.AddComponent<BattlePassDynamicPurchaseEntry>();
    entry->uiType = UIType::Shop;
    // No rewards container or reward template is set below, so both have to be provided here
    // before rewards can be switched on for this entry.
    entry->showRewards = false;
    entry->defaultTitleAndSubtitleTemplate = BattlePassTemplateNames::SHOP_TITLE_AND_SUBHEADING;
    entry->backgroundImageContainer = &dialog_look::Stretched(root, "Background").transform();
    // The subheading takes three lines of readable text beside the icon.
    entry->iconContainer = &dialog_look::Place(dialog_look::Child(root, "Icon"), {-128.0f, 84.0f}, {40.0f, 40.0f})->transform();
    // Covers x -104 to 156. That leaves 4 to the icon, which ends at -108, and 4 to the edge of a
    // cell 320 wide.
    entry->titleAndSubheadingContainerParent =
        &dialog_look::Place(dialog_look::Child(root, "TitleParent"), {26.0f, 84.0f}, {260.0f, 68.0f})->transform();
    entry->snakeRender = SnakeRenderPanel::Build(root, {0.0f, -6.0f}, {280.0f, 80.0f});
    engine::GameObject* price = dialog_look::Place(dialog_look::Child(root, "Price"), {-75.0f, -88.0f}, {140.0f, 50.0f});
    entry->price = price->AddComponent<BattlePassPrice>();
    entry->price->priceText = dialog_look::Label(*price, "PriceText", "", {0.0f, 11.0f}, {140.0f, 26.0f}, 22.0f, dialog_look::kPrimaryColor);
    entry->price->discountedPriceText =
        dialog_look::Label(*price, "DiscountedPriceText", "", {0.0f, -13.0f}, {140.0f, 22.0f}, 18.0f, dialog_look::kSecondaryColor);
    // Unlike the entry inside the purchase menus, this one brings its own button and calls the
    // entry directly. The price spans x -145 to -5 and the button 5 to 145, so they stand side by
    // side with a gap of 10.
    dialog_look::Button(root, "UnlockButton", "BattlePassGetPassButton", [entry] { entry->UnlockBattlePass(); }, true,
                        {75.0f, -88.0f}, {140.0f, 44.0f});
    entry->uiGuildGiftRoot = dialog_look::Place(dialog_look::Child(root, "GuildGift"), {90.0f, 22.0f}, {120.0f, 28.0f});
    dialog_look::Fill(*entry->uiGuildGiftRoot, {0.2f, 0.5f, 0.3f, 1.0f});
    dialog_look::Caption(*entry->uiGuildGiftRoot, "BattlePassGuildGift", 18.0f);
    entry->uiGuildGiftRoot->SetActive(false);
}

// Common frame of the plain and the dynamic purchase menu. The type must have the purchase entry
// field and the Purchase method, both of which come from their shared base. The menu is returned
// so that each registration can add the parts only its own kind has.
template <class Menu>
Menu* BuildPurchaseMenu(engine::GameObject& root) {
    root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    auto* menu = root.AddComponent<Menu>();
    dialog_look::Card(root, kDialogCard);
    dialog_look::Title(root, "Title", "BattlePassPurchaseMenuTitle", kDialogCard);
    menu->battlePassPurchaseEntry = BuildPurchaseEntry(root);
    engine::GameObject* buy = dialog_look::Button(root, "BuyButton", "BattlePassBuyButton", [menu] { menu->Purchase(); });
    MenuBase* base = root.GetComponent<MenuBase>();
    engine::GameObject* close = dialog_look::Button(root, "CloseButton", "CloseButton", [base] { base->OnBackClick(); }, false);
    dialog_look::ButtonRow({buy, close}, kDialogCard);
    return menu;
}

}  // namespace
}  // namespace battle_pass_templates

// Must run before any battle pass screen is created by name. The builders refer to other templates
// only through stored names and create none of them here, so the order of the registrations does
// not matter as long as all are made.
void RegisterBattlePassTemplates() {
    using namespace battle_pass_templates;
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(BattlePassTemplateNames::REWARD_ENTRY, [](engine::GameObject& root) { BuildRewardSlot(root, kFreeSlotColor); });
    templates.Register(BattlePassTemplateNames::PREMIUM_REWARD_ENTRY,
                       [](engine::GameObject& root) { BuildRewardSlot(root, kPremiumSlotColor); });
    templates.Register(BattlePassTemplateNames::EMPTY_ENTRY, BuildEmptyEntry);
    templates.Register(BattlePassTemplateNames::LEVEL_ENTRY, BuildLevelEntry);
    templates.Register(BattlePassTemplateNames::IAP_ENTRY, BuildIapEntry);
    templates.Register(BattlePassMenu::PREFAB_PATH, BuildMenu);
    templates.Register(BattlePassPurchaseLevelsMenu::PREFAB_PATH, BuildPurchaseLevelsMenu);
    templates.Register(BattlePassTemplateNames::TITLE_AND_SUBHEADING, [](engine::GameObject& root) {
        // Matches the 700 by 60 title parent in the purchase menu's entry; the two sizes have to
        // be changed together.
        engine::RectOf(root).sizeDelta = {700.0f, 60.0f};
        auto* title = root.AddComponent<BattlePassTitleAndSubheadingContainer>();
        title->subheading = dialog_look::Caption(root, "", 24.0f, dialog_look::kTextColor);
    });
    templates.Register(BattlePassTemplateNames::SHOP_TITLE_AND_SUBHEADING, [](engine::GameObject& root) {
        // Takes its size from the title parent of the shop entry, 260 by 68, which holds three
        // lines at text size 18.
        engine::RectOf(root).StretchToParent();
        auto* title = root.AddComponent<BattlePassTitleAndSubheadingContainer>();
        title->subheading = dialog_look::Style(root.AddComponent<engine::Text>(), 18.0f, dialog_look::kTextColor,
                                               engine::TextAnchor::MiddleLeft, true);
    });
    templates.Register(BattlePassTemplateNames::SHOP_PURCHASE_ENTRY, BuildShopPurchaseEntry);
    // Both shop names share one builder, so a dynamic pass starts from the same layout and gets
    // its different look when the entry is filled.
    templates.Register(BattlePassTemplateNames::DYNAMIC_SHOP_PURCHASE_ENTRY, BuildShopPurchaseEntry);
    templates.Register(BattlePassShopEntry::PREFAB_PATH, [](engine::GameObject& root) {
        // The positions in the shop entry are laid out for this cell, which reaches 160 to each
        // side and 120 up and down from its centre.
        engine::RectOf(root).sizeDelta = {320.0f, 240.0f};
        auto* slot = root.AddComponent<BattlePassShopEntry>();
        slot->dynamicEntryTemplate = BattlePassTemplateNames::DYNAMIC_SHOP_PURCHASE_ENTRY;
    });
    templates.Register(BattlePassTemplateNames::PURCHASE_MENU, [](engine::GameObject& root) {
        auto* menu = BuildPurchaseMenu<BattlePassPurchaseMenu>(root);
        menu->visualContainer = &dialog_look::Place(dialog_look::Child(root, "Visual"), {370.0f, 180.0f}, {80.0f, 80.0f})->transform();
    });
    templates.Register(BattlePassDynamicPurchaseMenu::defaultTemplatePath, [](engine::GameObject& root) {
        auto* menu = BuildPurchaseMenu<BattlePassDynamicPurchaseMenu>(root);
        engine::GameObject* previews = dialog_look::Place(dialog_look::Child(root, "RewardPreviews"), {0.0f, -190.0f}, {420.0f, 90.0f});
        menu->rewardPreviews = previews->AddComponent<BattlePassPopupRewardPreviews>();
        for (int i = 0; i < 3; ++i) {
            // Places the icons at x -140, 0 and 140. Each is 90 wide, so together they span -185
            // to 185 within the 420 wide row, with gaps of 50. They are added to the list from
            // left to right, so the list order is the order on screen.
            engine::GameObject* place = dialog_look::Place(dialog_look::Child(*previews, "PreviewIcon"),
                                                           {-140.0f + 140.0f * static_cast<float>(i), 0.0f}, {90.0f, 90.0f});
            auto* icon = place->AddComponent<BattlePassPopupRewardPreviewIcon>();
            icon->rectTransform = &engine::RectOf(*place);
            menu->rewardPreviews->battlePassRewardPreviewIcons.push_back(icon);
        }
    });
    templates.Register(BattlePassPurchaseRewardsMenu::PREFAB_PATH, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        auto* menu = root.AddComponent<BattlePassPurchaseRewardsMenu>();
        dialog_look::Card(root, kDialogCard);
        dialog_look::Title(root, "Title", "BattlePassPurchaseRewardsTitle", kDialogCard);
        menu->rewardsPanel = RewardTemplates::BuildPanel(root, {0.0f, 10.0f}, {840.0f, 240.0f});
        menu->rewardsPanel->boostVideoAdItemReference = 0;  // nothing to boost
        // The only button in this dialog, so it takes the place of the close button the other
        // menus have. The shortcut below lets the Return key trigger it as well.
        engine::GameObject* finish =
            dialog_look::Button(root, "FinishButton", "ContinueButton", [menu] { menu->OnFinishClicked(); });
        finish->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        dialog_look::ButtonRow({finish}, kDialogCard);
    });
}

// Adds a new button on every call, so call it once for each main menu root. It is anchored to the
// top right corner, hence the negative offsets.
void AddBattlePassButton(engine::GameObject& root) {
    engine::GameObject* holder = dialog_look::Child(root, "BattlePassButton");
    engine::RectOf(*holder).Place({1.0f, 1.0f}, {-70.0f, -262.0f}, {90.0f, 90.0f});
    auto* button = holder->AddComponent<BattlePassButton>();
    // Everything visible and clickable goes under this child, while the component sits on the
    // holder. Deactivating the content therefore hides the button without deactivating the
    // component that has to bring it back.
    engine::GameObject* content = dialog_look::Child(*holder, "Content");
    engine::RectOf(*content).StretchToParent();
    dialog_look::Fill(*content, {0.55f, 0.4f, 0.75f, 1.0f});
    content->AddComponent<engine::Button>()->onClick.Add([button] { button->OnClick(); });
    button->icon = &dialog_look::Place(dialog_look::Child(*content, "Icon"), {0.0f, 10.0f}, {50.0f, 50.0f})->transform();
    engine::GameObject* label = dialog_look::Place(dialog_look::Child(*content, "Text"), {0.0f, -28.0f}, {90.0f, 30.0f});
    dialog_look::Caption(*label, "MainMenuBattlePassButton", 18.0f, {0.1f, 0.1f, 0.15f, 1.0f});
    button->content = content;
}

}  // namespace brenmoor
