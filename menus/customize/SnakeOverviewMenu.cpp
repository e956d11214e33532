/*
 * Shows one snake skin as a row of part pictures, with its mastery, a badge counting new parts and
 * buttons to equip or customise it. The builders assemble the templates in code and hand the
 * component its children; Create then instantiates the menu and gives it the skin through Show,
 * which looks up the player's item and calls Refresh. Refresh rebuilds the row from the item's
 * current segments and colours, so it can be repeated. Awake notes the equipped accessories and
 * OnDestroy compares against that to decide whether to report a change.
 * RegisterSnakeOverviewTemplates has to run before Create, which otherwise returns null.
 */
#include "menus/customize/SnakeOverviewMenu.h"

#include <utility>

#include "core/localization/ILocalization.h"
#include "core/utils/GameObjectUtils.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/PlayerItems.h"
#include "data/items/SnakeMastery.h"
#include "data/items/SnakeSkinItem.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/cards/CardEntry.h"
#include "menus/cards/CardSelectionMenu.h"
#include "menus/cards/ViewedItems.h"
#include "menus/mastery/SnakeMasteryPanel.h"
#include "presentation/preview/SnakePartRender.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"
#include "services/attribution/AttributionBehaviour.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace snake_overview_menu {
namespace {

// Serves head, body and tail alike: BuildMenu stores it as both headEntryTemplate and
// segmentEntryTemplate.
constexpr const char* kEntryTemplate = "Prefabs/Customization/SnakeOverviewSegmentEntry";
constexpr glm::vec2 kCardSize{1000.0f, 600.0f};
// With the spacing below, an entry starts 66 units after the one before it (84 - 18), so n entries
// take 84 + 66 * (n - 1). Without padding 13 entries fill 876 of the panel's 900 units, and a 14th
// would reach 942.
constexpr glm::vec2 kEntrySize{84.0f, 84.0f};
// The parts' pictures overlap, so the row reads as one snake lying from tail to head.
constexpr float kEntrySpacing = -18.0f;

// Without a localization service the key itself is shown, so the name is not left blank.
std::string Localized(const std::string& key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : key;
}

// An id with no description gives an empty name, so OnDestroy still has a value to pass for that
// slot.
std::string AssetName(int32_t id) {
    const ItemDescription* item = FindItemDescription(id);
    return item != nullptr ? item->name : std::string();
}

// The container returned by SnakePartRender::Build is where SetTemplate later creates the part's
// model.
void BuildEntry(engine::GameObject& root) {
    engine::RectOf(root).sizeDelta = kEntrySize;
    auto* entry = root.AddComponent<SnakeOverviewSegmentEntry>();
    engine::GameObject* render = dialog_look::Child(root, "PartRender");
    engine::RectOf(*render).StretchToParent();
    entry->iconContainer = SnakePartRender::Build(*render);
}

void BuildMenu(engine::GameObject& root) {
    root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    auto* menu = root.AddComponent<SnakeOverviewMenu>();
    dialog_look::Card(root, kCardSize);
    menu->headEntryTemplate = kEntryTemplate;
    menu->segmentEntryTemplate = kEntryTemplate;
    menu->nameText = dialog_look::Title(root, "NameText", "", kCardSize);
    engine::GameObject* panel = dialog_look::Place(dialog_look::Child(root, "SnakePanel"), {0.0f, 150.0f}, {900.0f, 100.0f});
    dialog_look::Fill(*panel, dialog_look::kPanelColor);
    auto* row = panel->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = kEntrySpacing;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // The layout neither sizes nor spreads its children: the entries keep the size BuildEntry gave
    // them, and the negative spacing stays an overlap.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    menu->snakePanel = &panel->transform();
    // The mastery panel is a template of its own. When it can't be made, the field stays null and
    // Refresh skips the mastery.
    if (engine::GameObject* mastery = engine::Templates::Get().TryInstantiate(SnakeMasteryPanel::PREFAB, &root.transform())) {
        dialog_look::Place(mastery, {0.0f, -20.0f}, {900.0f, 220.0f});
        menu->snakeMasteryPanel = mastery->GetComponent<SnakeMasteryPanel>();
    }
    menu->snakePartsNewBadge =
        dialog_look::Place(dialog_look::Child(root, "SnakePartsNewBadge"), {440.0f, 250.0f}, {44.0f, 44.0f});
    dialog_look::Fill(*menu->snakePartsNewBadge, {0.85f, 0.2f, 0.2f, 1.0f});
    menu->snakePartsNewBadgeText = dialog_look::Caption(*menu->snakePartsNewBadge, "", 22.0f, dialog_look::kTitleColor);
    // Hidden until Refresh counts at least one new part.
    menu->snakePartsNewBadge->SetActive(false);
    engine::GameObject* pass = dialog_look::Place(dialog_look::Child(root, "BattlePass"), {-440.0f, 250.0f}, {44.0f, 44.0f});
    dialog_look::Fill(*pass, {0.3f, 0.7f, 0.45f, 1.0f});
    menu->battlePass = pass->AddComponent<CardEntryBattlePass>();
    menu->battlePass->iconContainer =
        &dialog_look::Place(dialog_look::Child(*pass, "IconContainer"), {0.0f, 0.0f}, {40.0f, 40.0f})->transform();
    menu->setDefaultButton = dialog_look::Button(root, "SetDefaultButton", "SnakeOverviewSetDefaultButton",
                                                 [menu] { menu->OnSetDefaultClick(); });
    menu->defaultPanel = dialog_look::Place(dialog_look::Child(root, "DefaultPanel"), {0.0f, 0.0f}, dialog_look::kButtonSize);
    dialog_look::Fill(*menu->defaultPanel, {0.2f, 0.55f, 0.3f, 1.0f});
    dialog_look::Caption(*menu->defaultPanel, "SnakeOverviewDefault", 24.0f, dialog_look::kTitleColor);
    engine::GameObject* customize = dialog_look::Button(root, "CustomizeButton", "SnakeOverviewCustomizeButton",
                                                        [menu] { menu->OnCustomizeClick(); }, false);
    MenuBase* base = root.GetComponent<MenuBase>();
    engine::GameObject* close = dialog_look::Button(root, "CloseButton", "CloseButton", [base] { base->OnBackClick(); }, false);
    // The row has to be laid out first, because the statement after it copies the position that
    // the set-default button receives here. Refresh then shows one of the two and hides the other.
    dialog_look::ButtonRow({menu->setDefaultButton, customize, close}, kCardSize);
    // The equipped mark stands where the button would.
    engine::RectOf(*menu->defaultPanel).anchoredPosition = engine::RectOf(*menu->setDefaultButton).anchoredPosition;
}

}  // namespace
}  // namespace snake_overview_menu

