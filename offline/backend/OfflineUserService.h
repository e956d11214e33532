#pragma once
// The user service of a run without a backend: it plays the backend's user store on the
// device. The whole server-side record of the player (user, own guild, sent guild applications,
// friends) is one save tree, read from "json_save" (or its backup) when the service is made and
// written back after every change. Friends and public profiles are made up and answer after
// short random waits. The other offline services work on the same tree through it.
//
// Saving is skipped while a match is played, as the backend's record would not change mid-match
// either; the skipped change is remembered and written by the next save, or by FlushIfDirty,
// which the application calls when the match ends, when it goes to the background and when it
// quits. The application's hook says when a match is played: up to the asking of its results,
// so that the grant and the reward screens after it are saved before the player sees them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/offline/OfflineRequest.h"
#include "backend/services/IUserService.h"
#include "core/collections/IdPool.h"
#include "data/saves/DataStorage.h"
#include "data/saves/GameSaveNode.h"
#include "data/saves/JsonGameSerializer.h"

namespace brenmoor {

class AvatarDescription;
class OfflineFakeMessenger;
struct RewardsDescription;

class IOfflineUserService : public IUserService {
public:
    virtual const LocalUserNode* localUserNode() const = 0;
    virtual const IdPoolInt32& uidPool() const = 0;
    virtual void ResetUser() = 0;
    virtual void ApplyRewards(const RewardsDescription& rewardsDescription) = 0;
};

class OfflineUserService final : public IOfflineUserService {
public:
    static constexpr int32_t MAX_FRIEND_COUNT = 100;
    static constexpr int32_t OFFLINE_START_UID = 0;
    static constexpr const char* OFFLINE_USER_ID = "OfflineUserId";
    static constexpr const char* OFFLINE_FRIEND_CODE = "123456789";
    // The setting that holds the offline user's placeholder credential, and its default. The
    // credential is kept out of the save file.
    static constexpr const char* OFFLINE_USER_SECRET_SETTING = "OFFLINE_USER_SECRET";
    static constexpr const char* DEFAULT_OFFLINE_USER_SECRET = "OfflineUserSecret";

    struct Settings {
        // The data folder's storage; the application's own when none is given.
        std::shared_ptr<DataStorage> storage;
        // Whether a match is being played (saves wait until it is not).
        std::function<bool()> hasGameStarted;
        std::string applicationVersion = "0.1.0";
    };

    OfflineUserService(OfflineFakeMessenger* offlineFakeMessenger, Settings settings);
    ~OfflineUserService() override;
    OfflineUserService(const OfflineUserService&) = delete;
    OfflineUserService& operator=(const OfflineUserService&) = delete;

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }

    // ---- the user service ----
    void GetOrCreateUser(const std::string& analyticsId, UserCallback callback) override;
    std::shared_ptr<IRequest> GetFriends(std::function<void(FriendsResultNode*)> callback) override;
    void GetSocials(const std::vector<std::string>& userIds, SocialsCallback callback) override;
    std::shared_ptr<IRequest> GetBasicSocials(const std::vector<std::string>& userIds,
                                              std::function<void(SocialProfilesResultNode*)> callback) override;
    std::shared_ptr<IRequest> FindSocialByFriendCode(const std::string& friendCode,
                                                     std::function<void(SocialsResultNode*)> callback) override;
    void SendFriendInvite(const std::string& userId) override;
    void RejectFriendInvite(const std::string& messageId) override;
    // An id that names no stored message answers an error and changes nothing.
    void AcceptFriendInvite(const std::string& messageId, std::function<void(ServerResultNode*)> callback) override;
    void RemoveFriend(const std::string& userId) override;
    void AddFriendsWithFacebook(const std::vector<std::string>& facebookIds, const std::string& facebookToken,
                                std::function<void(FacebookFriendsResultNode*)> callback) override;
    void ShowServerErrorReloadMenu(const std::string&, const ServerResultNode*) override {}

    // ---- the offline record ----
    const LocalUserNode* localUserNode() const override;
    LocalUserNode* localUserNode();
    const IdPoolInt32& uidPool() const override { return uidPool_; }
    IdPoolInt32& uidPool() { return uidPool_; }
    void ResetUser() override;
    void ApplyRewards(const RewardsDescription& rewardsDescription) override;

    GameSaveNode* gameSaveNode() { return gameSaveNode_.get(); }
    void gameSaveNode(std::unique_ptr<GameSaveNode> node) { gameSaveNode_ = std::move(node); }
    // None without a tree.
    OwnDetailGuildNode* ownGuildNode();
    void ownGuildNode(std::unique_ptr<OwnDetailGuildNode> node);
    std::vector<std::unique_ptr<GuildApplicationNode>>* sentGuildApplicationNodes();
    const FriendsNode* friendsNode() const;

    // Saves unless a match is running; a skipped save is remembered.
    void Flush();
    // Saves whatever the state.
    void ForceFlush();
    // Writes a save that Flush skipped, whatever the state; nothing when there is none.
    void FlushIfDirty();
    bool isDirty() const { return dirty_; }
    // The last save tried could not be written (the progress since is only in memory).
    bool lastSaveFailed() const { return lastSaveFailed_; }
    // Stops every pending friend invite.
    void Destroy();

    // The made-up public profile of an id (the same for the same id).
    std::unique_ptr<SocialNode> GetSocialUserNode(const std::string& userId) const;
    static std::unique_ptr<BasicSocialNode> CreateBasicSocialNode(const SocialNode& socialNode);
    // A random free avatar; none when there is none.
    static const AvatarDescription* GetRandomAvatar();
    static std::string PlaceholderSecret();
    void OnSendFriendInviteAccepted(const std::string& userId);
    size_t pendingFriendInviteCount() const { return requests_.size(); }

private:
    static constexpr float kMinSocialDelay = 0.5f;
    static constexpr float kMaxSocialDelay = 3.0f;
    static constexpr float kMinInviteDelay = 5.0f;
    static constexpr float kMaxInviteDelay = 15.0f;

    FriendsNode& EnsureFriends();
    void KeepUnreadableSavesAside();

    OfflineFakeMessenger* offlineFakeMessenger_;
    std::shared_ptr<DataStorage> localDataStorage_;
    std::function<bool()> hasGameStarted_;
    std::string applicationVersion_;
    JsonGameSerializer<GameSaveNode> gameSerializer_;
    IdPoolInt32 uidPool_{OFFLINE_START_UID};
    std::unique_ptr<GameSaveNode> gameSaveNode_;
    std::vector<std::shared_ptr<OfflineFriendRequest>> requests_;
    bool dirty_ = false;
    bool lastSaveFailed_ = false;
    std::string name_ = "User";
    std::string url_;
};

}  // namespace brenmoor
