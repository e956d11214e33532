#include "backend/BackendStandIn.h"

namespace brenmoor {
namespace {
std::unique_ptr<IBackendStandIn>& Slot() {
    static std::unique_ptr<IBackendStandIn> slot;
    return slot;
}
}  // namespace

UserResultNode LocalBackendStandIn::GetOrCreateUser(const std::string& analyticsId) {
    UserResultNode result;
    result.serverTime = DateTime::UtcNow().ToUnixMilliseconds();
    result.userNode = std::make_unique<LocalUserNode>();
    // A shorter id is used whole: "abc" gives "local-abc", "abcdefghij" gives "local-abcdefgh".
    result.userNode->userId = "local-" + analyticsId.substr(0, 8);
    result.userNode->items.emplace();
    return result;
}

IBackendStandIn& BackendStandIn::Current() {
    if (!Slot()) Slot() = std::make_unique<LocalBackendStandIn>();
    return *Slot();
}

void BackendStandIn::Set(std::unique_ptr<IBackendStandIn> standIn) { Slot() = std::move(standIn); }

}  // namespace brenmoor
