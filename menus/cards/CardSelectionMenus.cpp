/*
 * Builds the cosmetic choosers' screens in code and defines how each differs from the shared menu.
 * RegisterCardSelectionTemplates stores builders under prefab addresses, and a menu's Create later
 * instantiates one and passes the selected id to Show. BuildChooser makes the dialog around a
 * grid, while BuildCardSelectionLayout makes the scroll view and rows and connects them to the
 * menu that will fill them. The egg and character menus widen what is listed through owned skin
 * parts, and the character menu also sorts by them. Templates must be registered before any of
 * these screens is opened.
 */
#include "menus/cards/CardSelectionMenus.h"

#include <string>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemComponents.h"
#include "data/items/PlayerItems.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "menus/cards/CardSelectionEntry.h"
#include "menus/cards/CardTemplates.h"
#include "menus/cards/ViewedItems.h"
#include "menus/customize/SnakeOverviewMenu.h"
#include "menus/customize/SnakeUnlockMenu.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace {

// Used for both the card and the height of its row, so the two stay equal.
constexpr glm::vec2 kCardSize{100.0f, 100.0f};
constexpr float kSpacing = 8.0f;

// The size is set on the rectangle as well as on the layout element, because the rows made below
// do not control their children's width or height. The badge starts hidden and is left to the
// entry's RefreshNewBadge.
void BuildEntry(engine::GameObject& root) {
    engine::RectTransform& rect = engine::RectOf(root);
    rect.sizeDelta = kCardSize;
    auto* layout = root.AddComponent<engine::LayoutElement>();
    layout->preferredWidth = kCardSize.x;
    layout->preferredHeight = kCardSize.y;
    root.AddComponent<engine::Image>();
    root.AddComponent<engine::Toggle>();
    auto* entry = root.AddComponent<CardSelectionEntry>();
    engine::GameObject* badge = engine::GameObject::Create("NewBadge", &root.transform());
    engine::RectOf(*badge).Place({1.0f, 1.0f}, {-12.0f, -12.0f}, {24.0f, 24.0f});
    badge->AddComponent<engine::Image>();
    badge->SetActive(false);
    entry->newBadge = badge;
}

// A card over the screen below with the cards' rows and a close button: without a card chosen
// the player leaves by the button, as from every other screen.
template <class Menu>
void BuildChooser(engine::GameObject& root, int rows) {
    MenuBase* base = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root, {1100.0f, 500.0f});
    // Three rows take 3 * 100 + 2 * 8 = 316 units and fit the 360 high grid. Four would take 424,
    // and with vertical scrolling off the mask would cut off the excess.
    engine::GameObject* grid = dialog_look::Place(dialog_look::Child(root, "Grid"), {0.0f, 20.0f}, {1040.0f, 360.0f});
    auto* menu = root.AddComponent<Menu>();
    BuildCardSelectionLayout(*grid, *menu, rows);
    // Must follow BuildCardSelectionLayout, which sets the shared entry prefab and would overwrite
    // the menu's own.
    menu->entryPrefab = Menu::ENTRY_PREFAB;
    // The callback holds a plain pointer to the MenuBase on the same root, so it relies on the
    // button not outliving that root.
    dialog_look::Button(root, "CloseButton", "CardMenuClose", [base] { base->OnBackClick(); }, false, {0.0f, -205.0f},
                        {200.0f, 60.0f});
}

// The screen on top at the moment of the call becomes the new menu's previous one. The result is
// dropped, so a failed creation goes unreported here.
template <class Menu>
void OpenOverTop(int32_t id) {
    Menu::Create(id, MenuBase::topMenu());
}

}  // namespace

