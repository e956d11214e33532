#pragma once
// Until the backend client sends real requests, the user service's answers come from a
// stand-in on the device. The default one answers "get or create the user" with a fresh
// user record; tests install their own.
#include <memory>
#include <string>

#include <optional>

#include "backend/nodes/LoginNodes.h"
#include "backend/nodes/UserResultNode.h"

namespace brenmoor {

class IBackendStandIn {
public:
    virtual ~IBackendStandIn() = default;
    virtual UserResultNode GetOrCreateUser(const std::string& analyticsId) = 0;
    // The account a sign-in identity switches to; none leaves the offline answer (no account).
    virtual std::optional<SwitchAccountResultNode> SwitchAccount(const ILoginNode& loginNode) {
        (void)loginNode;
        return std::nullopt;
    }
};

class LocalBackendStandIn final : public IBackendStandIn {
public:
    UserResultNode GetOrCreateUser(const std::string& analyticsId) override;
};

class BackendStandIn {
public:
    // The stand-in in use (the local one unless replaced).
    static IBackendStandIn& Current();
    // Replaces it; null restores the local one.
    static void Set(std::unique_ptr<IBackendStandIn> standIn);
};

}  // namespace brenmoor
