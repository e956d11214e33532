/*
 * Builds the mode result menus and links them to the running match. The adapter classes wrap the
 * controller and its managers behind the interfaces the menus use, mostly through weak references
 * with a neutral answer once the target is gone. RegisterModeMenuTemplates stores a builder per
 * prefab path, and these have to be registered before a menu is created. At run time an Open call
 * fetches the cached adapters of the current controller through ModeMenus::For and hands raw
 * pointers to them to the menu, so the adapters have to live as long as the menu uses them.
 */
#include "menus/modes/ModeMenus.h"

#include <memory>
#include <string>
#include <vector>

#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/render/Camera.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/PlayerManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/modes/DaruzIdezazManager.h"
#include "match/modes/DeathMatchManager.h"
#include "match/modes/EndlessManager.h"
#include "match/spectator/SpectatorManager.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "menus/modes/DaruzIdezazMenus.h"
#include "menus/modes/DeathMatchMenus.h"
#include "menus/modes/EndlessMenus.h"
#include "menus/modes/MatchHud.h"
#include "net/realtime/IGameClient.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/controls/KeyButtonShortcuts.h"
#include "ui/hud/KillerInfoPanel.h"
#include "ui/localization/LocalizeText.h"
#include "ui/match/SnakeDeathTypeExplanation.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace {

// Keeps the order of the mode's critters and leaves out null ones. A missing description gives an
// empty list, so callers need no check of their own.
std::vector<const PowerUpDescription*> OfferedPowerUps(const GameModeDescription* description) {
    std::vector<const PowerUpDescription*> offered;
    if (description == nullptr) return offered;
    for (const PowerUpCritterDescription* critter : description->powerUpCritters)
        if (critter != nullptr) offered.push_back(critter->powerUpDescription);
    return offered;
}

// The controller, its snake manager, players and client.
class ControllerMatch final : public IModeMenuMatch {
public:
    // The snake manager and the client are looked up once, here, so they have to exist when the
    // adapter is made; the other calls ask the controller anew each time.
    explicit ControllerMatch(GameController& controller) : controller_(&controller) {
        if (SnakeManager* snakes = controller.snakeManager()) {
            killed_ = snakes->SnakeKilledEvent.Subscribe(
                [this](int dead, int killer, std::uint32_t, SnakeDeathType) { snakeKilled_.Invoke(dead, killer); });
        }
        // The client may go before these adapters: its listener only reaches the event while
        // the adapters live, and is never removed through a client that may be gone.
        if (IGameClient* client = controller.localClient()) {
            std::weak_ptr<engine::Event<>> event = disconnected_;
            client->AddDisconnectedListener([event](auto*) {
                // The lock also keeps the event alive for the length of the call, even if a
                // handler causes these adapters to be replaced.
                if (auto alive = event.lock()) alive->Invoke();
            });
        }
    }
    // The forwarding methods below go through this. With the controller gone, the commands do
    // nothing and the queries give a neutral answer: false, null or -1.
    GameController* controller() const { return controller_.Get(); }

    void SetGameUIsVisible(bool visible) override {
        if (auto* c = controller()) c->SetGameUIsVisible(visible);
    }
    void SetIngameUIPanelVisible(bool visible) override {
        if (auto* c = controller()) c->SetIngameUIPanelVisible(visible);
    }
    void Quit(std::optional<GameMode> mode) override {
        if (auto* c = controller()) c->Quit(mode);
    }
    void SendEndMatchEvent(bool quitEarly) override {
        if (auto* c = controller()) c->SendEndMatchEvent(quitEarly);
    }
    bool HasPlayerEarnedAnyRewards() const override {
        auto* c = controller();
        return c != nullptr && c->HasPlayerEarnedAnyRewards();
    }
    void Revive(const PowerUpDescription* powerUp) override {
        if (auto* c = controller()) c->Revive(powerUp);
    }
    void EnablePlayerCamera() override {
        auto* c = controller();
        if (c != nullptr && c->playerCamera() != nullptr) c->playerCamera()->SetEnabled(true);
    }
    int localSnakeId() const override {
        auto* c = controller();
        // -1 stands for no snake. The killer ids passed to the menus come from an unsigned byte, 0
        // to 255, so they cannot match it by chance.
        return c != nullptr && c->snakeManager() != nullptr ? c->snakeManager()->localPlayerSnakeId() : -1;
    }
    PlayerModel* GetPlayer(int playerId) const override {
        auto* c = controller();
        return c != nullptr && c->playerManager() != nullptr ? c->playerManager()->GetPlayerByPlayerId(playerId)
                                                             : nullptr;
    }
    PlayerModel* localPlayer() const override {
        auto* c = controller();
        return c != nullptr && c->playerManager() != nullptr ? c->playerManager()->localPlayer() : nullptr;
    }
    bool IsBot(const std::string& userId) const override {
        auto* c = controller();
        // Without a player manager nobody counts as a bot.
        return c != nullptr && c->playerManager() != nullptr && c->playerManager()->IsBot(userId);
    }
    bool IsClientConnected() const override {
        auto* c = controller();
        // A missing client counts as not connected, the same as one that has lost its connection.
        return c != nullptr && c->localClient() != nullptr && c->localClient()->IsConnected();
    }
    engine::Event<>& ClientDisconnectedEvent() override { return *disconnected_; }
    engine::Event<int, int>& SnakeKilledEvent() override { return snakeKilled_; }
    engine::Camera* uiCamera() const override {
        auto* c = controller();
        return c != nullptr ? c->uiCamera() : nullptr;
    }
    // Comes from the engine's clock and not from the controller, so it still works after the
    // controller is gone.
    double Now() const override { return engine::Time::time(); }

private:
    engine::WeakRef<GameController> controller_;
    // Shared so that the client's listener can hold it weakly. This is the lasting strong
    // reference: once the adapter is destroyed, the listener finds nothing to invoke.
    std::shared_ptr<engine::Event<>> disconnected_ = std::make_shared<engine::Event<>>();
    engine::Event<int, int> snakeKilled_;
    // Declared after snakeKilled_ because members are destroyed in reverse order: the subscription
    // goes first, while the event its listener invokes still exists.
    engine::Subscription killed_;
};

