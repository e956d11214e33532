#include "offline/backend/OfflineUserService.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include <fmt/format.h>

#include "core/app/BuildSettings.h"
#include "core/time/DateTime.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemReferences.h"
#include "data/items/PlayerItems.h"
#include "data/items/Rewards.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "data/saves/SaveNodeExtensions.h"
#include "data/utils/PlayerSkinUtils.h"
#include "engine/Log.h"
#include "offline/messenger/OfflineFakeMessenger.h"

namespace brenmoor {

namespace {

std::unique_ptr<LocalUserNode> CopyOf(const LocalUserNode& node) {
    return JsonNode::Create<LocalUserNode>(node.ToJSONString());
}

// A whole 32-bit number, all of the text.
bool ReadInt32(const std::string& text, int32_t& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

OfflineUserService::OfflineUserService(OfflineFakeMessenger* offlineFakeMessenger, Settings settings)
    : offlineFakeMessenger_(offlineFakeMessenger),
      localDataStorage_(settings.storage ? std::move(settings.storage) : std::make_shared<LocalDataStorage>()),
      hasGameStarted_(std::move(settings.hasGameStarted)),
      applicationVersion_(std::move(settings.applicationVersion)) {
    gameSaveNode_ = gameSerializer_.ReadGameSave(*localDataStorage_, localDataStorage_.get());
    if (!gameSaveNode_) KeepUnreadableSavesAside();
    // The credential is never in the file; the record gets it from the setting.
    if (gameSaveNode_ && gameSaveNode_->user) gameSaveNode_->user->secret = PlaceholderSecret();
}

void OfflineUserService::KeepUnreadableSavesAside() {
    // Files are there but none of them can be played from: the first GetOrCreateUser starts a
    // new save as on a new device, and the damaged files stay for whoever can mend them.
    const DateTime now = DateTime::UtcNow();
    const std::string tag = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.Year(), now.Month(), now.Day(),
                                        now.Hour(), now.Minute(), now.Second());
    const std::vector<std::string> kept =
        JsonGameSerializer<GameSaveNode>::KeepSavesAside(*localDataStorage_, localDataStorage_.get(), tag);
    if (kept.empty()) return;
    std::string names;
    for (const std::string& name : kept) names += (names.empty() ? "" : ", ") + name;
    engine::Log::Error("The offline save could not be read; a new save is started, and the unreadable "
                       "files are kept as " +
                           names,
                       "storage");
}

std::string OfflineUserService::PlaceholderSecret() {
    return BuildSettings::Get(OFFLINE_USER_SECRET_SETTING, DEFAULT_OFFLINE_USER_SECRET);
}

OfflineUserService::~OfflineUserService() { Destroy(); }

// ---- the record ----

const LocalUserNode* OfflineUserService::localUserNode() const {
    return gameSaveNode_ ? gameSaveNode_->user.get() : nullptr;
}

LocalUserNode* OfflineUserService::localUserNode() { return gameSaveNode_ ? gameSaveNode_->user.get() : nullptr; }

OwnDetailGuildNode* OfflineUserService::ownGuildNode() { return gameSaveNode_ ? gameSaveNode_->guild.get() : nullptr; }

void OfflineUserService::ownGuildNode(std::unique_ptr<OwnDetailGuildNode> node) {
    if (gameSaveNode_) gameSaveNode_->guild = std::move(node);
}

std::vector<std::unique_ptr<GuildApplicationNode>>* OfflineUserService::sentGuildApplicationNodes() {
    return gameSaveNode_ ? &gameSaveNode_->sentGuildApplications : nullptr;
}

const FriendsNode* OfflineUserService::friendsNode() const {
    return gameSaveNode_ ? gameSaveNode_->friends.get() : nullptr;
}

FriendsNode& OfflineUserService::EnsureFriends() {
    if (!gameSaveNode_) gameSaveNode_ = std::make_unique<GameSaveNode>();
    if (!gameSaveNode_->friends) gameSaveNode_->friends = std::make_unique<FriendsNode>();
    return *gameSaveNode_->friends;
}

void OfflineUserService::Flush() {
    if (hasGameStarted_ && hasGameStarted_()) {
        dirty_ = true;
        return;
    }
    ForceFlush();
}

void OfflineUserService::ForceFlush() {
    if (!gameSaveNode_) return;
    // The placeholder credential stays out of the file.
    std::optional<std::string> secret;
    if (gameSaveNode_->user) secret = std::exchange(gameSaveNode_->user->secret, std::nullopt);
    const bool written = gameSerializer_.WriteGameSave(*localDataStorage_, *gameSaveNode_);
    if (gameSaveNode_->user) gameSaveNode_->user->secret = std::move(secret);
    if (written) {
        dirty_ = false;
        if (std::exchange(lastSaveFailed_, false))
            engine::Log::Warning("The offline save is written again; nothing was lost", "storage");
    } else {
        // Kept in memory; the next save tries again. Told once, not at every retry.
        dirty_ = true;
        if (!std::exchange(lastSaveFailed_, true))
            engine::Log::Error("The offline save could not be written; the progress is kept in memory and the save "
                               "is tried again after each change, at the end of a match, in the background and "
                               "on quit",
                               "storage");
    }
}

void OfflineUserService::FlushIfDirty() {
    if (dirty_) ForceFlush();
}

void OfflineUserService::Destroy() {
    for (const auto& request : requests_)
        if (request) request->Cancel();
    requests_.clear();
}

void OfflineUserService::ResetUser() {
    auto tree = std::make_unique<GameSaveNode>();
    tree->user = std::make_unique<LocalUserNode>();
    tree->guild = std::make_unique<OwnDetailGuildNode>();
    tree->friends = std::make_unique<FriendsNode>();
    LocalUserNode& user = *tree->user;
    user.userId = OFFLINE_USER_ID;
    user.analyticsId = OFFLINE_USER_ID;
    user.secret = PlaceholderSecret();
    user.gameVersion = applicationVersion_;
    user.friendCode = OFFLINE_FRIEND_CODE;
    user.items.emplace();
    if (DescriptionDatabase::HasInstance()) {
        if (const auto* initial = DescriptionDatabase::instance().FindDescription<InitialItemsDescription>())
            user.items = initial->CreateItemNodes(uidPool_);
        if (const AvatarDescription* avatar = GetRandomAvatar())
            if (auto* profile = LocalUserNodeExtensions::FindItem<PlayerProfileItemNode>(user))
                profile->avatarId = avatar->id;
    }
    gameSaveNode_ = std::move(tree);
    ForceFlush();
}

void OfflineUserService::ApplyRewards(const RewardsDescription& rewardsDescription) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr) return;
    for (const auto& reward : rewardsDescription.CreateRewards(*user))
        if (reward) reward->Apply(*user, uidPool_);
    Flush();
}

