/*
 * Plays the guild backend against the offline record. Searches, guild lookups, received
 * applications and invites are invented anew on each call and stored nowhere, while the own guild
 * and the sent applications live in the record reached through the user service. Calls that change
 * that record edit it and save before any answer goes out, and what they hand back is a copy or a
 * named error. Creating a guild and the setting that disables invites belong to a second service
 * that works on the same record through the same helpers.
 */
#include "offline/backend/OfflineGuildService.h"

#include <algorithm>
#include <cmath>

#include "core/localization/ILocalization.h"
#include "core/time/IGameDateTime.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/AccountItems.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "data/saves/SaveNodeExtensions.h"
#include "data/utils/GuildUtils.h"
#include "offline/backend/OfflineUserService.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "ui/localization/LocalizationUtils.h"

namespace brenmoor {

namespace {

// Copies a node by writing it to JSON and parsing it again. The record and an answer each need a
// node of their own, since a node has one owner and a caller may change what it received.
template <class T>
std::unique_ptr<T> CopyGuildNode(const T& node) {
    return JsonNode::Create<T>(node.ToJSONString());
}

// A whole number from a inclusive to b exclusive: a when they are equal, and from b exclusive
// to a inclusive when b is below a (so Draw(1, 1) and Draw(1, 0) give 1).
int32_t Draw(int32_t a, int32_t b) { return RandomUtils::RangeInt(a, b); }

// A guild node without an id counts as no guild, so callers that test with this may dereference
// both the node and its id afterwards.
bool HasId(const OwnDetailGuildNode* guild) { return guild != nullptr && guild->id.has_value(); }

// Drops every occurrence of the id, duplicates included. An absent list stays absent rather than
// becoming an empty one.
void RemoveAll(std::optional<std::vector<std::string>>& list, const std::string& id) {
    if (list) list->erase(std::remove(list->begin(), list->end(), id), list->end());
}

}  // namespace

// ---- the shared part ----

LocalUserNode* BaseOfflineGuildService::localUserNode() const {
    // Null without a user service, and callers have to expect it.
    return offlineUserService != nullptr ? offlineUserService->localUserNode() : nullptr;
}

OwnDetailGuildNode* BaseOfflineGuildService::ownGuildNode() const {
    return offlineUserService != nullptr ? offlineUserService->ownGuildNode() : nullptr;
}

// Takes ownership of the node, and null clears the own guild. It can be const because the change
// is made in the user service, not here; without that service the node is destroyed on return.
void BaseOfflineGuildService::ownGuildNode(std::unique_ptr<OwnDetailGuildNode> node) const {
    if (offlineUserService != nullptr) offlineUserService->ownGuildNode(std::move(node));
}

std::string BaseOfflineGuildService::RandomId() { return RandomUtils::RandomCode(RANDOM_ID_LENGTH); }

const GuildDescription* BaseOfflineGuildService::Description() {
    return DescriptionDatabase::HasInstance() ? DescriptionDatabase::instance().FindDescription<GuildDescription>()
                                              : nullptr;
}

// Empty when there is no user or the user has no id. InventMembers reads an empty id as nobody to
// place.
std::string BaseOfflineGuildService::LocalUserId() const {
    const LocalUserNode* user = localUserNode();
    return user != nullptr ? user->userId.value_or(std::string()) : std::string();
}

// Prefers the game's clock, so that invented dates agree with the time the game shows, and falls
// back to the system's UTC time.
DateTime BaseOfflineGuildService::Now() const {
    return gameDateTime_ != nullptr ? gameDateTime_->NowUtc() : DateTime::UtcNow();
}

void BaseOfflineGuildService::Save() const {
    if (offlineUserService != nullptr) offlineUserService->Flush();
}

// ---- invented guilds ----

OfflineGuildService::OfflineGuildService(OfflineUserService* offlineUserService,
                                         OfflineFakeMessenger* offlineFakeMessenger, IGameDateTime* gameDateTime)
    : BaseOfflineGuildService(offlineUserService, gameDateTime), offlineFakeMessenger_(offlineFakeMessenger) {
    // The avatar ids are gathered once, here. If the database does not exist yet, the list stays
    // empty and the avatars of invented guilds are 0.
    if (!DescriptionDatabase::HasInstance()) return;
    for (const DescriptionLink& link : DescriptionDatabase::instance().FindDescriptionLinks<GuildAvatarDescription>())
        guildAvatarIds_.push_back(link.id);
}

int32_t OfflineGuildService::RandomAvatarId() const {
    // Must come before the draw: an empty range would give 0, which is no valid index into an
    // empty list.
    if (guildAvatarIds_.empty()) return 0;
    return guildAvatarIds_[static_cast<size_t>(RandomUtils::RangeInt(0, static_cast<int32_t>(guildAvatarIds_.size())))];
}

std::string OfflineGuildService::CurrentLanguage() {
    const ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->languageCode() : std::string("en");
}

namespace {

// The upper bound of the draw is exclusive, so passing the size reaches the last code and never
// goes past it.
std::string RandomLanguage() {
    const auto& codes = LocalizationConstants::languageIsoCodes;
    return std::string(codes[static_cast<size_t>(RandomUtils::RangeInt(0, static_cast<int32_t>(codes.size())))]);
}

// Leaves Private out, so guilds invented with it can be joined or applied to.
JoinPolicy PublicOrApply() { return RandomUtils::RangeInt(0, 2) == 0 ? JoinPolicy::Public : JoinPolicy::Apply; }
// Casts a drawn 0, 1 or 2, so it depends on the enum's values being numbered that way. Adding or
// renumbering a policy means changing the bound here.
JoinPolicy AnyJoinPolicy() { return static_cast<JoinPolicy>(RandomUtils::RangeInt(0, 3)); }
PlayStyle AnyPlayStyle() { return static_cast<PlayStyle>(RandomUtils::RangeInt(0, 2)); }

}  // namespace

// Fills the owner, manager and member lists with random ids and puts the given user into one of
// them. With no role given, a user gets a random one; with an empty user id, every place goes to
// an invented player.
void OfflineGuildService::InventMembers(DetailGuildNode& guild, const std::string& userId, std::optional<Role> role) {
    const GuildDescription* description = Description();
    const int32_t maxUsers = description != nullptr ? description->maxUsers : 0;
    // The counts are drawn so that owner, managers and members fit into maxUsers. With 50, members
    // range from 1 to 48; 48 members leave Draw(1, 1), one manager, which makes 50 with the owner,
    // and 10 members leave 1 to 38 managers, at most 49 in all.
    const int32_t memberCount = Draw(1, maxUsers - 1);
    // Without a description maxUsers is 0 and the bounds run backwards. One member then gives
    // Draw(1, -2), which can be -1, 0 or 1, so the loops below must cope with a count under 1, and
    // do so by not running.
    const int32_t managerCount = Draw(1, maxUsers - 1 - memberCount);
    if (!userId.empty() && !role) role = RandomUtils::PickRandom({Role::Member, Role::Manager, Role::Owner});
    const bool placed = !userId.empty() && role.has_value();
    // The user takes exactly one place: the owner's here, or the first slot of the list that
    // matches the role.
    guild.ownerUserId = placed && *role == Role::Owner ? userId : RandomId();
    guild.managerUserIds.emplace();
    for (int32_t i = 0; i < managerCount; ++i)
        guild.managerUserIds->push_back(i == 0 && placed && *role == Role::Manager ? userId : RandomId());
    guild.memberUserIds.emplace();
    for (int32_t i = 0; i < memberCount; ++i)
        guild.memberUserIds->push_back(i == 0 && placed && *role == Role::Member ? userId : RandomId());
    // Rules too small to leave the role a slot (none at all included) still hold the user who
    // joined: a join whose guild left the user out would read as not in the guild.
    if (placed && *role == Role::Manager && managerCount < 1) guild.managerUserIds->push_back(userId);
    // Runs only when the loop above had no slot to give, so the user is not listed twice.
    if (placed && *role == Role::Member && memberCount < 1) guild.memberUserIds->push_back(userId);
}

// Builds one search hit that agrees with the filters: a given language, policy or style is taken
// over, and a missing one is drawn. An empty language string counts as missing.
std::unique_ptr<SearchGuildNode> OfflineGuildService::CreateSearchGuildNode(
    const std::optional<std::string>& language, std::optional<JoinPolicy> joinPolicy,
    std::optional<PlayStyle> playStyle, const std::optional<std::string>& searchText) const {
    auto guild = std::make_unique<SearchGuildNode>();
    guild->id = RandomId();
    guild->avatarId = RandomAvatarId();
    // Working the searched text into the name makes the hit match the search: "Foxes" gives "Club
    // Foxes".
    guild->name = searchText && !searchText->empty() ? "Club " + *searchText : std::string("Club name");
    guild->description = "This is a club description";
    guild->language = language && !language->empty() ? *language : RandomLanguage();
    guild->joinPolicy = joinPolicy ? *joinPolicy : PublicOrApply();
    guild->playStyle = playStyle ? *playStyle : AnyPlayStyle();
    const GuildDescription* description = Description();
    // With 50 allowed users this gives 1 to 49, so a hit is never full; without a description
    // Draw(1, 0) gives 1.
    guild->numPlayers = Draw(1, description != nullptr ? description->maxUsers : 0);
    return guild;
}

// Only the id comes from the caller. The rest is drawn again each time, so asking twice for one id
// gives two different guilds.
std::unique_ptr<DetailGuildNode> OfflineGuildService::CreateDetailGuildNode(const std::string& guildId) const {
    auto guild = std::make_unique<DetailGuildNode>();
    guild->id = guildId;
    guild->avatarId = RandomAvatarId();
    guild->name = "Club name";
    guild->description = "This is a club description";
    guild->language = RandomLanguage();
    guild->joinPolicy = PublicOrApply();
    guild->playStyle = AnyPlayStyle();
    // The empty user id leaves the local player out of a guild that is merely being looked at.
    InventMembers(*guild, std::string(), std::nullopt);
    return guild;
}

// Carries no member lists. Without an id it draws one, and the language is the player's current
// one rather than a random one.
std::unique_ptr<ExtendedGuildNode> OfflineGuildService::CreateExtendedGuildNode(
    const std::optional<std::string>& guildId) const {
    auto guild = std::make_unique<ExtendedGuildNode>();
    guild->id = guildId ? *guildId : RandomId();
    guild->avatarId = RandomAvatarId();
    guild->name = "Club name";
    guild->description = "Club description";
    guild->language = CurrentLanguage();
    guild->joinPolicy = AnyJoinPolicy();
    guild->playStyle = AnyPlayStyle();
    return guild;
}

std::unique_ptr<BasicGuildNode> OfflineGuildService::CreateBasicGuildNode() const {
    auto guild = std::make_unique<BasicGuildNode>();
    guild->id = RandomId();
    guild->avatarId = RandomAvatarId();
    guild->name = "Club name";
    return guild;
}

// Builds the guild that the player belongs to, without storing it: the caller passes it on to the
// record. A missing id, role or policy is drawn at random.
std::unique_ptr<OwnDetailGuildNode> OfflineGuildService::CreateOwnGuildNode(const std::optional<std::string>& guildId,
                                                                            const std::string& userId,
                                                                            std::optional<Role> role,
                                                                            std::optional<JoinPolicy> joinPolicy) const {
    auto guild = std::make_unique<OwnDetailGuildNode>();
    guild->id = guildId ? *guildId : RandomId();
    guild->avatarId = RandomAvatarId();
    guild->name = "Own club";
    guild->description = "Own club description";
    guild->language = CurrentLanguage();
    guild->joinPolicy = joinPolicy ? *joinPolicy : AnyJoinPolicy();
    guild->playStyle = AnyPlayStyle();
    InventMembers(*guild, userId, role);
    guild->channel = OWN_GUILD_CHANNEL;
    return guild;
}

// Points into the record itself, so additions through it change the save data. Null without a user
// service.
std::vector<std::unique_ptr<GuildApplicationNode>>* OfflineGuildService::sentGuildApplicationNodes() const {
    return offlineUserService != nullptr ? offlineUserService->sentGuildApplicationNodes() : nullptr;
}

// ---- search and reads ----

std::shared_ptr<IGuildRequest> OfflineGuildService::FindRecommendedGuilds(const std::optional<std::string>& language,
                                                                          float casualRatio,
                                                                          Callback<ISearchGuildsResultNode> callback) {
    auto result = std::make_shared<SearchGuildsResultNode>();
    result->guilds.emplace();
    // The upper bound is exclusive, so there are 10 to 20 guilds.
    const int32_t n = RandomUtils::RangeInt(10, 21);
    // Rounded up, so a small ratio above zero still yields a casual guild. For n = 10 and a ratio
    // of 0.25, 2.5 becomes 3: indices 0 to 2 are casual and the other 7 competitive.
    const auto casual = static_cast<int32_t>(std::ceil(static_cast<double>(n) * static_cast<double>(casualRatio)));
    for (int32_t i = 0; i < n; ++i)
        result->guilds->push_back(CreateSearchGuildNode(
            language, std::nullopt, i < casual ? PlayStyle::Casual : PlayStyle::Competitive, std::nullopt));
    return Answer(result, std::move(callback));
}

// Hands every filter on to the invented guilds, so each hit fits the search and a search never
// comes back empty.
void OfflineGuildService::FindGuilds(const std::optional<std::string>& language, std::optional<JoinPolicy> joinPolicy,
                                     std::optional<PlayStyle> playStyle, const std::optional<std::string>& searchText,
                                     Callback<ISearchGuildsResultNode> callback) {
    auto result = std::make_shared<SearchGuildsResultNode>();
    result->guilds.emplace();
    const int32_t n = RandomUtils::RangeInt(10, 21);
    for (int32_t i = 0; i < n; ++i)
        result->guilds->push_back(CreateSearchGuildNode(language, joinPolicy, playStyle, searchText));
    Answer(result, std::move(callback));
}

void OfflineGuildService::GetGuild(const std::string& guildId, Callback<IDetailGuildResultNode> callback) {
    auto result = std::make_shared<DetailGuildResultNode>();
    result->guild = CreateDetailGuildNode(guildId);
    Answer(result, std::move(callback));
}

std::shared_ptr<IGuildRequest> OfflineGuildService::GetGuilds(const std::vector<std::string>& guildIds,
                                                              Callback<IGuildsResultNode> callback) {
    auto result = std::make_shared<GuildsResultNode>();
    result->guilds.emplace();
    // One guild per requested id, in the order asked; an id given twice yields two separate
    // guilds.
    for (const std::string& id : guildIds) result->guilds->push_back(CreateExtendedGuildNode(id));
    return Answer(result, std::move(callback));
}

// Ignores the user id, so any user asked about appears to be in some guild.
std::shared_ptr<IGuildRequest> OfflineGuildService::GetUserGuild(const std::string&,
                                                                 Callback<IBasicGuildResultNode> callback) {
    auto result = std::make_shared<BasicGuildResultNode>();
    result->guild = CreateBasicGuildNode();
    return Answer(result, std::move(callback));
}

// Reads the record instead of inventing anything. Without an own guild the result has no guild,
// but the list of applications is present even when it is empty.
void OfflineGuildService::GetOwnGuildInfo(Callback<IOwnGuildSummaryResultNode> callback) {
    auto result = std::make_shared<OwnGuildSummaryResultNode>();
    if (const OwnDetailGuildNode* own = ownGuildNode(); HasId(own)) result->guild = CopyGuildNode(*own);
    result->applications.emplace();
    if (const auto* sent = sentGuildApplicationNodes())
        for (const auto& application : *sent)
            if (application) result->applications->push_back(CopyGuildNode(*application));
    Answer(result, std::move(callback));
}

// Makes the player a plain member of a freshly invented guild that keeps the requested id, and
// puts it in the place of the stored own guild.
std::shared_ptr<IGuildRequest> OfflineGuildService::JoinGuild(const std::string& guildId,
                                                              Callback<IOwnDetailGuildResultNode> callback) {
    auto result = std::make_shared<OwnDetailGuildResultNode>();
    auto guild = CreateOwnGuildNode(guildId, LocalUserId(), Role::Member, JoinPolicy::Public);
    // The copy has to be taken before the move on the next statement, which leaves the local
    // pointer null.
    result->guild = CopyGuildNode(*guild);
    ownGuildNode(std::move(guild));
    Save();
    return Answer(result, std::move(callback));
}

// Invents 1 to 5 applications from random users, dated within the last five days. They differ on
// each call, so an application seen once cannot be found again by asking anew.
void OfflineGuildService::GetGuildApplications(Callback<IGuildApplicationsResultNode> callback) {
    auto result = std::make_shared<GuildApplicationsResultNode>();
    result->applications.emplace();
    const OwnDetailGuildNode* own = ownGuildNode();
    const DateTime now = Now();
    const int32_t n = RandomUtils::RangeInt(1, 6);
    for (int32_t i = 0; i < n; ++i) {
        auto application = std::make_unique<GuildApplicationNode>();
        // Without an own guild the applications carry no guild id, but they are still returned.
        application->guildId = own != nullptr ? own->id : std::nullopt;
        application->userId = RandomId();
        application->createdAt = RandomUtils::RandomDateTime(now.AddDays(-5), now);
        result->applications->push_back(std::move(application));
    }
    Answer(result, std::move(callback));
}

void OfflineGuildService::GetGuildInvites(Callback<IGuildInvitesResultNode> callback) {
    auto result = std::make_shared<GuildInvitesResultNode>();
    result->invites.emplace();
    const DateTime now = Now();
    // 0 to 2 invites, so the caller also meets the case of having none.
    const int32_t n = RandomUtils::RangeInt(0, 3);
    for (int32_t i = 0; i < n; ++i) {
        auto invite = std::make_unique<GuildInviteNode>();
        invite->guildId = RandomId();
        invite->senderId = RandomId();
        invite->createdAt = RandomUtils::RandomDateTime(now.AddDays(-5), now);
        result->invites->push_back(std::move(invite));
    }
    Answer(result, std::move(callback));
}

// ---- applications and invites ----

std::shared_ptr<IGuildRequest> OfflineGuildService::SendGuildApplication(
    const std::string& guildId, Callback<IGuildApplicationResultNode> callback) {
    // A player who already has a guild cannot apply to another, and nothing is recorded.
    if (HasId(ownGuildNode())) return Answer(Failure<GuildApplicationResultNode>("UserInGuild"), std::move(callback));
    auto application = std::make_unique<GuildApplicationNode>();
    application->guildId = guildId;
    application->userId = LocalUserId();
    application->createdAt = Now();
    auto result = std::make_shared<GuildApplicationResultNode>();
    auto* sent = sentGuildApplicationNodes();
    // There is no list to record the application in without a user, so this has to return before
    // the loop dereferences it.
    if (sent == nullptr) return Answer(Failure<GuildApplicationResultNode>("UserMissing"), std::move(callback));
    for (const auto& existing : *sent)
        if (application->Equals(existing.get())) return Answer(result, std::move(callback));
    if (offlineFakeMessenger_ != nullptr)
        offlineFakeMessenger_->CreateSendGuildApplicationNotificationMessage(LocalUserId());
    // Copied first, because the next statement gives the application away to the record.
    result->application = CopyGuildNode(*application);
    sent->push_back(std::move(application));
    Save();
    return Answer(result, std::move(callback));
}

// Shared by accepting and rejecting. The checks run in a fixed order, guild, then policy, then
// rank, and the first that fails names the error; the later ones rely on the guild found by the
// first.
void OfflineGuildService::AnswerApplication(const std::string& otherUserId, bool accept,
                                            Callback<IBaseGuildResultNode> callback) {
    const OwnDetailGuildNode* own = ownGuildNode();
    if (!HasId(own)) {
        Answer(Failure<BaseGuildResultNode>("UserNotInGuild"), std::move(callback));
        return;
    }
    if (own->joinPolicy != JoinPolicy::Apply) {
        Answer(Failure<BaseGuildResultNode>("GuildJoinPolicyInvalid"), std::move(callback));
        return;
    }
    const std::optional<Role> role = GuildNodeExtensions::GetRole(*own, LocalUserId());
    // A player who is not in the guild has no role and is refused like a plain member.
    if (!role || *role == Role::Member) {
        Answer(Failure<BaseGuildResultNode>("GuildPermissionsInsufficient"), std::move(callback));
        return;
    }
    // Accepting creates the two messages and leaves the member lists as they are; rejecting passes
    // the same checks and then only answers.
    if (accept && offlineFakeMessenger_ != nullptr) {
        offlineFakeMessenger_->CreateAcceptGuildApplicationMessage(LocalUserId(), otherUserId);
        offlineFakeMessenger_->CreateAcceptGuildApplicationNotificationMessagePayload(LocalUserId(), *own->id);
    }
    Answer(std::make_shared<BaseGuildResultNode>(), std::move(callback));
}

void OfflineGuildService::AcceptGuildApplication(const std::string& otherUserId,
                                                 Callback<IBaseGuildResultNode> callback) {
    AnswerApplication(otherUserId, true, std::move(callback));
}

void OfflineGuildService::RejectGuildApplication(const std::string& otherUserId,
                                                 Callback<IBaseGuildResultNode> callback) {
    AnswerApplication(otherUserId, false, std::move(callback));
}

void OfflineGuildService::SendGuildInvite(const std::string& otherUserId, Callback<IGuildInviteResultNode> callback) {
    const OwnDetailGuildNode* own = ownGuildNode();
    const std::string player = LocalUserId();
    const char* error = nullptr;
    // The order matters: the branches further down dereference the guild, so its absence must be
    // caught first. When several conditions fail, the first one in the chain decides the error.
    if (!HasId(own)) {
        error = "UserNotInGuild";
    } else if (otherUserId == player) {
        error = "UserInvalid";
    } else if (!GuildUtils::HasGreaterRank(GuildNodeExtensions::GetRole(*own, player), Role::Member)) {
        error = "UserCannotInviteUser";
    } else if (own->joinPolicy != JoinPolicy::Private) {
        error = "GuildJoinPolicyInvalid";
    }
    if (error != nullptr) {
        Answer(Failure<GuildInviteResultNode>(error), std::move(callback));
        return;
    }
    auto result = std::make_shared<GuildInviteResultNode>();
    // The invite exists only in the answer; no list in the record receives it.
    result->invite = std::make_unique<GuildInviteNode>();
    result->invite->guildId = own->id;
    result->invite->senderId = player;
    result->invite->createdAt = Now();
    if (offlineFakeMessenger_ != nullptr) offlineFakeMessenger_->CreateSendGuildInviteNotificationMessage(player);
    Save();
    Answer(result, std::move(callback));
}

// Received invites are invented per call, so there is no stored one to remove and the answer is a
// plain success.
void OfflineGuildService::RejectGuildInvite(const std::string&, Callback<IBaseGuildResultNode> callback) {
    Answer(std::make_shared<BaseGuildResultNode>(), std::move(callback));
}

// ---- membership ----

std::shared_ptr<IGuildRequest> OfflineGuildService::LeaveGuild(Callback<IBaseGuildResultNode> callback) {
    // Tests the node alone, not its id, so a stored guild without an id can still be left.
    if (ownGuildNode() == nullptr) return Answer(Failure<BaseGuildResultNode>("UserNotInGuild"), std::move(callback));
    ownGuildNode(nullptr);
    Save();
    return Answer(std::make_shared<BaseGuildResultNode>(), std::move(callback));
}

// Overwrites the six descriptive fields only. The id, the owner, both member lists and the channel
// keep their values, and without an own guild the call does nothing.
void OfflineGuildService::UpdateGuild(const IGuild& guild) {
    OwnDetailGuildNode* own = ownGuildNode();
    if (!HasId(own)) return;
    own->avatarId = guild.GetAvatarId();
    own->name = guild.GetName();
    own->description = guild.GetDescription();
    own->language = guild.GetLanguage();
    own->joinPolicy = guild.GetJoinPolicy();
    own->playStyle = guild.GetPlayStyle();
    Save();
}

std::shared_ptr<IGuildRequest> OfflineGuildService::RemoveGuildUser(const std::string& otherUserId,
                                                                    Callback<IBaseGuildResultNode> callback) {
    const std::string player = LocalUserId();
    // The player cannot be removed this way; LeaveGuild is the call for that.
    if (otherUserId == player) return Answer(Failure<BaseGuildResultNode>("UserInvalid"), std::move(callback));
    OwnDetailGuildNode* own = ownGuildNode();
    // A missing guild and a user who is not in it both leave this empty, so the check that follows
    // also keeps a null guild from being dereferenced.
    const std::optional<Role> other = own != nullptr ? GuildNodeExtensions::GetRole(*own, otherUserId) : std::nullopt;
    if (!other) return Answer(Failure<BaseGuildResultNode>("UserNotInGuild"), std::move(callback));
    if (!GuildUtils::HasGreaterRank(GuildNodeExtensions::GetRole(*own, player), other))
        return Answer(Failure<BaseGuildResultNode>("GuildPermissionsInsufficient"), std::move(callback));
    GuildNodeExtensions::TryRemoveUser(*own, *other, otherUserId);
    Save();
    return Answer(std::make_shared<BaseGuildResultNode>(), std::move(callback));
}

// Adds a user who is not in the guild yet, moves one who holds another role, and leaves one who
// already has the role alone without saving. In each case the answer carries the whole guild as it
// then stands.
std::shared_ptr<IGuildRequest> OfflineGuildService::UpdateGuildUserRole(const std::string& otherUserId, Role role,
                                                                        Callback<IDetailGuildResultNode> callback) {
    OwnDetailGuildNode* own = ownGuildNode();
    if (!HasId(own)) return Answer(Failure<DetailGuildResultNode>("UserNotInGuild"), std::move(callback));
    const std::optional<Role> current = GuildNodeExtensions::GetRole(*own, otherUserId);
    if (!current) {
        GuildNodeExtensions::AddUser(*own, role, otherUserId);
        Save();
    } else if (*current != role) {
        // The old role goes before the new one is added, so that the user is not listed under
        // both. If the removal fails, nothing is added or saved, and the error still carries the
        // current guild.
        if (!GuildNodeExtensions::TryRemoveUser(*own, *current, otherUserId)) {
            auto failed = Failure<DetailGuildResultNode>("RoleUpdateFailed");
            failed->guild = CopyGuildNode(*own);
            return Answer(failed, std::move(callback));
        }
        GuildNodeExtensions::AddUser(*own, role, otherUserId);
        Save();
    }
    auto result = std::make_shared<DetailGuildResultNode>();
    result->guild = CopyGuildNode(*own);
    // The backend's guild always carries both lists: an absent one would leave the caller's
    // copy of that list as it was, and a promoted member listed twice.
    if (!result->guild->managerUserIds) result->guild->managerUserIds.emplace();
    if (!result->guild->memberUserIds) result->guild->memberUserIds.emplace();
    return Answer(result, std::move(callback));
}

std::shared_ptr<IGuildRequest> OfflineGuildService::HideChat(const std::string& messageId) {
    // The lambda runs after the delay, so it takes the messenger pointer and its own copy of the
    // id instead of this. The messenger must outlive the request.
    OfflineFakeMessenger* messenger = offlineFakeMessenger_;
    return OfflineGuildRequest::Create(kMinDelay, kMaxDelay, [messenger, messageId] {
        if (messenger != nullptr)
            messenger->RemoveMessages([&](const OfflineMessage& message) { return message.messageId == messageId; });
    });
}

// ---- validation ----

std::shared_ptr<IGuildRequest> OfflineGuildValidationService::CreateGuild(
    const IGuild& guild, std::function<void(const IOwnDetailGuildResultNode*)> callback) {
    // Creates the player's guild in steps whose order matters: take the costs, build and store the
    // guild, mark the user as a founder, save. A missing user or unmet costs end the call before a
    // guild is made.
    LocalUserNode* user = localUserNode();
    if (user == nullptr) return Answer(Failure<OwnDetailGuildResultNode>("UserMissing"), std::move(callback));
    // Without a description there is no price, and the guild is created at no cost.
    const GuildDescription* description = Description();
    if (description != nullptr) {
        // The first guild a user creates is priced by the initial costs, every later one by the
        // default costs, as the client charges them.
        const auto* item = LocalUserNodeExtensions::FindItem<GuildItemNode>(*user);
        const CostsDescription& price = item != nullptr && item->createdGuild ? description->defaultCreationCosts
                                                                               : description->initialCreationCosts;
        // Once this succeeds the costs are taken from the record, so no step after it answers with
        // an error.
        if (!LocalUserNodeExtensions::DeductCosts(*user, price))
            return Answer(Failure<OwnDetailGuildResultNode>("CostsNotMet"), std::move(callback));
    }
    const std::string player = LocalUserId();
    auto own = std::make_unique<OwnDetailGuildNode>();
    own->id = RandomId();
    own->avatarId = guild.GetAvatarId();
    own->name = guild.GetName();
    own->description = guild.GetDescription();
    own->language = guild.GetLanguage();
    own->joinPolicy = guild.GetJoinPolicy();
    own->playStyle = guild.GetPlayStyle();
    own->managerUserIds = guild.GetManagerUserIds();
    own->memberUserIds = guild.GetMemberUserIds();
    own->ownerUserId = player;
    // The owner holds one role only.
    RemoveAll(own->managerUserIds, player);
    // The caller's guild may list the player as well. An owner p with members p and q is stored as
    // owner p and member q.
    RemoveAll(own->memberUserIds, player);
    own->channel = OWN_GUILD_CHANNEL;
    auto result = std::make_shared<OwnDetailGuildResultNode>();
    result->guild = CopyGuildNode(*own);
    ownGuildNode(std::move(own));
    // Sets the flag that the price above reads: the first call finds it unset and charges the
    // initial costs, the next finds it set and charges the default ones.
    if (DescriptionDatabase::HasInstance() && offlineUserService != nullptr)
        if (const auto* item = DescriptionDatabase::instance().FindDescription<GuildItemDescription>())
            if (auto* node =
                    LocalUserNodeExtensions::FindOrCreateItem<GuildItemNode>(*user, *item, offlineUserService->uidPool()))
                node->createdGuild = true;
    // One save at the end covers the deducted costs, the new guild and the flag together.
    Save();
    return Answer(result, std::move(callback));
}

// Stores the choice in the user settings item, creating it on first use with an id from the user
// service's pool. If the user, the service, the database or the item's description is missing, the
// call returns without a save.
void OfflineGuildValidationService::SetDisableGuildInvites(bool value) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr || offlineUserService == nullptr || !DescriptionDatabase::HasInstance()) return;
    const auto* item = DescriptionDatabase::instance().FindDescription<UserSettingsItemDescription>();
    if (item == nullptr) return;
    if (auto* node = LocalUserNodeExtensions::FindOrCreateItem<UserSettingsItemNode>(*user, *item,
                                                                                      offlineUserService->uidPool()))
        node->disableGuildInvites = value;
    Save();
}

}  // namespace brenmoor