// Fills the menu's entryPrefab, toggleGroup, scrollRect and entryPanels, which Build and the
// centring code read, so it has to run before the menu starts. An existing canvas on the root is
// kept. Rows are appended to entryPanels, not replaced: a second call for the same menu would add
// to them.
void BuildCardSelectionLayout(engine::GameObject& root, CardSelectionMenuBase& menu, int rows) {
    if (root.GetComponent<engine::Canvas>() == nullptr) root.AddComponent<engine::Canvas>();
    engine::RectOf(root);
    menu.entryPrefab = CARD_SELECTION_ENTRY_PREFAB;
    menu.toggleGroup = root.AddComponent<engine::ToggleGroup>();

    engine::GameObject* view = engine::GameObject::Create("ScrollView", &root.transform());
    engine::RectOf(*view).StretchToParent();
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;

    engine::GameObject* content = engine::GameObject::Create("Content", &view->transform());
    engine::RectTransform& contentRect = engine::RectOf(*content);
    // Anchored to the view's left edge over its full height, with the pivot on the left, so the
    // content grows to the right as cards arrive. Its width starts at 0 and comes from the fitter
    // below.
    contentRect.anchorMin = {0.0f, 0.0f};
    contentRect.anchorMax = {0.0f, 1.0f};
    contentRect.pivot = {0.0f, 0.5f};
    contentRect.sizeDelta = {0.0f, 0.0f};
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = kSpacing;
    column->childControlWidth = false;
    column->childControlHeight = false;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    // Two fitters are nested: each row takes the width of its cards and the content takes that of
    // its widest row. Five cards give 5 * 100 + 4 * 8 = 532. The content can only be right once
    // the rows are, which is why centring lays the canvas out twice.
    content->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &contentRect;
    menu.scrollRect = scroll;

    for (int i = 0; i < rows; ++i) {
        engine::GameObject* row = engine::GameObject::Create("Row" + std::to_string(i), &content->transform());
        engine::RectOf(*row).sizeDelta = {0.0f, kCardSize.y};
        auto* line = row->AddComponent<engine::HorizontalLayoutGroup>();
        line->spacing = kSpacing;
        line->childControlWidth = false;
        line->childControlHeight = false;
        line->childForceExpandWidth = false;
        line->childForceExpandHeight = false;
        row->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        // The order of this list is the order in which cards are dealt, so the top row gets the
        // first one.
        menu.entryPanels.push_back(&row->transform());
    }
}

// Opens the chooser on what the player has equipped. Without a user or profile the id is 0, which
// Show treats as no selection. Self supplies EquippedId, so one body serves all five menus.
template <class Self, class T>
Self* AccessorySelectionMenu<Self, T>::Create(MenuBase* prevMenu) {
    const auto& find = CardSelectionServices::Get().localUser;
    BrenmoorLocalUser* user = find ? find() : nullptr;
    const PlayerProfileItem* profile = user != nullptr ? user->playerProfileItem() : nullptr;
    return Create(profile != nullptr ? Self::EquippedId(*profile) : 0, prevMenu);
}

// Each menu names the profile field that holds its equipped item. They must match the menu's
// description class, or no listed card would carry the id.
int32_t DeathEffectSelectionMenu::EquippedId(const PlayerProfileItem& profile) { return profile.deathEffectId; }
int32_t EggSkinSelectionMenu::EquippedId(const PlayerProfileItem& profile) { return profile.eggId; }
int32_t KillEmoteSelectionMenu::EquippedId(const PlayerProfileItem& profile) { return profile.killEmoteId; }
int32_t PelletSkinSelectionMenu::EquippedId(const PlayerProfileItem& profile) { return profile.deathPelletId; }
int32_t SpeedUpEffectSelectionMenu::EquippedId(const PlayerProfileItem& profile) { return profile.speedUpEffectId; }

// A null result from MenuBase::Create is returned as it is, so callers have to check before using
// the menu.
template <class Self, class T>
Self* AccessorySelectionMenu<Self, T>::Create(int32_t selectedId, MenuBase* prevMenu) {
    Self* menu = MenuBase::Create<Self>(Self::PREFAB, prevMenu, true);
    if (menu != nullptr) menu->Show(selectedId);
    return menu;
}

