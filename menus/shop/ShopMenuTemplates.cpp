/*
 * Builds the shop menu's object tree in code and registers the builder under the menu's prefab
 * address. Build makes the navigation bar and then the scrolling sections from the same table, and
 * hands the menu its scroll rect, focus elements and section containers. Each kind of fixed row
 * has a helper that makes one cell and attaches the entry that runs it. An entry that needs its
 * fields when it wakes is added to a cell that is switched off, filled in, and only then switched
 * on. The description database is read when Build runs, not at registration.
 */
#include "menus/shop/ShopMenuTemplates.h"

#include <iterator>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/Chests.h"
#include "data/items/ShopProducts.h"
#include "data/items/VideoAdItems.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/account/GameLoginMenu.h"
#include "menus/chests/QueuedChestMenu.h"
#include "menus/shop/RemoveAdEntries.h"
#include "menus/shop/ShopMenu.h"
#include "menus/shop/ShopMenuFreeEntries.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/AppointmentTimers.h"

namespace brenmoor {

namespace shop_menu_templates {

namespace look = dialog_look;

constexpr glm::vec2 kCell{260.0f, 200.0f};
constexpr float kViewHeight = 520.0f;
constexpr float kViewWidth = 1240.0f;
// Must stay above the row's side padding of 20. A centred section of 1200 leaves (1240 - 1200) / 2
// = 20 of the view free on either side, and a gap of 30 fills that without letting a neighbour in.
constexpr float kSectionSpacing = 30.0f;
// A section is the view wide, less the row's padding: centred on it, the view shows that
// section whole and nothing of its neighbours (and it covers the middle of the screen, so the
// bar can light it).
constexpr float kSectionMinWidth = kViewWidth - 2.0f * 20.0f;
constexpr glm::vec4 kBackground{0.07f, 0.09f, 0.16f, 1.0f};
constexpr glm::vec4 kSection{0.1f, 0.13f, 0.22f, 1.0f};
constexpr glm::vec4 kEntry{0.16f, 0.2f, 0.33f, 1.0f};
constexpr glm::vec4 kLocked{0.05f, 0.06f, 0.1f, 0.85f};
constexpr glm::vec4 kAmount{0.95f, 0.7f, 0.15f, 1.0f};

struct Section {
    PurchaseMenuFocus focus;
    const char* title;
    const char* button;
};
// The order here is the order on the bar and in the scrolling row, and also the list order that
// decides which button lights when two sections touch the centre.
constexpr Section kSections[] = {
    {PurchaseMenuFocus::Offers, "ShopMenuOffersTitle", "ShopMenuOffersButton"},
    {PurchaseMenuFocus::Chests, "ShopMenuChestsTitle", "ShopMenuChestsButton"},
    {PurchaseMenuFocus::Deals, "ShopMenuDealsTitle", "ShopMenuDealsButton"},
    {PurchaseMenuFocus::Resources, "ShopMenuResourcesTitle", "ShopMenuResourcesButton"},
    {PurchaseMenuFocus::Snakes, "ShopMenuSnakesTitle", "ShopMenuSnakesButton"},
};

// The size equals the grid's cell size, and the helpers place their children by offsets from the
// cell's middle, so x runs from -130 to 130 and y from -100 to 100.
engine::GameObject* Cell(engine::GameObject& parent, const char* name) {
    engine::GameObject* cell = look::Child(parent, name);
    engine::RectOf(*cell).sizeDelta = kCell;
    look::Fill(*cell, kEntry);
    return cell;
}

// The fixed rows of a section in two rows of cells, as wide as the cells it shows.
engine::GameObject* Cells(engine::GameObject& section) {
    engine::GameObject* cells = look::Child(section, "Cells");
    engine::RectOf(*cells);  // a rectangle, so the section's row places it
    auto* grid = cells->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kCell;
    grid->spacing = {16.0f, 16.0f};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    // Cells fill a column downwards before the next one starts: with three cells, the first two
    // stand in the first column and the third at the top of the second.
    grid->startAxis = engine::GridLayoutGroup::Axis::Vertical;
    auto* fit = cells->AddComponent<engine::ContentSizeFitter>();
    // The section's row does not size its children, so the grid must size itself. Four cells come
    // to 2 * 260 + 16 = 536 wide and 2 * 200 + 16 = 416 high, which fits the 440 that a section of
    // 520 has left after its padding of 64 and 16. A third row of cells would not fit.
    fit->horizontalFit = fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    return cells;
}

engine::Text* CellTitle(engine::GameObject& cell, const std::string& key) {
    return look::Label(cell, "Title", key, {0.0f, 70.0f}, {kCell.x - 20.0f, 40.0f}, 22.0f, look::kTitleColor);
}

// The open face (a button) and the locked face (the time left) of a free row.
template <typename Entry>
void OpenAndLocked(engine::GameObject& cell, Entry* entry, const std::string& openKey) {
    // The panels cover the same cell, and the button and the time left have the same place and
    // size in them, so one takes the place of the other when Refresh switches panels.
    entry->openPanel = look::Child(cell, "OpenPanel");
    engine::RectOf(*entry->openPanel).StretchToParent();
    look::Button(*entry->openPanel, "OpenButton", openKey, [entry] { entry->OnOpenClick(); }, true, {0.0f, -55.0f},
                 {200.0f, 56.0f});
    entry->lockedPanel = look::Child(cell, "LockedPanel");
    engine::RectOf(*entry->lockedPanel).StretchToParent();
    engine::GameObject* shade = look::Place(look::Child(*entry->lockedPanel, "Shade"), {0.0f, -55.0f}, {200.0f, 56.0f});
    // The shade is only a backdrop for the time left, so it takes no pointer hits.
    look::Fill(*shade, kLocked)->raycastTarget = false;
    engine::Text* left = look::Label(*entry->lockedPanel, "TimeLeft", "", {0.0f, -55.0f}, {200.0f, 56.0f}, 24.0f);
    auto* timer = entry->lockedPanel->template AddComponent<AppointmentTimeLeftText>();
    timer->timeLeftText = left;
    entry->timeLeftText = timer;
    // The row starts with its open face. An entry that finds no item never switches the panels, so
    // this state then stays.
    entry->lockedPanel->SetActive(false);
}

void FreeChest(engine::GameObject& parent) {
    engine::GameObject* cell = Cell(parent, "FreeChestEntry");
    CellTitle(*cell, "ShopMenuFreeChestTitle");
    // This entry is added to an active cell, which works because its Awake reads nothing that is
    // set here. A field that Awake needs would call for the switched-off cell used by the other
    // rows.
    auto* entry = cell->AddComponent<FreeChestPurchaseEntry>();
    OpenAndLocked(*cell, entry, "ShopMenuFreeChestOpen");
}

void FreeGift(engine::GameObject& parent, int32_t giftVideoAdType) {
    engine::GameObject* cell = Cell(parent, "FreeGiftEntry");
    CellTitle(*cell, "ShopMenuFreeGiftTitle");
    // The description id is the entry's data: set before it wakes.
    cell->SetActive(false);
    auto* entry = cell->AddComponent<FreeGiftPurchaseEntry>();
    entry->giftVideoAdType = giftVideoAdType;
    OpenAndLocked(*cell, entry, "");
    // Relies on the button name given in OpenAndLocked. The result is used without a null check,
    // so the two names must change together.
    engine::GameObject& open = entry->openPanel->transform().Find("OpenButton")->gameObject();
    // Both texts fill the same button; RefreshLabel shows exactly one of them, and until it has
    // run both are active.
    entry->watchText = &look::Label(open, "WatchText", "ShopMenuFreeGiftWatch", {0.0f, 0.0f}, {200.0f, 56.0f}, 24.0f,
                                    look::kDarkTextColor)->gameObject();
    entry->claimText = &look::Label(open, "ClaimText", "ShopMenuFreeGiftClaim", {0.0f, 0.0f}, {200.0f, 56.0f}, 24.0f,
                                    look::kDarkTextColor)->gameObject();
    cell->SetActive(true);
}

void ChestContents(engine::GameObject& parent, const ShopProductDescription& product) {
    engine::GameObject* cell = Cell(parent, "ChestContentsEntry");
    cell->SetActive(false);
    auto* entry = cell->AddComponent<PurchaseChestItemsPurchaseEntry>();
    // Only the id is kept. The entry looks the product up again in Awake, which is why the cell
    // has to stay off until the id is set.
    entry->shopProductReference = product.id;
    entry->nameText = CellTitle(*cell, "");
    // The rows are 34 high and 40 apart, at 20, -20 and, for the cards below, -60, which leaves 6
    // between them. The title above reaches down to 50 and the first row up to 37.
    const struct {
        const char* name;
        int32_t resource;
        float y;
    } rows[] = {{"CoinsRow", 10031, 20.0f}, {"GemsRow", 10029, -20.0f}};
    for (const auto& row : rows) {
        engine::GameObject* object = look::Place(look::Child(*cell, row.name), {0.0f, row.y}, {kCell.x - 40.0f, 34.0f});
        auto* reward = object->AddComponent<QueuedChestRangeRewardEntry>();
        // Each row is tied to its resource by this id. The entry gives all rows the same reward
        // list of the chest, so the id is what tells them apart.
        reward->resourceItemReference = row.resource;
        reward->rangeText = look::Style(object->AddComponent<engine::Text>(), 20.0f);
        entry->rewardEntries.push_back(reward);
    }
    engine::GameObject* cards = look::Place(look::Child(*cell, "CardsRow"), {0.0f, -60.0f}, {kCell.x - 40.0f, 34.0f});
    auto* cosmetic = cards->AddComponent<QueuedChestCosmeticRewardEntry>();
    cosmetic->rangeText = look::Style(cards->AddComponent<engine::Text>(), 20.0f);
    entry->cosmeticRewardEntry = cosmetic;
    cell->SetActive(true);
}

// One layout for both ad removal rows; Entry must have the color, description, controlRect and
// progressBar fields that are filled here.
template <typename Entry>
void RemoveAds(engine::GameObject& parent, const char* name) {
    engine::GameObject* cell = Cell(parent, name);
    cell->SetActive(false);
    auto* entry = cell->AddComponent<Entry>();
    entry->color = kAmount;
    entry->description = look::Label(*cell, "Description", "", {0.0f, 30.0f}, {kCell.x - 24.0f, 110.0f}, 20.0f);
    entry->description->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    engine::GameObject* track = look::Place(look::Child(*cell, "Bar"), {0.0f, -60.0f}, {kCell.x - 40.0f, 22.0f});
    look::Fill(*track, {0.05f, 0.06f, 0.1f, 1.0f});
    entry->controlRect = &engine::RectOf(*track);
    engine::GameObject* fill = look::Child(*track, "Progress");
    // The fill starts with no width and is fixed at the middle of the track's left edge, so
    // widening it makes it grow to the right.
    engine::RectOf(*fill).Place({0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 22.0f}, {0.0f, 0.5f});
    look::Fill(*fill, {0.3f, 0.75f, 0.35f, 1.0f});
    entry->progressBar = &engine::RectOf(*fill);
    cell->SetActive(true);
}

void FacebookIncentive(engine::GameObject& parent) {
    engine::GameObject* cell = Cell(parent, "FacebookIncentiveEntry");
    // The entry writes its texts in OnEnable and subscribes there, so the labels must be in place
    // before the cell is switched on.
    cell->SetActive(false);
    auto* entry = cell->AddComponent<FacebookIncentiveShopEntry>();
    CellTitle(*cell, "ShopMenuFacebookTitle");
    engine::GameObject* advantage = look::Place(look::Child(*cell, "Advantage"), {0.0f, 15.0f}, {kCell.x - 24.0f, 60.0f});
    entry->advantageLabel = look::Style(advantage->AddComponent<engine::Text>(), 18.0f, look::kTextColor,
                                        engine::TextAnchor::MiddleCenter, true);
    entry->rewardCount = look::Label(*cell, "RewardCount", "", {100.0f, 70.0f}, {50.0f, 40.0f}, 22.0f, kAmount);
    // The status component does the sign-in and the entry only starts it up. Both sit on this
    // cell, so the pointer in the button's callback lives as long as the button.
    auto* status = cell->AddComponent<GameLoginMenuSocialPlatformEntryStatus>();
    status->signInButton = look::Button(*cell, "SignInButton", "ShopMenuFacebookSignIn",
                                        [status] { status->OnSignInButtonClicked(); }, true, {0.0f, -55.0f},
                                        {200.0f, 56.0f});
    entry->status = status;
    cell->SetActive(true);
}

// The product sold in the shop whose first reward is a chest.
std::vector<const ShopProductDescription*> ChestProducts() {
    std::vector<const ShopProductDescription*> products;
    if (!DescriptionDatabase::HasInstance()) return products;
    for (const ShopProductDescription& product : DescriptionDatabase::instance().FindDescriptions<ShopProductDescription>()) {
        const auto* first = dynamic_cast<const BaseResourceRewardDescription*>(product.rewards.first());
        if (first != nullptr && dynamic_cast<const ChestItemDescription*>(first->resourceItemDescription) != nullptr)
            products.push_back(&product);
    }
    return products;
}

// Falls back to 0 when there is no database or no gift video in it. The gift row is still built
// then, and its entry looks for a description with that id.
int32_t GiftVideoAdType() {
    if (!DescriptionDatabase::HasInstance()) return 0;
    const auto* gift = DescriptionDatabase::instance().FindDescription<GiftVideoAdItemDescription>();
    return gift != nullptr ? gift->id : 0;
}

void Build(engine::GameObject& root) {
    root.AddComponent<MenuBase>();
    look::ScaledCanvas(root);
    engine::GameObject* background = look::Child(root, "Background");
    engine::RectOf(*background).StretchToParent();
    look::Fill(*background, kBackground);
    auto* menu = root.AddComponent<PurchaseMenu>();
    look::Caption(*look::Place(look::Child(root, "Title"), {0.0f, 310.0f}, {600.0f, 60.0f}), "ShopMenuTitle", 36.0f,
                  look::kTitleColor);
    look::Button(root, "BackButton", "ShopMenuBack",
                 [&root] {
                     if (auto* base = root.GetComponent<MenuBase>()) base->OnBackClick();
                 },
                 false, {-540.0f, 310.0f}, {160.0f, 56.0f});

    // The navigation bar.
    std::vector<FocusElementButton*> buttons;
    // Five buttons 230 apart, centred on the menu: -460, -230, 0, 230 and 460. At 210 wide they
    // leave gaps of 20. Another section would need a new start value, not just a new table row.
    float x = -2.0f * 230.0f;
    for (const Section& section : kSections) {
        const std::string name = std::string(PurchaseMenuFocusName(section.focus)) + "Button";
        // The callback keeps its own string, since Focus takes only a view of it. The name must be
        // one that the menu can parse, or the button leads to Offers.
        const std::string focusName = PurchaseMenuFocusName(section.focus);
        engine::GameObject* button = look::Button(root, name.c_str(), section.button,
                                                  [menu, focusName] { menu->Focus(focusName); }, false, {x, 240.0f},
                                                  {210.0f, 52.0f});
        auto* focusButton = button->AddComponent<FocusElementButton>();
        focusButton->onMark = look::Place(look::Child(*button, "OnMark"), {0.0f, -30.0f}, {210.0f, 6.0f});
        look::Fill(*focusButton->onMark, look::kPrimaryColor)->raycastTarget = false;
        // Off to match focusOnInternal, which starts as false; the menu lights the right button
        // later.
        focusButton->onMark->SetActive(false);
        buttons.push_back(focusButton);
        x += 230.0f;
    }

    // The scrolling sections.
    engine::GameObject* view = look::Place(look::Child(root, "Scroll"), {0.0f, -60.0f}, {kViewWidth, kViewHeight});
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    engine::GameObject* content = look::Child(*view, "Content");
    // Fixed at its left edge, so the content grows to the right. The width of 10 is only a start
    // value that the size fitter below replaces.
    engine::RectOf(*content).Place({0.0f, 0.5f}, {0.0f, 0.0f}, {10.0f, kViewHeight}, {0.0f, 0.5f});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = kSectionSpacing;
    // This padding is what lets the end sections reach the centre although scrolling is clamped.
    // With sections of 1200, the first has its middle at 20 + 600 = 620, exactly half the view of
    // 1240, and the last mirrors it. Less padding would leave both off centre.
    row->padding.left = row->padding.right = 20.0f;
    row->childControlWidth = true;
    row->childForceExpandWidth = false;
    // Sections take the full height of the view, while their width comes from their own layout and
    // is not stretched.
    row->childControlHeight = true;
    row->childForceExpandHeight = true;
    content->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &engine::RectOf(*content);
    menu->scrollRect = scroll;

    for (size_t i = 0; i < std::size(kSections); ++i) {
        const Section& sectionData = kSections[i];
        engine::GameObject* section =
            look::Child(*content, std::string(PurchaseMenuFocusName(sectionData.focus)) + "Section");
        look::Fill(*section, kSection)->raycastTarget = false;
        // The section's rows side by side under its title, each at its own size (an offer
        // panel, a row of pack cards, the cells of the fixed rows), centred.
        auto* rows = section->AddComponent<engine::HorizontalLayoutGroup>();
        rows->spacing = 16.0f;
        rows->padding.left = rows->padding.right = 16.0f;
        rows->padding.top = 64.0f;
        rows->padding.bottom = 16.0f;
        rows->childAlignment = engine::TextAnchor::MiddleCenter;
        rows->childControlWidth = rows->childControlHeight = false;
        rows->childForceExpandWidth = rows->childForceExpandHeight = false;
        // A minimum, not a fixed width: a section with more rows than fit grows wider and then no
        // longer fits the view whole.
        section->AddComponent<engine::LayoutElement>()->minWidth = kSectionMinWidth;
        engine::GameObject* title = look::Child(*section, "Title");
        // The title is a child of the same row, so without this it would be laid out as one of the
        // section's rows. It hangs 32 below the top edge instead, in the middle of the 64 of top
        // padding.
        title->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
        engine::RectOf(*title).Place({0.5f, 1.0f}, {0.0f, -32.0f}, {kCell.x, 44.0f});
        look::Caption(*title, sectionData.title, 28.0f, look::kTitleColor);

        switch (sectionData.focus) {
            case PurchaseMenuFocus::Chests: {
                engine::GameObject* cells = Cells(*section);
                FreeChest(*cells);
                for (const ShopProductDescription* product : ChestProducts()) ChestContents(*cells, *product);
                break;
            }
            case PurchaseMenuFocus::Deals: {
                engine::GameObject* cells = Cells(*section);
                FreeGift(*cells, GiftVideoAdType());
                RemoveAds<RemoveInterstitialsEntry>(*cells, "RemoveInterstitialsEntry");
                RemoveAds<RemoveRewardedEntry>(*cells, "RemoveRewardedEntry");
                FacebookIncentive(*cells);
                break;
            }
            // Offers, Resources and Snakes have no fixed rows here; what they show comes from the
            // templates registered for them.
            default:
                break;
        }
        // The container is the section itself, not its grid of cells, so registered rows stand
        // beside the grid at their own size.
        menu->sectionContainers.emplace_back(sectionData.focus, section);
        // buttons[i] fits because the bar was built from the same table in the same order.
        // Skipping an entry in only one of the loops would light the wrong buttons.
        menu->focusElements.push_back({sectionData.focus, &engine::RectOf(*section), buttons[i]});
    }
}

}  // namespace shop_menu_templates

void RegisterShopMenuTemplates() {
    engine::Templates::Get().Register(PurchaseMenu::PREFAB, shop_menu_templates::Build);
}

}  // namespace brenmoor
