#pragma once
// Placeholder of the component that ticks the netcode.io clients each frame.
#include "engine/Component.h"

namespace brenmoor {

class NetcodeTickComponent final : public engine::Component {};

// Marker of the real-time clients that talk to a local fake server instead of the network.
class IOfflineNetcodeClient {
public:
    virtual ~IOfflineNetcodeClient() = default;
};

}  // namespace brenmoor
