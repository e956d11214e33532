/*
 * Runs the menus around buying a snake skin: one offers the skin with its price, battle pass or
 * season and its segments and colours, one announces the purchase, and a small button opens the
 * customisation. SnakeUnlockMenu::Show sets the skin and creates viewedItems, which the entries of
 * both lists share and which is applied when the menu is disabled. The two part panels fill
 * themselves once they are active and the skin is known, whichever comes last. A purchase replaces
 * the unlock menu with SnakeUnlockedMenu, whose OK button in turn replaces it with the overview,
 * both over the menu that was below. The templates must be registered before any of this can open.
 */
#include "menus/customize/SnakeUnlockMenu.h"

#include <algorithm>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/utils/GameObjectUtils.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemComponents.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/cards/CardEntry.h"
#include "menus/cards/CardSelectionMenu.h"
#include "menus/cards/ViewedItems.h"
#include "menus/customize/SnakeCustomizeMenu.h"
#include "menus/customize/SnakeCustomizeShop.h"
#include "menus/customize/SnakeOverviewMenu.h"
#include "presentation/preview/SnakePartRender.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/AppointmentTimers.h"

namespace brenmoor {
namespace snake_unlock_menu {
namespace {

namespace look = dialog_look;

// The two entry templates differ in their entry component and picture; BuildPartList gives one to
// each panel, and CreateEntries instantiates it by this address.
constexpr const char* kSegmentEntry = "Prefabs/Customization/SnakeUnlockMenuSegmentEntry";
constexpr const char* kColorEntry = "Prefabs/Customization/SnakeUnlockMenuColorEntry";
constexpr glm::vec2 kCardSize{1000.0f, 620.0f};
constexpr glm::vec2 kEntrySize{72.0f, 72.0f};
// Common, Rare, Epic, Legendary.
constexpr glm::vec4 kRarityColors[] = {
    {0.55f, 0.58f, 0.62f, 1.0f}, {0.25f, 0.55f, 0.95f, 1.0f}, {0.62f, 0.32f, 0.9f, 1.0f}, {0.98f, 0.72f, 0.18f, 1.0f}};
constexpr glm::vec4 kBadgeColor{0.86f, 0.2f, 0.2f, 1.0f};
constexpr glm::vec4 kCoinColor{1.0f, 0.85f, 0.3f, 1.0f};

// The finder itself may not be installed, which counts as having no user: entries then show as
// locked and Show leaves the count badges alone.
BrenmoorLocalUser* User() {
    const auto& find = CardSelectionServices::Get().localUser;
    return find ? find() : nullptr;
}

// A plain picture that takes no raycasts, so one laid over a list or button does not catch the
// pointer meant for it.
engine::GameObject* Swatch(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                           glm::vec4 color) {
    engine::GameObject* object = look::Place(look::Child(parent, name), position, size);
    look::Fill(*object, color)->raycastTarget = false;
    return object;
}

// The frames are pushed in the order of kRarityColors, so a frame's index in rarityFrames is its
// colour's index there. They lie on top of one another and start hidden; the card is supplied
// later through SetCard.
CardRarityFrames* RarityFrames(engine::GameObject& parent, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* holder = look::Place(look::Child(parent, "CardRarityFrames"), position, size);
    auto* frames = holder->AddComponent<CardRarityFrames>();
    for (const glm::vec4& colour : kRarityColors) {
        engine::GameObject* frame = Swatch(*holder, "RarityFrame", {0.0f, 0.0f}, size, colour);
        // Covers the middle of the coloured frame and leaves a border of 5 units on each side: a
        // 72 unit entry gets a 62 unit inner panel, the 190 unit icon frame one of 180.
        Swatch(*frame, "Inner", {0.0f, 0.0f}, size - 10.0f, look::kPanelColor);
        frame->SetActive(false);
        frames->rarityFrames.push_back(frame);
    }
    return frames;
}

// Starts hidden with an empty count; SnakeUnlockMenu::Show passes it to SetCustomizablePartsBadge
// together with the parts to count.
NewItemsBadge* CountBadge(engine::GameObject& parent, const char* name, glm::vec2 position) {
    engine::GameObject* object = Swatch(parent, name, position, {36.0f, 36.0f}, kBadgeColor);
    auto* badge = object->AddComponent<NewItemsBadge>();
    badge->counter = look::Caption(*look::Child(*object, "CountText"), "", 20.0f, look::kTitleColor);
    engine::RectOf(badge->counter->gameObject()).StretchToParent();
    object->SetActive(false);
    return badge;
}

template <class Entry>
Entry* BuildEntry(engine::GameObject& root) {
    // The size is given twice: sizeDelta is what holds in these lists, whose column does not
    // control its children's size, while the LayoutElement states the same size for a layout that
    // does.
    engine::RectOf(root).sizeDelta = kEntrySize;
    auto* layout = root.AddComponent<engine::LayoutElement>();
    layout->preferredWidth = kEntrySize.x;
    layout->preferredHeight = kEntrySize.y;
    auto* entry = root.AddComponent<Entry>();
    // The frames become the first child, so the picture and the marks that the registered builders
    // add afterwards come later in the child order and lie over them.
    entry->cardRarityFrames = RarityFrames(root, {0.0f, 0.0f}, kEntrySize);
    return entry;
}

// Called last by both entry builders, so that the marks lie over the part's picture. Lock and
// badge start hidden, and SnakeUnlockMenuEntry::SetItem sets them for the part.
void EntryMarks(engine::GameObject& root, SnakeUnlockMenuEntry& entry) {
    entry.lockIcon = Swatch(root, "LockIcon", {24.0f, -24.0f}, {20.0f, 20.0f}, {0.1f, 0.1f, 0.1f, 0.85f});
    entry.lockIcon->SetActive(false);
    engine::GameObject* badge = Swatch(root, "NewItemBadge", {24.0f, 24.0f}, {18.0f, 18.0f}, kBadgeColor);
    badge->SetActive(false);
    entry.newItemBadge = badge->AddComponent<NewItemBadge>();
}

// One titled list of entries in rows, at `x` on the card.
template <class Panel>
void BuildPartList(engine::GameObject& root, const char* name, const char* titleKey, const char* entryTemplate,
                   float x) {
    look::Label(root, (std::string(name) + "Title").c_str(), titleKey, {x, 40.0f}, {280.0f, 36.0f}, 24.0f,
                look::kTitleColor);
    look::ScrollColumn list = look::ScrollingColumn(root, name, {x, -90.0f}, {280.0f, 220.0f});
    // With entries of 72 units and gaps of 6, two entries take 150 of the list's 220 units and
    // three take 228, so without padding the list starts to scroll at the third.
    list.column->spacing = 6.0f;
    list.column->childControlWidth = false;
    list.column->childControlHeight = false;
    list.column->childForceExpandWidth = false;
    list.column->childForceExpandHeight = false;
    list.column->childAlignment = engine::TextAnchor::UpperCenter;
    look::Fill(list.scroll->gameObject(), look::kPanelColor);
    // The panel sits on the scroll's own object, beneath the menu's root. It has to stay there,
    // since it finds its menu through its parents.
    auto* panel = list.scroll->gameObject().AddComponent<Panel>();
    panel->entryTemplate = entryTemplate;
    panel->scrollRect = list.scroll;
}

void BuildUnlockMenu(engine::GameObject& root) {
    auto* menuBase = root.AddComponent<MenuBase>();
    look::ScaledCanvas(root);
    look::Card(root, kCardSize);
    auto* menu = root.AddComponent<SnakeUnlockMenu>();
    menu->cardRarityFrames = RarityFrames(root, {-320.0f, 140.0f}, {190.0f, 190.0f});
    menu->iconContainer = &look::Place(look::Child(root, "IconContainer"), {-320.0f, 140.0f}, {160.0f, 160.0f})->transform();
    menu->nameText = look::Title(root, "NameText", "", kCardSize);

    engine::GameObject* buy = look::Place(look::Child(root, "BuyButton"), {-320.0f, -10.0f}, {220.0f, 64.0f});
    look::Fill(*buy, look::kPrimaryColor);
    auto* button = buy->AddComponent<BuyCosmeticButton>();
    // The click handler holds a plain pointer to the component on this same object. The skin and
    // the purchase callback reach that component later, through Show.
    buy->AddComponent<engine::Button>()->onClick.Add([button] { button->OnBuyClick(); });
    // Empty: the price's currency draws its own picture in it.
    button->costIconContainer = &look::Place(look::Child(*buy, "CostIconContainer"), {-70.0f, 0.0f}, {30.0f, 30.0f})->transform();
    button->costText = look::Caption(*look::Place(look::Child(*buy, "CostText"), {20.0f, 0.0f}, {140.0f, 60.0f}), "",
                                     28.0f, look::kDarkTextColor);
    menu->buyButton = button;

    engine::GameObject* pass = Swatch(root, "BattlePass", {-320.0f, -90.0f}, {220.0f, 56.0f}, {0.3f, 0.7f, 0.45f, 1.0f});
    auto* battlePass = pass->AddComponent<SnakeBattlePass>();
    battlePass->iconContainer = &look::Place(look::Child(*pass, "IconContainer"), {-80.0f, 0.0f}, {40.0f, 40.0f})->transform();
    look::Caption(*look::Place(look::Child(*pass, "BattlePassText"), {20.0f, 10.0f}, {160.0f, 28.0f}), "SnakeUnlockMenuBattlePass",
                  18.0f, look::kTitleColor);
    engine::GameObject* passExpires = look::Place(look::Child(*pass, "Expires"), {20.0f, -14.0f}, {160.0f, 24.0f});
    engine::Text* passTime = look::Caption(*passExpires, "", 16.0f);
    battlePass->appointmentText = passExpires->AddComponent<AppointmentTimeLeftText>();
    battlePass->appointmentText->timeLeftText = passTime;
    battlePass->appointmentText->timeUnitCount = 2;
    battlePass->expires = passExpires;
    // The time left and then the whole pass start hidden. Show reaches the pass through
    // menu->battlePass and not by a search of active children, so Initialize is called on it even
    // while it is inactive.
    passExpires->SetActive(false);
    pass->SetActive(false);
    menu->battlePass = battlePass;

    engine::GameObject* seasonObject = look::Place(look::Child(root, "Season"), {-320.0f, -160.0f}, {220.0f, 44.0f});
    auto* season = seasonObject->AddComponent<SnakeExpireIndication>();
    // Expires and Expired fill the same rectangle, being two states of one indication.
    // SnakeExpireIndication gets both, and Show initialises it only for a skin without a battle
    // pass component.
    engine::GameObject* expires = Swatch(*seasonObject, "Expires", {0.0f, 0.0f}, {220.0f, 44.0f}, {0.7f, 0.2f, 0.2f, 0.9f});
    season->appointmentText = expires->AddComponent<AppointmentTimeLeftText>();
    season->appointmentText->timeLeftText = look::Caption(*look::Child(*expires, "TimeLeftText"), "", 18.0f);
    engine::RectOf(season->appointmentText->timeLeftText->gameObject()).StretchToParent();
    season->appointmentText->timeUnitCount = 2;
    season->expires = expires;
    engine::GameObject* expired = Swatch(*seasonObject, "Expired", {0.0f, 0.0f}, {220.0f, 44.0f}, look::kSecondaryColor);
    engine::GameObject* expiredText = look::Child(*expired, "ExpiredText");
    look::Caption(*expiredText, "SnakeUnlockMenuExpired", 18.0f);
    engine::RectOf(*expiredText).StretchToParent();
    season->expired = expired;
    menu->season = season;

    BuildPartList<SnakeUnlockMenuSegmentPanel>(root, "SegmentPanel", "SnakeUnlockMenuSegments", kSegmentEntry, -20.0f);
    BuildPartList<SnakeUnlockMenuColorPanel>(root, "ColorPanel", "SnakeUnlockMenuColors", kColorEntry, 300.0f);
    // Each badge sits 120 units right of its list's centre, at the height of the title: -20 + 120
    // = 100 and 300 + 120 = 420. Moving a list means moving its badge as well.
    menu->newSegmentsBadge = CountBadge(root, "NewSegmentsBadge", {100.0f, 40.0f});
    menu->newColorsBadge = CountBadge(root, "NewColorsBadge", {420.0f, 40.0f});

    engine::GameObject* close = look::Button(root, "CloseButton", "CardMenuClose", [menuBase] { menuBase->OnBackClick(); },
                                             false);
    look::ButtonRow({close}, kCardSize);
}

void BuildUnlockedMenu(engine::GameObject& root) {
    root.AddComponent<MenuBase>();
    look::ScaledCanvas(root);
    constexpr glm::vec2 kSize{620.0f, 460.0f};
    look::Card(root, kSize);
    auto* menu = root.AddComponent<SnakeUnlockedMenu>();
    look::Title(root, "TitleText", "SnakeUnlockedMenuTitle", kSize);
    // The frame shows 9 units around the icon on each side, (168 - 150) / 2, and is made first so
    // that it lies behind it.
    Swatch(root, "IconFrame", {0.0f, 60.0f}, {168.0f, 168.0f}, look::kPanelColor);
    menu->iconContainer = &look::Place(look::Child(root, "IconContainer"), {0.0f, 60.0f}, {150.0f, 150.0f})->transform();
    menu->nameText = look::Caption(*look::Place(look::Child(root, "NameText"), {0.0f, -50.0f}, {560.0f, 40.0f}), "", 28.0f,
                                   look::kTitleColor);
    engine::GameObject* ok = look::Button(root, "OkButton", "SnakeUnlockedMenuOk", [menu] { menu->OnOkClick(); });
    look::ButtonRow({ok}, kSize);
}

// The skin is not set here: whoever places the button has to assign it, and until then OnClick
// does nothing.
void BuildCustomizeButton(engine::GameObject& root) {
    engine::RectOf(root).sizeDelta = {64.0f, 64.0f};
    look::Fill(root, look::kSecondaryColor);
    auto* component = root.AddComponent<CreateSnakeCustomizeMenuButton>();
    root.AddComponent<engine::Button>()->onClick.Add([component] { component->OnClick(); });
    engine::GameObject* label = look::Child(root, "Text");
    look::Caption(*label, "SnakeCustomizeMenuButton", 18.0f);
    engine::RectOf(*label).StretchToParent();
}

}  // namespace
}  // namespace snake_unlock_menu

// ---------------------------------------------------------------- unlock menu

SnakeUnlockMenu::SnakeUnlockMenu() = default;
// Defaulted here, where ViewedItems is a complete type, because the unique pointer in viewedItems
// needs that to delete it.
SnakeUnlockMenu::~SnakeUnlockMenu() = default;

// Returns null when the template is not registered, before any menu is made. The skin is set after
// instantiation, so components that wake up earlier have to cope with having none.
SnakeUnlockMenu* SnakeUnlockMenu::Create(const SnakeSkinItemDescription& skin, MenuBase* prevMenu) {
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    auto* menu = MenuBase::Create<SnakeUnlockMenu>(PREFAB, prevMenu, true);
    if (menu != nullptr) menu->Show(skin);
    return menu;
}

// Keeps a pointer to the description, which therefore has to outlive the menu. The order matters
// towards the end: viewedItems must exist before the panels are filled.
void SnakeUnlockMenu::Show(const SnakeSkinItemDescription& skin) {
    snakeSkinItemDescription = &skin;
    if (iconContainer != nullptr) {
        // Clears the previous picture first, so showing again does not stack a second icon on it.
        GameObjectUtils::DestroyAllChildren(iconContainer);
        skin.CreateIcon(*iconContainer);
    }
    if (nameText != nullptr) nameText->text = LocalizedCardName(skin);
    if (buyButton != nullptr) {
        // The purchase may complete after the menu has been closed. The weak reference then gives
        // null and the callback does nothing, where a captured this would dangle.
        engine::WeakRef<SnakeUnlockMenu> self(this);
        buyButton->Show(skin, [self] {
            if (SnakeUnlockMenu* menu = self.Get()) menu->OnPurchased();
        });
    }
    if (cardRarityFrames != nullptr) cardRarityFrames->SetCard(skin.FindComponentDescription<CardComponentDescription>());
    BrenmoorLocalUser* user = snake_unlock_menu::User();
    if (user != nullptr) {
        // Copied into vectors of the base type because a vector of derived pointers does not
        // convert to a vector of base pointers, though the pointers themselves do.
        std::vector<const ItemDescription*> segments(skin.segmentDescriptions.begin(), skin.segmentDescriptions.end());
        std::vector<const ItemDescription*> colours(skin.colors.begin(), skin.colors.end());
        if (newSegmentsBadge != nullptr) ViewedItemUtils::SetCustomizablePartsBadge(*user, segments, *newSegmentsBadge);
        if (newColorsBadge != nullptr) ViewedItemUtils::SetCustomizablePartsBadge(*user, colours, *newColorsBadge);
    }
    const auto& validation = CardSelectionServices::Get().validationService;
    // Made before the panels are filled below, as CreateEntries hands this pointer to every entry.
    // Without a validation service it is built with null in that place.
    viewedItems = std::make_unique<ViewedItems>(user, validation ? validation() : nullptr);
    if (battlePass != nullptr) battlePass->Initialize(&skin);
    // A skin tied to a battle pass leaves the season indication uninitialised; the pass has a
    // time-left text of its own.
    if (season != nullptr && !skin.HasComponentDescription<BattlePassComponentDescription>()) season->Initialize(&skin);
    // Passing false leaves out inactive panels. One enabled later fills itself from its own
    // OnEnable.
    for (SnakeUnlockMenuPartPanel* panel : gameObject().GetComponentsInChildren<SnakeUnlockMenuPartPanel>(false))
        panel->TryFill();
}

// The check covers a disable that comes before Show has created viewedItems.
void SnakeUnlockMenu::OnDisable() {
    if (viewedItems) viewedItems->ApplyViewedItems();
}

// The menu below and the skin are read before OnBackClick, since closing may destroy this
// component. The new menu then opens over the one below: from a selection menu the stack goes from
// selection, unlock to selection, unlocked, and going back does not return to a finished purchase.
void SnakeUnlockMenu::OnPurchased() {
    MenuBase* menu = gameObject().GetComponent<MenuBase>();
    MenuBase* below = menu != nullptr ? menu->prevMenu() : nullptr;
    const SnakeSkinItemDescription* skin = snakeSkinItemDescription;
    if (menu != nullptr) menu->OnBackClick();
    if (skin != nullptr) SnakeUnlockedMenu::Create(*skin, below);
}

// ---------------------------------------------------------------- part lists

void SnakeUnlockMenuEntry::SetItem(const SnakeSkinItemDescription&, const SnakeCustomizablePartDescription& part,
                                   ViewedItems* viewedItems) {
    // Shared by segment and colour entries: their overrides call this first for frame, lock and
    // badge, then draw the part itself.
    if (cardRarityFrames != nullptr) cardRarityFrames->SetCard(part.FindComponentDescription<CardComponentDescription>());
    BrenmoorLocalUser* user = snake_unlock_menu::User();
    // Without a user there is nothing to check ownership against, so the part shows as locked.
    if (lockIcon != nullptr)
        lockIcon->SetActive(user == nullptr || !CardComponentDescription::IsItemUnlocked(part, *user));
    if (newItemBadge != nullptr) newItemBadge->SetItem(&part, viewedItems);
}

void SnakeUnlockMenuSegmentEntry::SetItem(const SnakeSkinItemDescription& skin,
                                          const SnakeCustomizablePartDescription& part, ViewedItems* viewedItems) {
    SnakeUnlockMenuEntry::SetItem(skin, part, viewedItems);
    // Parts arrive as their common base type, so the segment has to be recovered by a cast. It is
    // drawn in the skin's default colour, as no colour has been chosen for it here.
    if (segmentEntry != nullptr)
        segmentEntry->SetSegment(dynamic_cast<const SnakeSegmentDescription*>(&part), skin.GetDefaultColor());
}

void SnakeUnlockMenuColorEntry::SetItem(const SnakeSkinItemDescription& skin, const SnakeCustomizablePartDescription& part,
                                        ViewedItems* viewedItems) {
    SnakeUnlockMenuEntry::SetItem(skin, part, viewedItems);
    // The same cast for the colour list, whose parts come from the skin's colors.
    if (colorEntry != nullptr) colorEntry->SetColor(dynamic_cast<const SnakeSkinColorDescription*>(&part));
}

// The parent search runs once, and lookedUp_ is kept apart from menu_ so that a search that found
// nothing is remembered too. The first call must therefore come after the panel has been placed
// under its menu.
SnakeUnlockMenu* SnakeUnlockMenuPartPanel::menu() {
    if (!lookedUp_) {
        lookedUp_ = true;
        menu_ = gameObject().GetComponentInParent<SnakeUnlockMenu>();
    }
    return menu_;
}

void SnakeUnlockMenuPartPanel::OnEnable() { TryFill(); }

// Called both from OnEnable and from the end of SnakeUnlockMenu::Show, because either can come
// first. Enabled before the skin is set, the panel returns here and Show fills it; inactive during
// Show, it is filled when enabled. filled_ keeps the second call from building the list again.
void SnakeUnlockMenuPartPanel::TryFill() {
    if (filled_ || !gameObject().activeInHierarchy()) return;
    SnakeUnlockMenu* m = menu();
    if (m == nullptr || m->snakeSkinItemDescription == nullptr) return;
    filled_ = true;
    CreateEntries(PartsOf(*m->snakeSkinItemDescription));
}

// Filters, sorts and then instantiates, so the order in which entries are made is the order in the
// list. Null parts are dropped before the sort, whose comparison dereferences both sides.
void SnakeUnlockMenuPartPanel::CreateEntries(const std::vector<const SnakeCustomizablePartDescription*>& parts) {
    // content can be non-null only if scrollRect is, so the check two statements on also covers
    // the use of scrollRect at the end.
    engine::Transform* content = scrollRect != nullptr && scrollRect->content != nullptr ? &scrollRect->content->transform()
                                                                                         : nullptr;
    SnakeUnlockMenu* m = menu();
    if (content == nullptr || m == nullptr || m->snakeSkinItemDescription == nullptr) return;
    // Removed at once, so that old entries do not share the column with the new ones until the
    // frame ends.
    GameObjectUtils::DestroyAllChildrenImmediate(content);
    // Without a season service no part is filtered out.
    const auto& inSeason = SnakeCustomizeServices::Get().isCurrentOrPastSeason;
    std::vector<const SnakeCustomizablePartDescription*> kept;
    for (const SnakeCustomizablePartDescription* part : parts)
        if (part != nullptr && (!inSeason || inSeason(*part))) kept.push_back(part);
    const BrenmoorLocalUser* user = snake_unlock_menu::User();
    // A stable sort: parts that CompareTo ranks equal keep the order they have in the skin's
    // description. The user, who may be null, is passed on to the comparison.
    std::stable_sort(kept.begin(), kept.end(), [user](const auto* a, const auto* b) { return a->CompareTo(*b, user) < 0; });
    for (const SnakeCustomizablePartDescription* part : kept) {
        engine::GameObject* made = engine::Templates::Get().TryInstantiate(entryTemplate, content);
        // When the template can't be made, this part is left out and the loop goes on with the
        // next.
        if (auto* entry = made != nullptr ? made->GetComponent<SnakeUnlockMenuEntry>() : nullptr)
            entry->SetItem(*m->snakeSkinItemDescription, *part, m->viewedItems.get());
    }
    // The start of the list: its top.
    scrollRect->SetNormalizedPosition({0.0f, 1.0f});
}

std::vector<const SnakeCustomizablePartDescription*> SnakeUnlockMenuSegmentPanel::PartsOf(
    const SnakeSkinItemDescription& skin) const {
    // Building from the iterator pair converts each pointer to the common base type, so that
    // CreateEntries can treat segments and colours alike.
    return {skin.segmentDescriptions.begin(), skin.segmentDescriptions.end()};
}

std::vector<const SnakeCustomizablePartDescription*> SnakeUnlockMenuColorPanel::PartsOf(
    const SnakeSkinItemDescription& skin) const {
    return {skin.colors.begin(), skin.colors.end()};
}

// ---------------------------------------------------------------- unlocked menu

SnakeUnlockedMenu* SnakeUnlockedMenu::Create(const SnakeSkinItemDescription& skin, MenuBase* prevMenu) {
    // As with the unlock menu, a template that is not registered gives null and nothing opens.
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    auto* menu = MenuBase::Create<SnakeUnlockedMenu>(PREFAB, prevMenu, true);
    if (menu != nullptr) menu->Show(skin);
    return menu;
}

void SnakeUnlockedMenu::Show(const SnakeSkinItemDescription& skin) {
    CardUnlockedMenu::Show(skin);
    // Kept here as a skin, the type that SnakeOverviewMenu::Create needs in OnOkClick.
    snakeSkinItemDescription = &skin;
}

// Follows the same order as OnPurchased: the menu below and the skin are read first, then this
// menu closes, then the overview opens over the one below. The bought skin's overview thus takes
// the place of the announcement.
void SnakeUnlockedMenu::OnOkClick() {
    MenuBase* menu = gameObject().GetComponent<MenuBase>();
    MenuBase* below = menu != nullptr ? menu->prevMenu() : nullptr;
    const SnakeSkinItemDescription* skin = snakeSkinItemDescription;
    if (menu != nullptr) menu->OnBackClick(false);
    if (skin != nullptr) SnakeOverviewMenu::Create(*skin, below);
}

// ---------------------------------------------------------------- customise button

void CreateSnakeCustomizeMenuButton::OnClick() {
    // The menu that holds the button becomes the previous menu of the customisation; outside any
    // menu that argument is null.
    if (skin != nullptr) SnakeCustomizeMenu::Create(*skin, gameObject().GetComponentInParent<MenuBase>());
}

// The entry templates are needed as much as the menus: without them the unlock menu would still
// open, but CreateEntries would leave its lists empty.
void RegisterSnakeUnlockTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(snake_unlock_menu::kSegmentEntry, [](engine::GameObject& root) {
        auto* entry = snake_unlock_menu::BuildEntry<SnakeUnlockMenuSegmentEntry>(root);
        // The 56 unit picture stands on the 62 unit inner panel of the rarity frame, so 3 units of
        // panel and the coloured border remain visible around it.
        engine::GameObject* view = dialog_look::Place(dialog_look::Child(root, "SegmentEntry"), {0.0f, 0.0f}, {56.0f, 56.0f});
        entry->segmentEntry = view->AddComponent<SnakeCustomizeSegmentEntry>();
        entry->segmentEntry->iconContainer =
            SnakePartRender::Build(*dialog_look::Place(dialog_look::Child(*view, "PartRender"), {0.0f, 0.0f}, {56.0f, 56.0f}));
        snake_unlock_menu::EntryMarks(root, *entry);
    });
    templates.Register(snake_unlock_menu::kColorEntry, [](engine::GameObject& root) {
        auto* entry = snake_unlock_menu::BuildEntry<SnakeUnlockMenuColorEntry>(root);
        engine::GameObject* swatch = dialog_look::Place(dialog_look::Child(root, "ColorEntry"), {0.0f, 0.0f}, {52.0f, 52.0f});
        entry->colorEntry = swatch->AddComponent<SnakeCustomizeColorEntry>();
        // White is just the starting fill; SetItem passes the part's colour to SetColor, which
        // works on this image. At 52 units it leaves 5 of the inner panel on each side.
        entry->colorEntry->colorImage = dialog_look::Fill(*swatch, {1.0f, 1.0f, 1.0f, 1.0f});
        // Takes no raycasts, so the pointer reaches the scrolling list behind the swatch.
        entry->colorEntry->colorImage->raycastTarget = false;
        snake_unlock_menu::EntryMarks(root, *entry);
    });
    templates.Register(SnakeUnlockMenu::PREFAB, snake_unlock_menu::BuildUnlockMenu);
    templates.Register(SnakeUnlockedMenu::PREFAB, snake_unlock_menu::BuildUnlockedMenu);
    templates.Register(CreateSnakeCustomizeMenuButton::PREFAB, snake_unlock_menu::BuildCustomizeButton);
}

}  // namespace brenmoor