// Gives the menus the DeathMatch rules without showing them the manager. It raises its own
// GameEnded event when the manager's is raised, so a menu's subscription is to this adapter and
// not to a manager that may go first.
class DeathMatchRound final : public IDeathMatchRound {
public:
    explicit DeathMatchRound(DeathMatchManager& manager) : manager_(&manager) {
        ended_ = manager.GameEnded.Subscribe([this] { gameEnded_.Invoke(); });
    }
    std::vector<const LeaderboardScore*> GetSortedScores() const override {
        std::vector<const LeaderboardScore*> scores;
        if (auto* m = manager_.Get())
            for (const DeathMatchScore* score : m->GetSortedScores()) scores.push_back(score);
        return scores;
    }
    float gameDuration() const override { return manager_.Get() != nullptr ? manager_.Get()->gameDuration() : 0.0f; }
    // A manager that is gone counts as ended, so a menu does not wait for a round that can no
    // longer finish.
    bool isGameEnded() const override { return manager_.Get() == nullptr || manager_.Get()->isGameEnded(); }
    engine::Event<>& GameEnded() override { return gameEnded_; }
    void Revive(const PowerUpDescription* powerUp) override {
        if (auto* m = manager_.Get()) m->Revive(powerUp);
    }
    float respawnDelay() const override {
        auto* m = manager_.Get();
        const auto* description = m != nullptr ? dynamic_cast<const DeathMatchModeDescription*>(m->description) : nullptr;
        // Uses 3 seconds when the manager is gone or its description is not a DeathMatch one; a
        // dynamic_cast of null gives null and ends up here too.
        return description != nullptr ? static_cast<float>(description->respawnDelay) : 3.0f;
    }
    std::vector<const PowerUpDescription*> offeredPowerUps() const override {
        return OfferedPowerUps(manager_.Get() != nullptr ? manager_.Get()->description : nullptr);
    }

private:
    engine::WeakRef<DeathMatchManager> manager_;
    engine::Event<> gameEnded_;
    engine::Subscription ended_;
};

// Lets the restart menu hold a pending revive without knowing the reviver's type. RemoveCallback
// becomes Cancel on the wrapped request; with a null request, as when there was nothing to wait
// for, it does nothing.
class ReviveRequest final : public IModeReviveRequest {
public:
    explicit ReviveRequest(std::shared_ptr<IReviveRequest> request) : request_(std::move(request)) {}
    void RemoveCallback() override {
        if (request_ != nullptr) request_->Cancel();
    }

private:
    std::shared_ptr<IReviveRequest> request_;
};

class EndlessRound final : public IEndlessRound {
public:
    // The reviver is a plain pointer that is not owned: it may be null, and otherwise has to
    // outlive this adapter.
    EndlessRound(EndlessManager& manager, IGameItemsReviver* reviver) : manager_(&manager), reviver_(reviver) {}
    float lastGameDuration() const override {
        return manager_.Get() != nullptr ? manager_.Get()->lastGameDuration() : 0.0f;
    }
    std::vector<const PowerUpDescription*> offeredPowerUps() const override {
        return OfferedPowerUps(manager_.Get() != nullptr ? manager_.Get()->description : nullptr);
    }
    std::shared_ptr<IModeReviveRequest> TryRevive(const PowerUpDescription* powerUp,
                                                  std::function<void()> equipped) override {
        // The callback runs before TryRevive returns here, so a caller has to cope with `equipped`
        // arriving before it holds the request. `equipped` is called without a check and must not
        // be empty.
        if (reviver_ == nullptr) {
            // Nothing to pay or equip through: the items count as equipped at once.
            equipped();
            // An empty request instead of null, because null tells the caller that the power-up
            // could not be paid for.
            return std::make_shared<ReviveRequest>(nullptr);
        }
        auto* m = manager_.Get();
        auto request = reviver_->TryRevive(powerUp, m != nullptr ? m->description : nullptr, std::move(equipped));
        // Passes a null on as null, so the menu can tell a refused payment from a request that is
        // pending.
        return request != nullptr ? std::make_shared<ReviveRequest>(std::move(request)) : nullptr;
    }

private:
    engine::WeakRef<EndlessManager> manager_;
    IGameItemsReviver* reviver_;
};

// Takes the controller besides the manager, because the snake count and the winner's player model
// come from the controller's own managers.
class DaruzIdezazRound final : public IDaruzIdezazRound {
public:
    DaruzIdezazRound(DaruzIdezazManager& manager, GameController& controller)
        : manager_(&manager), controller_(&controller) {
        if (SnakeManager* snakes = controller.snakeManager()) {
            // Creation and destruction both end in one event without arguments. It says that the
            // count may have changed, and listeners read the new value from snakeCount().
            created_ = snakes->SnakeCreatedEvent.Subscribe([this](SnakeView*) { countChanged_.Invoke(); });
            destroyed_ = snakes->SnakeDestroyedEvent.Subscribe([this](SnakeView*) { countChanged_.Invoke(); });
        }
    }
    // A manager that is gone reads as not finished here, while DeathMatchRound reads the same case
    // as ended.
    bool isGameFinished() const override { return manager_.Get() != nullptr && manager_.Get()->isGameFinished(); }
    float gameDuration() const override { return manager_.Get() != nullptr ? manager_.Get()->gameDuration() : 0.0f; }
    PlayerModel* winnerPlayer() const override {
        auto* m = manager_.Get();
        auto* c = controller_.Get();
        if (m == nullptr || m->winnerSnake == nullptr || c == nullptr || c->playerManager() == nullptr) return nullptr;
        // The winner is known as a snake, and its id is used as the player id for the lookup. The
        // result is null before there is a winner or when the lookup has no player manager to ask.
        return c->playerManager()->GetPlayerByPlayerId(m->winnerSnake->id());
    }
    std::uint32_t winnerScore() const override {
        return manager_.Get() != nullptr ? manager_.Get()->winnerScore() : 0u;
    }
    int winnerKillCount() const override { return manager_.Get() != nullptr ? manager_.Get()->winnerKillCount() : 0; }
    void RegisterSpectateMenu(engine::Component* menu) override {
        if (auto* m = manager_.Get()) m->RegisterSpectateMenu(menu);
    }
    void LeaveMatch(std::optional<GameMode> mode) override {
        if (auto* m = manager_.Get()) m->LeaveMatch(mode);
    }
    int snakeCount() const override {
        auto* c = controller_.Get();
        // Asks the snake manager at each call instead of keeping a count, so the number cannot
        // drift from the events.
        return c != nullptr && c->snakeManager() != nullptr ? static_cast<int>(c->snakeManager()->GetSnakes().size())
                                                            : 0;
    }
    engine::Event<>& SnakeCountChangedEvent() override { return countChanged_; }

private:
    engine::WeakRef<DaruzIdezazManager> manager_;
    engine::WeakRef<GameController> controller_;
    engine::Event<> countChanged_;
    // Both subscriptions stand after countChanged_, so they are destroyed before the event that
    // their listeners invoke.
    engine::Subscription created_;
    engine::Subscription destroyed_;
};

