#pragma once
// The hub of the scene "MainMenu": each time it becomes active it settles what happened since
// the player last saw it (refunds, rewards, update, tutorial, purchases, gifts, VIP, popups,
// unlocks, promo gifts, news, links, notifications), most of it by queuing game actions; it
// opens the power-up selection of a mode chosen for replay, plays its music and asks before
// the back key quits. The mode buttons and tiles sit on its template.
#include <cstdint>
#include <optional>
#include <string>

#include "core/events/GameMode.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace brenmoor {

namespace engine {
class Camera;
class GameObject;
class LayoutElement;
class Text;
class Transform;
}  // namespace engine
class GameModeDescription;
class GameStatisticsItem;
class MenuBase;
class CreateSnakeCustomizeMenuButton;
class QuitGameConfirmMenu;
class TooltipEntry;

class MainMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/MainMenu";
    // The player's profile, opened by a tap on the level panel.
    static constexpr const char* PROFILE_MENU_PREFAB = "Prefabs/Profile/ProfileMenu";

    // The live main menu, or none.
    static MainMenu* instance;

    engine::GameObject* background = nullptr;
    // Played as looping 2D music when the menu starts; empty: none.
    std::string music;

    MenuBase* menuBase() const;
    void OnSettingsClick();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // The quit confirmation the back key opened, while it is open.
    QuitGameConfirmMenu* quitConfirmation() const { return quitConfirmation_.Get(); }

    // The mode to prepare as soon as the main menu starts: the replay choice a match's exit
    // leaves; read and cleared once.
    static std::optional<GameMode>& selectedGameMode();

private:
    engine::WeakRef<QuitGameConfirmMenu> quitConfirmation_;
};

// On the main-menu scene: instantiates the main menu's template as a canvas drawn by the UI
// camera and lays it out at once.
class MainMenuLoader : public engine::Component {
public:
    engine::Camera* uiCamera = nullptr;
    std::string mainMenuReference = MainMenu::PREFAB;

    void Start() override;
    MainMenu* mainMenu() const { return mainMenu_.Get(); }

private:
    engine::WeakRef<MainMenu> mainMenu_;
};

// A mode button: the power-up selection of its mode, after the mode's help menu for the
// first matches played in it.
class SelectGameModeButton : public engine::Component {
public:
    GameMode gameMode = GameMode::EndlessMode;
    // The template of the mode's help menu; empty: none.
    std::string helpMenuPrefab;

    void Awake() override;
    void OnClick();
    const GameModeDescription* description() const { return description_; }

private:
    const GameModeDescription* description_ = nullptr;
    GameStatisticsItem* gameStatisticsItem_ = nullptr;
};

// A mode tile: its active panel while the mode's requirements hold, else its locked panel
// with a tooltip naming what is still missing.
class GameModeEntry : public engine::Component {
public:
    static constexpr const char* KILL_COUNT_TEXT = "GameModeEntryLockedTooltipKillCount";
    static constexpr const char* PELLET_COUNT_TEXT = "GameModeEntryLockedTooltipPelletCount";

    engine::GameObject* activePanel = nullptr;
    engine::GameObject* lockedPanel = nullptr;
    // The animated bubble that explains what is still missing.
    TooltipEntry* tooltipEntry = nullptr;
    // The id of the mode's description.
    int32_t gameModeDescriptionReference = 0;

    void Awake() override;
    void OnEnable() override;
    // Refreshes the panels and the tooltip's text.
    void Refresh();
    const GameModeDescription* gameModeDescription() const { return gameModeDescription_; }
    // The locked text for a requirement of kills or pellets; empty when it names neither.
    static std::string LockedText(const GameModeDescription& description, const GameStatisticsItem* statistics);

private:
    const GameModeDescription* gameModeDescription_ = nullptr;
};

// Keeps the main menu's customise button on the snake the player plays with: its skin is
// looked up afresh each frame, so it follows a change of snake and never outlives the
// description it names.
class EquippedSnakeCustomizeButton : public engine::Component {
public:
    CreateSnakeCustomizeMenuButton* button = nullptr;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
    void Refresh();
};

// Gives a main-menu shop button its room in the layout, or none while it is hidden.
class ButtonLayoutElement : public engine::Component {
public:
    engine::LayoutElement* layoutElement = nullptr;
    float preferredWidth = 0.0f;
    float preferredHeight = 0.0f;

    void Show();
    void Hide();
};

// The base of the main menu's shop buttons: shown while there is something to offer.
template <typename T>
class MainMenuShopButton : public engine::Component {
public:
    engine::GameObject* content = nullptr;
    ButtonLayoutElement* buttonLayoutElement = nullptr;
    engine::Transform* iconContainer = nullptr;

    virtual void OnClick() = 0;
    virtual T* GetContent() = 0;
    virtual void Refresh(T* content) = 0;

    void OnEnable() override { TryRefreshContent(); }
    void TryRefreshContent() {
        T* found = GetContent();
        SetVisibility(found != nullptr);
        if (found != nullptr) Refresh(found);
    }
    void SetVisibility(bool visible) {
        if (content != nullptr) content->SetActive(visible);
        if (buttonLayoutElement == nullptr) return;
        if (visible)
            buttonLayoutElement->Show();
        else
            buttonLayoutElement->Hide();
    }
};

}  // namespace brenmoor
