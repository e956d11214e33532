#pragma once
// The offline game server's reliable records waiting for the next state message: the
// device-side channel queue over the game channel's incoming collection.
#include "net/protocol/IncomingGameReliableMessageCollection.h"
#include "offline/FakeReliableMessageQueue.h"

namespace brenmoor {

using FakeServerMessageQueue = FakeReliableMessageQueue<IncomingGameReliableMessageCollection>;

}  // namespace brenmoor
