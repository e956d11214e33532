/*
 * Joins the in-process client base to the lobby interface. Callers queue reliable messages and
 * then call SendMessage(time), which wraps them in a pooled record for the fake server.
 */
#pragma once
// The loopback client of the party lobby, for a local fake server.
#include <span>

#include "net/protocol/LobbyMessagePools.h"
#include "net/realtime/ILobbyClient.h"
#include "net/realtime/OfflineNetcodeClient.h"

namespace brenmoor {

class OfflineLobbyClient final : public OfflineNetcodeClient<IncomingLobbyStateMessage, OutgoingLobbyStateMessage>,
                                 public ILobbyClient {
public:
    using Base = OfflineNetcodeClient<IncomingLobbyStateMessage, OutgoingLobbyStateMessage>;
    using Base::SendMessage;

    OfflineLobbyClient(const FrameTimer* frameTimer, std::int32_t connectionId);
    ~OfflineLobbyClient() override;

    void Destroy() override;
    // Declaring this overload would hide the base's record version, which the using-declaration
    // above keeps visible.
    void SendMessage(float time) override;

    // Shared with SendMessage(time), and disposed by Destroy.
    OutgoingLobbyStateMessagePool& outgoingLobbyStateMessagePool() { return outgoingLobbyStateMessagePool_; }

private:
    OutgoingLobbyStateMessagePool outgoingLobbyStateMessagePool_;
};

}  // namespace brenmoor
