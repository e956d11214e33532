#pragma once
// Turns the backend's answer to "get or create the user" into the local user. Before the user
// is built, the description of every item it names is loaded, about 100 ms per frame
// (LocalUserPreloader), so that building the user does not stall and the loading bar moves.
#include <functional>
#include <memory>
#include <string>
#include "core/app/ManagerJournal.h"

#include "data/items/BrenmoorLocalUser.h"
#include "social/UserManagerPreloader.h"

namespace brenmoor {

class IAccountManager;
class IUserService;
class UserResultNode;

class IUserManager {
public:
    using SuccessCallback = std::function<void(bool isSandbox, std::unique_ptr<BrenmoorLocalUser> user)>;
    using ErrorCallback = std::function<void(const std::string& message)>;
    virtual ~IUserManager() = default;
    virtual void GetOrCreateUser(const std::string& analyticsId, SuccessCallback onSuccess, ErrorCallback onError) = 0;
    virtual float GetProgress() const = 0;
};

class UserManager final : public IUserManager {
public:
    static constexpr const char* kProfileLoadError = "Error while loading the user profile.";

    // The online user manager that the main controller builds.
    UserManager(std::unique_ptr<ILocalUserFactory> localUserFactory, IUserService* userService);
    // An offline user manager: when the user cannot be built from the answer, the offline user
    // service's user is reset and the user is built from the record this returns.
    UserManager(std::unique_ptr<ILocalUserFactory> localUserFactory, IUserService* userService,
                std::function<std::shared_ptr<LocalUserNode>()> resetOfflineUser);
    ~UserManager() override;

    // Asks with the analytics suite's current id (the argument is the same at start-up).
    void GetOrCreateUser(const std::string& analyticsId, SuccessCallback onSuccess, ErrorCallback onError) override;
    // The preload's progress while one runs, else 0.
    float GetProgress() const override;
    // Stops a running preload; its callbacks then never run.
    void Destroy();

    // Handles the service's answer (the service's callback lands here).
    void OnUserResult(const UserResultNode& answer, SuccessCallback onSuccess, ErrorCallback onError);

    // The account manager told when the backend reports the user deactivated; it is made
    // after this manager, so it is handed over once it exists.
    void SetAccountManager(IAccountManager* accountManager) { accountManager_ = accountManager; }
    bool isOnline() const { return isOnline_; }
    const LocalUserPreloader* localUserPreloader() const { return localUserPreloader_.get(); }

private:
    void OnPreloadCompleted(const std::shared_ptr<LocalUserNode>& userNode, bool isSandbox,
                            const SuccessCallback& onSuccess, const ErrorCallback& onError);
    std::unique_ptr<BrenmoorLocalUser> BuildUser(const LocalUserNode& userNode);

    std::unique_ptr<ILocalUserFactory> localUserFactory_;
    IUserService* userService_;
    IAccountManager* accountManager_ = nullptr;
    bool isOnline_ = true;
    std::function<std::shared_ptr<LocalUserNode>()> resetOfflineUser_;
    std::unique_ptr<LocalUserPreloader> localUserPreloader_;
    // A completed preloader, kept until the routine that completed it has returned.
    std::unique_ptr<LocalUserPreloader> finishedPreloader_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    ManagerJournal::Entry journal_{"UserManager"};
};

}  // namespace brenmoor
