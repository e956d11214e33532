#include "services/offerwall/OfferwallSdk.h"

namespace brenmoor {

OfferwallSdk& OfferwallSdk::Shared() {
    static OfferwallSdk sdk;
    return sdk;
}

void OfferwallSdk::Connect(const std::string& sdkKey) {
    connectKeys.push_back(sdkKey);
    if (connectSucceeds) {
        connected_ = true;
        ConnectSuccess.Invoke();
    } else {
        ConnectFailure.Invoke();
    }
}

void OfferwallSdk::SetUserId(const std::string& userId) {
    userIds.push_back(userId);
    if (userIdSucceeds)
        SetUserIdSuccess.Invoke();
    else
        SetUserIdFailure.Invoke("refused");
}

OfferwallSdk::Placement& OfferwallSdk::GetPlacement(const std::string& name) {
    Placement& placement = placements_[name];
    placement.name = name;
    return placement;
}

void OfferwallSdk::RequestContent(Placement& placement) {
    ++placement.requests;
    placement.contentReady = false;
}

void OfferwallSdk::ShowContent(Placement& placement) {
    if (!placement.contentReady) return;
    ++placement.shows;
    placement.contentReady = false;
}

void OfferwallSdk::DeliverContent(const std::string& placementName) {
    GetPlacement(placementName).contentReady = true;
    ContentReady.Invoke(placementName);
}

void OfferwallSdk::DismissContent(const std::string& placementName) { ContentDismissed.Invoke(placementName); }

void OfferwallSdk::Reset() {
    connected_ = false;
    placements_.clear();
    connectSucceeds = true;
    userIdSucceeds = true;
    debugEnabled = true;
    connectKeys.clear();
    userIds.clear();
}

}  // namespace brenmoor
