#pragma once
// The guild sections of the social inbox. The applications section lists the players who
// applied to the player's guild, with accept and reject, for those who may answer them; the
// invitations section lists the invitations the player received, naming the member who
// invited and, once fetched (in batches, each guild once for the section's life), the guild.
// Accepting an invitation while in a guild asks first and then leaves the old guild. Each
// section raises EntriesChangedEvent when its rows change, for the inbox to re-lay itself out.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/nodes/GuildLibrary.h"
#include "data/nodes/GuildNodes.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/cards/NotificationCounter.h"
#include "menus/friends/FriendEntries.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
namespace guilds {
class IGuildApplication;
class IGuildInvite;
}  // namespace guilds
class GuildBadge;
class GuildManager;

class GuildApplicationEntry final : public BaseFriendEntry {
public:
    engine::Event<GuildApplicationEntry*> DestroyedEvent;
    // The applicant's id as applied; the entry outlives neither the manager nor its list.
    std::string applicantUserId;
    GuildManager* guildManager = nullptr;

    void SetGuildApplication(const guilds::IGuildApplication& application, GuildManager* manager);
    void OnClickAcceptApplication();
    void OnClickRejectApplication();

protected:
    void OnDestruction() override;

private:
    void OnAnswer(const IBaseGuildResultNode* result);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class GuildApplicationsPanel final : public engine::Component {
public:
    engine::Event<> EntriesChangedEvent;
    engine::GameObject* root = nullptr;
    engine::Transform* entriesContainer = nullptr;
    std::string entryPrefab;
    GuildManager* guildManager = nullptr;

    void RefreshEntries();
    std::vector<GuildApplicationEntry*> entries() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Transform& container();
    engine::Subscription updated_;
};

class ReceivedGuildInviteEntry final : public BaseFriendEntry {
public:
    engine::Text* guildNameText = nullptr;
    GuildBadge* guildBadge = nullptr;
    engine::GameObject* guildNameRoot = nullptr;
    // The invitation as received (guild and sender), none before SetGuildInvite.
    std::optional<std::string> inviteGuildId;
    std::string inviteSenderId;
    // The invitation's guild, once fetched.
    std::unique_ptr<ExtendedGuildNode> guild;
    GuildManager* guildManager = nullptr;

    // The invitation's guild; without one, the fetched guild's; else empty.
    std::string guildId() const;
    void SetGuildInvite(const guilds::IGuildInvite& invite, GuildManager* manager);
    void SetGuild(const IExtendedGuildNode& node);
    void OnClickAcceptInvite();
    void OnClickRejectInvite();

protected:
    void OnDestruction() override;

private:
    void Join();
    void OnAnswer(const IBaseGuildResultNode* result);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class GuildInvitesPanel final : public engine::Component {
public:
    engine::Event<> EntriesChangedEvent;
    engine::GameObject* root = nullptr;
    engine::Transform* entriesContainer = nullptr;
    std::string entryPrefab;
    GuildManager* guildManager = nullptr;
    std::vector<engine::WeakRef<ReceivedGuildInviteEntry>> entries;
    std::vector<std::shared_ptr<IGuildRequest>> requests;
    // Every guild fetched, kept for the section's life.
    std::vector<std::unique_ptr<ExtendedGuildNode>> cachedGuilds;

    void RefreshEntries();
    std::vector<ReceivedGuildInviteEntry*> rows() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateEntries();
    void GetGuilds();
    void SetGuilds();
    void CancelRequests();
    engine::Transform& container();

    engine::Subscription updated_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The guilds tab never shows a number.
class GuildsNotificationCounter final : public NotificationCounter {
public:
    int32_t GetCount() override { return 0; }
};

}  // namespace brenmoor
