/*
 * Builds and runs the power-up choice made before a match. Opening the menu collects the power-ups
 * from the mode's critters, and the panel sorts them into rows that share one toggle group. Next
 * then reads the choice back from the toggles, since the selection is stored nowhere else. It pays
 * for the choice before anything else happens, then either creates the game and lobby or closes
 * the menu and passes the choice to the callback. The local user, game manager, rewards service
 * and loading screen come from MatchMenuServices and may be absent, so each use checks for null.
 * The templates at the end fill the pointers that the components read.
 */
#include "menus/match/PowerupSelectionMenu.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "core/app/IMainController.h"
#include "core/localization/ILocalization.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Costs.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/GameManager.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/match/MatchMenuServices.h"
#include "meta/matchend/IGameRewardsService.h"
#include "services/analytics/AnalyticsUtils.h"
#include "ui/controls/KeyButtonShortcuts.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/MenuUtils.h"
#include "ui/widgets/CostFields.h"
#include "ui/widgets/PowerUpIcon.h"

namespace brenmoor {

namespace {

// Null both when no source has been set and when the source has no user at the moment. Callers ask
// again each time rather than keep the pointer, and treat null as owning nothing and unable to
// buy.
BrenmoorLocalUser* LocalUserOf() {
    auto& source = MatchMenuServices::Get().localUser;
    return source ? source() : nullptr;
}

// With no localization service the key itself is shown, so a label still carries some text.
std::string SelectionLocalized(std::string_view key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : std::string(key);
}

}  // namespace

// ---------------------------------------------------------------- row

void PowerupSelectionEntry::SetPowerup(const PowerUpDescription* powerUp, std::optional<UIType> type) {
    // Both fields have to be set before Initialize, which reads the description from the member;
    // the type is only kept for the help button's analytics event.
    powerUpDescription = powerUp;
    uiType = type;
    Initialize();
}

// This is a localization key, not display text: those who show it pass it through
// SelectionLocalized first. It is empty while the row has no power-up.
std::string PowerupSelectionEntry::GetName() const {
    return powerUpDescription != nullptr ? powerUpDescription->fullName : std::string();
}

void PowerupSelectionEntry::OnEnable() {
    // A language changed meanwhile shows in the name.
    if (nameText != nullptr && powerUpDescription != nullptr) nameText->text = SelectionLocalized(GetName());
}

// Fills the row from the current description and item count. It can run again on the same row, as
// it replaces the icon and sets both the owned and the price side each time. Each widget is
// checked for null because a row made without the template has only its toggle.
void PowerupSelectionEntry::Initialize() {
    if (powerUpDescription == nullptr) return;
    if (nameText != nullptr) nameText->text = SelectionLocalized(GetName());
    iconSprite_ = powerUpDescription->spriteReference;
    if (iconContainer != nullptr) {
        // The child pointers are copied before the loop, so that destroying children cannot
        // disturb the list being walked. Without this step a second Initialize would stack a new
        // icon on the old one.
        std::vector<engine::Transform*> earlier = iconContainer->children();
        for (engine::Transform* child : earlier) engine::Destroy(&child->gameObject());
        CreatePowerUpIcon(*powerUpDescription, *iconContainer);
    }
    BrenmoorLocalUser* user = LocalUserOf();
    // No user counts as zero owned, so the row then shows the price.
    const int owned = user != nullptr ? user->GetItemCount(*powerUpDescription, false) : 0;
    // The row shows either the count or the price, not both. With 3 owned, the cost panel is
    // hidden, and the count panel reads "3" beside the use mark; with 0 owned, only the cost panel
    // is shown.
    const bool hasOwned = owned >= 1;
    if (costPanel != nullptr) costPanel->SetActive(!hasOwned);
    if (countPanel != nullptr) countPanel->SetActive(hasOwned);
    if (useButton != nullptr) useButton->SetActive(hasOwned);
    if (hasOwned) {
        if (countText != nullptr) countText->text = std::to_string(owned);
        return;
    }
    // Reached only when none is owned. Just the first cost of the list is shown; with no costs at
    // all the text is cleared, so that no earlier price stays in the row.
    if (costField == nullptr) return;
    const CostsDescription* costs = powerUpDescription->GetCosts();
    std::vector<std::unique_ptr<CostDescription>> list;
    if (costs != nullptr) list = costs->costs();
    if (!list.empty() && list.front() != nullptr)
        costField->SetCost(*list.front());
    else if (costField->costText != nullptr)
        costField->costText->text.clear();
}

void PowerupSelectionEntry::OnHelpButtonClick() {
    if (powerUpDescription == nullptr) return;
    // The help menu opens only if its template is registered, as the reference may be set without
    // one. The parent is the menu around this row, whichever it is, since rows also appear outside
    // the selection menu.
    if (!powerUpDescription->helpMenuPrefabReference.empty() &&
        engine::Templates::Get().Contains(powerUpDescription->helpMenuPrefabReference))
        MenuBase::Create(powerUpDescription->helpMenuPrefabReference, gameObject().GetComponentInParent<MenuBase>(),
                         false);
    // Sent for each click on a row with a power-up, even when no help menu could be opened. UIType
    // is left out of the event when the row was given none.
    NamedAnalyticsEvent event{"uiInteraction", {}};
    event.Add("UIAction", "PowerUpInfo");
    event.Add("UIName", std::string(engine::EnumName(powerUpDescription->uiName)));
    if (uiType) event.Add("UIType", std::string(engine::EnumName(*uiType)));
    AnalyticsUtils::SendEvent(std::move(event));
}

// ---------------------------------------------------------------- panel

void PowerUpSelectionPanel::Awake() {
    std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* child : children) engine::Destroy(&child->gameObject());
}

