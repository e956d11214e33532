/*
 * Builds the card widgets and menus out of engine primitives and registers their builders with the
 * engine's template registry, one address per template. A builder adds components and child
 * objects to the root it is handed, then stores pointers to those children in component fields,
 * which is how the behaviour classes reach what they fill, show or hide. The entry templates share
 * AddCardEntry, and the buy, unlocked and equip menus share MenuCard. Child order matters, because
 * later siblings draw over earlier ones. Register has to run before anything is created from these
 * addresses.
 */
#include "menus/cards/CardTemplates.h"

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/cards/CardEntry.h"
#include "menus/cards/CardMenus.h"
#include "menus/cards/CardSelectionEntry.h"
#include "menus/cards/CustomizationFilter.h"
#include "menus/cards/NotificationCounter.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/AppointmentTimers.h"

namespace brenmoor::card_templates {
namespace {

namespace look = dialog_look;

// Common, Rare, Epic, Legendary.
constexpr glm::vec4 kRarityColors[] = {
    {0.55f, 0.58f, 0.62f, 1.0f}, {0.25f, 0.55f, 0.95f, 1.0f}, {0.62f, 0.32f, 0.9f, 1.0f}, {0.98f, 0.72f, 0.18f, 1.0f}};
constexpr glm::vec4 kBadgeColor{0.86f, 0.2f, 0.2f, 1.0f};
constexpr glm::vec4 kCoinColor{1.0f, 0.85f, 0.3f, 1.0f};
constexpr glm::vec2 kMenuCard{620.0f, 460.0f};

// Makes a text without giving it a string: the component that receives the pointer supplies the
// content at run time, as with a name, a cost or a count. Fixed labels go through look::Title,
// look::Caption or look::Button with a key instead.
engine::Text* CodeText(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size, float fontSize,
                       glm::vec4 color = look::kTextColor) {
    engine::GameObject* object = look::Place(look::Child(parent, name), position, size);
    return look::Style(object->AddComponent<engine::Text>(), fontSize, color);
}

// A swatch that takes no taps.
engine::GameObject* Swatch(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                           glm::vec4 color) {
    engine::GameObject* object = look::Place(look::Child(parent, name), position, size);
    // Swatches lie on top of tappable surfaces, so as raycast targets they would catch taps meant
    // for the Button underneath. Surfaces that carry a Button call look::Fill directly and keep
    // their target.
    look::Fill(*object, color)->raycastTarget = false;
    return object;
}

// The grey look of a locked card's icon.
std::shared_ptr<engine::Material> Grey(bool transparent) {
    // The transparent variant pairs the Sprite shader with alpha 0.8; the other pairs Unlit with
    // full alpha.
    auto material = engine::Material::Make(transparent ? engine::ShaderKind::Sprite : engine::ShaderKind::Unlit,
                                           {0.45f, 0.45f, 0.48f, transparent ? 0.8f : 1.0f});
    material->name = transparent ? "GrayscaleTransparent" : "Grayscale";
    return material;
}

// The kinds differ only in the component type, so Entry must have selectedBackground and newBadge
// fields that accept a GameObject pointer.
template <class Entry>
void RegisterKindEntry(const char* address) {
    engine::Templates::Get().Register(address, [](engine::GameObject& root) {
        constexpr glm::vec2 kSize{100.0f, 100.0f};
        engine::RectOf(root).sizeDelta = kSize;
        // A layout group sizes its children from their layout element, so the card's size is
        // stated here as well as in sizeDelta.
        auto* layout = root.AddComponent<engine::LayoutElement>();
        layout->preferredWidth = kSize.x;
        layout->preferredHeight = kSize.y;
        look::Fill(root, look::kPanelColor);
        root.AddComponent<engine::Button>();
        auto* entry = root.AddComponent<Entry>();
        // At 108 by 108 behind a 100 by 100 card, the highlight sticks out 4 units on each side.
        engine::GameObject* selected = Swatch(root, "SelectedBackground", {0.0f, 0.0f}, kSize + 8.0f, look::kPrimaryColor);
        // First in the sibling order, so it stays behind the frames, icon and marks instead of
        // covering them.
        selected->transform().SetAsFirstSibling();
        selected->SetActive(false);
        entry->selectedBackground = selected;
        AddCardEntry(root, kSize);
        // Added after AddCardEntry so that it draws over the card. It spans 27 to 49 on both axes,
        // just inside the card's top-right corner at 50.
        engine::GameObject* badge = Swatch(root, "NewBadge", {38.0f, 38.0f}, {22.0f, 22.0f}, kBadgeColor);
        badge->SetActive(false);
        entry->newBadge = badge;
    });
}

// The card of a menu: its frame, the two icon containers and the name under them.
void MenuCard(engine::GameObject& root, engine::Transform*& iconContainer, engine::Transform*& spriteIconContainer,
              engine::Text*& nameText, glm::vec2 at) {
    // The frame comes first so that both icon containers draw over it. They share one 150-unit
    // square, 9 units inside the 168-unit frame, whichever of them receives the icon.
    Swatch(root, "IconFrame", at, {168.0f, 168.0f}, look::kPanelColor);
    iconContainer = &look::Place(look::Child(root, "IconContainer"), at, {150.0f, 150.0f})->transform();
    spriteIconContainer = &look::Place(look::Child(root, "SpriteIconContainer"), at, {150.0f, 150.0f})->transform();
    // With `at` at y 60 the frame ends at -24 and the 40-high name, centred on -50, starts at -30,
    // which leaves a gap of 6.
    nameText = CodeText(root, "NameText", {at.x, at.y - 110.0f}, {kMenuCard.x - 60.0f, 40.0f}, 28.0f, look::kTitleColor);
}

// Adds the MenuBase as a component of its own, beside the specific menu that the caller adds to
// the same root. The callers keep the returned pointer so that their close buttons can call
// OnBackClick on it.
MenuBase* MenuRoot(engine::GameObject& root) {
    auto* menu = root.AddComponent<MenuBase>();
    look::ScaledCanvas(root);
    look::Card(root, kMenuCard);
    return menu;
}

// The two buttons are 220 wide and centred on -130 and 130, so they span -240 to -20 and 20 to
// 240, inside the card's half width of 310.
void RegisterBuyMenu() {
    engine::Templates::Get().Register(BuyCardsAndUnlockMenu::PREFAB, [](engine::GameObject& root) {
        MenuBase* menuBase = MenuRoot(root);
        auto* menu = root.AddComponent<BuyCardsAndUnlockMenu>();
        look::Title(root, "TitleText", "BuyCardsAndUnlockMenuTitle", kMenuCard);
        MenuCard(root, menu->iconContainer, menu->spriteIconContainer, menu->nameText, {0.0f, 60.0f});
        engine::GameObject* buy = look::Place(look::Child(root, "BuyButton"), {-130.0f, -170.0f}, {220.0f, 68.0f});
        look::Fill(*buy, look::kPrimaryColor);
        // Assembled by hand because the button shows a currency picture and a price instead of a
        // fixed label. The click handler captures a component of the same object as the Button, so
        // the pointer lives as long as the Button does.
        auto* button = buy->AddComponent<BuyCosmeticButton>();
        buy->AddComponent<engine::Button>()->onClick.Add([button] { button->OnBuyClick(); });
        // Empty: the price's currency draws its own picture in it.
        button->costIconContainer = &look::Place(look::Child(*buy, "CostIconContainer"), {-70.0f, 0.0f}, {30.0f, 30.0f})->transform();
        // The icon slot ends at x -55 and this text starts at -50, so a picture and a price do not
        // overlap.
        button->costText = CodeText(*buy, "CostText", {20.0f, 0.0f}, {140.0f, 60.0f}, 30.0f, look::kDarkTextColor);
        menu->buyButton = button;
        look::Button(root, "CloseButton", "CardMenuClose", [menuBase] { menuBase->OnBackClick(); }, false,
                     {130.0f, -170.0f}, {220.0f, 68.0f});
    });
}

// The menu has nothing to decide, so its single button only goes back through MenuBase.
void RegisterUnlockedMenu() {
    engine::Templates::Get().Register(CardUnlockedMenu::PREFAB, [](engine::GameObject& root) {
        MenuBase* menuBase = MenuRoot(root);
        auto* menu = root.AddComponent<CardUnlockedMenu>();
        look::Title(root, "TitleText", "CardUnlockedMenuTitle", kMenuCard);
        MenuCard(root, menu->iconContainer, menu->spriteIconContainer, menu->nameText, {0.0f, 60.0f});
        look::Button(root, "CloseButton", "CardUnlockedMenuClose", [menuBase] { menuBase->OnBackClick(); }, true,
                     {0.0f, -170.0f});
    });
}

// Confirm goes to EquipCardMenu, which acts on the choice, while cancel goes straight to MenuBase
// and bypasses it.
void RegisterEquipMenu() {
    engine::Templates::Get().Register(EquipCardMenu::PREFAB, [](engine::GameObject& root) {
        MenuBase* menuBase = MenuRoot(root);
        auto* menu = root.AddComponent<EquipCardMenu>();
        look::Title(root, "TitleText", "EquipCardMenuTitle", kMenuCard);
        MenuCard(root, menu->iconContainer, menu->spriteIconContainer, menu->nameText, {0.0f, 60.0f});
        look::Button(root, "ConfirmButton", "EquipCardMenuConfirm", [menu] { menu->OnConfirmClick(); }, true,
                     {-130.0f, -170.0f}, {220.0f, 68.0f});
        look::Button(root, "CancelButton", "CardMenuClose", [menuBase] { menuBase->OnBackClick(); }, false,
                     {130.0f, -170.0f}, {220.0f, 68.0f});
    });
}

// Does not use MenuCard, because the icon moves left to make room for the conditions. The frame
// spans x -254 to -86 and the text -55 to 275, within a half width of 310.
void RegisterConditionsMenu() {
    engine::Templates::Get().Register(UnlockCardConditionsMenu::PREFAB, [](engine::GameObject& root) {
        MenuBase* menuBase = MenuRoot(root);
        auto* menu = root.AddComponent<UnlockCardConditionsMenu>();
        look::Title(root, "TitleText", "UnlockCardConditionsMenuTitle", kMenuCard);
        Swatch(root, "IconFrame", {-170.0f, 20.0f}, {168.0f, 168.0f}, look::kPanelColor);
        // Builds a complete CardIcon with its own container and materials. Capturing by reference
        // is fine here because the lambda is used only while this builder runs.
        auto icon = [&](const char* name) {
            engine::GameObject* object = look::Place(look::Child(root, name), {-170.0f, 20.0f}, {150.0f, 150.0f});
            auto* cardIcon = object->AddComponent<CardIcon>();
            cardIcon->iconContainer = &look::Place(look::Child(*object, "IconContainer"), {0.0f, 0.0f}, {150.0f, 150.0f})->transform();
            cardIcon->grayscaleMaterial = Grey(false);
            cardIcon->grayscaleTransparentMaterial = Grey(true);
            cardIcon->lockedMaterial = Grey(false);
            return cardIcon;
        };
        // Both icons occupy the same square, and the one added second draws on top where both have
        // content.
        menu->cardSpriteIcon = icon("CardSpriteIcon");
        menu->cardIcon = icon("CardIcon");
        engine::Text* text = CodeText(root, "RewardContextsText", {110.0f, 20.0f}, {330.0f, 220.0f}, 22.0f);
        text->alignment = engine::TextAnchor::MiddleLeft;
        // Wrapping keeps long conditions inside the 330-unit column instead of letting them run
        // off the card.
        text->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
        menu->rewardContextsText = text;
        look::Button(root, "CloseButton", "CardMenuClose", [menuBase] { menuBase->OnBackClick(); }, true,
                     {0.0f, -170.0f});
    });
}

void RegisterFilterMenu() {
    engine::Templates::Get().Register(CustomizationFilterMenu::PREFAB, [](engine::GameObject& root) {
        // CustomizationFilterMenu is itself a MenuBase, so MenuRoot is not used: it would put a
        // second MenuBase on the root.
        auto* menu = root.AddComponent<CustomizationFilterMenu>();
        look::ScaledCanvas(root);
        constexpr glm::vec2 kCard{420.0f, 600.0f};
        look::Card(root, kCard);
        look::Title(root, "TitleText", "CustomizationFilterMenuTitle", kCard);
        // RARITY is not offered as a choice; CustomizationFilter::IsVisible tests it as a flag in
        // the value. The order here is the order on screen, from top to bottom.
        const CustomizationFilterValue choices[] = {
            CustomizationFilterValue::ALL,    CustomizationFilterValue::OWNED, CustomizationFilterValue::TIMED,
            CustomizationFilterValue::COMMON, CustomizationFilterValue::RARE,  CustomizationFilterValue::EPIC,
            CustomizationFilterValue::LEGENDARY};
        // Seven buttons 58 high at steps of 66 leave gaps of 8. The last is centred on 170 - 6 *
        // 66 = -226 and ends at -255, above the card's lower edge at -300. Another choice needs a
        // taller card or a smaller step.
        float y = 170.0f;
        for (CustomizationFilterValue choice : choices) {
            const std::string name = std::string("FilterButton_") + CustomizationFilter::MemberName(choice);
            engine::GameObject* object = look::Place(look::Child(root, name), {0.0f, y}, {320.0f, 58.0f});
            look::Fill(*object, look::kPanelColor);
            auto* button = object->AddComponent<CustomizationFilterButton>();
            // The menu and value must be set before the button's Start, which makes the label from
            // the value. A click later passes that value to the menu's SetValue, which closes the
            // chooser.
            button->menu = menu;
            button->value = choice;
            button->text = look::Style(object->AddComponent<engine::Text>(), 24.0f);
            object->AddComponent<engine::Button>()->onClick.Add([button] { button->OnClick(); });
            y -= 66.0f;
        }
    });
}

}  // namespace

// Fills the CardEntry already on the root if there is one, and adds one otherwise. Call it once
// per object: the frames are appended, so a second call would leave eight in the list and
// duplicate every child.
CardEntry* AddCardEntry(engine::GameObject& root, glm::vec2 size) {
    CardEntry* entry = root.GetComponent<CardEntry>();
    if (entry == nullptr) entry = root.AddComponent<CardEntry>();
    // The count must match kRarityColors, and the push order must hold so that index i in
    // rarityFrames has colour i. For a size of 100 the frame is 96 wide and its inner panel 86,
    // which leaves a coloured ring 5 units wide. All start hidden.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* frame =
            Swatch(root, ("RarityFrame" + std::to_string(i)).c_str(), {0.0f, 0.0f}, size - 4.0f, kRarityColors[i]);
        Swatch(*frame, "Inner", {0.0f, 0.0f}, size - 14.0f, look::kPanelColor);
        frame->SetActive(false);
        entry->rarityFrames.push_back(frame);
    }
    engine::GameObject* iconObject = look::Place(look::Child(root, "CardIcon"), {0.0f, 4.0f}, size - 24.0f);
    auto* icon = iconObject->AddComponent<CardIcon>();
    icon->iconContainer = &look::Place(look::Child(*iconObject, "IconContainer"), {0.0f, 0.0f}, size - 24.0f)->transform();
    // The locked material has the same opaque grey as the plain grayscale one but is made
    // separately.
    icon->grayscaleMaterial = Grey(false);
    icon->grayscaleTransparentMaterial = Grey(true);
    icon->lockedMaterial = Grey(false);
    entry->cardIcon = icon;
    // Placed after the icon to dim it and before the marks below so that they stay bright. Its
    // size equals the frame's inner panel, so the rarity ring is not darkened.
    engine::GameObject* lock = Swatch(root, "LockPanel", {0.0f, 0.0f}, size - 14.0f, {0.0f, 0.0f, 0.0f, 0.45f});
    look::Caption(*look::Place(look::Child(*lock, "LockText"), {0.0f, 0.0f}, {size.x - 16.0f, 24.0f}), "CardEntryLocked",
                  18.0f);
    lock->SetActive(false);
    entry->lockPanel = lock;
    // The buttons along the bottom, tall enough for a readable label.
    engine::GameObject* buy = Swatch(root, "BuyButton", {0.0f, -size.y / 2.0f + 16.0f}, {size.x - 20.0f, 24.0f},
                                     look::kPrimaryColor);
    look::Caption(*look::Place(look::Child(*buy, "Text"), {0.0f, 0.0f}, {size.x - 20.0f, 24.0f}), "CardEntryBuy", 18.0f,
                  look::kDarkTextColor);
    // This mark and the view mark are swatches without a Button component, so they take no taps
    // themselves.
    buy->SetActive(false);
    entry->buyButton = buy;
    // Uses the same rectangle as the buy mark, y -46 to -22 on a 100-unit card, so the two are
    // alternatives: if both were active, this one would cover the other.
    engine::GameObject* view = Swatch(root, "ViewButton", {0.0f, -size.y / 2.0f + 16.0f}, {size.x - 20.0f, 24.0f},
                                      look::kSecondaryColor);
    look::Caption(*look::Place(look::Child(*view, "Text"), {0.0f, 0.0f}, {size.x - 20.0f, 24.0f}), "CardEntryView", 18.0f);
    view->SetActive(false);
    entry->viewButton = view;
    engine::GameObject* expire = Swatch(root, "ExpireIndicator", {0.0f, size.y / 2.0f - 14.0f}, {size.x - 20.0f, 22.0f},
                                        {0.7f, 0.2f, 0.2f, 0.9f});
    // For this strip and the battle-pass mark the entry receives the component, not the object,
    // and neither is deactivated here, unlike the lock, buy and view marks.
    auto* indication = expire->AddComponent<CardExpireIndication>();
    engine::Text* timeLeft = CodeText(*expire, "TimeLeftText", {0.0f, 0.0f}, {size.x - 20.0f, 22.0f}, 18.0f);
    auto* timer = timeLeft->gameObject().AddComponent<AppointmentTimeLeftText>();
    timer->timeLeftText = timeLeft;
    timer->timeUnitCount = 2;
    indication->appointmentText = timer;
    entry->expireIndicator = indication;
    // Sits in the top-left corner, opposite the new badge. On a 100-unit card it spans x -46 to
    // -26 and overlaps the left end of the expiry strip, so it is added later to draw on top.
    engine::GameObject* pass = Swatch(root, "BattlePass", {-size.x / 2.0f + 14.0f, size.y / 2.0f - 14.0f}, {20.0f, 20.0f},
                                      {0.3f, 0.8f, 0.5f, 1.0f});
    auto* battlePass = pass->AddComponent<CardEntryBattlePass>();
    battlePass->iconContainer = &look::Place(look::Child(*pass, "IconContainer"), {0.0f, 0.0f}, {20.0f, 20.0f})->transform();
    entry->battlePass = battlePass;
    return entry;
}

