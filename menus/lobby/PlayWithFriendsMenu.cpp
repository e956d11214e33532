/*
 * Builds the play-with-friends menu and the mode choice of the create flow, and carries their
 * clicks forward. The create button opens the mode choice over the nearest menu above the button.
 * A picked mode opens the power-up choice, whose callback starts the second create step with both
 * picks. An indicator on the first menu follows the online count of a presence manager taken from
 * the shared services. Menus open from registered templates, so registration has to come before
 * the first opening, and a missing template yields null instead of a menu.
 */
#include "menus/lobby/PlayWithFriendsMenu.h"

#include <string>
#include <vector>

#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/lobby/StartLobbyMenu.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "social/PresenceManager.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

// One instance for the whole program, built on the first call. Its functions start out empty, so
// the code here tests them before calling.
PlayWithFriendsServices& PlayWithFriendsServices::Get() {
    static PlayWithFriendsServices services;
    return services;
}

namespace {

// Starts at the component's own object and climbs through the parents, so the nearest menu wins.
// Null when no ancestor carries one.
MenuBase* HoldingMenu(engine::Component& component) {
    for (engine::Transform* at = &component.transform(); at != nullptr; at = at->parent()) {
        if (auto* menu = at->gameObject().GetComponent<MenuBase>()) return menu;
    }
    return nullptr;
}

}  // namespace

PlayWithFriendsMenu* PlayWithFriendsMenu::Create() {
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    return MenuBase::Create<PlayWithFriendsMenu>(PREFAB, MenuBase::topMenu(), true);
}

void PlayWithFriendsMenu::Start() {
    if (auto& trigger = PlayWithFriendsServices::Get().triggerTutorial) trigger(MenuName::PlayWithFriends);
}

CreateLobbyStep1Menu* CreateLobbyStep1Menu::Create(MenuBase* holder) {
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    return MenuBase::Create<CreateLobbyStep1Menu>(PREFAB, holder, true);
}

void CreateLobbyStep1Menu::SelectGameMode(const GameModeDescription* gameModeDescription) {
    if (gameModeDescription == nullptr) return;
    const GameMode mode = gameModeDescription->gameMode;
    // Captures the mode by value and not this menu, so the choice can still be carried on if this
    // menu is gone by the time the power-up is picked.
    auto then = [mode](const PowerUpDescription* powerUp) { CreateLobbyStep2Menu::Create(mode, powerUp); };
    // The last argument leaves this menu showing beneath the power-up choice.
    auto* powerUps = engine::Templates::Get().Contains(powerupSelectionMenuPrefab)
                         ? MenuBase::Create<PowerupSelectionMenu>(powerupSelectionMenuPrefab, HoldingMenu(*this), false)
                         : nullptr;
    if (powerUps == nullptr) {
        then(nullptr);  // no choice to offer: go on without a power-up
        return;
    }
    powerUps->Show(gameModeDescription, then);
}

void CreateLobbyMenuButton::OnPointerClick() {
    // A refused click neither opens a menu nor reaches the onClick listeners, so two clicks in one
    // frame cannot stack two menus.
    if (!PointerClickFrame::RegisterPointerClick()) return;
    CreateLobbyStep1Menu::Create(HoldingMenu(*this));
    onClick.Invoke();
}

void JoinLobbyMenuButton::OnPointerClick() {
    if (!PointerClickFrame::RegisterPointerClick()) return;
    ManualJoinLobbyMenu::Create(HoldingMenu(*this));
    onClick.Invoke();
}

void FriendsOnlineIndicator::Awake() {
    // A presence manager assigned beforehand is kept; the service is asked only when there is
    // none.
    if (presenceManager == nullptr) {
        if (auto& source = PlayWithFriendsServices::Get().presenceManager) presenceManager = source();
    }
}

void FriendsOnlineIndicator::OnEnable() {
    if (presenceManager == nullptr) {
        Refresh(0);
        return;
    }
    updated_ = presenceManager->UpdatedEvent.Subscribe([this] { Refresh(presenceManager->onlineUserCount()); });
    // Shows the present count at once instead of waiting for the next update.
    Refresh(presenceManager->onlineUserCount());
}

// The handler holds a bare pointer to this component. Counts missed while disabled do no harm,
// because enabling reads the current one again.
void FriendsOnlineIndicator::OnDisable() { updated_.Unsubscribe(); }

void FriendsOnlineIndicator::Refresh(int count) {
    // Hides the container and not the indicator's own object: disabling that object would run
    // OnDisable and drop the subscription that has to bring the container back.
    if (container != nullptr) container->SetActive(count != 0);
    if (count == 0) return;
    std::string shown = count == 1 ? OneOnline : SomeOnline;
    if (ILocalization* localization = ILocalization::instance()) {
        // The token must be set before the text is fetched. A count of 3 picks "FriendsOnline" and
        // fills in "3"; without a localization the bare key is shown.
        localization->SetReplacementToken("count", std::to_string(count));
        shown = localization->GetWithReplacementTokens(shown);
    }
    if (text != nullptr) text->text = shown;
}

void GameModeToggle::Start() {
    if (auto* toggle = gameObject().GetComponent<engine::Toggle>()) {
        changed_ = toggle->onValueChanged.Subscribe([this](bool on) { OnValueChange(on); });
        // Applies the toggle's starting state, so the panels agree with it before the first
        // change.
        OnValueChange(toggle->isOn());
    }
}

