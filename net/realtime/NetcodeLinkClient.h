#pragma once
// The link client: one netcode.io client on a scene object of its own. Its state changes
// and received payloads come from the ticking thread through two concurrent queues; the
// dispatch, once a frame on the main thread and after every Tick, runs the queued
// callbacks and delivers at most 10 packets.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/netcode/Address.h"
#include "net/realtime/NetcodePacket.h"
#include "net/realtime/NetcodeStatus.h"

namespace brenmoor::engine::netcode {
class Client;
class Stopwatch;
}  // namespace brenmoor::engine::netcode

namespace brenmoor::NetcodeLink {

class NetcodeClient final : public engine::Component {
public:
    static constexpr std::size_t kMaxPacketsPerDispatch = 10;

    NetcodeClient();
    ~NetcodeClient() override;

    engine::Event<NetcodeClient*, const std::vector<NetcodePacket>&> NetworkMessageEvent;
    std::int32_t Handle = 0;

    // Connects with a connect token. `clientConnected` runs once on Connected, and
    // `connectFailedCallback` for every failure state, each at the next dispatch.
    // InvalidOperationError unless the netcode.io client is Disconnected.
    void Connect(std::span<const std::uint8_t> connectToken, std::function<void()> clientConnected,
                 std::function<void(NetcodeClientStatus)> connectFailedCallback);
    NetcodeClientStatus Status() const;
    void QueryStatus(const std::function<void(NetcodeClientStatus)>& callback) const { callback(Status()); }
    void Send(std::span<const std::uint8_t> data, engine::netcode::Stopwatch* stopwatchToStart);
    void Send(std::span<const std::uint8_t> data, std::int32_t length, engine::netcode::Stopwatch* stopwatchToStart);
    void Disconnect();
    void DisconnectWithoutNotifyingServer();
    // Disconnects (telling the server when connected) and destroys the scene object.
    void Dispose();
    void SetTickrate(std::int32_t tickrate);
    double keepAlive() const;
    void SetKeepAlive(double seconds);
    std::optional<engine::netcode::Address> endPoint() const;

    // The netcode.io client's tick, then the dispatch, on the calling thread.
    void Tick();
    void Dispatch();

    engine::netcode::Client& internalClient() const { return *internalClient_; }
    std::shared_ptr<engine::netcode::Client> internalClientShared() const { return internalClient_; }
    // Called once by the manager when it creates the link client.
    void SetInternalClient(std::shared_ptr<engine::netcode::Client> client) { internalClient_ = std::move(client); }
    // Packets waiting for a dispatch.
    std::size_t queuedPacketCount() const;

    void Awake() override;
    // The frame's dispatch. An error a listener raised ends the delivery of its batch (the
    // channel client lets it through); here it is logged, and the next frame goes on.
    void Update() override;

private:
    struct Queues;
    void UnsubscribeHandlers();
    void OnMessageReceived(const std::uint8_t* payload, int length, std::int64_t receivedTick);

    std::unique_ptr<Queues> queues_;
    std::vector<NetcodePacket> packetList_;
    std::shared_ptr<engine::netcode::Client> internalClient_;
    // Handler ids in the netcode.io client; 0 for none. The state handler removes itself
    // from the ticking thread, hence atomic.
    std::shared_ptr<std::atomic<std::uint64_t>> onStateChangedHandler_;
    std::atomic<std::uint64_t> receiveHandler_{0};
};

}  // namespace brenmoor::NetcodeLink
