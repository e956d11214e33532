#pragma once
// The worker job that reads one server messenger packet (the shared reading job,
// DeserialiseStateMessageJob.h): its fields are the payload, the output slot and the
// messenger record lists.
#include "net/protocol/DeserialiseStateMessageJob.h"
#include "net/protocol/IncomingMessengerStateMessage.h"

namespace brenmoor {

class DeserialiseMessengerUpdateStateMessageJob final
    : public DeserialiseUpdateStateMessageJob<DeserialiseMessengerUpdateStateMessageJob, IncomingMessengerStateMessage,
                                              IncomingMessengerStateMessageBase,
                                              IncomingMessengerReliableMessageCollection> {};

}  // namespace brenmoor