// Adds one row per power-up, ordered by sortOrder. Rows are appended to entries_, so a second call
// puts its rows after those of the first. A null selected leaves every new row off.
void PowerUpSelectionPanel::SetPowerUps(std::optional<UIType> uiType,
                                        const std::vector<const PowerUpDescription*>& powerUps,
                                        const PowerUpDescription* selected) {
    // Nulls are dropped before sorting because the comparison reads sortOrder through the pointer.
    std::vector<const PowerUpDescription*> sorted;
    for (const PowerUpDescription* powerUp : powerUps)
        if (powerUp != nullptr) sorted.push_back(powerUp);
    // The stable sort keeps the caller's order among equals: sortOrder values 2, 1, 2 give the 1
    // first, then the two 2s in the order they came in.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const PowerUpDescription* a, const PowerUpDescription* b) { return a->sortOrder < b->sortOrder; });
    for (const PowerUpDescription* powerUp : sorted) {
        engine::GameObject* row = engine::Templates::Get().TryInstantiate(entryPrefab, &transform());
        PowerupSelectionEntry* entry = row != nullptr ? row->GetComponent<PowerupSelectionEntry>() : nullptr;
        // With no usable template a bare row is made instead, so the power-up can still be chosen
        // by code that sets its toggle. Initialize then finds no texts or panels and skips them.
        if (entry == nullptr) entry = engine::GameObject::Create("Entry", &transform())->AddComponent<PowerupSelectionEntry>();
        // The toggle is the one part a row cannot lack, as the lines below use it without a check
        // and GetSelectedPowerUp reads the choice from it.
        if (entry->toggle == nullptr) entry->toggle = entry->gameObject().AddComponent<engine::Toggle>();
        entry->SetPowerup(powerUp, uiType);
        entry->toggle->SetGroup(toggleGroup);
        // Set without notifying, so that building the list does not count as the user changing the
        // choice.
        entry->toggle->SetIsOnWithoutNotify(powerUp == selected);
        entries_.emplace_back(entry);
    }
}

// The panel holds weak references, so rows destroyed elsewhere drop out of the result here rather
// than being returned as dangling pointers.
std::vector<PowerupSelectionEntry*> PowerUpSelectionPanel::entries() const {
    std::vector<PowerupSelectionEntry*> live;
    for (const auto& entry : entries_)
        if (PowerupSelectionEntry* e = entry.Get()) live.push_back(e);
    return live;
}