const AvatarDescription* OfflineUserService::GetRandomAvatar() {
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    std::vector<const AvatarDescription*> free;
    for (const DescriptionLink& link : DescriptionDatabase::instance().FindDescriptionLinks<AvatarDescription>()) {
        const auto* avatar = DescriptionDatabase::instance().FindDescription<AvatarDescription>(link.id);
        if (avatar != nullptr && avatar->IsFree()) free.push_back(avatar);
    }
    if (free.empty()) return nullptr;
    return free[static_cast<size_t>(RandomUtils::RangeInt(0, static_cast<int32_t>(free.size())))];
}

// ---- the user ----

void OfflineUserService::GetOrCreateUser(const std::string&, UserCallback callback) {
    if (!gameSaveNode_ || !gameSaveNode_->IsUsableSave()) ResetUser();
    LocalUserNode& user = *gameSaveNode_->user;
    if (user.items)
        for (const auto& item : *user.items)
            if (item) uidPool_.RegisterId(item->uid);
    UserResultNode result;
    result.userNode = CopyOf(user);
    if (callback) callback(result);
}

// ---- friends and profiles ----

std::unique_ptr<SocialNode> OfflineUserService::GetSocialUserNode(const std::string& userId) const {
    return PlayerSkinUtils::GenerateRandomSocialUserNode(userId);
}

std::unique_ptr<BasicSocialNode> OfflineUserService::CreateBasicSocialNode(const SocialNode& socialNode) {
    auto basic = std::make_unique<BasicSocialNode>();
    basic->userId = socialNode.userId;
    basic->facebookId = socialNode.facebookId;
    if (const PlayerProfileItemNode* profile = socialNode.playerProfile.get()) {
        basic->avatarId = profile->avatarId;
        basic->flagId = profile->flagId;
        basic->name = profile->name;
        basic->useFacebookAvatar = profile->useFacebookAvatar;
        basic->useFacebookName = profile->useFacebookName;
    }
    return basic;
}

std::shared_ptr<IRequest> OfflineUserService::GetFriends(std::function<void(FriendsResultNode*)> callback) {
    auto result = std::make_shared<FriendsResultNode>();
    result->friendIds = friendsNode() != nullptr ? friendsNode()->friendIds : std::vector<std::string>();
    result->friendsMax = MAX_FRIEND_COUNT;
    return OfflineRequest::Create(kMinSocialDelay, kMaxSocialDelay, [result, callback = std::move(callback)] {
        if (callback) callback(result.get());
    });
}

void OfflineUserService::GetSocials(const std::vector<std::string>& userIds, SocialsCallback callback) {
    auto result = std::make_shared<SocialsResultNode>();
    result->socials.emplace();
    for (const std::string& id : userIds) result->socials->push_back(GetSocialUserNode(id));
    OfflineRequest::Create(kMinSocialDelay, kMaxSocialDelay, [result, callback = std::move(callback)] {
        if (callback) callback(*result);
    });
}

