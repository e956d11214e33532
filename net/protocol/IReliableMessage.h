#pragma once
// The interfaces every reliable message record implements. Records are plain values (they
// live in native lists and cross into worker jobs), so the marker is an empty base and the
// client-to-server face is a wrapper that carries a record by value.
#include <concepts>
#include <cstdint>
#include <typeinfo>

#include "net/protocol/ReliableMessageCode.h"
#include "simulation/level/Point.h"

namespace brenmoor {

// The reliable-message bytes one packet may carry; a record's size() counts against it.
constexpr int32_t MaxReliableMessagesByteCount = 512;

// Marker of every message record of every channel.
struct IReliableMessage {};

// A client-to-server record as the reliability service queues it: its sequence is set when
// it is queued, its size counts against the reliable budget of a packet.
class IOutgoingReliableMessage {
public:
    virtual ~IOutgoingReliableMessage() = default;
    virtual void rawSequence(uint16_t value) = 0;
    virtual uint16_t rawSequence() const = 0;
    virtual int32_t size() const = 0;
    virtual ReliableMessageCode GetCode() const = 0;
    // The record when it is of exactly the given type, else null.
    virtual const void* Record(const std::type_info& type) const = 0;

    template <typename T>
    const T* As() const {
        return static_cast<const T*>(Record(typeid(T)));
    }
};

// An outgoing record T (a plain value with rawSequence, size() and CODE) behind the interface.
template <typename T>
class OutgoingReliableMessage final : public IOutgoingReliableMessage {
public:
    OutgoingReliableMessage() = default;
    explicit OutgoingReliableMessage(const T& record_) : record(record_) {}

    void rawSequence(uint16_t value) override { record.rawSequence = value; }
    uint16_t rawSequence() const override { return record.rawSequence; }
    int32_t size() const override { return record.size(); }
    ReliableMessageCode GetCode() const override { return T::CODE; }
    const void* Record(const std::type_info& type) const override { return type == typeid(T) ? &record : nullptr; }

    T record;
};

// The two pellet records that share {id, position}.
template <typename T>
concept IAddPelletReliableMessage = requires(const T& message) {
    { message.id } -> std::convertible_to<uint16_t>;
    { message.position } -> std::convertible_to<Point>;
};

}  // namespace brenmoor
