#pragma once
// Guild gifts of a run without a backend. Sharing does nothing (no guild to post to); a claim
// looks the gift message up in the offline messenger, applies the rewards of its gift
// description to the offline save at once, and answers an empty result after 0.25 to 0.5 s.
// A message id the messenger does not hold, or one whose payload is no gift, applies nothing
// and still answers.
#include <functional>
#include <memory>
#include <string>

#include "backend/services/IGuildGiftService.h"

namespace brenmoor {

class IOfflineUserService;
class OfflineFakeMessenger;

class OfflineGuildGiftService final : public IGuildGiftService {
public:
    static constexpr float MIN_ANSWER_SECONDS = 0.25f;
    static constexpr float MAX_ANSWER_SECONDS = 0.5f;

    OfflineGuildGiftService(OfflineFakeMessenger* offlineFakeMessenger, IOfflineUserService* userService)
        : offlineFakeMessenger_(offlineFakeMessenger), userService_(userService) {}

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }

    void CreateGuildIapGift(const std::string& transactionId, const std::string& message) override;
    // The handle's cancellation stops the answer (the rewards are already applied).
    std::shared_ptr<IRequest> ClaimGuildGift(const std::string& messageId,
                                             std::function<void(ServerResultNode*)> callback) override;

private:
    OfflineFakeMessenger* offlineFakeMessenger_;
    IOfflineUserService* userService_;
    std::string name_ = "GuildGift";
    std::string url_;
};

}  // namespace brenmoor
