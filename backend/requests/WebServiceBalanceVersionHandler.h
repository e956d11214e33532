#pragma once
// Reacts to a newer balance version announced in an answer: it is remembered as the pending
// version and the application restarts to load it.
#include <functional>

namespace brenmoor {

class IBuildInfoProvider;
class IGameActionQueue;
class WebServiceRequest;

class WebServiceBalanceVersionHandler {
public:
    // `restartApp` restarts the application (the main controller's restart, which also drops
    // the stored pending requests).
    WebServiceBalanceVersionHandler(IBuildInfoProvider* buildInfoProvider, std::function<void()> restartApp,
                                    IGameActionQueue* gameActionQueue)
        : buildInfoProvider_(buildInfoProvider),
          restartApp_(std::move(restartApp)),
          gameActionQueue_(gameActionQueue) {}

    // Versions 0 and 1 never restart; a build without a balance version of its own never does.
    void TrySetLatestBalanceVersion(const WebServiceRequest& request);

private:
    IBuildInfoProvider* buildInfoProvider_;
    std::function<void()> restartApp_;
    IGameActionQueue* gameActionQueue_;  // held, not used
};

}  // namespace brenmoor
