#pragma once
// A user service that records the profile requests it is asked and answers when told.
#include <string>
#include <vector>

#include "backend/services/IUserService.h"

namespace brenmoor {

class RecordingUserService final : public IUserService {
public:
    struct SocialsRequest {
        std::vector<std::string> userIds;
        SocialsCallback callback;
    };

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }
    void GetOrCreateUser(const std::string& analyticsId, UserCallback callback) override {
        createdUsers.push_back(analyticsId);
        (void)callback;
    }
    void GetSocials(const std::vector<std::string>& userIds, SocialsCallback callback) override {
        socialsRequests.push_back({userIds, std::move(callback)});
    }

    std::vector<std::string> createdUsers;
    std::vector<SocialsRequest> socialsRequests;

private:
    std::string name_ = "UserService";
    std::string url_;
};

}  // namespace brenmoor