// The address and colour are recorded even without a container; in that case no model is made.
void SnakeOverviewSegmentEntry::SetTemplate(const std::string& address, const SnakeSkinColorDescription* colour) {
    shownTemplate = address;
    color = colour;
    if (iconContainer == nullptr) return;
    SnakePartRender::CreateModel(*iconContainer, address, colour);
}

// The function-local static is one opener shared by all overviews and built on first use, so
// installing it does not depend on the order of static initialisation. It is empty until then,
// which OnCustomizeClick tests for.
std::function<void(const SnakeSkinItemDescription&)>& SnakeOverviewMenu::customizeOpener() {
    static std::function<void(const SnakeSkinItemDescription&)> opener;
    return opener;
}

// OnDestroy reads the result by index, so a change of order here has to be made there too. Without
// a user or profile all five ids are zero.
std::array<int32_t, 5> SnakeOverviewMenu::EquippedAccessories() {
    BrenmoorLocalUser* user = CardEntryServices::localUser();
    const PlayerProfileItem* profile = user != nullptr ? user->playerProfileItem() : nullptr;
    if (profile == nullptr) return {};
    return {profile->deathPelletId, profile->deathEffectId, profile->killEmoteId, profile->speedUpEffectId,
            profile->eggId};
}

SnakeOverviewMenu* SnakeOverviewMenu::Create(const SnakeSkinItemDescription& skin, MenuBase* prevMenu) {
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    auto* menu = MenuBase::Create<SnakeOverviewMenu>(PREFAB, prevMenu, true);
    if (menu != nullptr) menu->Show(skin);
    return menu;
}

// Taken once per menu object, so several changes end in one comparison, and a change undone before
// the menu is destroyed reports nothing.
void SnakeOverviewMenu::Awake() { initialAccessories = EquippedAccessories(); }

// Keeps a pointer to the description, not a copy, so the description has to outlive the menu.
// Without a local user snakeSkinItem is null, and Refresh leaves out the row and the mastery.
void SnakeOverviewMenu::Show(const SnakeSkinItemDescription& skin) {
    snakeSkinItemDescription = &skin;
    BrenmoorLocalUser* user = CardEntryServices::localUser();
    snakeSkinItem = user != nullptr ? user->FindOrCreateItem<SnakeSkinItem>(skin) : nullptr;
    if (nameText != nullptr) nameText->text = snake_overview_menu::Localized(skin.name);
    if (battlePass != nullptr) battlePass->Initialize(&skin);
    shown_ = true;
    Refresh();
}

// An enable before Show has no skin to draw yet and is left to Show. A later one redraws, picking
// up parts changed while the menu was disabled.
void SnakeOverviewMenu::OnEnable() {
    if (shown_) Refresh();
}

// A template that can't be made leaves the row one picture short, and the other parts are still
// drawn.
void SnakeOverviewMenu::AddEntry(const std::string& entryTemplate, const std::string& address,
                                 const SnakeSkinColorDescription* colour) {
    engine::GameObject* made = engine::Templates::Get().TryInstantiate(entryTemplate, snakePanel);
    if (auto* entry = made != nullptr ? made->GetComponent<SnakeOverviewSegmentEntry>() : nullptr)
        entry->SetTemplate(address, colour);
}