// Passes spectating commands to the manager and raises the manager's two events as its own. Unlike
// the other adapters it holds a plain reference, so the manager has to outlive it.
class Spectating final : public ISpectating {
public:
    explicit Spectating(SpectatorManager& manager) : manager_(manager) {
        target_ = manager.TargetChanged.Subscribe([this](PlayerModel* p) { targetChanged_.Invoke(p); });
        ended_ = manager.SpectatingEnded.Subscribe([this](bool forced) { spectatingEnded_.Invoke(forced); });
    }
    void TryInitialize() override { manager_.TryInitialize(); }
    void StopSpectateMode(bool forced) override { manager_.StopSpectateMode(forced); }
    void SpectateNextSnake() override { manager_.SpectateNextSnake(); }
    engine::Event<PlayerModel*>& TargetChanged() override { return targetChanged_; }
    engine::Event<bool>& SpectatingEnded() override { return spectatingEnded_; }

private:
    SpectatorManager& manager_;
    engine::Event<PlayerModel*> targetChanged_;
    engine::Event<bool> spectatingEnded_;
    engine::Subscription target_;
    engine::Subscription ended_;
};

// ---- templates built in code, in the look of the small dialogs (`dialog_look`)

using dialog_look::Fill;
using dialog_look::Localized;
using dialog_look::Place;

constexpr glm::vec4 kWhite = dialog_look::kTitleColor;

// Wraps the dialog helper so that a panel can be created hidden in one step.
engine::GameObject* Child(engine::GameObject& root, const char* name, bool active = true) {
    engine::GameObject* object = dialog_look::Child(root, name);
    object->SetActive(active);
    return object;
}

engine::Text* Style(engine::Text* text, float size, glm::vec4 color = kWhite,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    return dialog_look::Style(text, size, color, alignment);
}

engine::Text* Label(engine::GameObject& parent, const char* name, const char* key, glm::vec2 position, float size,
                    glm::vec4 color = kWhite) {
    // The box is 1.6 times as tall as the font size, so a 30 point caption gets 48 units, and its
    // width is fixed at 560.
    engine::GameObject* object = Place(Child(parent, name), position, {560.0f, size * 1.6f});
    return dialog_look::Caption(*object, key, size, color);
}

// The screens' card is a little more see-through than a dialog's.
void Card(engine::GameObject& root, glm::vec2 size) {
    // A dark layer over the whole screen and then the card itself. The templates call this before
    // they add texts and buttons, so those come after the card among the root's children.
    engine::GameObject* backdrop = Child(root, "Backdrop");
    engine::RectOf(*backdrop).StretchToParent();
    Fill(*backdrop, {0.0f, 0.0f, 0.0f, 0.45f});
    Fill(*Place(Child(root, "Card"), {0.0f, 0.0f}, size), {0.08f, 0.1f, 0.18f, 0.92f});
}

constexpr glm::vec4 kGold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr glm::vec4 kGrey{0.6f, 0.62f, 0.7f, 1.0f};
constexpr glm::vec4 kSoft{0.8f, 0.8f, 0.85f, 1.0f};
// Shared by the buttons and by the loading panel that takes the place of one, so the two cover the
// same area.
constexpr glm::vec2 kButton{220.0f, 64.0f};

// Makes a grouping panel as large as its parent, so that positions inside it read the same as
// positions on the root.
engine::GameObject* Stretched(engine::GameObject* object) {
    engine::RectOf(*object).StretchToParent();
    return object;
}

// The screen's main button (gold) answers the Return key too.
template <typename Click>
engine::GameObject* AddButton(engine::GameObject& parent, const char* name, const char* key, glm::vec2 position,
                              Click click, glm::vec4 color = dialog_look::kPrimaryColor, bool returnKey = true,
                              glm::vec2 anchor = {0.5f, 0.5f}) {
    engine::GameObject* object = Place(Child(parent, name), position, kButton, anchor);
    Fill(*object, color);
    // The click handlers passed in hold the menu as a raw pointer. The menu component sits on the
    // root these buttons belong to, which ties their lifetimes together.
    object->AddComponent<engine::Button>()->onClick.Add(click);
    // Buttons that can be seen together should not both take the key, so the templates pass false
    // for the second choice beside a main button.
    if (returnKey) object->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
    engine::GameObject* label = Child(*object, "Text");
    engine::RectOf(*label).StretchToParent();
    dialog_look::Caption(*label, key, 26.0f, dialog_look::kDarkTextColor);
    return object;
}

// A result: its localised caption over its number, which the menu writes.
engine::Text* AddResult(engine::GameObject& parent, const char* name, const char* key, glm::vec2 position) {
    // The caption stands 22 units above the given point and the number 20 below it: for a position
    // at y -70 they come to -48 and -90. The name yields two objects, so "Score" gives
    // "ScoreTitle" and "ScoreText".
    engine::GameObject* caption = Place(Child(parent, (std::string(name) + "Title").c_str()),
                                        position + glm::vec2{0.0f, 22.0f}, {200.0f, 34.0f});
    dialog_look::Caption(*caption, key, 22.0f, kSoft);
    engine::GameObject* value = Place(Child(parent, (std::string(name) + "Text").c_str()),
                                      position - glm::vec2{0.0f, 20.0f}, {200.0f, 50.0f});
    return Style(value->AddComponent<engine::Text>(), 40.0f);
}

// A wrapped message of the card's width.
engine::Text* AddMessage(engine::GameObject& parent, const char* name, const char* key, glm::vec2 position) {
    engine::GameObject* object = Place(Child(parent, name), position, {600.0f, 90.0f});
    return Localized(dialog_look::Style(object->AddComponent<engine::Text>(), 24.0f, dialog_look::kTextColor,
                                        engine::TextAnchor::MiddleCenter, true),
                     key);
}

