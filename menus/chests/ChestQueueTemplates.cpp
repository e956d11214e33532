/*
 * Registers the builders that assemble the chest queue's entries and its two menus in code, and
 * creates the panel that uses the entries. A builder adds shapes, texts and components to the root
 * it is given, then stores pointers to the children in the component's fields; through these the
 * runtime classes later fill or hide them. Small helpers build the recurring parts: a styled text,
 * a timer, a skip price, an entry's base. Buttons call back into components on the same root. The
 * menus' Create functions give up when their template is not registered, so Register has to run
 * before them.
 */
#include "menus/chests/ChestQueueTemplates.h"

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/chests/ChestQueuePanel.h"
#include "menus/chests/QueuedChestMenu.h"
#include "ui/controls/KeyButtonShortcuts.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/AppointmentTimers.h"

namespace brenmoor {

namespace chest_queue_templates {
namespace {

namespace look = dialog_look;

// Shared by all seven entry templates, so an entry can be swapped for one in another state without
// the row shifting.
constexpr glm::vec2 kEntrySize{180.0f, 140.0f};
constexpr glm::vec4 kEntryColor{0.13f, 0.16f, 0.27f, 1.0f};
constexpr glm::vec4 kFreeEntryColor{0.12f, 0.24f, 0.32f, 1.0f};
// Partly transparent, unlike the other entry colours, so a free slot reads as a gap and not as a
// chest.
constexpr glm::vec4 kEmptyEntryColor{0.10f, 0.12f, 0.20f, 0.7f};
constexpr glm::vec4 kGemColor{0.55f, 0.85f, 1.0f, 1.0f};

// A text of the code's filling, styled.
engine::Text* CodeText(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size, float fontSize,
                       glm::vec4 color = look::kTextColor) {
    engine::GameObject* object = look::Place(look::Child(parent, name), position, size);
    // No string is set here: the component that receives the pointer writes it at run time,
    // whereas look::Caption is given a localisation key at once.
    return look::Style(object->AddComponent<engine::Text>(), fontSize, color);
}

// The price of skipping: a gem swatch and the amount.
AppointmentSkipCostPanel* SkipCostPanel(engine::GameObject& parent, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* object = look::Place(look::Child(parent, "SkipCostPanel"), position, size);
    // With raycastTarget off the price takes no pointer hits, so a tap on it still counts for the
    // entry or menu button that carries it.
    look::Fill(*object, {0.08f, 0.1f, 0.18f, 0.9f})->raycastTarget = false;
    auto* panel = object->AddComponent<AppointmentSkipCostPanel>();
    // Offsets are measured from the parent's centre. At a width of 96 the swatch is centred on x =
    // -48 + 16 = -32 and ends at -23.
    engine::GameObject* icon = look::Place(look::Child(*object, "CostIcon"), {-size.x / 2.0f + 16.0f, 0.0f}, {18.0f, 18.0f});
    look::Fill(*icon, kGemColor)->raycastTarget = false;
    // The swatch above is a fixed child, so the panel gets no transform to put an icon into.
    panel->costIconTransform = nullptr;
    // The text gives up 36 units of width to the swatch. At a width of 96 it is 60 wide around x =
    // 10 and starts at -20, three units right of the swatch; the gap stays three for other widths.
    panel->costText = CodeText(*object, "CostText", {10.0f, 0.0f}, {size.x - 36.0f, size.y}, 20.0f, kGemColor);
    engine::GameObject* free = look::Place(look::Child(*object, "FreeText"), {0.0f, 0.0f}, size);
    look::Caption(*free, "ChestQueueSkipFree", 20.0f, kGemColor);
    // The free caption covers the same area as swatch and amount, so it starts hidden and the
    // panel gets the object to switch on.
    free->SetActive(false);
    panel->freeText = free;
    return panel;
}

// Puts the timer component on the text's own object, so hiding or destroying one takes the other
// with it. `units` is how many time units the text may show; the callers here pass 2.
AppointmentTimeLeftText* TimeLeft(engine::GameObject& parent, glm::vec2 position, glm::vec2 size, int units) {
    engine::Text* text = CodeText(parent, "TimeLeftText", position, size, 22.0f);
    auto* timer = text->gameObject().AddComponent<AppointmentTimeLeftText>();
    timer->timeLeftText = text;
    timer->timeUnitCount = units;
    return timer;
}

// The entry's background, its tap and the container of the chest model.
template <class Entry>
Entry* EntryBase(engine::GameObject& root, glm::vec4 color) {
    // Root size and fill come first; the fill keeps its pointer hits, which the button added below
    // relies on for taps.
    look::Place(&root, {0.0f, 0.0f}, kEntrySize);
    look::Fill(root, color);
    // The concrete entry type is added here, so the caller gets its own fields to fill, while the
    // tap and the icon container are wired the same way for each.
    auto* entry = root.AddComponent<Entry>();
    engine::GameObject* icon = look::Place(look::Child(root, "IconContainer"), {0.0f, 16.0f}, {96.0f, 72.0f});
    entry->iconContainer = &icon->transform();
    // The handler keeps a raw pointer to the entry. Both components sit on the same root and go
    // away together, so keep them on one object. OnPointerClick is virtual, so an entry type can
    // change what a tap does.
    root.AddComponent<engine::Button>()->onClick.Add([entry] { entry->OnPointerClick(); });
    return entry;
}

// The five non-free templates and the two free ones all go through EntryBase except the empty
// slot. The component type has to match the state the template stands for, because the panel hands
// the chest to it through SetQueuedChest, and the derived versions fill the fields that are set
// here.
void RegisterEntries() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(ChestQueueTemplates::OPEN_ENTRY, [](engine::GameObject& root) {
        // A ready chest has nothing that changes with time, so the base entry is enough and the
        // returned pointer is not needed.
        EntryBase<ChestQueueEntry>(root, kEntryColor);
        look::Caption(*look::Place(look::Child(root, "OpenText"), {0.0f, -48.0f}, {160.0f, 30.0f}), "ChestQueueEntryOpen",
                      24.0f, look::kPrimaryColor);
    });
    templates.Register(ChestQueueTemplates::FREE_OPEN_ENTRY, [](engine::GameObject& root) {
        EntryBase<ChestQueueEntry>(root, kFreeEntryColor);
        // The free caption sits above the model: at y = 56 and 24 high it reaches 68, just inside
        // the entry's top edge at 70.
        look::Caption(*look::Place(look::Child(root, "FreeText"), {0.0f, 56.0f}, {160.0f, 24.0f}), "ChestQueueEntryFree",
                      18.0f, kGemColor);
        look::Caption(*look::Place(look::Child(root, "OpenText"), {0.0f, -48.0f}, {160.0f, 30.0f}), "ChestQueueEntryOpen",
                      24.0f, look::kPrimaryColor);
    });
    // Both unlocking templates share this builder and differ in colour and the free caption. It is
    // captured by copy below, because the registered builders outlive this function's locals.
    auto active = [](engine::GameObject& root, glm::vec4 color, bool free) {
        auto* entry = EntryBase<ChestQueueActiveEntry>(root, color);
        // From the bottom up: the time covers y = -64 to -36 and the price -35 to -9, so they stay
        // one unit apart. Changing either height means moving the other.
        entry->timeLeftText = TimeLeft(root, {0.0f, -50.0f}, {170.0f, 28.0f}, 2);
        entry->skipCostPanel = SkipCostPanel(root, {0.0f, -22.0f}, {96.0f, 26.0f});
        // Two positions for the entry to choose from, depending on whether its chest can be
        // skipped with cash. The first is 16 units higher, which leaves room for the price below.
        entry->canSkipWithCashPosition = {0.0f, 26.0f, 0.0f};
        entry->cannotSkipWithCashPosition = {0.0f, 10.0f, 0.0f};
        if (free)
            look::Caption(*look::Place(look::Child(root, "FreeText"), {0.0f, 56.0f}, {160.0f, 24.0f}),
                          "ChestQueueEntryFree", 18.0f, kGemColor);
    };
    templates.Register(ChestQueueTemplates::ACTIVE_ENTRY,
                       [active](engine::GameObject& root) { active(root, kEntryColor, false); });
    templates.Register(ChestQueueTemplates::FREE_ACTIVE_ENTRY,
                       [active](engine::GameObject& root) { active(root, kFreeEntryColor, true); });
    templates.Register(ChestQueueTemplates::UNLOCK_ENTRY, [](engine::GameObject& root) {
        auto* entry = EntryBase<ChestQueueUnlockEntry>(root, kEntryColor);
        look::Caption(*look::Place(look::Child(root, "UnlockText"), {0.0f, -30.0f}, {160.0f, 24.0f}),
                      "ChestQueueEntryUnlock", 20.0f, look::kPrimaryColor);
        // Caption and duration touch without overlapping: the caption is centred on -30 and ends
        // at -42, where the duration, centred on -54 with the same height of 24, begins.
        entry->timeText = CodeText(root, "TimeText", {0.0f, -54.0f}, {170.0f, 24.0f}, 20.0f);
    });
    templates.Register(ChestQueueTemplates::LOCKED_ENTRY, [](engine::GameObject& root) {
        auto* entry = EntryBase<ChestQueueLockedEntry>(root, kEntryColor);
        look::Caption(*look::Place(look::Child(root, "LockedText"), {0.0f, -30.0f}, {160.0f, 24.0f}),
                      "ChestQueueEntryLocked", 20.0f, look::kSecondaryColor);
        // Same place as in the unlock entry, so the duration does not jump when a locked chest
        // becomes startable.
        entry->timeText = CodeText(root, "TimeText", {0.0f, -54.0f}, {170.0f, 24.0f}, 20.0f);
    });
    // An empty slot has no chest, so it gets neither an entry component nor a button, and its fill
    // ignores the pointer. Code that walks the entries must expect one without a ChestQueueEntry.
    templates.Register(ChestQueueTemplates::EMPTY_ENTRY, [](engine::GameObject& root) {
        look::Place(&root, {0.0f, 0.0f}, kEntrySize);
        look::Fill(root, kEmptyEntryColor)->raycastTarget = false;
        look::Caption(*look::Place(look::Child(root, "EmptyText"), {0.0f, 0.0f}, {160.0f, 30.0f}), "ChestQueueEmptySlot",
                      20.0f, look::kSecondaryColor);
    });
}

// A button on the menu's card that runs `click`.
engine::GameObject* MenuButton(engine::GameObject& root, const char* name, const char* key, std::function<void()> click,
                               glm::vec2 position, bool primary = true) {
    // Fixes the size at 260 by 68. Buttons that need more than one text place their own label
    // children inside that area.
    return look::Button(root, name, key, std::move(click), primary, position, {260.0f, 68.0f});
}

// Builds the menu with all its possible actions at once; QueuedChestMenu::Show later activates the
// one that fits the chest. A field left unset here is mostly tolerated there by a null check, so a
// forgotten assignment shows up as a missing text and not as a crash.
void RegisterQueuedChestMenu() {
    engine::Templates::Get().Register(QueuedChestMenu::PREFAB, [](engine::GameObject& root) {
        // MenuBase has to be on the root itself: QueuedChestMenu::Create fetches it with
        // GetComponent from the menu's own object, and the close button below captures it.
        auto* menuBase = root.AddComponent<MenuBase>();
        look::ScaledCanvas(root);
        auto* menu = root.AddComponent<QueuedChestMenu>();
        // The other positions derive from the card. Its half extents are 410 and 250, so the name
        // is centred at y = 200 and is 760 wide.
        constexpr glm::vec2 kCard{820.0f, 500.0f};
        look::Card(root, kCard);
        menu->nameText = CodeText(root, "NameText", {0.0f, kCard.y / 2.0f - 50.0f}, {kCard.x - 60.0f, 56.0f}, 34.0f,
                                  look::kTitleColor);
        menu->iconContainer = &look::Place(look::Child(root, "IconContainer"), {-230.0f, 50.0f}, {200.0f, 160.0f})->transform();
        // What it may hold, beside the model.
        engine::GameObject* resources = look::Place(look::Child(root, "ResourceRewardPanel"), {150.0f, 80.0f}, {420.0f, 90.0f});
        look::Fill(*resources, look::kPanelColor)->raycastTarget = false;
        // Kept as a panel of its own so that the whole group can be addressed apart from the
        // entries inside it.
        menu->resourceRewardPanel = resources;
        engine::GameObject* coins = look::Place(look::Child(*resources, "CoinsRewardEntry"), {-100.0f, 0.0f}, {190.0f, 70.0f});
        auto* coinEntry = coins->AddComponent<QueuedChestRangeRewardEntry>();
        // The entry looks for a reward with this reference in the chest's rewards and hides itself
        // when there is none.
        coinEntry->resourceItemReference = 10031;
        look::Caption(*look::Place(look::Child(*coins, "Label"), {0.0f, 16.0f}, {180.0f, 28.0f}), "QueuedChestMenuCoins",
                      20.0f);
        coinEntry->rangeText = CodeText(*coins, "RangeText", {0.0f, -16.0f}, {180.0f, 30.0f}, 24.0f, look::kPrimaryColor);
        engine::GameObject* powerups = look::Place(look::Child(*resources, "PowerupRewardEntry"), {100.0f, 0.0f}, {190.0f, 70.0f});
        auto* powerupEntry = powerups->AddComponent<QueuedChestPowerupRewardEntry>();
        look::Caption(*look::Place(look::Child(*powerups, "Label"), {0.0f, 16.0f}, {180.0f, 28.0f}),
                      "QueuedChestMenuPowerups", 20.0f);
        // Only this caption depends on the reward: it is shown when the chance is below 1, while
        // the label above stays.
        powerupEntry->chancePanel = look::Place(look::Child(*powerups, "ChancePanel"), {0.0f, -16.0f}, {180.0f, 28.0f});
        look::Caption(*powerupEntry->chancePanel, "QueuedChestMenuChance", 18.0f, look::kSecondaryColor);
        // Show passes the reward list to each entry in this vector. A new kind of reward entry
        // must be added here or it is never filled or hidden.
        menu->rewardEntries = {coinEntry, powerupEntry};
        engine::GameObject* cards = look::Place(look::Child(root, "CardRewardPanel"), {150.0f, -20.0f}, {420.0f, 70.0f});
        look::Fill(*cards, look::kPanelColor)->raycastTarget = false;
        menu->cardRewardPanel = cards;
        engine::GameObject* cosmetic = look::Place(look::Child(*cards, "CosmeticRewardEntry"), {0.0f, 0.0f}, {400.0f, 60.0f});
        // Not part of rewardEntries, because it is filled from the whole chest description (its
        // minimum and maximum drop count) and not from a reward.
        menu->cosmeticRewardEntry = cosmetic->AddComponent<QueuedChestCosmeticRewardEntry>();
        look::Caption(*look::Place(look::Child(*cosmetic, "Label"), {-70.0f, 0.0f}, {250.0f, 40.0f}), "QueuedChestMenuCards",
                      20.0f);
        menu->cosmeticRewardEntry->rangeText =
            CodeText(*cosmetic, "RangeText", {130.0f, 0.0f}, {120.0f, 40.0f}, 24.0f, look::kPrimaryColor);
        menu->guaranteeText = CodeText(root, "GuaranteeText", {150.0f, -80.0f}, {420.0f, 36.0f}, 18.0f);

        // The actions, on the bottom row; one shows at a time.
        constexpr glm::vec2 kRow{0.0f, -kCard.y / 2.0f + 64.0f};
        engine::GameObject* background =
            look::Place(look::Child(root, "ButtonsBackground"), kRow, {kCard.x - 40.0f, 96.0f});
        look::Fill(*background, {0.06f, 0.08f, 0.14f, 0.9f})->raycastTarget = false;
        menu->buttonsBackground = background;
        // This and the next three buttons occupy the same spot, so they would cover one another if
        // Show ever activated two.
        menu->openButton = MenuButton(root, "OpenButton", "QueuedChestMenuOpen", [menu] { menu->Open(); }, kRow);
        // The shortcut sits on the button's own object, which Show switches off unless the chest
        // can be opened, so the key belongs to opening and never to unlocking or buying.
        menu->openButton->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        menu->unlockButton = MenuButton(root, "UnlockButton", "", [menu] { menu->Unlock(); }, kRow);
        look::Caption(*look::Place(look::Child(*menu->unlockButton, "Label"), {0.0f, 12.0f}, {240.0f, 30.0f}),
                      "QueuedChestMenuUnlock", 24.0f, look::kDarkTextColor);
        menu->unlockDurationText =
            CodeText(*menu->unlockButton, "UnlockDurationText", {0.0f, -16.0f}, {240.0f, 24.0f}, 20.0f, look::kDarkTextColor);
        // Calls the same Open as the plain button: it tries to open by time first and buys the
        // skip only if that fails. A chest whose timer ran out while the menu was up is therefore
        // not charged.
        menu->openingButton = MenuButton(root, "OpeningButton", "", [menu] { menu->Open(); }, kRow);
        look::Caption(*look::Place(look::Child(*menu->openingButton, "Label"), {-60.0f, 12.0f}, {120.0f, 30.0f}),
                      "QueuedChestMenuOpenNow", 22.0f, look::kDarkTextColor);
        // Inside the 260 wide button the label and the time take the left side, x = -120 to 0, and
        // the price the right side, 11 to 121.
        menu->openingTimeLeftText = TimeLeft(*menu->openingButton, {-60.0f, -16.0f}, {120.0f, 24.0f}, 2);
        // TimeLeft styles its text in the light default colour, which has to be replaced on a
        // button whose other captions are dark.
        menu->openingTimeLeftText->timeLeftText->color = look::kDarkTextColor;
        menu->openingSkipCostPanel = SkipCostPanel(*menu->openingButton, {66.0f, 0.0f}, {110.0f, 36.0f});
        // There is no timer on this one: the chest is not unlocking yet, so only the price of
        // opening it ahead of its turn is shown.
        menu->lockedButton = MenuButton(root, "LockedButton", "", [menu] { menu->Open(); }, kRow);
        look::Caption(*look::Place(look::Child(*menu->lockedButton, "Label"), {-60.0f, 0.0f}, {120.0f, 30.0f}),
                      "QueuedChestMenuOpenNow", 22.0f, look::kDarkTextColor);
        menu->lockedSkipCostPanel = SkipCostPanel(*menu->lockedButton, {66.0f, 0.0f}, {110.0f, 36.0f});
        // Centred at (374, 214) with a side of 48, which leaves 12 units to the card's top and
        // right edges.
        engine::GameObject* back = look::Place(look::Child(root, "BackButton"), {kCard.x / 2.0f - 36.0f, kCard.y / 2.0f - 36.0f},
                                               {48.0f, 48.0f});
        look::Fill(*back, look::kSecondaryColor);
        look::Caption(*back, "QueuedChestMenuClose", 24.0f, look::kTitleColor);
        back->AddComponent<engine::Button>()->onClick.Add([menuBase] { menuBase->OnBackClick(); });
        back->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Back;
    });
}

// Builds the menu for a chest that found no free slot. Unlike the queued-chest menu, its close
// path goes through the menu's own OnBackClick, because declining also has to give up the chest
// and run the caller's callback.
void RegisterChestSlotsFullMenu() {
    engine::Templates::Get().Register(ChestSlotsFullMenu::PREFAB, [](engine::GameObject& root) {
        // OnBuyClick and OnBackClick look for MenuBase from this object upwards, so it has to be
        // on the root or above it.
        root.AddComponent<MenuBase>();
        look::ScaledCanvas(root);
        auto* menu = root.AddComponent<ChestSlotsFullMenu>();
        constexpr glm::vec2 kCard{760.0f, 460.0f};
        look::Card(root, kCard);
        look::Title(root, "Title", "ChestSlotsFullMenuTitle", kCard);
        look::Label(root, "Message", "ChestSlotsFullMenuText", {0.0f, 120.0f}, {kCard.x - 80.0f, 36.0f}, 22.0f);
        menu->iconContainer = &look::Place(look::Child(root, "IconContainer"), {0.0f, 20.0f}, {200.0f, 150.0f})->transform();
        engine::GameObject* buy =
            look::Button(root, "BuyButton", "", [menu] { menu->OnBuyClick(); }, true, {0.0f, 0.0f}, {260.0f, 68.0f});
        // Show hides this button and its description when the chest has no skip cost, leaving
        // decline as the only action.
        menu->buyButton = buy;
        engine::GameObject* description =
            look::Place(look::Child(*buy, "BuyButtonDescription"), {-60.0f, 0.0f}, {120.0f, 30.0f});
        look::Caption(*description, "ChestSlotsFullMenuBuy", 22.0f, look::kDarkTextColor);
        menu->buyButtonDescription = description;
        // Left empty here: MenuUtils::ShowCost receives this container together with costText when
        // the menu is shown.
        menu->costIconContainer = &look::Place(look::Child(*buy, "CostIconContainer"), {30.0f, 0.0f}, {24.0f, 24.0f})->transform();
        menu->costText = CodeText(*buy, "CostText", {80.0f, 0.0f}, {80.0f, 30.0f}, 24.0f, look::kDarkTextColor);
        engine::GameObject* decline =
            look::Button(root, "DeclineButton", "ChestSlotsFullMenuDecline", [menu] { menu->OnBackClick(); }, false);
        // The back key clicks decline, so leaving by key drops the chest just as the button does.
        decline->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Back;
        // Takes both buttons in the order decline, buy; the buy button's zero position above is
        // only a placeholder for this row.
        look::ButtonRow({decline, buy}, kCard);
    });
}

}  // namespace
}  // namespace chest_queue_templates

