/*
 * Connects one netcode.io client to listeners that expect calls at dispatch time. Handlers
 * registered by Connect run where the netcode.io client raises them and only push callbacks and
 * copied payloads into concurrent queues. Dispatch then empties the callback queue and delivers
 * one bounded batch of packets. Update does this each frame and logs errors, while Tick lets them
 * through to its caller. SetInternalClient must come before any call that uses the client.
 */
#include "net/realtime/NetcodeLinkClient.h"

#include <tbb/concurrent_queue.h>

#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/netcode/Client.h"
#include "net/realtime/BufferPool.h"

namespace brenmoor::NetcodeLink {

struct NetcodeClient::Queues {
    // Standard allocator: pages from oneTBB's own allocator are invisible to the thread checker.
    tbb::concurrent_queue<NetcodePacket, std::allocator<NetcodePacket>> packetQueue;
    tbb::concurrent_queue<std::function<void()>, std::allocator<std::function<void()>>> callbackQueue;
};

NetcodeClient::NetcodeClient() : queues_(std::make_unique<Queues>()) {}

// The netcode.io client is shared and may outlive this object, while its handlers hold pointers to
// this and to the queues, so they must be removed here.
NetcodeClient::~NetcodeClient() {
    if (internalClient_) UnsubscribeHandlers();
}

void NetcodeClient::Awake() { packetList_.reserve(kMaxPacketsPerDispatch); }

void NetcodeClient::Connect(std::span<const std::uint8_t> connectToken, std::function<void()> clientConnected,
                            std::function<void(NetcodeClientStatus)> connectFailedCallback) {
    engine::netcode::Client& client = *internalClient_;
    UnsubscribeHandlers();
    // The state handler needs its own id to remove itself, but the id is known only once
    // registration returns. Both sides therefore share this cell, which is filled in afterwards.
    auto handlerId = std::make_shared<std::atomic<std::uint64_t>>(0);
    Queues* queues = queues_.get();
    engine::netcode::Client* raw = internalClient_.get();
    // Shared ownership lets a queued callback run even after the handler that queued it has been
    // removed.
    auto connected = std::make_shared<std::function<void()>>(std::move(clientConnected));
    auto failed = std::make_shared<std::function<void(NetcodeClientStatus)>>(std::move(connectFailedCallback));
    // Runs on whichever thread changes the state, under the netcode.io client's lock.
    handlerId->store(
        client.AddStateChangedHandler([queues, raw, handlerId, connected, failed](engine::netcode::ClientState state) {
            // Negative states are the failures, and their numeric value is passed on unchanged as
            // the status.
            const int value = static_cast<int>(state);
            if (state == engine::netcode::ClientState::Connected) {
                // The exchange hands the id out once, so this and UnsubscribeHandlers cannot both
                // remove the same handler. With the handler gone, a failure after Connected no
                // longer reaches connectFailedCallback.
                raw->RemoveStateChangedHandler(handlerId->exchange(0));
                queues->callbackQueue.push([connected] {
                    if (*connected) (*connected)();
                });
            } else if (value < 0) {
                queues->callbackQueue.push([failed, value] {
                    if (*failed) (*failed)(static_cast<NetcodeClientStatus>(value));
                });
            }
        }));
    onStateChangedHandler_ = handlerId;
    receiveHandler_.store(
        client.AddMessageReceivedHandler([this](const std::uint8_t* payload, int length, std::int64_t tick) {
            OnMessageReceived(payload, length, tick);
        }));
    // Comes after both registrations, so no state change or payload of this attempt is missed.
    client.Connect(connectToken);
}

// Copies the payload into a pooled buffer because delivery waits for a later dispatch. The packet
// carries client id -1 when the client is not Connected.
void NetcodeClient::OnMessageReceived(const std::uint8_t* payload, int length, std::int64_t receivedTick) {
    NetcodePacket packet;
    packet.ClientID =
        internalClient_->state() == engine::netcode::ClientState::Connected ? internalClient_->clientIndex() : -1;
    packet.PacketBuffer = BufferPool::GetBuffer(length);
    packet.PacketBuffer->BufferCopy(std::span<const std::uint8_t>(payload, static_cast<std::size_t>(length)), 0, 0,
                                    length);
    packet.receivedTick = receivedTick;
    queues_->packetQueue.push(std::move(packet));
}

NetcodeClientStatus NetcodeClient::Status() const {
    return static_cast<NetcodeClientStatus>(static_cast<int>(internalClient_->state()));
}

void NetcodeClient::Send(std::span<const std::uint8_t> data, engine::netcode::Stopwatch* stopwatchToStart) {
    internalClient_->Send(data, stopwatchToStart);
}

void NetcodeClient::Send(std::span<const std::uint8_t> data, std::int32_t length,
                         engine::netcode::Stopwatch* stopwatchToStart) {
    // Checked before first(), whose count must not exceed the span: length 8 on 5 bytes throws,
    // while length 0 sends an empty span.
    if (length < 0 || static_cast<std::size_t>(length) > data.size())
        throw std::out_of_range("NetcodeClient.Send: the length exceeds the data");
    internalClient_->Send(data.first(static_cast<std::size_t>(length)), stopwatchToStart);
}

void NetcodeClient::UnsubscribeHandlers() {
    if (onStateChangedHandler_) {
        internalClient_->RemoveStateChangedHandler(onStateChangedHandler_->exchange(0));
        onStateChangedHandler_.reset();
    }
    internalClient_->RemoveMessageReceivedHandler(receiveHandler_.exchange(0));
}

// The handlers are removed after the disconnect, so a state change it raises can still reach them.
void NetcodeClient::Disconnect() {
    internalClient_->Disconnect();
    UnsubscribeHandlers();
}

void NetcodeClient::DisconnectWithoutNotifyingServer() {
    internalClient_->DisconnectWithoutNotifyingServer();
    UnsubscribeHandlers();
}

void NetcodeClient::Dispose() {
    internalClient_->Disconnect();
    UnsubscribeHandlers();
    // The scene object may already be gone, and then there is nothing left to destroy.
    if (IsAlive()) engine::Destroy(&gameObject());
}

void NetcodeClient::SetTickrate(std::int32_t tickrate) { internalClient_->SetTickRate(tickrate); }
double NetcodeClient::keepAlive() const { return internalClient_->keepAlive(); }
void NetcodeClient::SetKeepAlive(double seconds) { internalClient_->SetKeepAlive(seconds); }
std::optional<engine::netcode::Address> NetcodeClient::endPoint() const { return internalClient_->serverAddress(); }

void NetcodeClient::Tick() {
    internalClient_->TryTick();
    Dispatch();
}

void NetcodeClient::Update() {
    try {
        Dispatch();
    } catch (const std::exception& error) {
        engine::Log::Exception(std::string("[NetcodeClient.Dispatch] a listener failed: ") + error.what(), "net");
    } catch (...) {
        engine::Log::Exception("[NetcodeClient.Dispatch] a listener failed", "net");
    }
}

void NetcodeClient::Dispatch() {
    // Callbacks are drained completely before packets, including those queued while the loop runs,
    // so a connected callback already queued runs before this batch is delivered.
    std::function<void()> callback;
    while (queues_->callbackQueue.try_pop(callback)) callback();
    if (queues_->packetQueue.empty()) return;
    NetcodePacket packet;
    // The cap spreads a backlog over dispatches: 25 waiting packets go out as 10, 10 and 5.
    while (packetList_.size() < kMaxPacketsPerDispatch && queues_->packetQueue.try_pop(packet))
        packetList_.push_back(std::move(packet));
    if (packetList_.empty()) return;
    // The batch is moved to a local, so a listener that dispatches again does not alter the list
    // being delivered.
    const std::vector<NetcodePacket> batch = std::move(packetList_);
    packetList_.clear();
    // The move took the storage along, so the capacity is reserved anew.
    packetList_.reserve(kMaxPacketsPerDispatch);
    NetworkMessageEvent.Invoke(this, batch);
}

// Only a snapshot, as other threads may push meanwhile. The floor of 0 keeps a negative reading
// from becoming a huge unsigned number.
std::size_t NetcodeClient::queuedPacketCount() const {
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, queues_->packetQueue.unsafe_size()));
}

}  // namespace brenmoor::NetcodeLink