// The strip at the top of a spectating screen: "Watching" and the followed player's name.
engine::Text* AddSpectateBar(engine::GameObject& root) {
    // Anchored to the middle of the top edge, so the negative offset moves the bar down into the
    // screen.
    engine::GameObject* bar = Place(Child(root, "SpectateBar"), {0.0f, -50.0f}, {520.0f, 76.0f}, {0.5f, 1.0f});
    Fill(*bar, {0.0f, 0.0f, 0.0f, 0.5f});
    Label(*bar, "Title", "SpectateMenuWatching", {0.0f, 18.0f}, 20.0f, kSoft);
    engine::GameObject* name = Place(Child(*bar, "PlayerNameText"), {0.0f, -12.0f}, {500.0f, 40.0f});
    return Style(name->AddComponent<engine::Text>(), 30.0f);
}

template <typename Menu>
Menu* Root(engine::GameObject& root) {
    // Sets up what the screens have in common, the menu base and the scaled canvas, and returns
    // the menu component for the template to fill and for its buttons to capture.
    root.AddComponent<MenuBase>();
    // Laid out for 1280x720 and scaled to the screen, as the main menu is.
    dialog_look::ScaledCanvas(root);
    return root.AddComponent<Menu>();
}

// The add-friend button over a match player: the add button, or the "already a friend" mark.
InviteFriendButton* AddInviteFriendButton(engine::GameObject& root, glm::vec2 position,
                                          glm::vec2 anchor = {0.5f, 0.5f}) {
    engine::GameObject* object = Place(Child(root, "AddFriendButton"), position, {200.0f, 48.0f}, anchor);
    auto* button = object->AddComponent<InviteFriendButton>();
    // The add button and the friend mark take the same place, so one of them has to be hidden at a
    // time; the mark starts hidden.
    engine::GameObject* add = Place(Child(*object, "AddButton"), {0.0f, 0.0f}, {200.0f, 48.0f});
    Fill(*add, dialog_look::kPrimaryColor);
    add->AddComponent<engine::Button>()->onClick.Add([button] { button->OnAddFriendButtonClicked(); });
    engine::GameObject* addLabel = Child(*add, "Text");
    engine::RectOf(*addLabel).StretchToParent();
    dialog_look::Caption(*addLabel, "InviteFriendButtonAdd", 22.0f, dialog_look::kDarkTextColor);
    engine::GameObject* known = Place(Child(*object, "AlreadyFriendIcon"), {0.0f, 0.0f}, {200.0f, 48.0f});
    dialog_look::Caption(*known, "InviteFriendButtonAlreadyFriend", 22.0f, {0.45f, 0.85f, 0.5f, 1.0f});
    known->SetActive(false);
    button->addFriendButton = add;
    button->alreadyFriendIcon = known;
    // The whole widget starts hidden, so a menu that binds no player to it shows neither the
    // button nor the mark.
    object->SetActive(false);
    return button;
}

KillerInfoPanel* AddKillerPanel(engine::GameObject& root) {
    engine::GameObject* object = Child(root, "KillerInfoPanel");
    auto* panel = object->AddComponent<KillerInfoPanel>();
    engine::RectOf(*object).StretchToParent();
    // The suicide and killer panels both cover the whole area and their texts overlap, so the
    // panel component has to show one and hide the other.
    panel->suicidePanel = Child(*object, "SuicidePanel");
    engine::RectOf(*panel->suicidePanel).StretchToParent();
    Label(*panel->suicidePanel, "Text", "KillerInfoPanelSuicide", {0.0f, 20.0f}, 30.0f);
    panel->killerPanel = Child(*object, "KillerPanel");
    engine::RectOf(*panel->killerPanel).StretchToParent();
    Label(*panel->killerPanel, "Title", "KillerInfoPanelKilledBy", {0.0f, 50.0f}, 24.0f, kSoft);
    engine::GameObject* name = Place(Child(*panel->killerPanel, "KillerName"), {0.0f, 5.0f}, {560.0f, 50.0f});
    panel->killerText = Style(name->AddComponent<engine::Text>(), 36.0f, {1.0f, 0.45f, 0.35f, 1.0f});
    return panel;
}

// The rows come from the power-up menu's entry template; a row may be switched off again.
// The rows stand under each other, centred at `position`.
PowerUpSelectionPanel* AddPowerUpPanel(engine::GameObject& parent, glm::vec2 position = {0.0f, 0.0f}) {
    engine::GameObject* object = Place(Child(parent, "PowerUpSelectionPanel"), position, {640.0f, 280.0f});
    auto* rows = object->AddComponent<engine::VerticalLayoutGroup>();
    rows->spacing = 8.0f;
    rows->childForceExpandHeight = false;
    rows->childAlignment = engine::TextAnchor::UpperCenter;
    auto* panel = object->AddComponent<PowerUpSelectionPanel>();
    panel->toggleGroup = object->AddComponent<engine::ToggleGroup>();
    // Lets the player take back a choice and go on with none, which CanUsePowerUp accepts as a
    // null power-up.
    panel->toggleGroup->allowSwitchOff = true;
    return panel;
}

}  // namespace

