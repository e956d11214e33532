#pragma once
// The worker job that reads one server lobby packet (the shared reading job,
// DeserialiseStateMessageJob.h): its fields are the payload, the output slot and the
// lobby record lists.
#include "net/protocol/DeserialiseStateMessageJob.h"
#include "net/protocol/IncomingLobbyStateMessage.h"

namespace brenmoor {

class DeserialiseLobbyUpdateStateMessageJob final
    : public DeserialiseUpdateStateMessageJob<DeserialiseLobbyUpdateStateMessageJob, IncomingLobbyStateMessage,
                                              IncomingLobbyStateMessageBase, IncomingLobbyReliableMessageCollection> {};

}  // namespace brenmoor
