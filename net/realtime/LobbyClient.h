/*
 * Declares a final client that joins the generic netcode client, instantiated for the lobby's
 * messages and jobs, to the ILobbyClient interface. Callers hold it through the interface that
 * Create returns, while the base reaches the lobby's own encoding and job handling through the
 * protected overrides. Both directions draw on pools that live as long as the client but are
 * disposed of by Destroy.
 */
#pragma once
// The network client of the party lobby: 5 ticks a second by default, 0.1 s keep-alive; each packet
// carries the sender's clock.
#include <memory>

#include "net/protocol/DeserialiseLobbyUpdateStateMessageJob.h"
#include "net/protocol/LobbyMessagePools.h"
#include "net/realtime/ILobbyClient.h"
#include "net/realtime/NetcodeClient.h"

namespace brenmoor {

class LobbyClient final
    : public NetcodeClient<IncomingLobbyStateMessage, DeserialiseLobbyUpdateStateMessageJob, OutgoingLobbyStateMessage>,
      public ILobbyClient {
public:
    using Base =
        NetcodeClient<IncomingLobbyStateMessage, DeserialiseLobbyUpdateStateMessageJob, OutgoingLobbyStateMessage>;
    using Base::SendMessage;

    // Fixed for this client: the constructor passes it to the base and, unlike the tick rate,
    // takes no argument for it.
    static constexpr double kKeepAlive = 0.1;

    LobbyClient(const FrameTimer* frameTimer, bool connectionIdRequired, int tickrate);
    ~LobbyClient() override;

    // A network client whatever offlineConnectionId says.
    static std::unique_ptr<ILobbyClient> Create(const FrameTimer* frameTimer, bool connectionIdRequired, int tickrate,
                                                int offlineConnectionId);

    void Destroy() override;
    // This overload would hide the base's SendMessage, which its body calls with the filled
    // message; the using-declaration above keeps both visible.
    void SendMessage(float time) override;

    DeserialiseLobbyUpdateStateMessageJobPool& deserialiseLobbyUpdateStateMessageJobPool() {
        return deserialiseLobbyUpdateStateMessageJobPool_;
    }
    OutgoingLobbyStateMessagePool& outgoingLobbyStateMessagePool() { return outgoingLobbyStateMessagePool_; }

protected:
    void WriteMessage(engine::ByteStreamWriter& writer, OutgoingLobbyStateMessage& message,
                      std::uint16_t rawSequence) override;
    DeserialiseLobbyUpdateStateMessageJob CreateNetcodePacketJobData(const NetcodeLink::NetcodePacket& packet) override;
    DeserialiseLobbyUpdateStateMessageJob CreateQueuedMessageJobData(QueuedMessage& message) override;
    void ReturnToPool(DeserialiseLobbyUpdateStateMessageJob& objectToReturn) override;

private:
    // Destroyed before the base subobject, as members of a derived class are, so the base must
    // have finished with them by the end of the destructor body.
    DeserialiseLobbyUpdateStateMessageJobPool deserialiseLobbyUpdateStateMessageJobPool_;
    OutgoingLobbyStateMessagePool outgoingLobbyStateMessagePool_;
    // Set by the first Destroy and never cleared.
    bool poolsDisposed_ = false;
};

}  // namespace brenmoor
