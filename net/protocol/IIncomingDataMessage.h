#pragma once
// An incoming packet of any channel, after deserialisation or while queued: its
// acknowledgement header, the server's clock fields, the round-trip sample and typed lists of
// its reliable records.
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

#include "core/collections/Opt.h"
#include "engine/native/NativeList.h"

namespace brenmoor {

class IIncomingDataMessage {
public:
    virtual ~IIncomingDataMessage() = default;

    // UTC time, in 100-ns ticks, at which the transport received the datagram.
    virtual int64_t ReceivedTick() const = 0;
    virtual void ReceivedTick(int64_t value) = 0;
    virtual uint16_t Ack() const = 0;
    virtual uint32_t AckBits() const = 0;
    virtual uint16_t RawSequence() const = 0;
    virtual uint8_t Sleep() const = 0;
    // Seconds of server time since the connection's clock origin, set by CorrectTime.
    virtual float Time() const = 0;
    virtual uint32_t SendTime() const = 0;
    virtual uint32_t ServerTime() const = 0;
    virtual Opt<double> Rtt() const = 0;
    virtual void Rtt(Opt<double> value) = 0;
    // Rebases the clock fields on the connection's origin.
    virtual void CorrectTime(uint32_t serverTimeOrigin) = 0;

    // The native list of the packet's records of type T; a type the packet does not hold
    // is an error (std::invalid_argument).
    template <typename T>
    engine::NativeList<T>& GetMessages() {
        void* list = GetMessageList(typeid(T));
        if (list == nullptr) throw std::invalid_argument("the message holds no list of that record type");
        return *static_cast<engine::NativeList<T>*>(list);
    }

protected:
    // The list of records of that type, or null.
    virtual void* GetMessageList(const std::type_info& type) = 0;
};

// A worker job that reads one packet into the channel's incoming message type.
template <typename T>
class IDeserializeJob {
public:
    virtual ~IDeserializeJob() = default;
    virtual int Length() const = 0;
    virtual T Result() const = 0;
};

}  // namespace brenmoor