// Registers a builder for the match HUD and for each menu of the modes. A builder runs when its
// prefab is created, fills the root it is given and sets the widget pointers on the menu
// component. Names and keys are plain strings, so a template and the code that looks for it have
// to agree on the path constant.
void RegisterModeMenuTemplates() {
    RegisterMatchHudTemplates();
    auto& templates = engine::Templates::Get();
    templates.Register(DeathMatchDieMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* menu = Root<DeathMatchDieMenu>(root);
        Card(root, {620.0f, 340.0f});
        Label(root, "Title", "DeathMatchDieMenuTitle", {0.0f, 120.0f}, 40.0f, kGold);
        menu->killerInfoPanel = AddKillerPanel(root);
        AddButton(root, "ContinueButton", "ContinueButton", {0.0f, -110.0f}, [menu] { menu->OnContinueClick(); });
        menu->addFriendButton = AddInviteFriendButton(root, {0.0f, -50.0f});
        // The component sits on an object of its own without any widget; the template just makes
        // sure that the menu's pointer is set.
        menu->deathTypeExplanation = Child(root, "DeathTypeExplanation")->AddComponent<SnakeDeathTypeExplanation>();
    });
    templates.Register(DeathMatchRestartMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* menu = Root<DeathMatchRestartMenu>(root);
        // Tall enough for the power-up rows between the revenge line and the buttons.
        Card(root, {760.0f, 580.0f});
        Label(root, "Title", "DeathMatchRestartMenuTitle", {0.0f, 235.0f}, 40.0f, kGold);
        // 280 units tall and centred at y 10, the rows reach from 150 down to -130. That leaves
        // the revenge line at 180 and the buttons, whose upper edge is at -193, uncovered.
        menu->powerUpSelectionPanel = AddPowerUpPanel(root, {0.0f, 10.0f});
        // Has no text in this menu, but the pointer is still set so that the menu has a panel to
        // switch.
        menu->suicidePanel = Child(root, "SuicidePanel", false);
        menu->revengePanel = Child(root, "RevengePanel", false);
        engine::RectOf(*menu->revengePanel).StretchToParent();
        Label(*menu->revengePanel, "Text", "DeathMatchRestartMenuRevenge", {0.0f, 180.0f}, 26.0f);
        AddButton(root, "RestartButton", "RespawnButton", {-125.0f, -225.0f},
                  [menu] { menu->OnRestartButtonClicked(); });
        // Grey and without the Return key, so that pressing Return respawns and does not leave the
        // match.
        AddButton(root, "MenuButton", "LeaveMatchButton", {125.0f, -225.0f}, [menu] { menu->OnMenuButtonClicked(); },
                  kGrey, false);
    });
    templates.Register(DeathMatchRestartCountDownMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* menu = Root<DeathMatchRestartCountDownMenu>(root);
        Card(root, {420.0f, 160.0f});
        menu->timeLeftText = Style(Place(Child(root, "TimeLeftText"), {0.0f, 0.0f}, {400.0f, 120.0f})
                                       ->AddComponent<engine::Text>(),
                                   44.0f, {1.0f, 0.9f, 0.35f, 1.0f});
    });
    templates.Register(DeathMatchTimeUpMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* menu = Root<DeathMatchTimeUpMenu>(root);
        Card(root, {620.0f, 380.0f});
        Label(root, "Title", "DeathMatchTimeUpMenuTitle", {0.0f, 135.0f}, 48.0f, kGold);
        Label(root, "RankTitle", "DeathMatchTimeUpMenuRank", {0.0f, 60.0f}, 26.0f, kSoft);
        // One medal colour per rank, the last for every lower rank, behind the rank's number.
        const glm::vec4 medals[] = {{0.95f, 0.75f, 0.15f, 1.0f},
                                    {0.75f, 0.77f, 0.8f, 1.0f},
                                    {0.8f, 0.5f, 0.25f, 1.0f},
                                    {0.3f, 0.35f, 0.5f, 1.0f}};
        const char* names[] = {"RankBg1", "RankBg2", "RankBg3", "RankBgOther"};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* bg = Place(Child(root, names[i], false), {0.0f, -10.0f}, {120.0f, 100.0f});
            bg->AddComponent<engine::Image>()->color = medals[i];
            // The order is what links a colour to a rank: first place is at index 0, third at
            // index 2, and the entry at index 3 serves the remaining ranks. The backgrounds start
            // hidden, for the menu to show the one that fits.
            menu->rankBgs.push_back(bg);
        }
        // Has the place and size of the backgrounds and is created after them, so the number
        // belongs on top of whichever is shown.
        menu->rankPanel = Place(Child(root, "RankPanel"), {0.0f, -10.0f}, {120.0f, 100.0f});
        menu->rankText = Style(menu->rankPanel->AddComponent<engine::Text>(), 64.0f);
        AddButton(root, "NextButton", "NextButton", {0.0f, -130.0f}, [menu] { menu->OnNextClick(); });
    });
    templates.Register(DeathMatchGameOverMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* menu = Root<DeathMatchGameOverMenu>(root);
        Card(root, {640.0f, 620.0f});
        Label(root, "Title", "DeathMatchGameOverMenuTitle", {0.0f, 265.0f}, 40.0f, kGold);
        // Every player of the match has a row: they scroll inside the card.
        const dialog_look::ScrollColumn list =
            dialog_look::ScrollingColumn(root, "ScrollView", {0.0f, 20.0f}, {580.0f, 440.0f}, "ScrollContent");
        list.column->childAlignment = engine::TextAnchor::UpperCenter;
        list.column->spacing = 4.0f;
        menu->scrollRect = list.scroll;
        // The menu adds its rows to this transform, the one that scrolls, and not to the card.
        menu->content = &list.content->transform();
        // Groups the two exits so that they can be shown with one switch; they start hidden, as
        // the rewards button below does.
        menu->menuButtons = Child(root, "MenuButtons", false);
        engine::RectOf(*menu->menuButtons).StretchToParent();
        AddButton(*menu->menuButtons, "RestartButton", "PlayAgainButton", {-125.0f, -260.0f},
                  [menu] { menu->OnRestartButtonClicked(); });
        AddButton(*menu->menuButtons, "MenuButton", "MainMenuButton", {125.0f, -260.0f},
                  [menu] { menu->OnMenuButtonClicked(); }, kGrey, false);
        // Stands in the middle and reaches from x -110 to 110, while the two exits start 15 units
        // from the middle. They overlap, and Return is bound on both sides, so the group and this
        // button must not be shown together.
        menu->rewardsButton = AddButton(root, "RewardsButton", "RewardsButton", {0.0f, -260.0f},
                                        [menu] { menu->OnRewardsButtonClicked(); });
        menu->rewardsButton->SetActive(false);
        const glm::vec4 medals[] = {{0.95f, 0.75f, 0.15f, 0.9f},
                                    {0.75f, 0.77f, 0.8f, 0.9f},
                                    {0.8f, 0.5f, 0.25f, 0.9f},
                                    {0.2f, 0.24f, 0.36f, 0.9f}};
        const char* names[] = {"Row1", "Row2", "Row3", "Row"};
        for (int i = 0; i < 4; ++i) {
            const char* name = names[i];
            const glm::vec4 color = medals[i];
            // A row prefab is a function that builds a row under the given parent. It runs long
            // after this template has returned, so the name and colour are captured by value; the
            // name points at a string literal, which lives as long as the program.
            menu->leaderboardEntryPrefabs.push_back([name, color](engine::Transform& parent) {
                engine::GameObject* row = engine::GameObject::Create(name, &parent);
                engine::RectOf(*row).Place({0.5f, 1.0f}, {0.0f, 0.0f}, {580.0f, 40.0f});
                auto* element = row->AddComponent<engine::LayoutElement>();
                element->preferredHeight = 40.0f;
                // A minimum equal to the preferred height keeps rows from being squeezed when
                // there are many, so the list grows and scrolls instead.
                element->minHeight = 40.0f;
                row->AddComponent<engine::Image>()->color = color;
                auto* entry = row->AddComponent<LeaderboardEntry>();
                // Anchor and pivot are both at the left edge, so x is where a cell begins: the
                // name runs from 80 to 440 and the points from 450 to 560, inside a row of 580.
                const auto cell = [row](const char* cellName, float x, float width, engine::TextAnchor alignment) {
                    engine::GameObject* object = Child(*row, cellName);
                    engine::RectOf(*object).Place({0.0f, 0.5f}, {x, 0.0f}, {width, 36.0f}, {0.0f, 0.5f});
                    return Style(object->AddComponent<engine::Text>(), 24.0f, {1.0f, 1.0f, 1.0f, 1.0f}, alignment);
                };
                entry->rankLabel = cell("Rank", 12.0f, 60.0f, engine::TextAnchor::MiddleLeft);
                entry->nameLabel = cell("Name", 80.0f, 360.0f, engine::TextAnchor::MiddleLeft);
                entry->pointsLabel = cell("Points", 450.0f, 110.0f, engine::TextAnchor::MiddleRight);
                // A narrow green strip at the row's left edge, hidden until the entry is marked as
                // selected.
                entry->selectedContainer = Child(*row, "Selected", false);
                engine::RectOf(*entry->selectedContainer).Place({0.0f, 0.5f}, {2.0f, 0.0f}, {6.0f, 36.0f}, {0.0f, 0.5f});
                entry->selectedContainer->AddComponent<engine::Image>()->color = {0.3f, 0.9f, 0.4f, 1.0f};
                return entry;
            });
        }
    });
    templates.Register(EndlessGameOverMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* menu = Root<EndlessGameOverMenu>(root);
        Card(root, {620.0f, 440.0f});
        Label(root, "Title", "EndlessGameOverMenuTitle", {0.0f, 170.0f}, 40.0f, kGold);
        menu->killerInfoPanel = AddKillerPanel(root);
        // The results are 200 wide and centred 130 to either side, so they leave a gap of 60 units
        // between them.
        menu->scoreText = AddResult(root, "Score", "MatchResultScore", {-130.0f, -70.0f});
        menu->killCountText = AddResult(root, "KillCount", "MatchResultKills", {130.0f, -70.0f});
        AddButton(root, "ContinueButton", "ContinueButton", {0.0f, -170.0f}, [menu] { menu->OnContinueClick(); });
        menu->deathTypeExplanation = Child(root, "DeathTypeExplanation")->AddComponent<SnakeDeathTypeExplanation>();
        // Placed at y 110, above the killer's name, because the score and kills take the room
        // below it that the DeathMatch menu gives to this button.
        menu->addFriendButton = AddInviteFriendButton(root, {0.0f, 110.0f});
    });
    templates.Register(EndlessGameOverRestartMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* menu = Root<EndlessGameOverRestartMenu>(root);
        // As the DeathMatch respawn menu, with a waiting line where the respawn button was while
        // the revive is paid for, and the connection's loss in place of the choice.
        Card(root, {760.0f, 580.0f});
        Label(root, "Title", "EndlessGameOverRestartMenuTitle", {0.0f, 235.0f}, 40.0f, kGold);
        // Holds what belongs to the choice: the texts, the power-ups and the respawn button.
        // Hiding this one panel makes room for the connection error, while the title stays on the
        // root.
        menu->respawnPanel = Stretched(Child(root, "RespawnPanel"));
        menu->suicidePanel = Stretched(Child(*menu->respawnPanel, "SuicidePanel", false));
        Label(*menu->suicidePanel, "Text", "EndlessGameOverRestartMenuSuicide", {0.0f, 180.0f}, 26.0f);
        menu->revengePanel = Stretched(Child(*menu->respawnPanel, "RevengePanel", false));
        Label(*menu->revengePanel, "Text", "EndlessGameOverRestartMenuRevenge", {0.0f, 180.0f}, 26.0f);
        menu->powerUpSelectionPanel = AddPowerUpPanel(*menu->respawnPanel, {0.0f, 10.0f});
        menu->restartButton = AddButton(*menu->respawnPanel, "RestartButton", "RespawnButton", {-125.0f, -225.0f},
                                        [menu] { menu->OnRestartButtonClicked(); });
        // Has the same position and size as the respawn button, so the menu swaps the two: one is
        // shown while the other is hidden.
        menu->loadingPanel = Place(Child(*menu->respawnPanel, "LoadingPanel", false), {-125.0f, -225.0f}, kButton);
        dialog_look::Caption(*menu->loadingPanel, "LoadingMenuText", 26.0f);
        // Added to the root and not to the respawn panel, so the way out remains when that panel
        // is hidden after a lost connection.
        AddButton(root, "MenuButton", "LeaveMatchButton", {125.0f, -225.0f}, [menu] { menu->OnMenuButtonClicked(); },
                  kGrey, false);
        menu->connectionErrorPanel = Stretched(Child(root, "ConnectionErrorPanel", false));
        Label(*menu->connectionErrorPanel, "Title", "ConnectionErrorMenuTitle", {0.0f, 60.0f}, 32.0f);
        AddMessage(*menu->connectionErrorPanel, "Message", "ServerDisconnectionErrorMessage", {0.0f, -20.0f});
    });
    templates.Register(DaruzIdezazGameOverMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* menu = Root<DaruzIdezazGameOverMenu>(root);
        Card(root, {700.0f, 440.0f});
        Label(root, "Title", "DaruzIdezazGameOverMenuTitle", {0.0f, 170.0f}, 40.0f, kGold);
        menu->killerInfoPanel = AddKillerPanel(root);
        // Three results 210 apart and 200 wide leave 10 units between them and reach from -310 to
        // 310, inside a card 700 wide.
        menu->rankText = AddResult(root, "Rank", "MatchResultRank", {-210.0f, -70.0f});
        menu->scoreText = AddResult(root, "Score", "MatchResultScore", {0.0f, -70.0f});
        menu->killCountText = AddResult(root, "KillCount", "MatchResultKills", {210.0f, -70.0f});
        AddButton(root, "OKButton", "OkButton", {0.0f, -170.0f}, [menu] { menu->OnOKClick(); });
        menu->addFriendButton = AddInviteFriendButton(root, {0.0f, 110.0f});
        menu->deathTypeExplanation = Child(root, "DeathTypeExplanation")->AddComponent<SnakeDeathTypeExplanation>();
    });
    templates.Register(DaruzIdezazEndLoseMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* menu = Root<DaruzIdezazEndLoseMenu>(root);
        Card(root, {620.0f, 440.0f});
        Label(root, "Title", "DaruzIdezazEndLoseMenuTitle", {0.0f, 170.0f}, 40.0f, kGold);
        Label(root, "WinnerTitle", "DaruzIdezazEndLoseMenuWinner", {0.0f, 95.0f}, 24.0f, kSoft);
        engine::GameObject* name = Place(Child(root, "WinnerNameText"), {0.0f, 50.0f}, {560.0f, 50.0f});
        menu->winnerNameText = Style(name->AddComponent<engine::Text>(), 36.0f);
        menu->scoreText = AddResult(root, "Score", "MatchResultScore", {-130.0f, -50.0f});
        menu->killCountText = AddResult(root, "KillCount", "MatchResultKills", {130.0f, -50.0f});
        // The main choice, which also answers Return; the main menu button beside it does not.
        AddButton(root, "RestartButton", "PlayAgainButton", {-125.0f, -170.0f},
                  [menu] { menu->OnRestartButtonClick(); });
        AddButton(root, "MenuButton", "MainMenuButton", {125.0f, -170.0f}, [menu] { menu->OnMenuButtonClick(); },
                  kGrey, false);
    });
    templates.Register(DaruzIdezazVictoryMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* menu = Root<DaruzIdezazVictoryMenu>(root);
        Card(root, {620.0f, 400.0f});
        Label(root, "Title", "DaruzIdezazVictoryMenuTitle", {0.0f, 150.0f}, 48.0f, kGold);
        Label(root, "Text", "DaruzIdezazVictoryMenuText", {0.0f, 85.0f}, 26.0f);
        menu->scoreText = AddResult(root, "Score", "MatchResultScore", {-130.0f, -10.0f});
        menu->killCountText = AddResult(root, "KillCount", "MatchResultKills", {130.0f, -10.0f});
        // The single way on from this screen, so it takes the Return key.
        AddButton(root, "RewardsButton", "RewardsButton", {0.0f, -150.0f}, [menu] { menu->OnRewardsButtonClicked(); });
    });
    templates.Register(DaruzIdezazSpectateMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* menu = Root<DaruzIdezazSpectateMenu>(root);
        // Over the match, out of the way: who is followed at the top, the exits at the bottom.
        menu->playerNameText = AddSpectateBar(root);
        menu->addFriendButton = AddInviteFriendButton(root, {0.0f, 140.0f}, {0.5f, 0.0f});
        // Starts hidden near the middle of the screen; the menu gets the pointer so that it can
        // show the loss of the connection.
        menu->disconnectedPanel = Place(Child(root, "DisconnectedPanel", false), {0.0f, 40.0f}, {560.0f, 60.0f});
        Fill(*menu->disconnectedPanel, {0.45f, 0.1f, 0.1f, 0.85f});
        Label(*menu->disconnectedPanel, "Text", "ConnectionLost", {0.0f, 0.0f}, 28.0f);
        // The snakes still in the match, top right.
        engine::GameObject* count = Place(Child(root, "PlayerCount"), {-140.0f, -50.0f}, {240.0f, 48.0f}, {1.0f, 1.0f});
        Fill(*count, {0.0f, 0.0f, 0.0f, 0.5f});
        // The caption covers x -115 to 45 and the number's box 45 to 115, so the two meet without
        // overlapping and fit the 240 wide strip.
        dialog_look::Label(*count, "Title", "SpectateMenuSnakesLeft", {-35.0f, 0.0f}, {160.0f, 44.0f}, 20.0f, kSoft);
        engine::GameObject* countLabel = Place(Child(*count, "CountLabel"), {80.0f, 0.0f}, {70.0f, 44.0f});
        // The counter is a component of its own on the strip, and it gets its label here,
        // separately from the menu's widgets.
        count->AddComponent<DaruzIdezazPlayerCount>()->countLabel = Style(countLabel->AddComponent<engine::Text>(), 30.0f);
        // Three buttons at x -240, 0 and 240 with a width of 220 leave gaps of 20. The anchor is
        // the bottom edge, so y 60 is measured upwards from there. The middle button is the one
        // that takes Return.
        AddButton(root, "NextSnakeButton", "SpectateMenuNextButton", {-240.0f, 60.0f},
                  [menu] { menu->OnNextSnakeButtonClick(); }, kGrey, false, {0.5f, 0.0f});
        AddButton(root, "QuitSpectatingButton", "PlayAgainButton", {0.0f, 60.0f},
                  [menu] { menu->OnQuitSpectatingButtonClick(); }, dialog_look::kPrimaryColor, true, {0.5f, 0.0f});
        AddButton(root, "MenuButton", "MainMenuButton", {240.0f, 60.0f}, [menu] { menu->OnMenuButtonClick(); }, kGrey,
                  false, {0.5f, 0.0f});
    });
    templates.Register(SpectatingModeOverlay::PREFAB_PATH, [](engine::GameObject& root) {
        auto* menu = Root<SpectatingModeOverlay>(root);
        menu->playerNameText = AddSpectateBar(root);
        // Neither button of this overlay answers Return, so that key neither changes the followed
        // snake nor leaves the match.
        AddButton(root, "NextSnakeButton", "SpectateMenuNextButton", {-125.0f, 60.0f},
                  [menu] { menu->OnNextSnakeButtonClick(); }, kGrey, false, {0.5f, 0.0f});
        AddButton(root, "QuitSpectatingButton", "LeaveMatchButton", {125.0f, 60.0f},
                  [menu] { menu->OnQuitSpectatingButtonClick(); }, kGrey, false, {0.5f, 0.0f});
    });
}

