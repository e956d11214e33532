#pragma once
// Game actions that show one menu as a step of the application flow; each ends when its menu
// is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/app/IGameAction.h"
#include "core/utils/AssetReference.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

class MenuBase;

// An action that ends when the menu it opened is destroyed. The menu may outlive the action
// (a reset queue drops it); the menu's handler then finds the action gone.
class MenuGameAction : public IGameAction {
protected:
    void EndWhenDestroyed(MenuBase* menu);

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Shows a menu on top of the chain without hiding it.
class ShowMenuGameAction final : public MenuGameAction {
public:
    explicit ShowMenuGameAction(AssetReference menuReference) : menuReference_(std::move(menuReference)) {}
    explicit ShowMenuGameAction(std::string menuPrefab) : menuPrefab_(std::move(menuPrefab)) {}
    void Start() override;
    // The address the menu was made from.
    std::string address() const;

private:
    std::optional<AssetReference> menuReference_;
    std::string menuPrefab_;
};

class ShowGameCenterUnavailableAction final : public MenuGameAction {
public:
    explicit ShowGameCenterUnavailableAction(std::string title) : title(std::move(title)) {}
    std::string title;
    void Start() override;
};

class ShowGooglePlayUnavailableAction final : public MenuGameAction {
public:
    explicit ShowGooglePlayUnavailableAction(std::string title) : title(std::move(title)) {}
    std::string title;
    void Start() override;
};

enum class JoinFriendError : int32_t {
    FriendNotFound = 0,
    PresenceNotFound = 1,
    PresenceNotOnline = 2,
    PresenceContextNotFound = 3,
    PresenceGameModeInvalid = 4,
    ClientVersionAheadOfGameServer = 5,
    ClientVersionBehindGameServer = 6,
    ServerFull = 7,
};
BRENMOOR_ENUM(JoinFriendError, FriendNotFound, PresenceNotFound, PresenceNotOnline, PresenceContextNotFound,
              PresenceGameModeInvalid, ClientVersionAheadOfGameServer, ClientVersionBehindGameServer, ServerFull)

class ShowJoinFriendConnectionErrorMenuGameAction final : public MenuGameAction {
public:
    static constexpr const char* SERVER_FULL_PREFAB = "Prefabs/JoinFriendServerFullErrorMenu";
    static constexpr const char* CONNECTION_ERROR_PREFAB = "Prefabs/JoinFriendConnectionErrorMenu";

    ShowJoinFriendConnectionErrorMenuGameAction(JoinFriendError error, std::string friendUserId)
        : error(error), friendUserId(std::move(friendUserId)) {}
    JoinFriendError error;
    std::string friendUserId;
    // Opens the error menu over the previous menu (the root sets it); unset, the plain dialog
    // of the template shows the reason.
    using MenuOpener = std::function<MenuBase*(JoinFriendError, const std::string& friendUserId, MenuBase* prevMenu)>;
    static void SetMenuOpener(MenuOpener opener);
    void Start() override;
    static const char* PrefabOf(JoinFriendError error) {
        return error == JoinFriendError::ServerFull ? SERVER_FULL_PREFAB : CONNECTION_ERROR_PREFAB;
    }
};

}  // namespace brenmoor
