#pragma once
// Turns the user service's answer into the local user. This version builds the user at
// once; preloading the user's descriptions over frames comes with the items layer.
#include <functional>
#include <memory>
#include <string>

#include "data/items/BrenmoorLocalUser.h"

namespace brenmoor {

class IUserService;
struct UserResultNode;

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
    UserManager(std::unique_ptr<LocalUserFactory> localUserFactory, IUserService* userService);
    ~UserManager() override;

    void GetOrCreateUser(const std::string& analyticsId, SuccessCallback onSuccess, ErrorCallback onError) override;
    float GetProgress() const override { return progress_; }
    void Destroy();

private:
    void OnAnswer(const UserResultNode& answer, const SuccessCallback& onSuccess, const ErrorCallback& onError);

    std::unique_ptr<LocalUserFactory> localUserFactory_;
    IUserService* userService_;
    bool isOnline_ = true;
    float progress_ = 0.0f;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
