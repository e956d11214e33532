#pragma once
// The netcode.io tick component the composition root puts on the application object.
#include "net/realtime/IOfflineNetcodeClient.h"
#include "net/realtime/NetcodeIOTick.h"

namespace brenmoor {

class NetcodeTickComponent final : public NetcodeIOTick {};

}  // namespace brenmoor