// ---------------------------------------------------------------- the menus' face

struct ModeMenus::Adapters {
    // Tells which controller the set was built for. Of the adapters, `match` is always made, while
    // the others stay null when the controller lacks the manager in question, so the menus have to
    // expect null for them.
    engine::WeakRef<GameController> controller;
    std::unique_ptr<ControllerMatch> match;
    std::unique_ptr<DeathMatchRound> deathMatch;
    std::unique_ptr<EndlessRound> endless;
    std::unique_ptr<DaruzIdezazRound> daruzIdezaz;
    std::unique_ptr<Spectating> spectating;
};

// Both pointers are borrowed. With a null reviver the Endless adapter treats a revive's items as
// equipped at once.
ModeMenus::ModeMenus(IModeMenuFlows* flows, IGameItemsReviver* reviver) : flows_(flows), reviver_(reviver) {}
// Defined here, where Adapters is a complete type; a unique_ptr to it could not be destroyed where
// it is merely declared.
ModeMenus::~ModeMenus() = default;

// Returns the adapters for a controller and reuses the last set as long as the controller is the
// same. Reuse matters: menus opened one after the other share the same events, and the client gets
// one disconnect listener for the set instead of one per menu.
ModeMenus::Adapters* ModeMenus::For(GameController* controller) {
    if (controller == nullptr) return nullptr;
    // Compares through the weak reference, so a controller that has been destroyed does not count
    // as a match.
    if (adapters_ != nullptr && adapters_->controller.Get() == controller) return adapters_.get();
    auto adapters = std::make_unique<Adapters>();
    adapters->controller = controller;
    adapters->match = std::make_unique<ControllerMatch>(*controller);
    // The managers are looked up once, when the set is built, so they have to be in place before
    // the first menu of the match opens.
    if (DeathMatchManager* m = controller->deathMatchManager())
        adapters->deathMatch = std::make_unique<DeathMatchRound>(*m);
    if (EndlessManager* m = controller->endlessManager()) adapters->endless = std::make_unique<EndlessRound>(*m, reviver_);
    if (DaruzIdezazManager* m = controller->daruzIdezazManager())
        adapters->daruzIdezaz = std::make_unique<DaruzIdezazRound>(*m, *controller);
    if (SpectatorManager* s = controller->spectatorManager()) adapters->spectating = std::make_unique<Spectating>(*s);
    // Replaces the old set once the new one is complete. Pointers handed out from the old set end
    // here, so menus of an earlier controller must not use theirs after this.
    adapters_ = std::move(adapters);
    return adapters_.get();
}