const PowerUpDescription* PowerUpSelectionPanel::GetSelectedPowerUp() const {
    for (PowerupSelectionEntry* entry : entries())
        if (entry->toggle != nullptr && entry->toggle->isOn()) return entry->powerUpDescription;
    return nullptr;
}

// ---------------------------------------------------------------- menu

PowerupSelectionMenu* PowerupSelectionMenu::TryCreate(GameMode gameMode) {
    GameManager* manager = MatchMenuServices::Get().gameManager;
    // The order of the tests matters: the mode is selected last, so a missing template does not
    // leave the manager with a newly selected mode and no menu.
    if (manager == nullptr || !engine::Templates::Get().Contains(PREFAB) || !manager->TrySelectGameMode(gameMode))
        return nullptr;
    manager->TrySelectWagerDescription();
    auto* menu = MenuBase::Create<PowerupSelectionMenu>(PREFAB, MenuBase::topMenu(), true);
    // The null callback makes Next create the game itself. The description is read from the
    // manager because TrySelectGameMode has just set the mode there.
    if (menu != nullptr) menu->Show(manager->selectedGameModeDescription, nullptr);
    return menu;
}

MenuBase* PowerupSelectionMenu::menuBase() const { return gameObject().GetComponent<MenuBase>(); }

// The first matching type decides. A null description fails each cast and, like a mode of any
// other type, gives no value, which leaves UIType out of the help event.
std::optional<UIType> PowerupSelectionMenu::GetUIType(const GameModeDescription* description) {
    if (dynamic_cast<const EndlessModeDescription*>(description) != nullptr) return UIType::Endless_Menu;
    if (dynamic_cast<const DeathMatchModeDescription*>(description) != nullptr) return UIType::Deathmatch_Menu;
    if (dynamic_cast<const DaruzIdezazModeDescription*>(description) != nullptr) return UIType::DaruzIdezaz_Menu;
    return std::nullopt;
}

void PowerupSelectionMenu::Show(const GameModeDescription* description,
                                std::function<void(const PowerUpDescription*)> value) {
    gameModeDescription = description;
    callback = std::move(value);
    // Old background children go only when the mode brings an overlay of its own; otherwise the
    // background stays as it was.
    if (background != nullptr && description != nullptr && !description->backgroundOverlayPrefabReference.empty()) {
        std::vector<engine::Transform*> children = background->children();
        for (engine::Transform* child : children) engine::Destroy(&child->gameObject());
        engine::Templates::Get().TryInstantiate(description->backgroundOverlayPrefabReference, background);
    }
    // One entry per critter, in the mode's order. A critter without a power-up adds a null, which
    // SetPowerUps removes.
    std::vector<const PowerUpDescription*> powerUps;
    if (description != nullptr)
        for (const PowerUpCritterDescription* critter : description->powerUpCritters)
            if (critter != nullptr) powerUps.push_back(critter->powerUpDescription);
    if (powerUpSelectionPanel != nullptr) powerUpSelectionPanel->SetPowerUps(GetUIType(description), powerUps, nullptr);
    // A match whose rewards are still pending is granted now, under the loading screen.
    MatchMenuServices& services = MatchMenuServices::Get();
    if (services.rewardsService == nullptr) return;
    // The reply may come after this menu is gone. The callback captures this, so it tests the weak
    // pointer before touching any member; alive_ expires together with the component.
    std::weak_ptr<bool> alive = alive_;
    // Shared with the callback to tell whether it has already run by the time TryGrantGameRewards
    // returns. If it has, the loading screen must not be shown, as no later reply would hide it.
    auto granted = std::make_shared<bool>(false);
    auto request = services.rewardsService->TryGrantGameRewards([this, alive, granted](std::shared_ptr<const GameRewards>) {
        *granted = true;
        // loadingRewards_ is false here when the reply arrives during the call itself, so there is
        // no loading screen to hide yet.
        if (alive.expired() || !loadingRewards_) return;
        loadingRewards_ = false;
        if (ILoadingScreen* screen = MatchMenuServices::Get().loadingScreen) screen->HideLoadingScreen();
    });
    if (request != nullptr && !*granted) {
        loadingRewards_ = true;
        if (services.loadingScreen != nullptr) services.loadingScreen->ShowLoadingScreen();
    }
}

