#pragma once
// The menus that start or join a party lobby: each asks the matchmaker for a lobby token,
// lets the player pick a power-up, equips it through the backend, connects the lobby and
// then gives way to the lobby menu, which takes the lobby over. A failed attempt shows the
// server error dialog and closes the start menu; the two version errors have their own
// dialogs. Leaving a start menu cancels its token request; an equip request already sent
// only loses its callback, because the power-up was taken locally and the backend must
// still hear of it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/GameMode.h"
#include "data/descriptions/LobbyDescription.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "net/realtime/Lobby.h"

namespace brenmoor::engine {
class Button;
class GameObject;
class InputField;
class Transform;
}  // namespace brenmoor::engine

namespace brenmoor {

class GuestManager;
class IMatchmakerService;
class ILoadingScreen;
class IRequest;
class LobbyTokenResponse;
class MenuBase;
class PowerUpDescription;
class PowerupSelectionMenu;
class ProfanityFilterDescription;

// A typed code cut to the description's longest code (when one is configured), as the code
// input limits it.
std::string FilterGameCode(std::string_view typed, const LobbyDescription& description);

// What the start menus ask of the application; the root fills it and tests replace it.
struct StartLobbyServices {
    IMatchmakerService* matchmaker = nullptr;
    ILoadingScreen* loadingScreen = nullptr;
    // A new lobby with its guest manager.
    std::function<std::pair<std::unique_ptr<Lobby>, std::unique_ptr<GuestManager>>()> makeLobby;
    // Selects the mode and power-up and equips them; `done` runs once the backend confirmed.
    std::function<std::shared_ptr<IRequest>(GameMode, const PowerUpDescription*, std::function<void()> done)> equip;
    // Replaces the power-up choice of the join menus (tests): answers the menu opened (null:
    // none opened, the callback has run or will run). Unset: the menu's own template opens.
    std::function<engine::Component*(GameMode, std::function<void(const PowerUpDescription*)>)> selectPowerUp;
    // The server error dialog from a template (empty: the standard one) with a message.
    std::function<void(std::string_view templateName, const std::string& message, std::function<void()> closed)>
        showServerError;

    static StartLobbyServices& Get();
};

class StartLobbyMenu : public engine::Component {
public:
    static constexpr const char* VersionAhead = "LobbyVersionAhead";
    static constexpr const char* VersionBehind = "LobbyVersionBehind";
    static constexpr const char* VersionAheadTemplate = "Prefabs/Error/LobbyOldVersionErrorMenu";
    static constexpr const char* VersionAheadMessage = "DifferentVersionInviteError_Invited_OldVersion";
    static constexpr const char* VersionBehindMessage = "DifferentVersionInviteError_Invited_NewVersion";
    static constexpr const char* NoTokenMessage = "ServerDisconnectionErrorMessage";

    // Menus of the chain closed when the lobby menu replaces this one.
    int steps = 1;
    bool destroyLobby = false;
    std::string code;
    const PowerUpDescription* selectedPowerUpDescription = nullptr;
    LobbyDescription lobbyDescription;

