/*
 * Defines the data classes that a message's JSON text is turned into. Each is a JsonNode, so it
 * can be built from JSON, and carries the marker that MessengerPayloads::Create demands. Some also
 * implement a guild or presence interface, through which a reader reaches the fields without
 * knowing the concrete class. A class is set up in a fixed order: its name, the body with its
 * reflection lists, then its registration. The fields are plain public data with defaults, so a
 * consumer has to handle values that were never sent.
 */
#pragma once
// The payloads carried as JSON in the messenger's add-message records. Each travels as an
// object whose "_t" is the class name as written here and whose other keys are its fields;
// an absent key leaves its field empty. Only classes marked IMessengerPayload can be made
// from a message's text (MessengerPayloads::Create).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/GameMode.h"
#include "data/items/RewardNodes.h"
#include "data/nodes/IPresenceNode.h"
#include "data/saves/JsonNode.h"
#include "net/protocol/GuildMessagePayloads.h"

namespace brenmoor {

// Marker of the classes a messenger message may name.
class IMessengerPayload {
public:
    // The virtual destructor makes the marker polymorphic and lets an object be deleted through a
    // marker pointer.
    virtual ~IMessengerPayload() = default;
};

// The class's "_t" is its bare name.
#define BRENMOOR_PAYLOAD_NAME(Self)                      \
    class Self;                                          \
    template <>                                          \
    struct engine::ReflectNameOf<Self> {                 \
        static constexpr std::string_view value = #Self; \
    };

// The macro declares the class and specialises its name ahead of the body, because a
// specialisation has to precede the first use that would instantiate the general template. The
// name is the class identifier turned into text, so renaming a class changes the "_t" it answers
// to.
BRENMOOR_PAYLOAD_NAME(AcceptGuildApplicationMessagePayload)
class AcceptGuildApplicationMessagePayload : public JsonNode,
                                             public IMessengerPayload,
                                             public IAcceptGuildApplicationMessagePayload {
public:
    // No value means the key was absent, which stays distinct from an empty string that was sent.
    std::optional<std::string> userId;
    // Returns the field itself, not a copy, so the reference is valid only while the payload
    // lives.
    const std::optional<std::string>& GetUserId() const override { return userId; }
    // The list repeats the members by name: a new field has to be added both above and here to be
    // part of the reflected class.
    BRENMOOR_REFLECT(AcceptGuildApplicationMessagePayload, JsonNode, userId)
    BRENMOOR_INTERFACES(IMessengerPayload, IAcceptGuildApplicationMessagePayload)
};
// Create looks a class up in engine::ClassRegistry by its "_t" text and refuses a name it cannot
// find, so a new payload class needs this line as well.
BRENMOOR_REGISTER(AcceptGuildApplicationMessagePayload)

BRENMOOR_PAYLOAD_NAME(AcceptGuildApplicationNotificationMessagePayload)
class AcceptGuildApplicationNotificationMessagePayload : public JsonNode,
                                                         public IMessengerPayload,
                                                         public IAcceptGuildApplicationNotificationMessagePayload {
public:
    // Names the guild, where AcceptGuildApplicationMessagePayload names the user.
    std::optional<std::string> guildId;
    const std::optional<std::string>& GetGuildId() const override { return guildId; }
    BRENMOOR_REFLECT(AcceptGuildApplicationNotificationMessagePayload, JsonNode, guildId)
    BRENMOOR_INTERFACES(IMessengerPayload, IAcceptGuildApplicationNotificationMessagePayload)
};
BRENMOOR_REGISTER(AcceptGuildApplicationNotificationMessagePayload)

BRENMOOR_PAYLOAD_NAME(AddFriendMessagePayload)
class AddFriendMessagePayload : public JsonNode, public IMessengerPayload {
public:
    // With no fields, the class name is the whole content: {"_t":"AddFriendMessagePayload"} is a
    // complete payload.
    BRENMOOR_REFLECT(AddFriendMessagePayload, JsonNode)
    BRENMOOR_INTERFACES(IMessengerPayload)
};
BRENMOOR_REGISTER(AddFriendMessagePayload)

// A chat line of the sender; its time is read from the message id.
BRENMOOR_PAYLOAD_NAME(ChatMessagePayload)
class ChatMessagePayload : public JsonNode, public IMessengerPayload {
public:
    // A plain integer cannot show that its key was missing: an absent key and a sent 0 both read
    // as 0.
    int32_t type = 0;
    // Test for a value before reading it, since a chat payload without this key is still created.
    std::optional<std::string> text;
    BRENMOOR_REFLECT(ChatMessagePayload, JsonNode, type, text)
    BRENMOOR_INTERFACES(IMessengerPayload)
};
BRENMOOR_REGISTER(ChatMessagePayload)

// `count` items of the item description `id` are taken from the player.
BRENMOOR_PAYLOAD_NAME(DeductItemCountMessagePayload)
class DeductItemCountMessagePayload : public JsonNode, public IMessengerPayload {
public:
    // Both numbers start at 0, so a payload that sends only an id of 7 asks for 0 items of
    // description 7.
    int32_t id = 0;
    int32_t count = 0;
    BRENMOOR_REFLECT(DeductItemCountMessagePayload, JsonNode, id, count)
    BRENMOOR_INTERFACES(IMessengerPayload)
};
BRENMOOR_REGISTER(DeductItemCountMessagePayload)

BRENMOOR_PAYLOAD_NAME(DemoteGuildUserMessagePayload)
class DemoteGuildUserMessagePayload : public JsonNode, public IMessengerPayload, public IDemoteGuildUserMessagePayload {
public:
    std::optional<std::string> userId;
    // Value-initialised, so a missing key leaves the default Role rather than an indeterminate
    // one. A reader cannot tell that from the same role being sent.
    Role role{};
    const std::optional<std::string>& GetUserId() const override { return userId; }
    Role GetRole() const override { return role; }
    BRENMOOR_REFLECT(DemoteGuildUserMessagePayload, JsonNode, userId, role)
    BRENMOOR_INTERFACES(IMessengerPayload, IDemoteGuildUserMessagePayload)
};
BRENMOOR_REGISTER(DemoteGuildUserMessagePayload)

BRENMOOR_PAYLOAD_NAME(FriendInviteMessagePayload)
class FriendInviteMessagePayload : public JsonNode, public IMessengerPayload {
public:
    // Carries nothing beyond its type; the record that delivers it holds the sender's id beside
    // the JSON, in senderUserId.
    BRENMOOR_REFLECT(FriendInviteMessagePayload, JsonNode)
    BRENMOOR_INTERFACES(IMessengerPayload)
};
BRENMOOR_REGISTER(FriendInviteMessagePayload)

BRENMOOR_PAYLOAD_NAME(GuildGiftMessagePayload)
class GuildGiftMessagePayload : public JsonNode, public IMessengerPayload {
public:
    int32_t giftId = 0;
    // guildId and text are independent: either can be missing while the other is set.
    std::optional<std::string> guildId;
    std::optional<std::string> text;
    BRENMOOR_REFLECT(GuildGiftMessagePayload, JsonNode, giftId, guildId, text)
    BRENMOOR_INTERFACES(IMessengerPayload)
};
BRENMOOR_REGISTER(GuildGiftMessagePayload)

BRENMOOR_PAYLOAD_NAME(JoinGuildMessagePayload)
class JoinGuildMessagePayload : public JsonNode, public IMessengerPayload, public IJoinGuildMessagePayload {
public:
    // Nothing of the interface is overridden here, so what it offers a MessengerTypedEvent
    // listener is a type to register for rather than data to read.
    BRENMOOR_REFLECT(JoinGuildMessagePayload, JsonNode)
    BRENMOOR_INTERFACES(IMessengerPayload, IJoinGuildMessagePayload)
};
BRENMOOR_REGISTER(JoinGuildMessagePayload)

BRENMOOR_PAYLOAD_NAME(LeaveGuildMessagePayload)
class LeaveGuildMessagePayload : public JsonNode, public IMessengerPayload, public ILeaveGuildMessagePayload {
public:
    // The payload itself names neither a user nor a guild.
    BRENMOOR_REFLECT(LeaveGuildMessagePayload, JsonNode)
    BRENMOOR_INTERFACES(IMessengerPayload, ILeaveGuildMessagePayload)
};
BRENMOOR_REGISTER(LeaveGuildMessagePayload)

BRENMOOR_PAYLOAD_NAME(LobbyInviteMessagePayload)
class LobbyInviteMessagePayload : public JsonNode, public IMessengerPayload {
public:
    // A missing key reads as EndlessMode, just like an invitation that names that mode.
    GameMode gameMode = GameMode::EndlessMode;
    // An invitation without a code is still created, so check for a value before trying to join
    // with it.
    std::optional<std::string> lobbyCode;
    BRENMOOR_REFLECT(LobbyInviteMessagePayload, JsonNode, gameMode, lobbyCode)
    BRENMOOR_INTERFACES(IMessengerPayload)
};
BRENMOOR_REGISTER(LobbyInviteMessagePayload)

BRENMOOR_PAYLOAD_NAME(PresenceChangeMessagePayload)
class PresenceChangeMessagePayload : public JsonNode, public IMessengerPayload, public IPresenceNode {
public:
    // Offline is the fallback: {"_t":"PresenceChangeMessagePayload"} alone reports the offline
    // state.
    PresenceState state = PresenceState::Offline;
    // No value, an empty map and a filled map are three different states. The entries stay raw
    // JsonValue, so a reader has to check the kind of each one it uses.
    std::optional<std::map<std::string, JsonValue>> context;
    PresenceState GetState() const override { return state; }
    // Handing out a reference avoids copying the map; copy it to keep it longer than the payload.
    const std::optional<std::map<std::string, JsonValue>>& GetContext() const override { return context; }
    BRENMOOR_REFLECT(PresenceChangeMessagePayload, JsonNode, state, context)
    BRENMOOR_INTERFACES(IMessengerPayload, IPresenceNode)
};
BRENMOOR_REGISTER(PresenceChangeMessagePayload)

BRENMOOR_PAYLOAD_NAME(PromoteGuildUserMessagePayload)
class PromoteGuildUserMessagePayload : public JsonNode,
                                       public IMessengerPayload,
                                       public IPromoteGuildUserMessagePayload {
public:
    // The fields match those of DemoteGuildUserMessagePayload, so only the class, and with it
    // "_t", tells a promotion from a demotion.
    std::optional<std::string> userId;
    Role role{};
    const std::optional<std::string>& GetUserId() const override { return userId; }
    Role GetRole() const override { return role; }
    BRENMOOR_REFLECT(PromoteGuildUserMessagePayload, JsonNode, userId, role)
    BRENMOOR_INTERFACES(IMessengerPayload, IPromoteGuildUserMessagePayload)
};
BRENMOOR_REGISTER(PromoteGuildUserMessagePayload)

BRENMOOR_PAYLOAD_NAME(RemoveFriendMessagePayload)
class RemoveFriendMessagePayload : public JsonNode, public IMessengerPayload {
public:
    BRENMOOR_REFLECT(RemoveFriendMessagePayload, JsonNode)
    BRENMOOR_INTERFACES(IMessengerPayload)
};
BRENMOOR_REGISTER(RemoveFriendMessagePayload)

BRENMOOR_PAYLOAD_NAME(RemoveGuildUserMessagePayload)
class RemoveGuildUserMessagePayload : public JsonNode, public IMessengerPayload, public IRemoveGuildUserMessagePayload {
public:
    // Separate from the sender's id in the delivering record; without a value, the payload names
    // no user.
    std::optional<std::string> userId;
    const std::optional<std::string>& GetUserId() const override { return userId; }
    BRENMOOR_REFLECT(RemoveGuildUserMessagePayload, JsonNode, userId)
    BRENMOOR_INTERFACES(IMessengerPayload, IRemoveGuildUserMessagePayload)
};
BRENMOOR_REGISTER(RemoveGuildUserMessagePayload)

BRENMOOR_PAYLOAD_NAME(SendConfirmVipMessagePayload)
class SendConfirmVipMessagePayload : public JsonNode, public IMessengerPayload {
public:
    // There is no field to fill in, so the class is all that a receiver can act on.
    BRENMOOR_REFLECT(SendConfirmVipMessagePayload, JsonNode)
    BRENMOOR_INTERFACES(IMessengerPayload)
};
BRENMOOR_REGISTER(SendConfirmVipMessagePayload)

BRENMOOR_PAYLOAD_NAME(SendGiftMessagePayload)
class SendGiftMessagePayload : public JsonNode, public IMessengerPayload {
public:
    // The payload owns its gifts and destroys them with itself, so pointers taken from the list
    // must not outlive it. The unique_ptr elements also mean that the payload cannot be copied. A
    // missing key leaves no list at all, which differs from an empty list.
    std::optional<std::vector<std::unique_ptr<ResourceRewardNode>>> gifts;
    std::optional<std::string> text;
    BRENMOOR_REFLECT(SendGiftMessagePayload, JsonNode, gifts, text)
    BRENMOOR_INTERFACES(IMessengerPayload)
};
BRENMOOR_REGISTER(SendGiftMessagePayload)

BRENMOOR_PAYLOAD_NAME(SendGuildApplicationNotificationMessagePayload)
class SendGuildApplicationNotificationMessagePayload : public JsonNode,
                                                       public IMessengerPayload,
                                                       public ISendGuildApplicationNotificationMessagePayload {
public:
    // Unlike AcceptGuildApplicationNotificationMessagePayload, this one holds no guildId.
    BRENMOOR_REFLECT(SendGuildApplicationNotificationMessagePayload, JsonNode)
    BRENMOOR_INTERFACES(IMessengerPayload, ISendGuildApplicationNotificationMessagePayload)
};
BRENMOOR_REGISTER(SendGuildApplicationNotificationMessagePayload)

BRENMOOR_PAYLOAD_NAME(SendGuildInviteNotificationMessagePayload)
class SendGuildInviteNotificationMessagePayload : public JsonNode,
                                                  public IMessengerPayload,
                                                  public ISendGuildInviteNotificationMessagePayload {
public:
    // Neither this class nor the application notification above has fields, so the type alone sets
    // them apart.
    BRENMOOR_REFLECT(SendGuildInviteNotificationMessagePayload, JsonNode)
    BRENMOOR_INTERFACES(IMessengerPayload, ISendGuildInviteNotificationMessagePayload)
};
BRENMOOR_REGISTER(SendGuildInviteNotificationMessagePayload)

BRENMOOR_PAYLOAD_NAME(SendMarkFanVipMessagePayload)
class SendMarkFanVipMessagePayload : public JsonNode, public IMessengerPayload {
public:
    // Stays 0 when the key is missing, so a reader cannot tell a sent tier 0 from no tier.
    int32_t tier = 0;
    BRENMOOR_REFLECT(SendMarkFanVipMessagePayload, JsonNode, tier)
    BRENMOOR_INTERFACES(IMessengerPayload)
};
BRENMOOR_REGISTER(SendMarkFanVipMessagePayload)

BRENMOOR_PAYLOAD_NAME(SendRemoveFanVipMessagePayload)
class SendRemoveFanVipMessagePayload : public JsonNode, public IMessengerPayload {
public:
    // In contrast to SendMarkFanVipMessagePayload there is no tier, so the payload does not say
    // which one is removed.
    BRENMOOR_REFLECT(SendRemoveFanVipMessagePayload, JsonNode)
    BRENMOOR_INTERFACES(IMessengerPayload)
};
BRENMOOR_REGISTER(SendRemoveFanVipMessagePayload)

// An offerwall reward: `count` of the offerwall's currency for one completed offer.
BRENMOOR_PAYLOAD_NAME(TapJoyRewardMessagePayload)
class TapJoyRewardMessagePayload : public JsonNode, public IMessengerPayload {
public:
    // A reward can arrive without an id, so code that uses it to recognise a repeated reward has
    // to cover that case too.
    std::optional<std::string> transactionId;
    // With the key missing this stays 0, and the payload then stands for no currency.
    int32_t count = 0;
    BRENMOOR_REFLECT(TapJoyRewardMessagePayload, JsonNode, transactionId, count)
    BRENMOOR_INTERFACES(IMessengerPayload)
};
BRENMOOR_REGISTER(TapJoyRewardMessagePayload)

BRENMOOR_PAYLOAD_NAME(UpdateGuildMessagePayload)
class UpdateGuildMessagePayload : public JsonNode, public IMessengerPayload, public IUpdateGuildMessagePayload {
public:
    // Only the guild's id travels, not what changed in the guild, so a reader has to get the new
    // data elsewhere.
    std::optional<std::string> guildId;
    const std::optional<std::string>& GetGuildId() const override { return guildId; }
    BRENMOOR_REFLECT(UpdateGuildMessagePayload, JsonNode, guildId)
    BRENMOOR_INTERFACES(IMessengerPayload, IUpdateGuildMessagePayload)
};
BRENMOOR_REGISTER(UpdateGuildMessagePayload)

#undef BRENMOOR_PAYLOAD_NAME

struct MessengerPayloads {
    // The payload a message's JSON text names with "_t", or none (with the reason in `error`
    // when given) for text that is not an object, has no "_t", names no messenger payload
    // class, or has a field of the wrong kind.
    static std::unique_ptr<JsonNode> Create(std::string_view json, std::string* error = nullptr);
};

}  // namespace brenmoor