void SnakeOverviewMenu::Refresh() {
    const SnakeSkinItemDescription* skin = snakeSkinItemDescription;
    if (skin == nullptr) return;
    BrenmoorLocalUser* user = CardEntryServices::localUser();
    const PlayerProfileItem* profile = user != nullptr ? user->playerProfileItem() : nullptr;
    // Without a profile the skin counts as not equipped: the button shows, but OnSetDefaultClick
    // returns without doing anything.
    const bool equipped = profile != nullptr && profile->skinId == skin->id;
    if (defaultPanel != nullptr) defaultPanel->SetActive(equipped);
    if (setDefaultButton != nullptr) setDefaultButton->SetActive(!equipped);
    if (snakePanel != nullptr && snakeSkinItem != nullptr) {
        // At once rather than at the end of the frame: the new entries take the places.
        GameObjectUtils::DestroyAllChildrenImmediate(snakePanel);
        if (skin->tailSegmentDescription != nullptr)
            AddEntry(segmentEntryTemplate, skin->tailSegmentDescription->GetIconPrefab(),
                     skin->FindColor(snakeSkinItem->tailColorId));
        // The item lists its segments from the head backwards while the row runs from the tail,
        // hence the reverse walk: segments A, B, C are drawn as tail, C, B, A, head. A segment id
        // the skin does not know is skipped.
        for (auto it = snakeSkinItem->segments.rbegin(); it != snakeSkinItem->segments.rend(); ++it)
            if (const SnakeSegmentDescription* segment = skin->FindSegment(it->segmentId))
                AddEntry(segmentEntryTemplate, segment->GetIconPrefab(), skin->FindColor(it->colorId));
        // The head is drawn from the skin's own prefab, whereas tail and body use the icon prefab
        // of their segment description.
        AddEntry(headEntryTemplate, skin->prefabReference, skin->FindColor(snakeSkinItem->headColorId));
    }
    if (snakeMasteryPanel != nullptr && snakeSkinItem != nullptr)
        snakeMasteryPanel->SetSnakeMasteryComponent(snakeSkinItem->FindComponent<SnakeMasteryComponent>());
    if (snakePartsNewBadge != nullptr && user != nullptr) {
        const int32_t count = ViewedItemUtils::CountNewCustomizableParts(*user, *skin);
        snakePartsNewBadge->SetActive(count > 0);
        if (count > 0 && snakePartsNewBadgeText != nullptr) snakePartsNewBadgeText->text = std::to_string(count);
    }
}

void SnakeOverviewMenu::OnCustomizeClick() {
    if (snakeSkinItemDescription != nullptr && customizeOpener()) customizeOpener()(*snakeSkinItemDescription);
}

// The equipped skin is not among the ids that OnDestroy compares, so pressing this button does not
// by itself cause the accessories report.
void SnakeOverviewMenu::OnSetDefaultClick() {
    BrenmoorLocalUser* user = CardEntryServices::localUser();
    PlayerProfileItem* profile = user != nullptr ? user->playerProfileItem() : nullptr;
    if (profile == nullptr || snakeSkinItemDescription == nullptr) return;
    const auto& validation = CardSelectionServices::Get().validationService;
    profile->EquipSkin(snakeSkinItemDescription->id, validation ? validation() : nullptr);
    if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick(2, true);
}

void SnakeOverviewMenu::OnDestroy() {
    // Without a local user EquippedAccessories would return zeros, which could differ from the
    // first snapshot and pass for a change.
    if (engine::Application::isQuitting() || CardEntryServices::localUser() == nullptr) return;
    const std::array<int32_t, 5> now = EquippedAccessories();
    if (now == initialAccessories) return;
    if (AttributionBehaviour* attribution = AttributionBehaviour::instance()) attribution->OnCustomiseAccessoriesExit();
    DeltaDnaAnalyticsEvent event(AnalyticsEventName::customiseAccessoriesExit);
    // The five names go out as they now stand, not just the changed one: with only the emote
    // swapped, now[2] is new and the other four are sent as before.
    event.AddParam(AnalyticsEventParameter::emoteType, snake_overview_menu::AssetName(now[2]));
    event.AddParam(AnalyticsEventParameter::pelletType, snake_overview_menu::AssetName(now[0]));
    event.AddParam(AnalyticsEventParameter::takeDownEffect, snake_overview_menu::AssetName(now[1]));
    event.AddParam(AnalyticsEventParameter::speedTrail, snake_overview_menu::AssetName(now[3]));
    event.AddParam(AnalyticsEventParameter::snakeEgg, snake_overview_menu::AssetName(now[4]));
    AnalyticsUtils::SendAndRecord(event);
}

// Create checks for the menu's prefab alone; without the entry template the menu would still open,
// with an empty row.
void RegisterSnakeOverviewTemplates() {
    engine::Templates::Get().Register(snake_overview_menu::kEntryTemplate, snake_overview_menu::BuildEntry);
    engine::Templates::Get().Register(SnakeOverviewMenu::PREFAB, snake_overview_menu::BuildMenu);
}

}  // namespace brenmoor
