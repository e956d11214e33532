#include "social/AccountManager.h"

#include "data/saves/Prefs.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "social/ISocialPlatformManager.h"
#include "social/UserManager.h"

namespace brenmoor {

void AccountManager::TryGetAccount(const std::string& analyticsId, SuccessCallback onSuccess, ErrorCallback onError) {
    if (userManager_ == nullptr) {
        if (onError) onError("No user manager");
        return;
    }
    userManager_->GetOrCreateUser(
        analyticsId,
        [alive = alive_, onSuccess = std::move(onSuccess)](bool isSandbox, std::unique_ptr<BrenmoorLocalUser> user) {
            if (!*alive) return;
            AccountPrefs::SetLastUserId(user->userId);
            if (onSuccess) onSuccess(isSandbox, std::move(user));
        },
        [alive = alive_, onError = std::move(onError)](const std::string& message) {
            if (*alive && onError) onError(message);
        });
}

void AccountManager::ReAuthenticate() {
    ++reauthenticateCount_;
    for (ISocialPlatformManager* manager : platformManagers_) manager->ReAuthenticate();
}

void AccountManager::Destroy() {
    journal_.Destroyed();
    for (ISocialPlatformManager* manager : platformManagers_) manager->Destroy();
}

}  // namespace brenmoor
