/*
 * Each node is plain data that also implements the matching read-only interface of the guild
 * library, so social code can work with a node without knowing its concrete type. The guild forms
 * build on one another by inheritance, and a getter defined low in the chain serves the higher
 * forms too, because the interfaces are virtual bases shared by the whole object. Optional fields
 * keep absent apart from empty. The text and list getters return references into the node, so a
 * caller must not hold one past the node's life.
 */
#pragma once
// Guilds as the backend sends them and the offline save keeps them: the summary, the extended
// and detailed forms, the player's own guild, search rows, applications and invites.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "data/nodes/GuildLibrary.h"
#include "data/saves/JsonNode.h"

namespace brenmoor {

// IBasicGuildNode has to be a virtual base both here and in the library: ExtendedGuildNode reaches
// it through this class and through IExtendedGuildNode, and with two copies the second would leave
// its getters unimplemented.
class BasicGuildNode : public JsonNode, public virtual IBasicGuildNode {
public:
    std::optional<std::string> id;
    int32_t avatarId = 0;
    std::optional<std::string> name;

    const std::optional<std::string>& GetId() const override { return id; }
    int32_t GetAvatarId() const override { return avatarId; }
    const std::optional<std::string>& GetName() const override { return name; }
    BRENMOOR_REFLECT(BasicGuildNode, JsonNode, id, avatarId, name)
};
BRENMOOR_REGISTER(BasicGuildNode)

class ExtendedGuildNode : public BasicGuildNode, public virtual IExtendedGuildNode {
public:
    std::optional<std::string> description;
    std::optional<std::string> language;
    JoinPolicy joinPolicy = JoinPolicy::Public;
    PlayStyle playStyle = PlayStyle::Casual;

    const std::optional<std::string>& GetDescription() const override { return description; }
    const std::optional<std::string>& GetLanguage() const override { return language; }
    JoinPolicy GetJoinPolicy() const override { return joinPolicy; }
    PlayStyle GetPlayStyle() const override { return playStyle; }
    BRENMOOR_REFLECT(ExtendedGuildNode, BasicGuildNode, description, language, joinPolicy, playStyle)
};
BRENMOOR_REGISTER(ExtendedGuildNode)

class DetailGuildNode : public ExtendedGuildNode, public virtual IDetailGuildNode {
public:
    std::optional<std::string> ownerUserId;
    // An absent list and an empty one both add nothing to usersCount, yet callers can still tell
    // them apart through the getters.
    std::optional<std::vector<std::string>> managerUserIds;
    std::optional<std::vector<std::string>> memberUserIds;

    const std::optional<std::string>& GetOwnerUserId() const override { return ownerUserId; }
    const std::optional<std::vector<std::string>>& GetManagerUserIds() const override { return managerUserIds; }
    const std::optional<std::vector<std::string>>& GetMemberUserIds() const override { return memberUserIds; }
    // The owner, the managers and the members.
    int32_t usersCount() const override;
    BRENMOOR_REFLECT(DetailGuildNode, ExtendedGuildNode, ownerUserId, managerUserIds, memberUserIds)
};
BRENMOOR_REGISTER(DetailGuildNode)

class OwnDetailGuildNode : public DetailGuildNode, public virtual IOwnDetailGuildNode {
public:
    // The guild's messenger topic.
    std::optional<std::string> channel;

    const std::optional<std::string>& GetChannel() const override { return channel; }
    BRENMOOR_REFLECT(OwnDetailGuildNode, DetailGuildNode, channel)
};
BRENMOOR_REGISTER(OwnDetailGuildNode)

class SearchGuildNode : public ExtendedGuildNode, public virtual ISearchGuildNode {
public:
    // Carried as a number, since a search row has no member lists to count as DetailGuildNode
    // does.
    int32_t numPlayers = 0;

    int32_t GetNumPlayers() const override { return numPlayers; }
    BRENMOOR_REFLECT(SearchGuildNode, ExtendedGuildNode, numPlayers)
};
BRENMOOR_REGISTER(SearchGuildNode)

class GuildApplicationNode : public JsonNode, public IGuildApplicationNode {
public:
    std::optional<std::string> guildId;
    std::optional<std::string> userId;
    DateTime createdAt;

    const std::optional<std::string>& GetGuildId() const override { return guildId; }
    const std::optional<std::string>& GetUserId() const override { return userId; }
    DateTime GetCreatedAt() const override { return createdAt; }
    // The same application: the same guild and the same user.
    bool Equals(const GuildApplicationNode* other) const {
        // createdAt takes no part, so applications of one user to one guild made at different
        // times are equal. Two absent ids also match each other, and a null pointer equals
        // nothing.
        return other != nullptr && guildId == other->guildId && userId == other->userId;
    }
    bool operator==(const GuildApplicationNode& other) const { return Equals(&other); }
    BRENMOOR_REFLECT(GuildApplicationNode, JsonNode, guildId, userId, createdAt)
};
BRENMOOR_REGISTER(GuildApplicationNode)

class GuildInviteNode : public JsonNode, public IGuildInviteNode {
public:
    // An invite holds the guild and the sender but not the invited user, and unlike an application
    // it defines no equality.
    std::optional<std::string> guildId;
    std::optional<std::string> senderId;
    DateTime createdAt;

    const std::optional<std::string>& GetGuildId() const override { return guildId; }
    const std::optional<std::string>& GetSenderId() const override { return senderId; }
    DateTime GetCreatedAt() const override { return createdAt; }
    BRENMOOR_REFLECT(GuildInviteNode, JsonNode, guildId, senderId, createdAt)
};
BRENMOOR_REGISTER(GuildInviteNode)

}  // namespace brenmoor