// The two Create bodies are defined in this source file, so other sources can link only to the
// instantiations listed here. A new accessory menu needs its own line as well as an EquippedId.
template class AccessorySelectionMenu<DeathEffectSelectionMenu, SnakeDeathEffectDescription>;
template class AccessorySelectionMenu<EggSkinSelectionMenu, SnakeEggSkinDescription>;
template class AccessorySelectionMenu<KillEmoteSelectionMenu, KillEmoteBubbleDescription>;
template class AccessorySelectionMenu<PelletSkinSelectionMenu, DeathPelletSkinDescription>;
template class AccessorySelectionMenu<SpeedUpEffectSelectionMenu, SnakeSpeedUpEffectDescription>;

namespace {
// Accepts a null skin, so a failed database lookup can be passed straight in and counts as nothing
// owned.
bool OwnsAnyPart(const BrenmoorLocalUser* user, const SnakeSkinItemDescriptionLink* skin) {
    if (user == nullptr || skin == nullptr) return false;
    for (int32_t part : skin->partIds())
        if (user->HasItem(part)) return true;
    return false;
}
}  // namespace

// An egg the base rule would hide is still listed when the player owns the skin it belongs to, or
// at least one part of that skin. An egg with no matching skin stays hidden.
bool EggSkinSelectionMenu::IsVisible(const DescriptionLink& link) {
    if (CardSelectionMenuBase::IsVisible(link)) return true;
    if (!DescriptionDatabase::HasInstance()) return false;
    const SnakeSkinItemDescriptionLink* skin =
        DescriptionDatabase::instance().FindSnakeSkinItemDescriptionLinkByEggId(link.id);
    if (skin == nullptr) return false;
    return (localUser() != nullptr && localUser()->HasItem(skin->id)) || OwnsAnyPart(localUser(), skin);
}

// Owning a single part is enough to list a skin that is neither owned nor visible now, so a partly
// collected skin does not disappear from the menu.
bool CharacterMenu::IsVisible(const DescriptionLink& link) {
    if (CardSelectionMenuBase::IsVisible(link)) return true;
    if (!DescriptionDatabase::HasInstance()) return false;
    return OwnsAnyPart(localUser(), DescriptionDatabase::instance().FindSnakeSkinItemDescriptionLinkById(link.id));
}

// The equipped skin's id is stored before the base Start launches Build, because Build marks the
// selected card while creating it. In the reverse order, cards made before the id was known would
// stay unmarked. Without a profile the id remains 0 and nothing is selected.
void CharacterMenu::Start() {
    if (localUser() != nullptr)
        if (const PlayerProfileItem* profile = localUser()->playerProfileItem()) Show(profile->skinId);
    CardSelectionMenuBase::Start();
}

// Looks at the parts alone; whether the skin itself is new is a separate key in the comparison
// below. A link that is not a known skin has no new parts.
bool CharacterMenu::HasNewParts(const DescriptionLink& link) const {
    if (localUser() == nullptr || !DescriptionDatabase::HasInstance()) return false;
    const SnakeSkinItemDescriptionLink* skin = DescriptionDatabase::instance().FindSnakeSkinItemDescriptionLinkById(link.id);
    if (skin == nullptr) return false;
    for (int32_t part : skin->partIds())
        if (ViewedItemUtils::IsNewItem(*localUser(), part)) return true;
    return false;
}

// Repeats the base order with one more key after the new check. The two keys point opposite ways:
// a new skin goes behind seen ones, but a skin with new parts goes ahead. Of two unlocked, seen
// skins with rarities 1 and 3, the second comes first if only it has a new part. A change to the
// base order does not reach this override.
int32_t CharacterMenu::CompareCardItemDescriptionLink(const DescriptionLink& a, const DescriptionLink& b) {
    const BrenmoorLocalUser* user = localUser();
    const bool unlockedA = user != nullptr ? CardComponentDescription::IsItemUnlocked(a, *user) : a.isFree;
    const bool unlockedB = user != nullptr ? CardComponentDescription::IsItemUnlocked(b, *user) : b.isFree;
    if (unlockedA != unlockedB) return unlockedA ? -1 : 1;
    const bool newA = user != nullptr && ViewedItemUtils::IsNewItem(*user, a.id);
    const bool newB = user != nullptr && ViewedItemUtils::IsNewItem(*user, b.id);
    if (newA != newB) return newA ? 1 : -1;
    // Reached only when the earlier keys tie, which spares the other comparisons two database
    // lookups and a walk over the parts.
    const bool partsA = HasNewParts(a);
    const bool partsB = HasNewParts(b);
    if (partsA != partsB) return partsA ? -1 : 1;
    if (a.rarity != b.rarity) return a.rarity < b.rarity ? -1 : 1;
    if (a.order != b.order) return a.order < b.order ? -1 : 1;
    if (a.id != b.id) return a.id < b.id ? -1 : 1;
    return 0;
}

