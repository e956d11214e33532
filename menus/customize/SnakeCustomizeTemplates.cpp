/*
 * Builds the object trees of the snake customisation menu in code: the strip's entries and gaps,
 * the shop entries, the floating drag copies, the menu itself and its two confirm dialogs. Each
 * builder is registered under an address and receives a root object, to which it adds children and
 * components. The builders join up in two ways: within a tree, raw pointers to children are
 * written into component fields; between trees, a component is given the address of the template
 * it needs, such as a shop entry's drag icon. Panels whose visibility depends on state are mostly
 * created inactive here and left to the menu's components to turn on.
 */
#include "menus/customize/SnakeCustomizeTemplates.h"

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "data/saves/Prefs.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/cards/CardEntry.h"
#include "menus/cards/ViewedItems.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/customize/SnakeCustomizeMenu.h"
#include "menus/customize/SnakeCustomizeShop.h"
#include "presentation/preview/SnakePartRender.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace snake_customize_templates {
namespace {

namespace look = dialog_look;

// The strip is 150 high and its entries 120, so a centred entry has 15 free above and below it.
constexpr float kStripHeight = 150.0f;
constexpr glm::vec2 kEditEntrySize{96.0f, 120.0f};
constexpr glm::vec2 kIconSize{72.0f, 72.0f};
constexpr glm::vec2 kShopEntrySize{120.0f, 150.0f};
constexpr glm::vec4 kBackground{0.06f, 0.08f, 0.14f, 1.0f};
constexpr glm::vec4 kStripColor{0.10f, 0.13f, 0.22f, 1.0f};
constexpr glm::vec4 kEntryColor{0.16f, 0.20f, 0.32f, 1.0f};
constexpr glm::vec4 kEndColor{0.20f, 0.24f, 0.38f, 1.0f};
constexpr glm::vec4 kGapInactive{0.30f, 0.34f, 0.48f, 0.6f};
constexpr glm::vec4 kGapActive{0.95f, 0.7f, 0.15f, 0.9f};
constexpr glm::vec4 kGapEmpty{0.22f, 0.25f, 0.36f, 0.3f};
// The lock and price colours are translucent, so the part stays visible beneath them.
constexpr glm::vec4 kLockedColor{0.02f, 0.02f, 0.05f, 0.72f};
constexpr glm::vec4 kPriceColor{0.05f, 0.18f, 0.10f, 0.78f};
constexpr glm::vec4 kRemoveColor{0.55f, 0.12f, 0.12f, 0.92f};
// The order matters: ShopEntry pushes one frame for each colour into rarityFrames in this order,
// so a colour inserted in the middle shifts the index of those after it.
constexpr glm::vec4 kRarityColors[] = {
    {0.70f, 0.72f, 0.78f, 1.0f}, {0.25f, 0.55f, 1.0f, 1.0f}, {0.70f, 0.30f, 0.95f, 1.0f}, {1.0f, 0.65f, 0.10f, 1.0f}};

// Makes a plain coloured rectangle that by default lets the pointer through, so decoration laid
// over an entry or a tab doesn't take the tap or drag meant for the object below.
engine::Image* Box(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size, glm::vec4 color,
                   bool raycast = false) {
    engine::GameObject* object = look::Place(look::Child(parent, name), position, size);
    engine::Image* image = look::Fill(*object, color);
    image->raycastTarget = raycast;
    return image;
}

// For text that code writes at run time, such as a tab's count: it takes no key and starts without
// a caption. KeyText is the counterpart for fixed captions.
engine::Text* CodeText(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size, float fontSize) {
    engine::GameObject* object = look::Place(look::Child(parent, name), position, size);
    engine::Text* text = look::Style(object->AddComponent<engine::Text>(), fontSize);
    text->raycastTarget = false;
    return text;
}

// The returned object carries the caption itself, so a caller can hide the text by deactivating
// it, as the menu does with its max parts line. The text never takes the pointer from the button
// it lies on.
engine::GameObject* KeyText(engine::GameObject& parent, const char* name, const std::string& key, glm::vec2 position,
                            glm::vec2 size, float fontSize, glm::vec4 color = look::kTextColor) {
    engine::GameObject* object = look::Place(look::Child(parent, name), position, size);
    look::Caption(*object, key, fontSize, color)->raycastTarget = false;
    return object;
}

// A horizontal scroll view over `area`; its content is laid out left to right and sized to
// its children.
engine::ScrollRect* HorizontalList(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                                   glm::vec4 color, float spacing, bool controlWidth, engine::Transform** content) {
    // The caller must pass a valid `content`, as it is written without a check. It receives the
    // transform that entries are to be parented to, which is not the view that is returned.
    engine::GameObject* view = look::Place(look::Child(parent, name), position, size);
    look::Fill(*view, color);
    // Clips the entries that are scrolled beyond the view's edges.
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    // Clamped stops the content at its ends instead of letting it be pulled past them.
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    engine::GameObject* panel = look::Child(*view, "Content");
    engine::RectTransform& rect = engine::RectOf(*panel);
    // Anchored to the view's left edge and stretched over its full height. With the pivot on the
    // left as well, the content grows to the right when its width changes and the first entry
    // stays in place.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {0.0f, 1.0f};
    rect.pivot = {0.0f, 0.5f};
    // Zero height here means exactly the view's height, because the anchors stretch vertically.
    // The zero width is only a start, as the size fitter below replaces it.
    rect.sizeDelta = {0.0f, 0.0f};
    auto* row = panel->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->padding = {12.0f, 12.0f, 0.0f, 0.0f};
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    // With control on, the row sets each child's width from its layout element, which the strip
    // needs for its entries and gaps. With it off, children keep the width of their own rect, as
    // the shop entries do.
    row->childControlWidth = controlWidth;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // The width follows from the children, their spacing and the padding. Three shop entries of
    // 120 with a spacing of 14 give 12 + 360 + 28 + 12 = 412.
    panel->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &rect;
    *content = &panel->transform();
    return scroll;
}

// The body shared by the head, tail and segment entries: a background that takes the pointer,
// a scaled container and the icon's container inside it.
template <class Entry>
Entry* EditEntry(engine::GameObject& root, glm::vec4 color) {
    engine::RectOf(root).sizeDelta = kEditEntrySize;
    auto* layout = root.AddComponent<engine::LayoutElement>();
    // The strip's row controls widths, so the size set on the rect alone would not hold. Equal
    // minimum and preferred widths keep the entry at 96 even when the row is short of space.
    layout->minWidth = layout->preferredWidth = kEditEntrySize.x;
    engine::Image* background = look::Fill(root, color);
    auto* entry = root.AddComponent<Entry>();
    entry->colliders.push_back(background);
    // Scaling happens on this child and not on the root, so the entry can grow or shrink without
    // changing the width the row reserves for it.
    engine::GameObject* scale = look::Place(look::Child(root, "ScaleContainer"), {0.0f, 0.0f}, kIconSize);
    engine::GameObject* icons = look::Place(look::Child(*scale, "PartRender"), {0.0f, 0.0f}, kIconSize);
    entry->scaleContainer = &scale->transform();
    // The icon belongs under the transform that Build returns, not directly under the PartRender
    // object, or the part render would not show it.
    entry->iconContainer = SnakePartRender::Build(*icons);
    return entry;
}

// The three widths belong to the three looks of a gap. The root starts at the inactive width, and
// the active background may be wider than that.
void Gap(engine::GameObject& root, float inactive, float active, float empty) {
    engine::RectOf(root).sizeDelta = {inactive, kEditEntrySize.y};
    root.AddComponent<engine::LayoutElement>();
    // Nearly clear: only there to take the pointer.
    engine::Image* collider = look::Fill(root, {1.0f, 1.0f, 1.0f, 0.01f});
    auto* gap = root.AddComponent<SnakeCustomizeEmptyEditEntry>();
    gap->colliders.push_back(collider);
    // The three backgrounds lie on the same centre and differ in height too: 96 when active, 80
    // when inactive and 60 when empty.
    gap->activeBg = &Box(root, "ActiveBg", {0.0f, 0.0f}, {active, 96.0f}, kGapActive)->gameObject();
    gap->inactiveBg = &Box(root, "InactiveBg", {0.0f, 0.0f}, {inactive, 80.0f}, kGapInactive)->gameObject();
    gap->emptyBg = &Box(root, "EmptyBg", {0.0f, 0.0f}, {empty, 60.0f}, kGapEmpty)->gameObject();
    // Comes last because the look is chosen among the backgrounds assigned above.
    gap->SetLook(SnakeCustomizeEmptyEditEntry::Look::Inactive, false);
}

void RegisterStripEntries() {
    engine::Templates& templates = engine::Templates::Get();
    // Head and tail have the same body and component but separate addresses, so either can be
    // changed without touching the other. Neither is given a drag icon, unlike the segment entry.
    templates.Register(SnakeCustomizeTemplates::HEAD_EDIT_ENTRY, [](engine::GameObject& root) {
        EditEntry<SnakeCustomizeEndEditEntry>(root, kEndColor);
    });
    templates.Register(SnakeCustomizeTemplates::TAIL_EDIT_ENTRY, [](engine::GameObject& root) {
        EditEntry<SnakeCustomizeEndEditEntry>(root, kEndColor);
    });
    templates.Register(SnakeCustomizeTemplates::SEGMENT_EDIT_ENTRY, [](engine::GameObject& root) {
        auto* entry = EditEntry<SnakeCustomizeSegmentEditEntry>(root, kEntryColor);
        entry->dragIconTemplate = SnakeCustomizeTemplates::SEGMENT_DRAG_ICON;
    });
    templates.Register(SnakeCustomizeTemplates::BIG_EMPTY_EDIT_ENTRY,
                       [](engine::GameObject& root) { Gap(root, 160.0f, 180.0f, 120.0f); });
    // The small gap is a sliver of 16 whose active background is 84 wide, close to the 96 of a
    // strip entry. The big one is already 160 wide when inactive.
    templates.Register(SnakeCustomizeTemplates::SMALL_EMPTY_EDIT_ENTRY,
                       [](engine::GameObject& root) { Gap(root, 16.0f, 84.0f, 6.0f); });

    // Used both by segments lifted from the strip and by those dragged out of the shop. It has no
    // caption, so nameText stays null and code that fills the view has to allow for that.
    templates.Register(SnakeCustomizeTemplates::SEGMENT_DRAG_ICON, [](engine::GameObject& root) {
        engine::RectOf(root).sizeDelta = kIconSize;
        auto* view = root.AddComponent<SnakeCustomizeSegmentEntry>();
        view->iconContainer = SnakePartRender::Build(*look::Place(look::Child(root, "PartRender"), {0.0f, 0.0f}, kIconSize));
        root.AddComponent<SnakeCustomizeDraggingEntry>();
    });
    templates.Register(SnakeCustomizeTemplates::COLOR_DRAG_ICON, [](engine::GameObject& root) {
        engine::RectOf(root).sizeDelta = {60.0f, 60.0f};
        auto* view = root.AddComponent<SnakeCustomizeColorEntry>();
        view->colorImage = look::Fill(root, {1.0f, 1.0f, 1.0f, 1.0f});
        // The copy floats under the pointer, so it must not take raycasts itself, or it would hide
        // the strip entry or gap it is held over.
        view->colorImage->raycastTarget = false;
        root.AddComponent<SnakeCustomizeDraggingEntry>();
    });
}

// A shop entry's frame, panels, badge and tooltip around its part view.
template <class Entry>
Entry* ShopEntry(engine::GameObject& root) {
    // First half of a shop entry: background, button and rarity frames. The caller then adds the
    // part view and finishes with ShopEntryPanels. That order matters, since later children are
    // drawn over earlier ones.
    engine::RectOf(root).sizeDelta = kShopEntrySize;
    look::Fill(root, kEntryColor);
    root.AddComponent<engine::Button>();
    auto* entry = root.AddComponent<Entry>();
    engine::GameObject* frames = look::Place(look::Child(root, "CardRarityFrames"), {0.0f, 0.0f}, kShopEntrySize);
    entry->cardRarityFrames = frames->AddComponent<CardRarityFrames>();
    // The bars share one spot on the bottom edge: y is -150 / 2 + 5 = -70, and at 10 high they
    // reach from -75 to -65. CardRarityFrames gets all of them to choose from.
    for (std::size_t i = 0; i < std::size(kRarityColors); ++i)
        entry->cardRarityFrames->rarityFrames.push_back(
            &Box(*frames, "RarityFrame", {0.0f, -kShopEntrySize.y / 2.0f + 5.0f}, {kShopEntrySize.x, 10.0f},
                 kRarityColors[i])
                 ->gameObject());
    return entry;
}

// Second half of a shop entry, to be called after the part view exists so that the lock, the price
// and the badge lie on top of it.
template <class Entry>
void ShopEntryPanels(engine::GameObject& root, Entry* entry) {
    // Covers the whole entry, but as a Box it lets the pointer through, so a locked entry still
    // gets taps and drags.
    engine::GameObject* locked = &Box(root, "LockedPanel", {0.0f, 0.0f}, kShopEntrySize, kLockedColor)->gameObject();
    KeyText(*locked, "LockedText", "SnakeCustomizeLocked", {0.0f, -40.0f}, {110.0f, 28.0f}, 16.0f);
    locked->SetActive(false);
    entry->lockedPanel = locked;
    // Centred at -44 and 36 high, the price strip spans -62 to -26. It thus clears the rarity bar,
    // which ends at -65, and the part icon, whose lower edge is at 10 - 36 = -26.
    engine::GameObject* price = &Box(root, "PurchasePanel", {0.0f, -44.0f}, {kShopEntrySize.x, 36.0f}, kPriceColor)->gameObject();
    KeyText(*price, "BuyText", "SnakeCustomizeBuy", {0.0f, 0.0f}, {110.0f, 30.0f}, 18.0f, look::kPrimaryColor);
    price->SetActive(false);
    entry->purchasePanel = price;
    // Spans 24 to 64 across, so it sticks out 4 past the entry's right edge at 60, while its top
    // at 72 stays just under the upper edge at 75.
    engine::GameObject* badge = &Box(root, "NewItemBadge", {44.0f, 60.0f}, {40.0f, 24.0f}, {0.9f, 0.2f, 0.2f, 1.0f})->gameObject();
    KeyText(*badge, "NewText", "SnakeCustomizeNew", {0.0f, 0.0f}, {40.0f, 24.0f}, 14.0f);
    badge->SetActive(false);
    entry->newItemBadge = badge->AddComponent<NewItemBadge>();
    engine::GameObject* tip = &Box(root, "ToolTip", {0.0f, 100.0f}, {200.0f, 44.0f}, look::kCardColor)->gameObject();
    KeyText(*tip, "ToolTipText", "SnakeCustomizeToolTip", {0.0f, 0.0f}, {190.0f, 40.0f}, 16.0f);
    entry->toolTip = tip->AddComponent<SnakeCustomizeToolTip>();
}

void RegisterShopEntries() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(SnakeCustomizeTemplates::SEGMENT_SHOP_ENTRY, [](engine::GameObject& root) {
        auto* entry = ShopEntry<SnakeCustomizeSegmentShopEntry>(root);
        entry->dragIconTemplate = SnakeCustomizeTemplates::SEGMENT_DRAG_ICON;
        engine::GameObject* view = look::Place(look::Child(root, "SegmentEntry"), {0.0f, 10.0f}, kIconSize);
        entry->snakeCustomizeSegmentEntry = view->AddComponent<SnakeCustomizeSegmentEntry>();
        entry->snakeCustomizeSegmentEntry->iconContainer =
            SnakePartRender::Build(*look::Place(look::Child(*view, "PartRender"), {0.0f, 0.0f}, kIconSize));
        // Must follow the part view, or the icon would be drawn over the lock and the badge.
        ShopEntryPanels(root, entry);
    });
    templates.Register(SnakeCustomizeTemplates::COLOR_SHOP_ENTRY, [](engine::GameObject& root) {
        auto* entry = ShopEntry<SnakeCustomizeColorShopEntry>(root);
        entry->dragIconTemplate = SnakeCustomizeTemplates::COLOR_DRAG_ICON;
        // The swatch's image and its SnakeCustomizeColorEntry share one object, so no separate
        // container is needed as it is for a segment's icon.
        engine::Image* swatch = Box(root, "ColorEntry", {0.0f, 10.0f}, {70.0f, 70.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
        entry->colorEntry = swatch->gameObject().AddComponent<SnakeCustomizeColorEntry>();
        entry->colorEntry->colorImage = swatch;
        ShopEntryPanels(root, entry);
    });
}

// A tab button: a toggle with its label and the count of new parts on its corner.
engine::Toggle* Tab(engine::GameObject& root, const char* name, const std::string& key, glm::vec2 position,
                    engine::ToggleGroup* group, NewItemsBadge** badge) {
    // `badge` must point to a valid field: the new badge component is stored through it, which
    // lets the menu update the count later.
    engine::GameObject* object = look::Place(look::Child(root, name), position, {240.0f, 56.0f});
    look::Fill(*object, look::kSecondaryColor);
    auto* toggle = object->AddComponent<engine::Toggle>();
    engine::Image* mark = Box(*object, "Selected", {0.0f, -24.0f}, {240.0f, 8.0f}, look::kPrimaryColor);
    // A toggle shows its graphic only while it is on, so this bar along the bottom edge marks the
    // selected tab without further code.
    toggle->graphic = mark;
    KeyText(*object, "Label", key, {0.0f, 4.0f}, {230.0f, 44.0f}, 22.0f);
    toggle->SetGroup(group);
    engine::GameObject* corner = &Box(*object, "NewPartsBadge", {112.0f, 24.0f}, {36.0f, 28.0f}, {0.9f, 0.2f, 0.2f, 1.0f})
                                      ->gameObject();
    *badge = corner->AddComponent<NewItemsBadge>();
    (*badge)->counter = CodeText(*corner, "Count", {0.0f, 0.0f}, {36.0f, 28.0f}, 16.0f);
    corner->SetActive(false);
    return toggle;
}

// The panel component sits on the scroll view's own object, so deactivating that object hides the
// list and also disables the panel. Entries go under `content` instead. Eight entries need 1082 of
// the 1200 width; from the ninth, at 1216, the list scrolls.
template <class Panel>
Panel* ShopList(engine::GameObject& root, const char* name, const char* entryTemplate) {
    engine::Transform* content = nullptr;
    engine::ScrollRect* scroll =
        HorizontalList(root, name, {0.0f, -215.0f}, {1200.0f, 190.0f}, kStripColor, 14.0f, false, &content);
    auto* panel = scroll->gameObject().AddComponent<Panel>();
    panel->entryTemplate = entryTemplate;
    panel->entryPanel = content;
    panel->scrollRect = scroll;
    return panel;
}

void RegisterMenu() {
    engine::Templates::Get().Register(SnakeCustomizeMenu::PREFAB, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        look::ScaledCanvas(root);
        look::Fill(root, kBackground);
        // Touches and the window's mouse reach the strip and the lists through an event system.
        if (engine::EventSystem::current() == nullptr) root.AddComponent<engine::EventSystem>();
        // The button and toggle handlers below capture this raw pointer. They belong to objects
        // under the same root as the menu, so they are not meant to outlive it.
        auto* menu = root.AddComponent<SnakeCustomizeMenu>();
        menu->rectTransform = &engine::RectOf(root);
        menu->headEditEntryTemplate = SnakeCustomizeTemplates::HEAD_EDIT_ENTRY;
        menu->tailEditEntryTemplate = SnakeCustomizeTemplates::TAIL_EDIT_ENTRY;
        menu->editSegmentEntryTemplate = SnakeCustomizeTemplates::SEGMENT_EDIT_ENTRY;
        menu->bigEmptyEditEntryTemplate = SnakeCustomizeTemplates::BIG_EMPTY_EDIT_ENTRY;
        menu->smallEmptyEditEntryTemplate = SnakeCustomizeTemplates::SMALL_EMPTY_EDIT_ENTRY;

        KeyText(root, "Title", "SnakeCustomizeTitle", {0.0f, 318.0f}, {700.0f, 60.0f}, 36.0f, look::kTitleColor);
        look::Button(root, "BackButton", "SnakeCustomizeBack", [menu] { menu->OnBackClick(); }, false,
                     {-520.0f, 318.0f}, {200.0f, 60.0f});
        look::Button(root, "DoneButton", "SnakeCustomizeDone", [menu] { menu->OnDoneClick(); }, true,
                     {520.0f, 318.0f}, {200.0f, 60.0f});
        engine::GameObject* passMark =
            &Box(root, "BattlePassMark", {-300.0f, 318.0f}, {140.0f, 40.0f}, look::kPrimaryColor)->gameObject();
        KeyText(*passMark, "Text", "SnakeCustomizeBattlePass", {0.0f, 0.0f}, {136.0f, 36.0f}, 16.0f, look::kDarkTextColor);
        passMark->SetActive(false);
        menu->battlePass = passMark;

        engine::Transform* strip = nullptr;
        // Spacing is zero because the gap entries bring their own width, and width control is on
        // so that the row follows the layout elements of entries and gaps.
        menu->snakeScrollRect =
            HorizontalList(root, "SnakeScrollView", {0.0f, 160.0f}, {1200.0f, kStripHeight}, kStripColor, 0.0f, true, &strip);
        menu->snakePanel = strip;

        look::Button(root, "RandomizeButton", "SnakeCustomizeRandomize", [menu] { menu->OnRandomizeClick(); }, false,
                     {-150.0f, 40.0f}, {260.0f, 60.0f});
        look::Button(root, "ResetButton", "SnakeCustomizeReset", [menu] { menu->OnResetClick(); }, false,
                     {150.0f, 40.0f}, {260.0f, 60.0f});

        // The group makes the two tabs exclusive: turning one on turns the other off.
        auto* group = root.AddComponent<engine::ToggleGroup>();
        menu->partsTab = Tab(root, "SegmentsTab", "SnakeCustomizeSegmentsTab", {-130.0f, -60.0f}, group,
                             &menu->newSegmentsBadge);
        engine::Toggle* colorsTab =
            Tab(root, "ColorsTab", "SnakeCustomizeColorsTab", {130.0f, -60.0f}, group, &menu->newColorsBadge);
        // Set without notifying, and before the handlers are added, so ShowTab can't run while the
        // two list panels it switches between don't exist yet.
        menu->partsTab->SetIsOnWithoutNotify(true);

        auto* segments = ShopList<SnakeCustomizeSegmentPanel>(root, "SegmentPanel", SnakeCustomizeTemplates::SEGMENT_SHOP_ENTRY);
        auto* colours = ShopList<SnakeCustomizeColorPanel>(root, "ColorPanel", SnakeCustomizeTemplates::COLOR_SHOP_ENTRY);
        // Both lists occupy the same place, so they start inactive and the menu turns on the one
        // to show.
        segments->gameObject().SetActive(false);
        colours->gameObject().SetActive(false);
        menu->segmentsTabPanel = &segments->gameObject();
        menu->colorsTabPanel = &colours->gameObject();
        // A tab switch changes both toggles, so ShowTab can run twice for one tap and has to give
        // the same result each time. The menu is handed only partsTab, whose value is enough to
        // tell which of the two lists is wanted.
        menu->partsTab->onValueChanged.Add([menu](bool) { menu->ShowTab(); });
        colorsTab->onValueChanged.Add([menu](bool) { menu->ShowTab(); });

        // Lies just below the list, which ends at -215 - 95 = -310. It hangs on the root so the
        // list's mask doesn't clip it, but for that reason it isn't hidden along with the list:
        // the segment panel has to switch it through maxPartsPanel.
        engine::GameObject* maxParts =
            KeyText(root, "MaxPartsPanel", "SnakeCustomizeMaxParts", {0.0f, -333.0f}, {900.0f, 36.0f}, 20.0f,
                    look::kPrimaryColor);
        maxParts->SetActive(false);
        segments->maxPartsPanel = maxParts;

        // Takes the same place as the max parts line, so the two must not be visible together.
        // Each one is handed to its own list's panel.
        engine::GameObject* colorAll = look::Place(look::Child(root, "ColorAllTogglePanel"), {0.0f, -333.0f}, {420.0f, 40.0f});
        engine::GameObject* box = look::Place(look::Child(*colorAll, "ColorAllToggle"), {-180.0f, 0.0f}, {36.0f, 36.0f});
        look::Fill(*box, look::kSecondaryColor);
        auto* toggle = box->AddComponent<engine::Toggle>();
        toggle->graphic = Box(*box, "Checkmark", {0.0f, 0.0f}, {24.0f, 24.0f}, look::kPrimaryColor);
        // The saved choice, off by default, is applied before the handler is added and without
        // notifying, so building the menu doesn't write the preference back.
        toggle->SetIsOnWithoutNotify(Prefs::Is(PrefName::CustomizeSnakeColorAll, false));
        toggle->onValueChanged.Add([](bool on) { Prefs::Set(PrefName::CustomizeSnakeColorAll, on); });
        KeyText(*colorAll, "Label", "SnakeCustomizeColorAll", {30.0f, 0.0f}, {360.0f, 36.0f}, 20.0f);
        colorAll->SetActive(false);
        colours->colorAllTogglePanel = colorAll;

        // Over the lists: only shown while a strip segment is dragged.
        engine::GameObject* remove = look::Place(look::Child(root, "RemovePanel"), {0.0f, -215.0f}, {1200.0f, 190.0f});
        // Has the position and size of the lists, so a segment can be dropped anywhere over them.
        // It is filled directly and not made with Box, which would switch its raycasts off and
        // leave it unable to take the drop.
        look::Fill(*remove, kRemoveColor);
        KeyText(*remove, "Text", "SnakeCustomizeRemove", {0.0f, 0.0f}, {900.0f, 60.0f}, 28.0f, look::kTitleColor);
        menu->removePanel = remove->AddComponent<SnakeCustomizeRemovePanel>();
        remove->SetActive(false);
    });
}

void RegisterConfirm(const char* address, const char* title, const char* message, const char* confirm,
                     const char* cancel) {
    // The builder runs later and holds copies of the pointers, not of the text, so the arguments
    // must stay valid as long as the template is registered. String literals, as passed below,
    // meet that.
    engine::Templates::Get().Register(address, [=](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        look::ScaledCanvas(root);
        auto* menu = root.AddComponent<ConfirmMenu>();
        look::Card(root);
        look::Title(root, "Title", title);
        look::Message(root, "Message", message);
        engine::GameObject* yes = look::Button(root, "ConfirmButton", confirm, [menu] { menu->OnConfirmClick(); });
        engine::GameObject* no = look::Button(root, "CancelButton", cancel, [menu] { menu->OnCancelClick(); }, false);
        // The cancel button comes first in the row, although the confirm button is created first.
        look::ButtonRow({no, yes});
    });
}

}  // namespace
}  // namespace snake_customize_templates

// Has to run before any of these addresses is instantiated. The order of the calls is free, since
// the templates refer to one another by address only and look nothing up while registering.
void SnakeCustomizeTemplates::Register() {
    using namespace snake_customize_templates;
    RegisterStripEntries();
    RegisterShopEntries();
    RegisterMenu();
    RegisterConfirm(SnakeCustomizeMenu::RESET_CONFIRM_PREFAB, "ResetSnakeConfirmTitle", "ResetSnakeConfirmText",
                    "ResetSnakeConfirmYes", "ResetSnakeConfirmNo");
    // In this dialog the confirm button carries the save caption and the cancel button the discard
    // one, so code that opens it must not take a cancel for a wish to stay in the menu.
    RegisterConfirm(SnakeCustomizeMenu::EXIT_CONFIRM_PREFAB, "SnakeCustomizeExitConfirmTitle",
                    "SnakeCustomizeExitConfirmText", "SnakeCustomizeExitConfirmSave", "SnakeCustomizeExitConfirmDiscard");
}

}  // namespace brenmoor
