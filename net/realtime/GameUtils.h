#pragma once
// Whether a real-time client talks to a real server: false exactly for the loopback clients
// that talk to a local fake server.
#include "net/realtime/INetcodeClient.h"

namespace brenmoor {

class GameUtils {
public:
    // False for no client as well: without a client nothing is online.
    static bool IsReallyOnline(const INetcodeClient<>* client);
};

}  // namespace brenmoor
