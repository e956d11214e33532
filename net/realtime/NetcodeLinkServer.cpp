/*
 * Carries events from the netcode.io server to listeners through three queues, each with its own
 * lock. The server's callbacks only enqueue, and Dispatch raises the queued events on the thread
 * that calls it. SetInternalServer must run before StartServer, because it installs the callbacks.
 */
#include "net/realtime/NetcodeLinkServer.h"

#include "engine/GameObject.h"
#include "net/realtime/BufferPool.h"

namespace brenmoor::NetcodeLink {

// The manager also holds the server, which may therefore outlive this object. Its callbacks
// capture this, so the server is stopped first and they are then cleared.
NetcodeServer::~NetcodeServer() {
    if (internalServer_) {
        internalServer_->Stop();
        internalServer_->onClientConnected = nullptr;
        internalServer_->onClientDisconnected = nullptr;
        internalServer_->onPayloadReceived = nullptr;
    }
}

void NetcodeServer::SetInternalServer(std::shared_ptr<engine::netcode::Server> server) {
    internalServer_ = std::move(server);
    internalServer_->onClientConnected = [this](const NetcodeRemoteClient& client) {
        std::lock_guard guard(connectedLock_);
        connectedQueue_.push_back(client);
    };
    internalServer_->onClientDisconnected = [this](const NetcodeRemoteClient& client) {
        std::lock_guard guard(disconnectLock_);
        disconnectQueue_.push_back(client);
    };
    internalServer_->onPayloadReceived = [this](const NetcodeRemoteClient& client, const std::uint8_t* data,
                                                int length) {
        std::lock_guard guard(packetLock_);
        // The payload is copied into a pooled buffer, since it is read only at a later Dispatch.
        std::shared_ptr<ByteBuffer> buffer = BufferPool::GetBuffer(length);
        buffer->BufferCopy(std::span<const std::uint8_t>(data, static_cast<std::size_t>(length)), 0, 0, length);
        packetQueue_.push_back({client, std::move(buffer)});
    };
}

bool NetcodeServer::StartServer() {
    // The thread is started only after Start succeeds. On failure the caller can read the reason
    // from the server's error().
    if (!internalServer_->Start()) return false;
    internalServer_->StartThread();
    return true;
}

void NetcodeServer::StopServer() { internalServer_->Stop(); }

void NetcodeServer::Disconnect(const NetcodeRemoteClient& client) {
    // The index names the slot and the id names the client expected in it, so both are passed.
    internalServer_->DisconnectClient(client.clientIndex, client.clientId);
}

void NetcodeServer::SendPayload(const NetcodeRemoteClient& client, const ByteBuffer& payload) {
    internalServer_->SendPayload(client.clientIndex, payload.data(), client.clientId);
}

void NetcodeServer::Dispose() {
    StopServer();
    // Skips an object already destroyed or waiting for it, so a repeated Dispose does not destroy
    // it twice.
    if (IsAlive() && !IsPendingDestroy()) engine::Destroy(&gameObject());
}

void NetcodeServer::OnDestroy() {
    if (internalServer_) internalServer_->Stop();
}

// Raises payloads first, then connects, then disconnects, so payloads taken in this pass reach
// listeners before their sender's disconnect. Events queued after a swap wait for the next call.
void NetcodeServer::Dispatch() {
    // Each queue is taken whole under its lock and raised outside it, so that a listener may
    // stop the server (which waits for the server's thread, which may be waiting to enqueue).
    std::deque<QueuedPacket> packets;
    {
        std::lock_guard guard(packetLock_);
        packets.swap(packetQueue_);
    }
    for (QueuedPacket& packet : packets) {
        ClientMessageEvent.Invoke(packet.sender, *packet.packetBuffer);
        // The buffer goes back for reuse here, so listeners must not keep a reference to it after
        // the event.
        BufferPool::ReturnBuffer(std::move(packet.packetBuffer));
    }
    std::deque<NetcodeRemoteClient> connected;
    {
        std::lock_guard guard(connectedLock_);
        connected.swap(connectedQueue_);
    }
    for (const NetcodeRemoteClient& client : connected) ClientConnectedEvent.Invoke(client);
    std::deque<NetcodeRemoteClient> disconnected;
    {
        std::lock_guard guard(disconnectLock_);
        disconnected.swap(disconnectQueue_);
    }
    for (const NetcodeRemoteClient& client : disconnected) ClientDisconnectedEvent.Invoke(client);
}

}  // namespace brenmoor::NetcodeLink
