#pragma once
// The offerwall SDK, as our platform layer: it records what it is asked (connect, user id,
// placements, requests and shows) and answers as it is told; its content-ready and dismissed
// notifications are raised by whoever plays the SDK's part.
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace brenmoor {

class OfferwallSdk {
public:
    // The process's SDK.
    static OfferwallSdk& Shared();

    struct Placement {
        std::string name;
        bool contentReady = false;
        int requests = 0;
        int shows = 0;
    };

    bool isConnected() const { return connected_; }
    // Answers at once with the outcome set in connectSucceeds.
    void Connect(const std::string& sdkKey);
    // Answers at once with the outcome set in userIdSucceeds.
    void SetUserId(const std::string& userId);
    void SetDebugEnabled(bool enabled) { debugEnabled = enabled; }
    // The SDK's placement of that name, made on first use.
    Placement& GetPlacement(const std::string& name);
    void RequestContent(Placement& placement);
    bool IsContentReady(const Placement& placement) const { return placement.contentReady; }
    void ShowContent(Placement& placement);

    engine::Event<> ConnectSuccess;
    engine::Event<> ConnectFailure;
    engine::Event<> SetUserIdSuccess;
    engine::Event<const std::string&> SetUserIdFailure;
    engine::Event<const std::string&> ContentReady;
    engine::Event<const std::string&> ContentDismissed;

    // The SDK's side: the requested content arrives, the player closes the offerwall.
    void DeliverContent(const std::string& placementName);
    void DismissContent(const std::string& placementName);

    bool connectSucceeds = true;
    bool userIdSucceeds = true;
    bool debugEnabled = true;
    std::vector<std::string> connectKeys;
    std::vector<std::string> userIds;
    void Reset();

private:
    bool connected_ = false;
    std::map<std::string, Placement> placements_;
};

}  // namespace brenmoor
