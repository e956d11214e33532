#pragma once
// The netcode.io tick component the composition root puts on the application object.
#include "net/realtime/NetcodeIOTick.h"

namespace brenmoor {

class NetcodeTickComponent final : public NetcodeIOTick {};

// Marker of the real-time clients that talk to a local fake server instead of the network.
class IOfflineNetcodeClient {
public:
    virtual ~IOfflineNetcodeClient() = default;
};

}  // namespace brenmoor
