#include "menus/main/MainMenuScene.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/app/GameConstants.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "menus/main/MainMenu.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/UICamera.h"

namespace brenmoor {

namespace {

engine::GameObject* Child(engine::GameObject& parent, const char* name) {
    return engine::GameObject::Create(name, &parent.transform());
}

engine::Image* Panel(engine::GameObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                     glm::vec4 color) {
    engine::RectOf(object).Place(anchor, position, size);
    auto* image = object.AddComponent<engine::Image>();
    image->color = color;
    return image;
}

struct ModeTile {
    GameMode mode;
    const char* name;
    const char* helpMenu;
    float x;
};

constexpr ModeTile kTiles[] = {
    {GameMode::EndlessMode, "EndlessEntry", MainMenuTemplateNames::ENDLESS_HELP_MENU, -260.0f},
    {GameMode::DeathMatch, "DeathMatchEntry", MainMenuTemplateNames::DEATHMATCH_HELP_MENU, 0.0f},
    {GameMode::DaruzIdezaz, "DaruzIdezazEntry", MainMenuTemplateNames::DARUZIDEZAZ_HELP_MENU, 260.0f},
};

// One tile: the mode button on the active panel, the locked panel with its tooltip bubble.
void AddModeTile(engine::GameObject& root, const ModeTile& tile) {
    engine::GameObject* object = Child(root, tile.name);
    engine::RectOf(*object).Place({0.5f, 0.5f}, {tile.x, -40.0f}, {220.0f, 300.0f});
    auto* entry = object->AddComponent<GameModeEntry>();
    if (const GameModeDescription* description = GameManager::FindGameModeDescription(tile.mode))
        entry->gameModeDescriptionReference = description->id;

    engine::GameObject* active = Child(*object, "ActivePanel");
    Panel(*active, {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 300.0f}, {0.20f, 0.55f, 0.35f, 1.0f});
    auto* modeButton = active->AddComponent<SelectGameModeButton>();
    modeButton->gameMode = tile.mode;
    modeButton->helpMenuPrefab = tile.helpMenu;
    active->AddComponent<engine::Button>()->onClick.Add([modeButton] { modeButton->OnClick(); });
    entry->activePanel = active;

    engine::GameObject* locked = Child(*object, "LockedPanel");
    Panel(*locked, {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 300.0f}, {0.30f, 0.30f, 0.32f, 1.0f});
    auto* tooltip = locked->AddComponent<TextModeTooltip>();
    tooltip->content = Child(*locked, "Tooltip");
    Panel(*tooltip->content, {0.5f, 1.0f}, {0.0f, 40.0f}, {260.0f, 60.0f}, {0.05f, 0.05f, 0.08f, 0.9f});
    engine::GameObject* label = Child(*tooltip->content, "Text");
    engine::RectOf(*label).StretchToParent();
    tooltip->tooltip = label->AddComponent<engine::Text>();
    tooltip->content->SetActive(false);
    locked->AddComponent<engine::Button>()->onClick.Add([tooltip] { tooltip->Show(); });
    entry->lockedPanel = locked;
    entry->tooltipEntry = tooltip;
    locked->SetActive(false);
}

void RegisterHelpMenu(const char* address) {
    engine::Templates::Get().Register(address, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
        engine::GameObject* panel = Child(root, "Panel");
        Panel(*panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 400.0f}, {0.10f, 0.12f, 0.20f, 0.95f});
        engine::GameObject* close = Child(*panel, "CloseButton");
        Panel(*close, {0.5f, 0.0f}, {0.0f, 60.0f}, {200.0f, 70.0f}, {0.85f, 0.55f, 0.15f, 1.0f});
        MenuBase* menu = root.GetComponent<MenuBase>();
        close->AddComponent<engine::Button>()->onClick.Add([menu] { menu->OnBackClick(); });
    });
}

}  // namespace

void RegisterMainMenuTemplates() {
    engine::Templates::Get().Register(MainMenu::PREFAB, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        auto* canvas = root.AddComponent<engine::Canvas>();
        canvas->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        canvas->referenceResolution = {1280.0f, 720.0f};
        canvas->matchWidthOrHeight = 0.5f;
        auto* menu = root.AddComponent<MainMenu>();
        menu->background = Child(root, "Background");
        engine::RectOf(*menu->background).StretchToParent();
        menu->background->AddComponent<engine::Image>()->color = {0.07f, 0.09f, 0.16f, 1.0f};
        for (const ModeTile& tile : kTiles) AddModeTile(root, tile);
        engine::GameObject* settings = Child(root, "SettingsButton");
        Panel(*settings, {1.0f, 1.0f}, {-70.0f, -70.0f}, {90.0f, 90.0f}, {0.55f, 0.58f, 0.65f, 1.0f});
        settings->AddComponent<engine::Button>()->onClick.Add([menu] { menu->OnSettingsClick(); });
    });
    for (const ModeTile& tile : kTiles) RegisterHelpMenu(tile.helpMenu);
}

void RegisterMainMenu() {
    if (engine::Engine::HasCurrent()) RegisterMainMenuTemplates();
    engine::SceneManager::Get().RegisterScene(GameConstants::MAIN_MENU_SCENE, [](engine::Scene& scene) {
        engine::GameObject* cameraObject = engine::GameObject::Create("UICamera", scene);
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<UICamera>();
        auto* loader = engine::GameObject::Create("MainMenuLoader", scene)->AddComponent<MainMenuLoader>();
        loader->uiCamera = camera;
    });
}

}  // namespace brenmoor
