#pragma once
// Managing a member from their row: the role button shows the member's role and is offered only
// when the local user may change that role or remove the member; it opens a small menu with the
// member's badge, flag and name, their role (shown, or edited with a carousel of the roles the
// local user may give) and a remove button. The menu closes when the member leaves or is kicked.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/SocialNodeCache.h"
#include "data/nodes/GuildLibrary.h"
#include "data/saves/SaveNodeExtensions.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class GuildManager;
class GuildOptionDisplay;
class GuildOptionInput;
class IBaseGuildResultNode;
class IGuildRequest;
class ISocialEntry;
class PlayerBadge;

class EditGuildUserButton final : public engine::Component {
public:
    engine::Text* roleText = nullptr;
    GuildManager* guildManager = nullptr;
    std::shared_ptr<const ISocialEntry> socialEntry;
    Role otherRole = Role::Member;

    void Initialize(std::shared_ptr<const ISocialEntry> socialEntry, Role otherRole);
    void RefreshRole(Role role);
    void RefreshState();
    bool hasPermission() const;
    void OnClickUpdate();
};

class EditGuildUserMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Guilds/EditGuildUserMenu";

    PlayerBadge* playerBadge = nullptr;
    engine::Image* flagImage = nullptr;
    engine::Text* nameText = nullptr;
    engine::GameObject* roleDisplayRoot = nullptr;
    GuildOptionDisplay* roleDisplay = nullptr;
    engine::GameObject* roleEditRoot = nullptr;
    GuildOptionInput* roleInput = nullptr;
    engine::GameObject* removeUserButton = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    GuildManager* guildManager = nullptr;
    std::shared_ptr<const ISocialEntry> socialEntry;
    Role otherRole = Role::Member;
    std::string localUserId;
    // The roles offered, in the carousel's order.
    std::vector<Role> roles;
    std::shared_ptr<IGuildRequest> request;

    // Over the top menu.
    static EditGuildUserMenu* Create(std::shared_ptr<const ISocialEntry> socialEntry, Role otherRole);
    void Show(std::shared_ptr<const ISocialEntry> socialEntry, Role otherRole);

    std::string otherUserId() const;
    std::optional<Role> selectedRole() const;
    bool hasUpdateRolePermission() const;
    bool hasRemoveUserPermission() const;
    bool editing() const;
    bool loading() const { return request != nullptr; }

    void OnClickEditRole();
    void OnClickCancelEditRole();
    void OnClickConfirmEditRole();
    void OnClickRemoveUser();

    void OnDestroy() override;

private:
    void SetUpRoleOption();
    void ShowEditPart(bool editing);
    void RemoveConfirmed();
    void OnAnswer(const IBaseGuildResultNode* result);
    void OnMemberGone(const std::string& userId);
    void Close();

    std::vector<engine::Subscription> listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The member menu's and the role button's templates.
void RegisterGuildMemberMenuTemplates();

}  // namespace brenmoor
