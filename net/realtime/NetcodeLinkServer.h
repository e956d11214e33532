#pragma once
// The link server: one netcode.io server on a scene object of its own. The server's own
// thread only fills three queues; the dispatch, once a frame on the main thread, raises
// the payloads, then the connections, then the disconnections.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/netcode/Server.h"
#include "net/realtime/ByteBuffer.h"

namespace brenmoor::NetcodeLink {

using NetcodeRemoteClient = engine::netcode::RemoteClient;
using NetcodeRemoteClientConnectedEvent = engine::Event<const NetcodeRemoteClient&>;
using NetcodeRemoteClientDisconnectedEvent = engine::Event<const NetcodeRemoteClient&>;
// The payload is the valid bytes of the pooled buffer, which goes back to the pool when
// the event returns: listeners copy what they keep.
using NetcodeRemoteClientMessageEvent = engine::Event<const NetcodeRemoteClient&, const ByteBuffer&>;

class NetcodeServer final : public engine::Component {
public:
    NetcodeServer() = default;
    ~NetcodeServer() override;

    // Called once by the manager: keeps the server and hooks its events to the queues.
    void SetInternalServer(std::shared_ptr<engine::netcode::Server> server);
    engine::netcode::Server& internalServer() const { return *internalServer_; }

    // Binds the socket and starts the server's thread; false when it cannot bind.
    bool StartServer();
    void StopServer();
    void Disconnect(const NetcodeRemoteClient& client);
    // Sends the first `size` bytes of the buffer.
    void SendPayload(const NetcodeRemoteClient& client, const ByteBuffer& payload);
    // Stops the server and destroys the scene object if it still exists.
    void Dispose();
    void Dispatch();

    NetcodeRemoteClientConnectedEvent ClientConnectedEvent;
    NetcodeRemoteClientDisconnectedEvent ClientDisconnectedEvent;
    NetcodeRemoteClientMessageEvent ClientMessageEvent;

    void Update() override { Dispatch(); }
    void OnDestroy() override;

private:
    struct QueuedPacket {
        NetcodeRemoteClient sender;
        std::shared_ptr<ByteBuffer> packetBuffer;
    };

    std::shared_ptr<engine::netcode::Server> internalServer_;
    std::mutex packetLock_, connectedLock_, disconnectLock_;
    std::deque<QueuedPacket> packetQueue_;
    std::deque<NetcodeRemoteClient> connectedQueue_;
    std::deque<NetcodeRemoteClient> disconnectQueue_;
};

}  // namespace brenmoor::NetcodeLink
