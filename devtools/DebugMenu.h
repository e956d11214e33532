#pragma once
// The testers' debug menu: a button that opens it, the menu itself (at most one open), and the
// bases of its rows. Two rules keep it from players: the button hides its own object as soon as
// it exists, and every row derived from DebugEntry asks IsAvailable, which answers false, so
// its buttons come up disabled. Rows derived directly from engine::Component act whenever shown.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"

namespace brenmoor::engine {
class Button;
class Dropdown;
class GameObject;
class InputField;
class Text;
class Toggle;
class Transform;
}  // namespace brenmoor::engine

namespace brenmoor {

class BrenmoorLocalUser;
class GuildManager;
class IMainController;
class Localization;
class MenuBase;
class OfflineDebugService;
class OfflineFakeMessenger;
class TutorialManager;

// What the debug menu and its rows reach of the running application; the root fills it. Each
// answers none when the application has no such thing (the offline pieces in an online run).
struct DebugMenuServices {
    std::function<IMainController*()> controller;
    std::function<BrenmoorLocalUser*()> localUser;
    // The cheats applied to the offline record, and the offline messenger, in an offline run.
    std::function<OfflineDebugService*()> offlineDebugService;
    std::function<OfflineFakeMessenger*()> offlineFakeMessenger;
    std::function<GuildManager*()> guildManager;
    std::function<TutorialManager*()> tutorialManager;
    std::function<Localization*()> localization;

    IMainController* Controller() const { return controller ? controller() : nullptr; }
    BrenmoorLocalUser* LocalUser() const { return localUser ? localUser() : nullptr; }
    OfflineDebugService* OfflineDebug() const { return offlineDebugService ? offlineDebugService() : nullptr; }
    OfflineFakeMessenger* OfflineMessenger() const { return offlineFakeMessenger ? offlineFakeMessenger() : nullptr; }
    GuildManager* Guilds() const { return guildManager ? guildManager() : nullptr; }
    TutorialManager* Tutorials() const { return tutorialManager ? tutorialManager() : nullptr; }
    Localization* CurrentLocalization() const { return localization ? localization() : nullptr; }
    static DebugMenuServices& Get();
};

// Opens the debug menu on a click; hides its own object when it is created.
class DebugButton : public engine::Component, public engine::IPointerClickHandler {
public:
    void Awake() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnClick();
};

class DebugMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/DebugMenu/DebugMenu";

    // The open debug menu, or none.
    static DebugMenu* instance;

    // The scrolling column that holds the rows.
    engine::Transform* rowsContainer = nullptr;

    // Opens the debug menu over the top menu, hiding it; with one already open, nothing.
    // Answers the menu opened, or none.
    static DebugMenu* Create();

    void Awake() override;
    void OnDestroy() override;
    // Closes the menu through the menu chain.
    void Close();
};

class DebugEntry : public engine::Component {
public:
    // Carried by every row; no availability test reads it.
    bool availableOnline = true;

    void OnEnable() override;
    // Redraws the row's state; nothing here.
    virtual void Refresh() {}
    virtual bool IsAvailable() { return false; }
    // Every button among the row's children interactable or not, and the row itself enabled
    // or disabled.
    virtual void ToggleButtonsImpl(bool enabled);
    void ToggleButtons(bool enabled);
};

// A row that needs the local user: it waits for the user-ready event when enabled before the
// account is loaded, and keeps listening so that a later account runs it again.
class UserDebugEntry : public DebugEntry {
public:
    BrenmoorLocalUser* user = nullptr;

    void OnEnable() override;
    virtual void OnUserReady(BrenmoorLocalUser* user);
    void OnDestroy() override;

private:
    engine::Subscription userReady_;
};

// Base of the rows that act on a running match.
class GameDebugEntry : public DebugEntry {
public:
    bool IsAvailable() override { return false; }
};

// Raises its event once, with its own object, when that object is destroyed.
class OnSceneObjectDestroyedEvent : public engine::Component {
public:
    engine::Event<engine::GameObject*> onSceneObjectDestroyed;
    void OnDestroy() override;
};

// Asks for a debugger break when its key goes down.
class PauseGameShortcut : public engine::Component {
public:
    engine::KeyCode keycode = engine::KeyCode::P;
    void Update() override;
};

// ---- the rows of the menu's template ----

// One group of rows: adds its rows to the menu's scrolling column while the template is built.
using DebugRowGroup = std::function<void(engine::GameObject& column)>;
// Adds a group (under a heading with its name) after the groups added before; a group of the
// same name is replaced in its place. Groups added after the template is registered show from
// the next menu opened.
void AddDebugRowGroup(std::string name, DebugRowGroup addRows);
void ClearDebugRowGroups();
std::vector<std::string> DebugRowGroupNames();

// Registers the debug menu's template.
void RegisterDebugMenuTemplate();

// Builders of the rows' widgets, in the menu's look: a row lays its widgets out left to right
// after its caption.
namespace debug_rows {
inline constexpr float kRowHeight = 56.0f;
engine::GameObject* Row(engine::GameObject& column, const std::string& name, const std::string& caption,
                        float height = kRowHeight);
engine::Text* Text(engine::GameObject& row, const std::string& name, const std::string& text, float width = 360.0f);
engine::Button* Button(engine::GameObject& row, const std::string& name, const std::string& label,
                       std::function<void()> click, float width = 150.0f);
engine::Dropdown* Dropdown(engine::GameObject& row, const std::string& name, float width = 300.0f);
engine::InputField* Input(engine::GameObject& row, const std::string& name, float width = 160.0f);
engine::Toggle* Toggle(engine::GameObject& row, const std::string& name);
}  // namespace debug_rows

}  // namespace brenmoor
