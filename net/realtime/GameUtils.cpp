#include "net/realtime/GameUtils.h"

#include "net/realtime/IOfflineNetcodeClient.h"

namespace brenmoor {

// The null test comes first because dynamic_cast on null yields null, which would otherwise count
// as online.
bool GameUtils::IsReallyOnline(const INetcodeClient<>* client) {
    return client != nullptr && dynamic_cast<const IOfflineNetcodeClient*>(client) == nullptr;
}

}  // namespace brenmoor