// The builders run later, when a screen is created, so rows is captured by value; a reference
// would dangle once this function returns. All five choosers get the same number of rows.
void RegisterCardSelectionTemplates(int rows) {
    card_templates::Register();
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(CARD_SELECTION_ENTRY_PREFAB, BuildEntry);
    templates.Register(DeathEffectSelectionMenu::PREFAB,
                       [rows](engine::GameObject& root) { BuildChooser<DeathEffectSelectionMenu>(root, rows); });
    templates.Register(EggSkinSelectionMenu::PREFAB,
                       [rows](engine::GameObject& root) { BuildChooser<EggSkinSelectionMenu>(root, rows); });
    templates.Register(KillEmoteSelectionMenu::PREFAB,
                       [rows](engine::GameObject& root) { BuildChooser<KillEmoteSelectionMenu>(root, rows); });
    templates.Register(PelletSkinSelectionMenu::PREFAB,
                       [rows](engine::GameObject& root) { BuildChooser<PelletSkinSelectionMenu>(root, rows); });
    templates.Register(SpeedUpEffectSelectionMenu::PREFAB,
                       [rows](engine::GameObject& root) { BuildChooser<SpeedUpEffectSelectionMenu>(root, rows); });
}

// If the screen cannot be created, the only effect is a warning with the skin's id, and the
// current screen stays on top. The unlock screen below behaves the same way.
void CardSelectionCustomizationMenus::OpenSnakeOverview(const SnakeSkinItemDescription& skin) {
    if (SnakeOverviewMenu::Create(skin, MenuBase::topMenu()) == nullptr)
        engine::Log::Warning("[CardSelectionCustomizationMenus] no snake overview screen for skin " + std::to_string(skin.id));
}

void CardSelectionCustomizationMenus::OpenSnakeUnlock(const SnakeSkinItemDescription& skin) {
    if (SnakeUnlockMenu::Create(skin, MenuBase::topMenu()) == nullptr)
        engine::Log::Warning("[CardSelectionCustomizationMenus] no snake unlock screen for skin " + std::to_string(skin.id));
}

// This and the four functions after it pass the given description's id, so the chooser opens on
// that item and not on the equipped one, as Create with only a previous menu would.
void CardSelectionCustomizationMenus::OpenDeathEffectSelection(const SnakeDeathEffectDescription& description) {
    OpenOverTop<DeathEffectSelectionMenu>(description.id);
}
void CardSelectionCustomizationMenus::OpenDeathPelletSelection(const DeathPelletSkinDescription& description) {
    OpenOverTop<PelletSkinSelectionMenu>(description.id);
}
void CardSelectionCustomizationMenus::OpenKillEmoteSelection(const KillEmoteBubbleDescription& description) {
    OpenOverTop<KillEmoteSelectionMenu>(description.id);
}
void CardSelectionCustomizationMenus::OpenSpeedUpEffectSelection(const SnakeSpeedUpEffectDescription& description) {
    OpenOverTop<SpeedUpEffectSelectionMenu>(description.id);
}
void CardSelectionCustomizationMenus::OpenEggSelection(const SnakeEggSkinDescription& description) {
    OpenOverTop<EggSkinSelectionMenu>(description.id);
}

}  // namespace brenmoor
