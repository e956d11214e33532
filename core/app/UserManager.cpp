#include "core/app/UserManager.h"

#include "backend/services/IWebService.h"
#include "core/app/MainController.h"
#include "core/app/interim/StartupPreferences.h"
#include "services/analytics/AnalyticsSuite.h"
#include "social/AccountManager.h"

namespace brenmoor {

UserManager::UserManager(std::unique_ptr<LocalUserFactory> factory, IUserService* userService)
    : localUserFactory_(std::move(factory)), userService_(userService) {}

UserManager::~UserManager() { *alive_ = false; }

void UserManager::Destroy() { *alive_ = false; }

void UserManager::GetOrCreateUser(const std::string& analyticsId, SuccessCallback onSuccess, ErrorCallback onError) {
    (void)analyticsId;  // the suite's current id is the one sent
    std::string id = AnalyticsSuite::instance ? AnalyticsSuite::instance->analyticsId() : std::string();
    if (userService_ == nullptr) {
        if (onError) onError("No user service");
        return;
    }
    userService_->GetOrCreateUser(id, [this, alive = alive_, onSuccess, onError](const UserResultNode& answer) {
        if (*alive) OnAnswer(answer, onSuccess, onError);
    });
}

void UserManager::OnAnswer(const UserResultNode& answer, const SuccessCallback& onSuccess, const ErrorCallback& onError) {
    bool valid = answer.error.empty() && answer.userNode != nullptr && answer.userNode->items.has_value();
    if (!valid) {
        if (answer.error == "SessionMissing" || answer.error == "UserMissing")
            StartupPreferences::Get().DeleteKey("SessionToken");
        if (answer.error == "UserDeactivated" && MainController::instance && MainController::instance->accountManager)
            MainController::instance->accountManager->Deactivate();
        if (onError) onError(answer.error);
        return;
    }
    if (!answer.countryCode.empty()) StartupPreferences::Get().SetString("CountryCode", answer.countryCode);
    progress_ = 1.0f;
    std::unique_ptr<BrenmoorLocalUser> user;
    try {
        user = localUserFactory_->CreateBrenmoorUser(*answer.userNode);
    } catch (const std::exception&) {
        user.reset();
    }
    if (!user) {
        if (onError) onError("Error while loading the user profile.");
        return;
    }
    if (onSuccess) onSuccess(answer.isSandbox, std::move(user));
}

}  // namespace brenmoor