    virtual bool isCreate() const { return true; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Lobby* lobby() const { return lobby_.get(); }
    bool hasTokenRequest() const { return matchmakerRequest_ != nullptr; }
    bool hasEquipRequest() const { return equipGameItemsRequest_ != nullptr; }
    // The typed text cut to the longest code (when one is configured).
    std::string FilterCode(std::string_view typed) const;

protected:
    virtual void ToggleInteractables(bool /*on*/) {}
    virtual std::shared_ptr<IRequest> GetToken(std::function<void(LobbyTokenResponse*)> callback) = 0;
    // The token arrived: by default go straight on to equipping and connecting.
    virtual void OnGetToken(const LobbyTokenResult& response) { TryJoinLobby(response); }
    virtual void OnServerErrorMenuClosed();
    // The analytics event of a lobby entered through this menu.
    virtual void SendAnalytics() = 0;

    void TryGetToken();
    void TryJoinLobby(const LobbyTokenResult& response);
    void OnConnectionFailed(const std::string& message);
    void ShowLoading(bool show);
    void CloseSelf();
    // Opens the power-up choice of the mode from the template over this menu; the callback gets
    // the choice (at once, with none, when no template exists). Answers the menu opened.
    engine::Component* OpenPowerUpSelection(const std::string& prefab, GameMode mode, bool hideThis,
                                            std::function<void(const PowerUpDescription*)> chosen);

private:
    void OnMatchmakerResponse(LobbyTokenResponse* response);
    void TryConnectToLobby();
    void OnConnected();
    void CreateLobbyMenu();

    std::unique_ptr<Lobby> lobby_;
    std::unique_ptr<GuestManager> guestManager_;
    std::shared_ptr<IRequest> matchmakerRequest_;
    std::shared_ptr<IRequest> equipGameItemsRequest_;
    LobbyTokenResult response_;
    engine::Subscription connectionFailed_;
    engine::Subscription updated_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Joins by a typed code; the power-up is chosen once the token names the lobby's mode.
class ManualJoinLobbyMenu final : public StartLobbyMenu {
public:
    static constexpr const char* PREFAB = "Prefabs/PlayWithFriends/ManualJoinLobbyMenu";
    std::string gameCodeInput;
    std::string powerupSelectionMenuPrefab = "Prefabs/PowerupSelectionMenu";
    bool interactable = true;
    // The template's code entry and join button, which follow `interactable`.
    engine::InputField* gameCodeField = nullptr;
    engine::Button* joinLobbyButton = nullptr;

    bool isCreate() const override { return false; }
    // Opens over the menu that holds the join button, hiding it; null without a template.
    static ManualJoinLobbyMenu* Create(MenuBase* holder);
    // Types into the code input (filtered).
    void SetInput(std::string_view typed) { gameCodeInput = FilterCode(typed); }
    bool IsValueValid(std::string_view value) const;
    // The join button: nothing unless the code's length is within the bounds.
    void TryJoinLobby();
    // The paste button: the clipboard's text into the code input (filtered as typed).
    void PasteCode();

protected:
    void ToggleInteractables(bool on) override {
        interactable = on;
        ShowControls();
    }
    std::shared_ptr<IRequest> GetToken(std::function<void(LobbyTokenResponse*)> callback) override;
    void OnGetToken(const LobbyTokenResult& response) override;
    void SendAnalytics() override;

private:
    void ShowControls();
};

// Joins the lobby of an invite at once.
class AutoJoinLobbyMenu final : public StartLobbyMenu {
public:
    static constexpr const char* PREFAB = "Prefabs/PlayWithFriends/AutoJoinLobbyMenu";
    std::string powerupSelectionMenuPrefab = "Prefabs/PowerupSelectionMenu";
    // The open power-up choice, while the player has not chosen.
    PowerupSelectionMenu* powerupSelectionMenu = nullptr;
    bool isCreate() const override { return false; }
    // Null without a template.
    static AutoJoinLobbyMenu* Create(const std::string& code);
    void Show(const std::string& code);
    // Backing out of the power-up choice closes this menu too.
    void Update() override;

protected:
    std::shared_ptr<IRequest> GetToken(std::function<void(LobbyTokenResponse*)> callback) override;
    void OnGetToken(const LobbyTokenResult& response) override;
    void OnServerErrorMenuClosed() override;
    void SendAnalytics() override;

private:
    engine::WeakRef<engine::Component> powerUpMenu_;
    bool watchingPowerUpMenu_ = false;
};

// Creates a lobby of a mode under a drawn or typed code.
class CreateLobbyStep2Menu final : public StartLobbyMenu {
public:
    static constexpr const char* PREFAB = "Prefabs/PlayWithFriends/CreateLobbyStep2Menu";
    static constexpr int32_t MAX_RANDOMIZE_ITERATIONS = LobbyDescription::MaxGameCodeAttempts;
    GameMode gameMode = GameMode::EndlessMode;
    std::string gameCodeInput;
    bool customized = false;
    bool createInteractable = false;
    bool invalidPanelShown = false;
    const ProfanityFilterDescription* profanityFilter = nullptr;
    // The template's widgets: the code's entry shows the code kept, the create button follows
    // `createInteractable` and the invalid-code notice `invalidPanelShown`.
    engine::InputField* gameCodeField = nullptr;
    engine::Button* createLobbyButton = nullptr;
    engine::GameObject* invalidGameCodePanel = nullptr;
    // Where the logo of the chosen mode goes.
    engine::Transform* gameModeLogoContainer = nullptr;

    // Opens over the top menu, hiding it, and draws a code; null without a template.
    static CreateLobbyStep2Menu* Create(GameMode mode, const PowerUpDescription* powerUp);
    void Show(GameMode mode, const PowerUpDescription* powerUp);
    void RandomizeGameCode();
    // The code input changed (typed: filtered first).
    void OnGameCodeChanged(std::string_view typed);
    bool IsValueValid(std::string_view value) const;
    void TryCreateLobby();

protected:
    void ToggleInteractables(bool on) override {
        createInteractable = on && IsValueValid(gameCodeInput);
        ShowControls();
    }
    std::shared_ptr<IRequest> GetToken(std::function<void(LobbyTokenResponse*)> callback) override;
    void SendAnalytics() override;

private:
    void ShowControls();
};

void RegisterStartLobbyMenus();

}  // namespace brenmoor
