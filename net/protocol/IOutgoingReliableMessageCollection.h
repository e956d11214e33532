#pragma once
// The per-packet set of outgoing reliable messages of one channel, and the packet faces that
// take messages from the reliability service.
#include "net/protocol/IReliableMessage.h"

namespace brenmoor {

namespace engine {
class ByteStreamWriter;
}

class IOutgoingReliableMessageCollection {
public:
    virtual ~IOutgoingReliableMessageCollection() = default;
    // Appends a copy of the record to the list of its type; null or a record of a type the
    // channel does not send is ignored.
    virtual void AddMessage(const IOutgoingReliableMessage* message) = 0;
    // The group count and the non-empty groups in the channel's fixed order.
    virtual void Write(engine::ByteStreamWriter& writer) const = 0;
};

class IMessageReliability {
public:
    virtual ~IMessageReliability() = default;
    virtual void AddMessage(const IOutgoingReliableMessage* message) = 0;
};

// An outgoing packet of a channel.
class IOutgoingDataMessage : public IMessageReliability {
public:
    // A view sharing the packet's own lists.
    virtual IOutgoingReliableMessageCollection& reliableMessages() = 0;
};

}  // namespace brenmoor
