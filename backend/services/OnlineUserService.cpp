#include "backend/services/OnlineUserService.h"

#include "backend/BackendStandIn.h"
#include "backend/WebServiceRequestManager.h"
#include "core/app/interim/StartupPreferences.h"
#include "core/time/IGameDateTime.h"
#include "data/saves/Prefs.h"
#include "engine/Random.h"

namespace brenmoor {
namespace {
std::string NewGuidText() {
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        text += hex[engine::Random::Range(0, 16)];
    }
    return text;
}
}  // namespace

OnlineUserService::OnlineUserService(std::string url, std::string apiKey, IGameDateTime* clock,
                                     WebServiceRequestManager* requests)
    : OnlineWebService("User", std::move(url), std::move(apiKey)), clock_(clock), requests_(requests) {
    StartupPreferences::Get();
    installationId_ = Prefs::GetInstallationId().value_or(std::string());
    if (installationId_.empty()) {
        installationId_ = NewGuidText();
        Prefs::SetInstallationId(installationId_);
    }
}

void OnlineUserService::GetOrCreateUser(const std::string& analyticsId, UserCallback callback) {
    auto deliver = [this, analyticsId, callback = std::move(callback)] {
        UserResultNode result = BackendStandIn::Current().GetOrCreateUser(analyticsId);
        if (result.error.empty() && clock_ != nullptr) clock_->SetServerDateTime(result.serverTime);
        callback(result);
    };
    if (requests_ != nullptr) {
        requests_->Send(WebServiceRequest{name_, "GetOrCreateUser"}, std::move(deliver));
    } else {
        deliver();
    }
}

}  // namespace brenmoor