void ModeMenus::TryShowDeathTip(SnakeDeathType deathType, std::function<void()> callback) {
    flows().TryShowDeathTip(deathType, std::move(callback));
}

void ModeMenus::OpenEndlessGameOverMenu(std::uint32_t score, int killCount, SnakeModel* /*killerModel*/,
                                        std::uint8_t killerId, SnakeDeathType deathType) {
    Adapters* a = For(GameController::instance);
    if (a == nullptr) return;
    // The killer is passed on by id alone, widened from a byte to int, and the model is ignored.
    // The Endless adapter may be null here.
    EndlessGameOverMenu::Create({a->match.get(), a->endless.get(), &flows()}, score, killCount, killerId, deathType);
}

void ModeMenus::ShowConnectionErrorMenu(const std::string& messageIdentifier, AnalyticsErrorMessage reason) {
    // The hook is optional; without one the message is dropped and no menu opens.
    if (connectionErrorMenu) connectionErrorMenu(messageIdentifier, reason);
}

void ModeMenus::OpenDeathMatchDieMenu(SnakeModel* /*killerModel*/, std::uint8_t killerId, SnakeDeathType deathType) {
    Adapters* a = For(GameController::instance);
    if (a == nullptr) return;
    DeathMatchDieMenu::Create({a->match.get(), a->deathMatch.get(), &flows()}, killerId, deathType);
}