void GameModeToggle::OnValueChange(bool on) {
    if (activePanel != nullptr) activePanel->SetActive(on);
    if (inactivePanel != nullptr) inactivePanel->SetActive(!on);
}

namespace {

// A button on the template that passes its clicks to a one-click-per-frame button.
template <typename TouchButton>
engine::GameObject* AddTouchButton(engine::GameObject& parent, const char* name, const char* key, glm::vec2 position) {
    // The button gets no click action of its own here; the click is passed on below through the
    // touch component, which applies the one-click-per-frame rule.
    engine::GameObject* object = dialog_look::Button(parent, name, key, nullptr, true, position, {300.0f, 88.0f});
    auto* touch = object->AddComponent<TouchButton>();
    object->GetComponent<engine::Button>()->onClick.Add([touch] { touch->OnPointerClick(); });
    return object;
}

// A menu of the friends' play: the scaled canvas, the card, its title and a back button.
void FriendsMenuRoot(engine::GameObject& root, const char* title) {
    auto* menuBase = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root);
    dialog_look::Title(root, "TitleText", title);
    dialog_look::Button(root, "BackButton", "BackButton", [menuBase] { menuBase->OnBackClick(); }, false,
                        {-270.0f, 160.0f}, {160.0f, 52.0f});
}

}  // namespace

void RegisterPlayWithFriendsMenus() {
    engine::Templates::Get().Register(PlayWithFriendsMenu::PREFAB, [](engine::GameObject& root) {
        FriendsMenuRoot(root, "PlayWithFriendsMenuTitle");
        root.AddComponent<PlayWithFriendsMenu>();
        AddTouchButton<CreateLobbyMenuButton>(root, "CreateLobbyButton", "PlayWithFriendsMenuCreateButton",
                                              {-170.0f, 10.0f});
        AddTouchButton<JoinLobbyMenuButton>(root, "JoinLobbyButton", "PlayWithFriendsMenuJoinButton",
                                            {170.0f, 10.0f});
        engine::GameObject* online = dialog_look::Place(dialog_look::Child(root, "FriendsOnline"), {0.0f, -130.0f},
                                                        {600.0f, 40.0f});
        online->SetActive(false);  // the indicator finds its presence manager before it first shows
        auto* indicator = online->AddComponent<FriendsOnlineIndicator>();
        indicator->container = dialog_look::Child(*online, "Container");
        engine::RectOf(*indicator->container).StretchToParent();
        engine::GameObject* text = dialog_look::Child(*indicator->container, "Text");
        engine::RectOf(*text).StretchToParent();
        indicator->text = dialog_look::Style(text->AddComponent<engine::Text>(), 22.0f, {0.45f, 0.85f, 0.5f, 1.0f});
        // Container and text are wired by now, so the refresh on enabling has something to write
        // to.
        online->SetActive(true);
    });
    // The mode buttons are made when the template is built, not when it is registered. Without a
    // description database the menu has just its title and back button.
    engine::Templates::Get().Register(CreateLobbyStep1Menu::PREFAB, [](engine::GameObject& root) {
        FriendsMenuRoot(root, "CreateLobbyMenuTitle");
        auto* menu = root.AddComponent<CreateLobbyStep1Menu>();
        // One button per mode friends play together, side by side, under the mode's logo: the
        // tutorial is a level played alone and has no party lobby.
        if (!DescriptionDatabase::HasInstance()) return;
        // Holds pointers into the database, and the buttons below keep them, so the descriptions
        // must outlive the menu.
        std::vector<GameModeDescription*> modes;
        for (GameModeDescription& mode : DescriptionDatabase::instance().FindDescriptions<GameModeDescription>())
            if (dynamic_cast<const GameplayTutorialModeDescription*>(&mode) == nullptr) modes.push_back(&mode);
        constexpr float kWidth = 200.0f;
        constexpr float kGap = 16.0f;
        constexpr float kLogo = 72.0f;
        // Centres the row on zero: three modes start at -(216 * 2) / 2 = -216 and stand at -216, 0
        // and 216. The empty case is tested first because size() - 1 is unsigned and would wrap to
        // a huge number.
        float x = -(kWidth + kGap) * static_cast<float>(modes.empty() ? 0 : modes.size() - 1) / 2.0f;
        for (const GameModeDescription* description : modes) {
            // The mode's own name, as the lobby's share text names it.
            const std::string key(engine::EnumName(description->gameMode));
            dialog_look::Button(root, "GameModeButton", key, [menu, description] { menu->SelectGameMode(description); },
                                true, {x, -40.0f}, {kWidth, 88.0f});
            engine::GameObject* logo = dialog_look::Place(dialog_look::Child(root, "GameModeLogo"), {x, 60.0f},
                                                          {kLogo, kLogo});
            logo->AddComponent<GameModeLogo>()->gameMode = description->gameMode;
            // A mode with its own icon prefab uses that; the others get a plain sprite that lets
            // clicks pass through.
            if (!description->iconPrefabReference.empty()) {
                description->CreateIcon(logo->transform());
            } else {
                auto* image = logo->AddComponent<engine::Image>();
                image->sprite = GameModeLogoSprite(description->gameMode);
                image->raycastTarget = false;
            }
            x += kWidth + kGap;
        }
    });
}

}  // namespace brenmoor
