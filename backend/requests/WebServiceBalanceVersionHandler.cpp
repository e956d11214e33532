/*
 * Compares the balance version of an answer with the latest known one and restarts on a higher
 * one.
 */
#include "backend/requests/WebServiceBalanceVersionHandler.h"

#include "backend/requests/WebServiceRequest.h"
#include "core/app/BuildInfoProvider.h"

namespace brenmoor {

void WebServiceBalanceVersionHandler::TrySetLatestBalanceVersion(const WebServiceRequest& request) {
    (void)gameActionQueue_;
    if (buildInfoProvider_ == nullptr || request.result == nullptr) return;
    if (buildInfoProvider_->buildBalanceDataVersion() == -1) return;
    const int32_t version = request.result->balanceVersion;
    if (version >= 2 && version > buildInfoProvider_->latestBalanceVersion()) {
        // Stored before the restart: with 5 known, a first 6 restarts, while a second 6 is no
        // longer greater.
        buildInfoProvider_->latestBalanceVersion(version);
        if (restartApp_) restartApp_();
    }
}

}  // namespace brenmoor