void PowerupSelectionMenu::OnEnable() {
    // Runs on every activation, including a return from a menu that had hidden this one, so a
    // choice paid for by Next does not stay paid while the user chooses again.
    if (BrenmoorLocalUser* user = LocalUserOf()) user->TryRefundPowerUp();
    if (GameManager* manager = MatchMenuServices::Get().gameManager) manager->ResetSelectedPowerUpDescription();
}

// Choosing nothing is valid: the payment is skipped and null is passed on as the choice. When the
// purchase fails the menu stays open, with the not-enough-resources menu on top if there is a
// user, and no game is created.
void PowerupSelectionMenu::OnNextClick() {
    const PowerUpDescription* selected =
        powerUpSelectionPanel != nullptr ? powerUpSelectionPanel->GetSelectedPowerUp() : nullptr;
    if (selected != nullptr) {
        BrenmoorLocalUser* user = LocalUserOf();
        if (user == nullptr || !user->TryBuyPowerUp(*selected)) {
            if (user != nullptr) NotEnoughResourceMenus::TryCreate(*user, *selected, menuBase(), false);
            return;
        }
    }
    if (!callback) {
        if (GameManager* manager = MatchMenuServices::Get().gameManager) manager->CreateGame(selected);
        if (gameModeDescription != nullptr) gameModeDescription->CreateLobbyMenu();
        return;
    }
    // The callback is copied before the menu closes, since closing may destroy this component and
    // its member with it. From here on only locals are used.
    auto done = callback;
    if (MenuBase* menu = menuBase()) menu->OnBackClick();
    done(selected);
}

namespace {

// The panel below is 300 high with a spacing of 8, so four rows take 4 * 64 + 3 * 8 = 280 and fit,
// while a fifth brings it to 352.
constexpr glm::vec2 kPowerUpRowSize{640.0f, 64.0f};
constexpr glm::vec2 kPowerUpMenuCard{760.0f, 560.0f};

}  // namespace