std::shared_ptr<IRequest> OfflineUserService::GetBasicSocials(
    const std::vector<std::string>& userIds, std::function<void(SocialProfilesResultNode*)> callback) {
    auto result = std::make_shared<SocialProfilesResultNode>();
    result->basicSocials.emplace();
    for (const std::string& id : userIds) result->basicSocials->push_back(CreateBasicSocialNode(*GetSocialUserNode(id)));
    return OfflineRequest::Create(kMinSocialDelay, kMaxSocialDelay, [result, callback = std::move(callback)] {
        if (callback) callback(result.get());
    });
}

std::shared_ptr<IRequest> OfflineUserService::FindSocialByFriendCode(
    const std::string& friendCode, std::function<void(SocialsResultNode*)> callback) {
    auto result = std::make_shared<SocialsResultNode>();
    result->socials.emplace();
    int32_t code = 0;
    if (ReadInt32(friendCode, code) && code % 2 == 0) result->socials->push_back(GetSocialUserNode(friendCode));
    return OfflineRequest::Create(kMinSocialDelay, kMaxSocialDelay, [result, callback = std::move(callback)] {
        if (callback) callback(result.get());
    });
}

void OfflineUserService::SendFriendInvite(const std::string& userId) {
    for (const auto& pending : requests_)
        if (pending && pending->userId() == userId) return;
    requests_.push_back(OfflineFriendRequest::Create(userId, kMinInviteDelay, kMaxInviteDelay,
                                                     [this, userId] { OnSendFriendInviteAccepted(userId); }));
}

void OfflineUserService::OnSendFriendInviteAccepted(const std::string& userId) {
    requests_.erase(std::remove_if(requests_.begin(), requests_.end(),
                                   [&](const auto& request) { return !request || request->userId() == userId; }),
                    requests_.end());
    FriendsNodeExtensions::AddFriend(EnsureFriends(), userId, false);
    Flush();
    if (offlineFakeMessenger_ != nullptr) offlineFakeMessenger_->CreateAddFriendMessage(userId);
}

void OfflineUserService::RejectFriendInvite(const std::string& messageId) {
    if (offlineFakeMessenger_ == nullptr) return;
    offlineFakeMessenger_->RemoveMessages(
        [&](const OfflineMessage& message) { return message.messageId == messageId; });
}

void OfflineUserService::AcceptFriendInvite(const std::string& messageId,
                                            std::function<void(ServerResultNode*)> callback) {
    const OfflineMessage* message =
        offlineFakeMessenger_ != nullptr ? offlineFakeMessenger_->FindMessage(messageId) : nullptr;
    ServerResultNode result;
    if (message == nullptr || message->senderUserId.empty()) {
        // No invite to accept: nothing changes and the caller learns why.
        result.error = "MessageNotFound";
        if (callback) callback(&result);
        return;
    }
    FriendsNodeExtensions::AddFriend(EnsureFriends(), message->senderUserId, false);
    Flush();
    offlineFakeMessenger_->RemoveMessages([&](const OfflineMessage& m) { return m.messageId == messageId; });
    if (callback) callback(&result);
}

void OfflineUserService::RemoveFriend(const std::string& userId) {
    FriendsNodeExtensions::RemoveFriend(EnsureFriends(), userId);
    Flush();
}

void OfflineUserService::AddFriendsWithFacebook(const std::vector<std::string>& facebookIds, const std::string&,
                                                std::function<void(FacebookFriendsResultNode*)> callback) {
    FriendsNode& friends = EnsureFriends();
    const int32_t room = MAX_FRIEND_COUNT - FriendsNodeExtensions::GetFriendCount(friends);
    auto result = std::make_shared<FacebookFriendsResultNode>();
    result->addedFriendIds.emplace();
    result->processedFacebookIds.emplace();
    result->retryFacebookIds.emplace();
    size_t next = 0;
    while (next < facebookIds.size() && static_cast<int32_t>(result->addedFriendIds->size()) < room) {
        const std::string& id = facebookIds[next++];
        result->processedFacebookIds->push_back(id);
        if (FriendsNodeExtensions::CanAddFriendWithFacebook(friends, id)) {
            FriendsNodeExtensions::AddFriend(friends, id, true);
            result->addedFriendIds->push_back(id);
        }
    }
    for (; next < facebookIds.size(); ++next) result->retryFacebookIds->push_back(facebookIds[next]);
    Flush();
    OfflineRequest::Create(kMinSocialDelay, kMaxSocialDelay, [result, callback = std::move(callback)] {
        if (callback) callback(result.get());
    });
}

}  // namespace brenmoor