engine::GameObject* AddNewCardsCountPanel(engine::GameObject& parent, glm::vec2 position) {
    engine::GameObject* object = look::Child(parent, "NewCardsCountPanel");
    engine::RectOf(*object).Place({0.0f, 1.0f}, position, {40.0f, 40.0f});
    auto* panel = object->AddComponent<UITextNotificationCountPanel>();
    // Each kind of cosmetic has its own counter component on this object. A new kind has to be
    // added to this list, or its new items are left out of the badge.
    panel->counters = {object->AddComponent<SnakeNotificationCounter>(),
                       object->AddComponent<SnakeColorNotificationCounter>(),
                       object->AddComponent<SnakeSegmentNotificationCounter>(),
                       object->AddComponent<DeathEffectNotificationCounter>(),
                       object->AddComponent<EggSkinNotificationCounter>(),
                       object->AddComponent<KillEmoteNotificationCounter>(),
                       object->AddComponent<PelletSkinNotificationCounter>(),
                       object->AddComponent<SpeedUpEffectNotificationCounter>(),
                       object->AddComponent<AvatarNotificationCounter>()};
    engine::GameObject* badge = Swatch(*object, "Content", {0.0f, 0.0f}, {40.0f, 40.0f}, kBadgeColor);
    panel->countText = CodeText(*badge, "CountText", {0.0f, 0.0f}, {40.0f, 40.0f}, 22.0f, look::kTitleColor);
    // Only the Content child is hidden. The panel and its counters sit on the parent object, which
    // stays active, so they can bring the badge back.
    badge->SetActive(false);
    panel->content = badge;
    return object;
}

void Register() {
    // The accessory choosers repeat these addresses as their ENTRY_PREFAB, so a changed string has
    // to be changed in both places.
    RegisterKindEntry<DeathEffectEntry>(DEATH_EFFECT_ENTRY);
    RegisterKindEntry<EggSkinEntry>(EGG_SKIN_ENTRY);
    RegisterKindEntry<KillEmoteEntry>(KILL_EMOTE_ENTRY);
    RegisterKindEntry<PelletSkinEntry>(PELLET_SKIN_ENTRY);
    RegisterKindEntry<SpeedUpEffectEntry>(SPEED_UP_EFFECT_ENTRY);
    RegisterKindEntry<CharacterEntry>(CHARACTER_ENTRY);
    RegisterKindEntry<SelectAvatarEntry>(SELECT_AVATAR_ENTRY);
    RegisterKindEntry<SelectFlagEntry>(SELECT_FLAG_ENTRY);
    RegisterBuyMenu();
    RegisterUnlockedMenu();
    RegisterEquipMenu();
    RegisterConditionsMenu();
    RegisterFilterMenu();
}

}  // namespace brenmoor::card_templates
