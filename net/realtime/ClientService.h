#pragma once
// The abstract connection a real-time channel client talks to: connect, disconnect, send,
// per-frame update, background tick and status, with connected, disconnected and message
// events. Proxies stack on top of a service and forward to it (ClientServiceProxy).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/netcode/Address.h"
#include "net/realtime/NetcodePacket.h"
#include "net/realtime/NetcodeStatus.h"

namespace brenmoor {

namespace engine::netcode {
class Stopwatch;
}

// A listener list whose listeners can move, in order and with their ids, to another service
// (the channel client moves them to the top of a proxy chain). A listener removed during a
// raise is not called later in it; one added during a raise first runs on the next.
template <typename... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    ServiceEvent() = default;
    ServiceEvent(const ServiceEvent&) = delete;
    ServiceEvent& operator=(const ServiceEvent&) = delete;

    Id Add(Handler handler) {
        static std::atomic<std::uint64_t> next{1};
        Id id = next.fetch_add(1);
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), false}));
        return id;
    }
    bool Remove(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Invoke(Args... args) const {
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot)
            if (!entry->removed) entry->handler(args...);
    }
    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }
    // Appends every listener to `other`, in order, and empties this event.
    void TransferTo(ServiceEvent& other) {
        for (auto& entry : entries_) other.entries_.push_back(std::move(entry));
        entries_.clear();
    }
    void Clear() {
        for (auto& entry : entries_) entry->removed = true;
        entries_.clear();
    }

private:
    struct Entry {
        Id id = 0;
        Handler handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

class ClientService {
public:
    using Packets = std::vector<NetcodeLink::NetcodePacket>;

    ClientService() = default;
    virtual ~ClientService() = default;
    ClientService(const ClientService&) = delete;
    ClientService& operator=(const ClientService&) = delete;

    ServiceEvent<> ConnectedEvent;
    ServiceEvent<> DisconnectedEvent;
    ServiceEvent<const Packets&> MessageEvent;

    virtual std::optional<engine::netcode::Address> endPoint() const = 0;
    virtual double keepAlive() const = 0;
    virtual void keepAlive(double seconds) = 0;
    // `connectionToken`: the backend's base64 connect token.
    virtual void Connect(std::string_view connectionToken, std::function<void()> onConnectionFailedCallback) = 0;
    virtual void Disconnect() = 0;
    virtual void DisconnectWithoutNotifyingServer() = 0;
    virtual bool IsConnected() const = 0;
    // `stopwatchToStart` (may be null) is started when the datagram actually leaves.
    virtual void SendMessage(std::span<const std::uint8_t> buffer, engine::netcode::Stopwatch* stopwatchToStart) = 0;
    virtual void SetTickrate(int tickrate) = 0;
    virtual NetcodeLink::NetcodeClientStatus status() const = 0;
    // -1 while unknown.
    virtual std::int32_t connectionId() const { return connectionId_; }
    virtual void connectionId(std::int32_t value) { connectionId_ = value; }
    virtual std::string lastNotDisconnectedStatus() const = 0;
    virtual void Destroy() {}
    virtual int GetPing() const { return 0; }
    // Once per frame, main thread.
    virtual void Update() {}
    // Background keep-alive, on the keep-alive thread under the channel client's lock.
    virtual void Tick() {}

    void FireConnectedEvent() {
        if (!ConnectedEvent.Empty()) ConnectedEvent.Invoke();
    }
    void FireDisconnectedEvent() {
        if (!DisconnectedEvent.Empty()) DisconnectedEvent.Invoke();
    }
    void FireMessageEvent(const Packets& packets) {
        if (!MessageEvent.Empty()) MessageEvent.Invoke(packets);
    }
    // Moves every listener of the three events, in subscription order, onto `other`.
    void TransferEventListeners(ClientService& other) {
        ConnectedEvent.TransferTo(other.ConnectedEvent);
        DisconnectedEvent.TransferTo(other.DisconnectedEvent);
        MessageEvent.TransferTo(other.MessageEvent);
    }

protected:
    std::int32_t connectionId_ = -1;
};

}  // namespace brenmoor
