#include "backend/services/OnlineUserService.h"

#include "backend/BackendStandIn.h"
#include "backend/WebServiceRequestManager.h"
#include "backend/requests/WebServiceRequests.h"
#include "core/time/IGameDateTime.h"
#include "data/saves/Prefs.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "engine/platform/SystemInfo.h"

namespace brenmoor {
OnlineUserService::OnlineUserService(std::string url, std::string apiKey, IGameDateTime* clock,
                                     WebServiceRequestManager* requests)
    : OnlineWebService("User", std::move(url), std::move(apiKey)), clock_(clock), requests_(requests) {
    installationId_ = AccountPrefs::GetInstallationId().value_or(std::string());
    if (installationId_.empty()) {
        installationId_ = engine::SystemInfo::NewGuidText();
        AccountPrefs::SetInstallationId(installationId_);
    }
}

void OnlineUserService::GetOrCreateUser(const std::string& analyticsId, UserCallback callback) {
    auto deliver = [this, analyticsId, callback = std::move(callback)] {
        UserResultNode result = BackendStandIn::Current().GetOrCreateUser(analyticsId);
        if (!result.HasError() && clock_ != nullptr)
            clock_->SetServerDateTime(DateTime::FromUnixMilliseconds(result.serverTime));
        callback(result);
    };
    if (requests_ != nullptr) {
        requests_->Send(
            std::make_shared<UserRequest>(name_, "GetOrCreateUser",
                                          clock_ != nullptr ? clock_->NowUtc() : DateTime::UtcNow(), nullptr),
            std::move(deliver));
    } else {
        deliver();
    }
}

}  // namespace brenmoor