void ChestQueueTemplates::Register() {
    chest_queue_templates::RegisterEntries();
    chest_queue_templates::RegisterQueuedChestMenu();
    chest_queue_templates::RegisterChestSlotsFullMenu();
}

// Gives the panel template names, not objects. Each name has to go to the field of its own state,
// since the strings are interchangeable to the compiler and a swap would show the wrong entry.
ChestQueuePanel* ChestQueueTemplates::AddPanel(engine::GameObject& menuRoot) {
    engine::GameObject* object = engine::GameObject::Create("ChestQueuePanel", &menuRoot.transform());
    engine::RectOf(*object).Place({0.5f, 0.0f}, {0.0f, 84.0f}, {800.0f, 148.0f});
    auto* panel = object->AddComponent<ChestQueuePanel>();
    panel->chestEntryUnlockTemplate = UNLOCK_ENTRY;
    panel->chestEntryActiveTemplate = ACTIVE_ENTRY;
    panel->chestEntryOpenTemplate = OPEN_ENTRY;
    panel->chestEntryLockedTemplate = LOCKED_ENTRY;
    panel->freeChestEntryOpenTemplate = FREE_OPEN_ENTRY;
    panel->freeChestEntryActiveTemplate = FREE_ACTIVE_ENTRY;
    panel->emptyEntryTemplate = EMPTY_ENTRY;
    // Entries live under a child of their own, so a rebuild can clear them without touching the
    // panel's object.
    engine::GameObject* entries = engine::GameObject::Create("EntryPanel", &object->transform());
    engine::RectOf(*entries).StretchToParent();
    auto* layout = entries->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 12.0f;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // Neither controlling nor stretching the children keeps entries at their own 180 by 140. Four
    // of them with three gaps of 12 take 756 of the panel's 800 units; a fifth would need 948 and
    // stick out.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    panel->entryPanel = &entries->transform();
    return panel;
}

}  // namespace brenmoor
