/*
 * Stamps out a family of abstract, read-only classes from one local macro, all over a common
 * polymorphic base. Code holding a payload by that base has to find its kind before it can read a
 * user id, guild id or role; the four kinds declared without getters tell the reader nothing
 * beyond their type.
 */
#pragma once
// The faces through which the guild code reads the guild payloads of the messenger. Every one
// extends the marker IGuildMessagePayload.
#include <optional>
#include <string>

#include "data/saves/SaveNodeExtensions.h"
#include "engine/reflection/Reflection.h"

namespace brenmoor {

class IGuildMessagePayload {
public:
    // Being virtual, this allows deletion through a base pointer and makes the type polymorphic,
    // which a dynamic_cast down to one kind requires.
    virtual ~IGuildMessagePayload() = default;
};

// Inheritance is not virtual, so a class implementing two of these kinds would hold two bases and
// its conversion to IGuildMessagePayload would be ambiguous.
#define BRENMOOR_GUILD_PAYLOAD_INTERFACE(Name, ...) \
    class Name : public IGuildMessagePayload {      \
    public:                                         \
        BRENMOOR_INTERFACES(IGuildMessagePayload)   \
        __VA_ARGS__                                 \
    };

// The getter returns a reference, so an implementer must keep the optional alive, typically as a
// member; callers test it before dereferencing.
BRENMOOR_GUILD_PAYLOAD_INTERFACE(IAcceptGuildApplicationMessagePayload,
                                 virtual const std::optional<std::string>& GetUserId() const = 0;)
BRENMOOR_GUILD_PAYLOAD_INTERFACE(IAcceptGuildApplicationNotificationMessagePayload,
                                 virtual const std::optional<std::string>& GetGuildId() const = 0;)
BRENMOOR_GUILD_PAYLOAD_INTERFACE(IDemoteGuildUserMessagePayload,
                                 virtual const std::optional<std::string>& GetUserId() const = 0;
                                 virtual Role GetRole() const = 0;)
BRENMOOR_GUILD_PAYLOAD_INTERFACE(IJoinGuildMessagePayload)
BRENMOOR_GUILD_PAYLOAD_INTERFACE(ILeaveGuildMessagePayload)
BRENMOOR_GUILD_PAYLOAD_INTERFACE(IPromoteGuildUserMessagePayload,
                                 virtual const std::optional<std::string>& GetUserId() const = 0;
                                 virtual Role GetRole() const = 0;)
BRENMOOR_GUILD_PAYLOAD_INTERFACE(IRemoveGuildUserMessagePayload,
                                 virtual const std::optional<std::string>& GetUserId() const = 0;)
BRENMOOR_GUILD_PAYLOAD_INTERFACE(ISendGuildApplicationNotificationMessagePayload)
BRENMOOR_GUILD_PAYLOAD_INTERFACE(ISendGuildInviteNotificationMessagePayload)
BRENMOOR_GUILD_PAYLOAD_INTERFACE(IUpdateGuildMessagePayload,
                                 virtual const std::optional<std::string>& GetGuildId() const = 0;)

#undef BRENMOOR_GUILD_PAYLOAD_INTERFACE

}  // namespace brenmoor
