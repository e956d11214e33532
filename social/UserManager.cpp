/*
 * Fetches the local user in steps chained by callbacks: GetOrCreateUser asks the service,
 * OnUserResult checks the answer and starts a LocalUserPreloader, and OnPreloadCompleted has the
 * factory build the user and hands it to the caller. A bad answer or a failed build ends in
 * onError instead. One preload runs at a time, and a later valid answer replaces it.
 */
#include "social/UserManager.h"

#include <exception>
#include <stdexcept>

#include "backend/nodes/UserResultNode.h"
#include "backend/services/IUserService.h"
#include "core/diagnostics/IAnalyticsSuite.h"
#include "data/items/ItemNodes.h"
#include "data/items/UserPreferences.h"
#include "engine/Log.h"
#include "social/AccountManager.h"

namespace brenmoor {

UserManager::UserManager(std::unique_ptr<ILocalUserFactory> factory, IUserService* userService)
    : localUserFactory_(std::move(factory)), userService_(userService) {}

// isOnline_ being false, together with a reset function, is what lets OnPreloadCompleted try a
// second build.
UserManager::UserManager(std::unique_ptr<ILocalUserFactory> factory, IUserService* userService,
                         std::function<std::shared_ptr<LocalUserNode>()> resetOfflineUser)
    : localUserFactory_(std::move(factory)),
      userService_(userService),
      isOnline_(false),
      resetOfflineUser_(std::move(resetOfflineUser)) {}

UserManager::~UserManager() {
    *alive_ = false;
    Destroy();
}

// Drops back to 0 when the preload completes, because OnPreloadCompleted moves the preloader away;
// 0 therefore does not mean that nothing was loaded.
float UserManager::GetProgress() const { return localUserPreloader_ ? localUserPreloader_->GetProgress() : 0.0f; }

void UserManager::Destroy() {
    journal_.Destroyed();
    if (localUserPreloader_) localUserPreloader_->Destroy();
}

void UserManager::GetOrCreateUser(const std::string& analyticsId, SuccessCallback onSuccess, ErrorCallback onError) {
    // The argument counts only while there is no analytics suite.
    const std::string id = IAnalyticsSuite::instance() ? IAnalyticsSuite::instance()->analyticsId() : analyticsId;
    if (userService_ == nullptr) {
        if (onError) onError("No user service");
        return;
    }
    userService_->GetOrCreateUser(
        id, [this, alive = std::weak_ptr<bool>(alive_), onSuccess, onError](const UserResultNode& answer) {
            // The lambda holds the flag weakly, so it expires with the manager and a late answer
            // does not reach a destroyed object.
            if (alive.expired()) return;
            OnUserResult(answer, onSuccess, onError);
        });
}

void UserManager::OnUserResult(const UserResultNode& answer, SuccessCallback onSuccess, ErrorCallback onError) {
    // The items list must be present but may be empty: has_value asks for the list, not for its
    // content.
    const bool valid = !answer.HasError() && answer.userNode != nullptr && answer.userNode->items.has_value();
    if (!valid) {
        if (answer.error == "SessionMissing" || answer.error == "UserMissing") UserPreferences::DeleteSessionToken();
        if (answer.error == "UserDeactivated" && accountManager_) accountManager_->Deactivate();
        // An answer without error but without a usable record reports its empty error text.
        if (onError) onError(answer.error.value_or(std::string()));
        return;
    }
    if (answer.countryCode && !answer.countryCode->empty()) UserPreferences::StoreCountryCode(*answer.countryCode);

    // The preload outlives the answer: it keeps a copy of the record.
    std::shared_ptr<LocalUserNode> userNode(JsonNode::Create<LocalUserNode>(answer.userNode->ToDictionary()));
    if (!userNode) {
        if (onError) onError("The user record cannot be read");
        return;
    }
    const bool isSandbox = answer.isSandbox;
    // A preload still running is stopped first; its caller then hears neither success nor error.
    if (localUserPreloader_) localUserPreloader_->Destroy();
    // The callback shares ownership of the copied record, so the node given to the preloader lives
    // at least as long as the callback.
    localUserPreloader_ = std::make_unique<LocalUserPreloader>(
        *userNode, [this, alive = std::weak_ptr<bool>(alive_), userNode, isSandbox, onSuccess, onError] {
            if (alive.expired()) return;
            OnPreloadCompleted(userNode, isSandbox, onSuccess, onError);
        });
    localUserPreloader_->Start();
}

// The cast is tested before release: if the factory made nothing or another type, made still owns
// the result and frees it as the exception leaves.
std::unique_ptr<BrenmoorLocalUser> UserManager::BuildUser(const LocalUserNode& userNode) {
    std::unique_ptr<LocalUser> made = localUserFactory_->CreateUser(userNode);
    auto* user = dynamic_cast<BrenmoorLocalUser*>(made.get());
    if (user == nullptr) throw std::runtime_error("The user factory made no game user.");
    made.release();
    return std::unique_ptr<BrenmoorLocalUser>(user);
}

namespace {
// Rethrows to learn the type of the exception. The pointer must not be null, which holds for both
// callers because they pass current_exception from inside a handler.
std::string ExceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

void UserManager::OnPreloadCompleted(const std::shared_ptr<LocalUserNode>& userNode, bool isSandbox,
                                     const SuccessCallback& onSuccess, const ErrorCallback& onError) {
    // Forget the preloader; the object stays until its routine has returned.
    finishedPreloader_ = std::move(localUserPreloader_);
    std::unique_ptr<BrenmoorLocalUser> user;
    // Whatever the factory throws is a failed profile load, not only standard exceptions.
    try {
        // The inner try is the offline rescue, the outer one the final report. Online, or when the
        // reset yields no record, the bare throw passes the first exception on; if the second
        // build throws, its own text is logged. In each case the caller gets kProfileLoadError.
        try {
            user = BuildUser(*userNode);
        } catch (...) {
            if (isOnline_ || !resetOfflineUser_) throw;
            engine::Log::Error(engine::Log::Format("[UserManager.OnPreloadCompleted] {0}; the offline user is reset",
                                                   ExceptionText(std::current_exception())));
            std::shared_ptr<LocalUserNode> reset = resetOfflineUser_();
            if (!reset) throw;
            user = BuildUser(*reset);
        }
    } catch (...) {
        engine::Log::Error(
            engine::Log::Format("[UserManager.OnPreloadCompleted] {0}", ExceptionText(std::current_exception())));
        if (onError) onError(kProfileLoadError);
        return;
    }
    // Stands outside the try blocks, so an exception from the caller's own callback is not
    // reported as a failed profile load.
    if (onSuccess) onSuccess(isSandbox, std::move(user));
}

}  // namespace brenmoor