bool ModeMenus::IsAnyMenuOpen() const { return MenuBase::topMenu() != nullptr; }

void ModeMenus::BackToRootMenu() {
    // Starts from the top menu, which leads back to the root itself; with no menu open there is
    // nothing to do.
    if (MenuBase* top = MenuBase::topMenu()) top->BackToRootMenu();
}

void ModeMenus::OpenDeathMatchTimeUpMenu() {
    Adapters* a = For(GameController::instance);
    if (a == nullptr) return;
    DeathMatchTimeUpMenu::Create({a->match.get(), a->deathMatch.get(), &flows()});
}

void ModeMenus::OpenDaruzIdezazVictoryMenu(std::uint32_t score, int kills) {
    Adapters* a = For(GameController::instance);
    if (a == nullptr) return;
    // The DaruzIdezaz menus take a fourth pointer, for spectating, because the player may go on
    // watching. It is null when the controller has no spectator manager.
    DaruzIdezazVictoryMenu::Create({a->match.get(), a->daruzIdezaz.get(), &flows(), a->spectating.get()}, score,
                                   kills);
}

void ModeMenus::OpenDaruzIdezazGameOverMenu(int rank, std::uint32_t score, int kills, std::uint8_t killerId,
                                            SnakeDeathType deathType) {
    Adapters* a = For(GameController::instance);
    if (a == nullptr) return;
    DaruzIdezazGameOverMenu::Create({a->match.get(), a->daruzIdezaz.get(), &flows(), a->spectating.get()}, rank,
                                    score, kills, killerId, deathType);
}

void ModeMenus::OpenDaruzIdezazEndLoseMenu() {
    Adapters* a = For(GameController::instance);
    if (a == nullptr) return;
    DaruzIdezazEndLoseMenu::Create({a->match.get(), a->daruzIdezaz.get(), &flows(), a->spectating.get()});
}

// ---------------------------------------------------------------- the controller's menus

void ModeGameControllerMenus::ReturnToMainMenu(std::optional<GameMode> selectGameMode) {
    // Stored before the main menu is loaded, so that it is there to be read during the load. An
    // empty value also overwrites the choice of an earlier match.
    MainMenuSelection::selectedGameMode = selectGameMode;
    if (loadMainMenu) loadMainMenu();
}

void ModeGameControllerMenus::OpenQuitApplicationConfirm(const std::string& titleIdentifier) {
    // An optional hook, like the one for the countdown below: left unset, the call does nothing.
    if (openQuitApplicationConfirm) openQuitApplicationConfirm(titleIdentifier);
}

void ModeGameControllerMenus::OpenCountdownMenu(float serverStartTime) {
    if (openCountdownMenu) openCountdownMenu(serverStartTime);
}

// Opens the overlay with an adapter of its own instead of the one that ModeMenus caches, so the
// two can be used without each other.
void ModeGameControllerMenus::OpenSpectatingOverlay() {
    GameController* controller = GameController::instance;
    SpectatorManager* manager = controller != nullptr ? controller->spectatorManager() : nullptr;
    if (manager == nullptr) return;
    // Kept in a member because the overlay receives a raw pointer to it. Opening the overlay again
    // destroys the former adapter, so an overlay that used it must be gone by then.
    spectating_ = std::make_unique<Spectating>(*manager);
    // The controller needs no second check here: a manager that is not null can have come only
    // from a controller that is not null.
    SpectatingModeOverlay::Create(spectating_.get(), controller->uiCamera());
}

}  // namespace brenmoor
