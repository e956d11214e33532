#include "menus/lobby/PlayWithFriendsMenu.h"

#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/lobby/StartLobbyMenu.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "social/PresenceManager.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

PlayWithFriendsServices& PlayWithFriendsServices::Get() {
    static PlayWithFriendsServices services;
    return services;
}

namespace {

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
    auto then = [mode](const PowerUpDescription* powerUp) { CreateLobbyStep2Menu::Create(mode, powerUp); };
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
    Refresh(presenceManager->onlineUserCount());
}

void FriendsOnlineIndicator::OnDisable() { updated_.Unsubscribe(); }

void FriendsOnlineIndicator::Refresh(int count) {
    if (container != nullptr) container->SetActive(count != 0);
    if (count == 0) return;
    std::string shown = count == 1 ? OneOnline : SomeOnline;
    if (ILocalization* localization = ILocalization::instance()) {
        localization->SetReplacementToken("count", std::to_string(count));
        shown = localization->GetWithReplacementTokens(shown);
    }
    if (text != nullptr) text->text = shown;
}

void GameModeToggle::Start() {
    if (auto* toggle = gameObject().GetComponent<engine::Toggle>()) {
        changed_ = toggle->onValueChanged.Subscribe([this](bool on) { OnValueChange(on); });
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
void AddTouchButton(engine::GameObject& parent, const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent.transform());
    auto* touch = object->AddComponent<TouchButton>();
    object->AddComponent<engine::Button>()->onClick.Add([touch] { touch->OnPointerClick(); });
}

}  // namespace

void RegisterPlayWithFriendsMenus() {
    engine::Templates::Get().Register(PlayWithFriendsMenu::PREFAB, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
        root.AddComponent<PlayWithFriendsMenu>();
        AddTouchButton<CreateLobbyMenuButton>(root, "CreateLobbyButton");
        AddTouchButton<JoinLobbyMenuButton>(root, "JoinLobbyButton");
        engine::GameObject* online = engine::GameObject::Create("FriendsOnline", &root.transform());
        online->SetActive(false);  // the indicator finds its presence manager before it first shows
        auto* indicator = online->AddComponent<FriendsOnlineIndicator>();
        indicator->container = engine::GameObject::Create("Container", &online->transform());
        indicator->text =
            engine::GameObject::Create("Text", &indicator->container->transform())->AddComponent<engine::Text>();
        online->SetActive(true);
    });
    engine::Templates::Get().Register(CreateLobbyStep1Menu::PREFAB, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
        auto* menu = root.AddComponent<CreateLobbyStep1Menu>();
        // One button per mode the description database knows.
        if (!DescriptionDatabase::HasInstance()) return;
        for (GameModeDescription& mode : DescriptionDatabase::instance().FindDescriptions<GameModeDescription>()) {
            engine::GameObject* button = engine::GameObject::Create("GameModeButton", &root.transform());
            const GameModeDescription* description = &mode;
            button->AddComponent<engine::Button>()->onClick.Add(
                [menu, description] { menu->SelectGameMode(description); });
        }
    });
}

}  // namespace brenmoor
