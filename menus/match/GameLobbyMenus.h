#pragma once
// The menus shown while a match connects and the server gathers players: the mode's waiting
// screen and, for DeathMatch and DaruzIdezaz, a grid of player slots that fills over the
// matchmaking time and is topped up with filler bots the same on every client of the match.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class Game;
class MenuBase;
class PlayerBadge;
class PlayerManager;
class PlayerModel;
class PlayerModelSocialEntry;
class SocialNode;
struct JoinGameReliableMessage;

class GameLobbyMenu : public engine::Component {
public:
    Game* game = nullptr;
    // Engine time when the menu's object started.
    float startTime = 0.0f;

    void Start() override;
    virtual void Show(Game* game);
    // The back button: ignored once the countdown has started.
    void OnBackClick();
    void OnDestroy() override;
    // Stops following the match's connection (the menu is being given up with it).
    void Detach() { Unsubscribe(); }

protected:
    void Unsubscribe();

private:
    void OnConnectionFailed(int status, const std::string& error);
    void OnDisconnected();
    void OnTimeOut();

    engine::Subscription failed_;
    engine::Subscription disconnected_;
    engine::Subscription timedOut_;
    engine::Subscription gameDestroyed_;
};

class GameLobbySlotEntry : public engine::Component {
public:
    engine::GameObject* onIcon = nullptr;
    engine::GameObject* offIcon = nullptr;
    PlayerBadge* playerBadge = nullptr;
    PlayerModel* player = nullptr;

    GameLobbySlotEntry();
    ~GameLobbySlotEntry() override;
    void SetOn(bool isOn, PlayerModel* player);
    // Shows the badge of the current player again (its profile has loaded).
    void RefreshBadge();

private:
    std::unique_ptr<PlayerModelSocialEntry> entry_;
};

class GameLobbySlotMenu : public GameLobbyMenu {
public:
    static constexpr const char* SLOT_ENTRY_PREFAB = "Prefabs/GameLobbySlotEntry";
    // ---- template
    // The address of one slot row's template.
    std::string slotEntryPrefab = SLOT_ENTRY_PREFAB;
    engine::Text* playerCountText = nullptr;
    engine::Transform* slotPanel = nullptr;

    PlayerManager* playerManager = nullptr;
    int displayedPlayerCount = 0;
    int maxPlayerCount = 0;
    // Engine real time at which matchmaking ends.
    std::optional<double> endTime;
    float waitTime = 0.0f;
    std::vector<GameLobbySlotEntry*> entries;
    std::vector<PlayerModel*> playerSlots;
    std::vector<std::unique_ptr<PlayerModel>> potentialBotPlayers;
    std::vector<int> botSlotIndexes;
    // The filler bots' profiles, kept while their descriptions load.
    std::vector<std::unique_ptr<SocialNode>> botUserNodes;

    GameLobbySlotMenu();
    ~GameLobbySlotMenu() override;
    void Show(Game* game) override;
    void Show(Game* game, int maxPlayerCount, float waitTime);
    void Refresh();
    void OnDestroy() override;

    // The join-game message: makes the filler bots and starts the filling schedule.
    void OnJoinGameMessage(const std::string& matchId, std::uint32_t matchmakingEndTime);
    // Makes the match's filler bots and starts filling the grid; matchmaking ends that many
    // seconds from now.
    void BeginFilling(const std::string& matchId, float secondsUntilEnd);
    void OnPlayerAdded(PlayerModel* player);
    void OnPlayerRemoved(PlayerModel* player);
    void OnDescriptionsLoaded(SocialNode* node);

private:
    engine::Routine FillingSchedule();
    void UnsubscribeSlots();

    engine::Subscription joinGame_;
    engine::Subscription playerAdded_;
    engine::Subscription playerRemoved_;
    engine::Subscription descriptionsLoaded_;
};

class EndlessLobbyMenu : public GameLobbyMenu {
public:
    static constexpr const char* PREFAB = "Prefabs/EndlessLobbyMenu";
    static EndlessLobbyMenu* Create();
};

class JoinFriendLobbyMenu : public GameLobbyMenu {
public:
    static constexpr const char* PREFAB = "Prefabs/JoinFriendLobbyMenu";
    static JoinFriendLobbyMenu* Create();
};

class DeathMatchLobbyMenu : public GameLobbySlotMenu {
public:
    static constexpr const char* PREFAB = "Prefabs/DeathMatchLobbyMenu";
    static constexpr int MAX_PLAYER_COUNT = 50;
    static constexpr float WAIT_TIME = 30.0f;
    static DeathMatchLobbyMenu* Create();
};

class DaruzIdezazLobbyMenu : public GameLobbySlotMenu {
public:
    static constexpr const char* PREFAB = "Prefabs/DaruzIdezazLobbyMenu";
    static constexpr int MAX_PLAYER_COUNT = 50;
    static constexpr float WAIT_TIME = 30.0f;
    static DaruzIdezazLobbyMenu* Create();
};

// The lobby menus' templates, and the makers the mode descriptions open them through.
void RegisterGameLobbyMenus();

}  // namespace brenmoor
