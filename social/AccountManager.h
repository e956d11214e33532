#pragma once
// The account manager: gets or creates the user through the user manager and records it.
// Social logins and account linking come with the social subsystem.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "core/app/ManagerJournal.h"

#include "data/items/BrenmoorLocalUser.h"
#include "engine/Event.h"

namespace brenmoor {

class IUserManager;
class ISocialPlatformManager;
class IAccountService;
class GameActionQueue;

struct AccountSelectedResult {
    std::string analyticsId;
};

class IAccountManager {
public:
    using SuccessCallback = std::function<void(bool isSandbox, std::unique_ptr<BrenmoorLocalUser> user)>;
    using ErrorCallback = std::function<void(const std::string& message)>;

    virtual ~IAccountManager() = default;
    engine::Event<const AccountSelectedResult&> AccountSelectedEvent;
    engine::Event<> NewAccountEvent;

    virtual void TryGetAccount(const std::string& analyticsId, SuccessCallback onSuccess, ErrorCallback onError) = 0;
    virtual void ReAuthenticate() = 0;
    virtual void Deactivate() = 0;
    virtual void Destroy() = 0;
    virtual const std::vector<std::string>& remoteAchievements() const = 0;
};

class AccountManager final : public IAccountManager {
public:
    AccountManager(IUserManager* userManager, std::vector<ISocialPlatformManager*> platformManagers,
                   IAccountService* accountService, GameActionQueue* queue)
        : userManager_(userManager),
          platformManagers_(std::move(platformManagers)),
          accountService_(accountService),
          queue_(queue) {}

    void TryGetAccount(const std::string& analyticsId, SuccessCallback onSuccess, ErrorCallback onError) override;
    void ReAuthenticate() override;
    int reauthenticateCount() const { return reauthenticateCount_; }
    void Deactivate() override {}
    void Destroy() override;
    const std::vector<std::string>& remoteAchievements() const override { return remoteAchievements_; }

private:
    IUserManager* userManager_;
    std::vector<ISocialPlatformManager*> platformManagers_;
    IAccountService* accountService_;
    GameActionQueue* queue_;
    std::vector<std::string> remoteAchievements_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int reauthenticateCount_ = 0;

public:
    ~AccountManager() override { *alive_ = false; }

    ManagerJournal::Entry journal_{"AccountManager"};
};

}  // namespace brenmoor
