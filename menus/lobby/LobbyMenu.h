#pragma once
// The party lobby's own screen: one row per guest (the leader first), the player count, the
// leader's start button (live with two guests or more), the guests' "created by" panel, and
// the hand-over to the game manager when the lobby server starts the match. The menu owns
// the lobby and its guest manager from the moment it opens and destroys both with itself.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "data/nodes/ISocialEntry.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class GameManager;
class GuestManager;
class GuestModel;
class Lobby;
class PlayerBadge;
class RTTIndicator;

// A guest as the player badge reads one: the profile fields the lobby collected, with the
// avatar and flag looked up by id.
class GuestSocialEntry final : public ISocialEntry {
public:
    void Set(const GuestModel* guest) { guest_ = guest; }
    const GuestModel* guest() const { return guest_; }

    const AvatarDescription* avatar() const override;
    const FlagDescription* flag() const override;
    std::string GetUserId() const override;
    std::string GetName() const override;
    bool GetUseFacebookAvatar() const override;
    bool GetUseFacebookName() const override;
    std::string GetFacebookId() const override;

private:
    const GuestModel* guest_ = nullptr;
};

// One guest's row: the guest's badge (name and avatar) and flag.
class GuestLobbyEntry final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/PlayWithFriends/GuestLobbyEntry";
    engine::Transform* flagContainer = nullptr;
    PlayerBadge* playerBadge = nullptr;
    engine::Text* guestName = nullptr;
    const GuestModel* guest = nullptr;
    void Refresh(const GuestModel& model);

private:
    GuestSocialEntry entry_;
};

class LobbyLeaderPanel final : public engine::Component {
public:
    engine::GameObject* startButton = nullptr;
    engine::GameObject* inactiveStartButton = nullptr;
    void Refresh(int guestCount);
};

class LobbyGuestPanel final : public engine::Component {
public:
    // Writes the leader's name into `createdByText`.
    PlayerBadge* leaderPlayerBadge = nullptr;
    engine::Text* createdByText = nullptr;
    // "WaitForStart" with the leader's name as the token "leader".
    engine::Text* waitForStartText = nullptr;
    void ShowLeader(const GuestModel& leader);
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();
    // Whenever the badge writes the leader's name.
    void OnLeaderUpdated();
    GuestSocialEntry leader_;
    engine::Subscription nameChanged_;
};

// The lobby's start countdown: "LobbyGameStartIn" with the time left once it is at most
// `showWarningFrom` seconds, then "LobbyGameStarting". Restarts each time it is shown.
class LobbyStartCountdown final : public engine::Component {
public:
    Lobby* lobby = nullptr;
    engine::Text* value = nullptr;
    float showWarningFrom = 10.0f;
    void OnEnable() override;

private:
    engine::Routine Countdown();
};

// What the lobby menu asks of the application; the root fills it and tests watch it.
struct LobbyMenuServices {
    // Requests the match of the lobby's code (the game manager's CreateGame).
    std::function<void(const std::string& gameCode)> createGame;
    // The server error dialog with a message; `closed` runs when it is dismissed.
    std::function<void(const std::string& message, std::function<void()> closed)> showServerError;

    static LobbyMenuServices& Get();
};

// A message over the lobby (not hiding it) with an OK button that closes it and then runs
// the callback.
class LobbyNotificationMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/PlayWithFriends/LobbyNotificationMenu";
    engine::Text* errorText = nullptr;

    // Null without a template.
    static LobbyNotificationMenu* Create(const std::string& messageIdentifier, std::function<void()> callback);
    void Show(const std::string& messageIdentifier, std::function<void()> callback);
    void OnOkClick();

private:
    std::function<void()> callback_;
};

class LobbyMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/PlayWithFriends/LobbyMenu";
    static constexpr const char* PromotedToLeader = "LobbyPromotedToLeader";
    static constexpr const char* LostConnection = "LostConnection";

    engine::Text* playersCountText = nullptr;
    engine::Text* gameCodeText = nullptr;
    // Where the logo of the lobby's mode goes.
    engine::Transform* gameModeLogoContainer = nullptr;
    engine::Transform* playersContainer = nullptr;
    LobbyLeaderPanel* leaderPanel = nullptr;
    LobbyGuestPanel* guestPanel = nullptr;
    LobbyStartCountdown* lobbyStartCountdown = nullptr;
    // The lobby channel's round trip.
    RTTIndicator* rttIndicator = nullptr;
    // The row template of a guest.
    std::string guestLobbyEntryPrefab = GuestLobbyEntry::PREFAB;
    std::vector<engine::GameObject*> leaderOnlyElements;
    int maxGuests = 0;

    // Opens the template on the current top menu and shows the lobby; null without a template.
    static LobbyMenu* Create(std::unique_ptr<Lobby> lobby, std::unique_ptr<GuestManager> guestManager);
    void Show(std::unique_ptr<Lobby> lobby, std::unique_ptr<GuestManager> guestManager);

    // The back button: the quit question, whose confirmation leaves the lobby.
    void OnBackClick();
    // Shares the lobby's code; the lobby keeps alive longer in the background meanwhile.
    void InviteViaShare();
    void OnApplicationPause(bool paused) override;
    // The invite-friends button: the friend list over this menu.
    void InviteFriends();
    // The leader's start button.
    void ReadyLobby();
    // Leaves the lobby (the back button's confirmed quit).
    void Quit();

    Lobby* lobby() const { return lobby_.get(); }
    GuestManager* guestManager() const { return guestManager_.get(); }
    // The guests' rows in list order.
    std::vector<GuestLobbyEntry*> Entries() const;

    void OnDestroy() override;

private:
    void OnGuestAdded(GuestModel& guest);
    void OnGuestUpdated(GuestModel& guest);
    void OnGuestRemoved(GuestModel& guest);
    void OnLeaderChanged(GuestModel& leader, GuestModel* previous);
    void OnStartGame(const std::string& gameCode);
    void OnDisconnect();
    void RefreshEntry(GuestModel& guest);
    void UpdatePlayerCount();
    void Close();
    void StopListening();

    std::unique_ptr<Lobby> lobby_;
    std::unique_ptr<GuestManager> guestManager_;
    std::map<const GuestModel*, GuestLobbyEntry*> guests_;
    std::vector<engine::Subscription> subscriptions_;
    engine::WeakRef<engine::Component> quitConfirm_;
    bool closing_ = false;
};

// Registers the lobby menu's template.
void RegisterLobbyMenus();

}  // namespace brenmoor