void RegisterPowerupSelectionTemplates() {
    using namespace dialog_look;
    auto& templates = engine::Templates::Get();
    templates.Register(PowerupSelectionMenu::PREFAB, [](engine::GameObject& root) {
        auto* menuBase = root.AddComponent<MenuBase>();
        ScaledCanvas(root);
        // The mode's overlay, when it has one, lies behind everything.
        engine::GameObject* background = Child(root, "Background");
        engine::RectOf(*background).StretchToParent();
        Card(root, kPowerUpMenuCard);
        auto* menu = root.AddComponent<PowerupSelectionMenu>();
        menu->background = &background->transform();
        Title(root, "TitleText", "PowerupSelectionMenuTitle", kPowerUpMenuCard);
        Button(root, "BackButton", "BackButton", [menuBase] { menuBase->OnBackClick(); }, false, {-270.0f, 230.0f},
               {160.0f, 52.0f});
        engine::GameObject* panel = Place(Child(root, "PowerUpSelectionPanel"), {0.0f, 10.0f},
                                          {kPowerUpRowSize.x, 300.0f});
        auto* rows = panel->AddComponent<engine::VerticalLayoutGroup>();
        rows->spacing = 8.0f;
        rows->childForceExpandHeight = false;
        rows->childAlignment = engine::TextAnchor::UpperCenter;
        menu->powerUpSelectionPanel = panel->AddComponent<PowerUpSelectionPanel>();
        menu->powerUpSelectionPanel->toggleGroup = panel->AddComponent<engine::ToggleGroup>();
        // Lets the user switch the chosen row off again; without it the group would keep one
        // toggle on and the choice of no power-up would be lost after the first click.
        menu->powerUpSelectionPanel->toggleGroup->allowSwitchOff = true;
        engine::GameObject* next = Button(root, "NextButton", "NextButton", [menu] { menu->OnNextClick(); });
        next->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        ButtonRow({next}, kPowerUpMenuCard);
    });
    templates.Register(PowerupSelectionEntry::PREFAB, [](engine::GameObject& root) {
        // One row: the selection mark, the icon, the name and its help, then what one costs or
        // how many are owned.
        engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, kPowerUpRowSize);
        auto* element = root.AddComponent<engine::LayoutElement>();
        // The layout group takes the row's height from here; childForceExpandHeight is off, so few
        // rows do not stretch to fill the panel.
        element->preferredHeight = kPowerUpRowSize.y;
        element->minHeight = kPowerUpRowSize.y;
        Fill(root, kPanelColor);
        auto* entry = root.AddComponent<PowerupSelectionEntry>();
        entry->toggle = root.AddComponent<engine::Toggle>();
        constexpr glm::vec2 kLeft{0.0f, 0.5f}, kRight{1.0f, 0.5f};
        engine::GameObject* mark = Place(Child(root, "Selected"), {5.0f, 0.0f}, {10.0f, kPowerUpRowSize.y}, kLeft);
        entry->toggle->graphic = Fill(*mark, kPrimaryColor);
        // The mark is only the toggle's graphic, so it lets clicks through to the row beneath it.
        entry->toggle->graphic->raycastTarget = false;
        engine::GameObject* icon = Place(Child(root, "IconContainer"), {46.0f, 0.0f}, {52.0f, 52.0f}, kLeft);
        entry->iconContainer = &icon->transform();
        engine::GameObject* name = Place(Child(root, "NameText"), {215.0f, 0.0f}, {250.0f, 44.0f}, kLeft);
        entry->nameText = Style(name->AddComponent<engine::Text>(), 26.0f, kTitleColor, engine::TextAnchor::MiddleLeft);
        engine::GameObject* help = Button(root, "HelpButton", "PowerupSelectionEntryHelp",
                                          [entry] { entry->OnHelpButtonClick(); }, false);
        engine::RectOf(*help).Place(kLeft, {370.0f, 0.0f}, {44.0f, 44.0f});
        entry->costPanel = Place(Child(root, "CostPanel"), {-85.0f, 0.0f}, {150.0f, 48.0f}, kRight);
        engine::GameObject* cost = Child(*entry->costPanel, "CostField");
        engine::RectOf(*cost).StretchToParent();
        entry->costField = cost->AddComponent<CostField>();
        entry->costField->costIconContainer =
            &Place(Child(*entry->costPanel, "CostIcon"), {-60.0f, 0.0f}, {36.0f, 36.0f})->transform();
        engine::GameObject* amount = Child(*cost, "CostText");
        engine::RectOf(*amount).StretchToParent();
        entry->costField->costText =
            Style(amount->AddComponent<engine::Text>(), 26.0f, kPrimaryColor, engine::TextAnchor::MiddleRight);
        entry->countPanel = Place(Child(root, "CountPanel"), {-200.0f, 0.0f}, {100.0f, 48.0f}, kRight);
        engine::GameObject* count = Child(*entry->countPanel, "CountText");
        engine::RectOf(*count).StretchToParent();
        entry->countText = Style(count->AddComponent<engine::Text>(), 26.0f, kTitleColor, engine::TextAnchor::MiddleRight);
        // Shown while one is owned: choosing it uses one up rather than buying it.
        entry->useButton = Place(Child(root, "UseButton"), {-75.0f, 0.0f}, {120.0f, 44.0f}, kRight);
        Fill(*entry->useButton, {0.25f, 0.6f, 0.35f, 1.0f})->raycastTarget = false;
        Localized(Style(entry->useButton->AddComponent<engine::Text>(), 22.0f, kTitleColor), "PowerupSelectionEntryUse");
    });
}

}  // namespace brenmoor
