#pragma once
// A matchmaker that records the token requests it is asked; tests answer them.
#include <memory>
#include <string>
#include <vector>

#include "backend/requests/WebServiceRequests.h"
#include "backend/services/IMatchmakerService.h"
#include "backend/services/IValidationService.h"

namespace brenmoor {

class RecordingMatchmakerService final : public IMatchmakerService {
public:
    struct Request final : IMatchmakerRequest {
        std::string kind;  // "GetToken", "GetTokenByCode" or "JoinFriend"
        std::string argument;
        TokenCallback callback;
        bool cancelled = false;
        bool Cancel() override {
            cancelled = true;
            callback = nullptr;
            return true;
        }
        void RemoveCallback() override { callback = nullptr; }
        void Answer(const TokenResultNode& result) {
            if (callback) callback(result);
        }
    };

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }
    std::shared_ptr<IMatchmakerRequest> GetToken(int gameMode, TokenCallback callback) override {
        return Record("GetToken", std::to_string(gameMode), std::move(callback));
    }
    std::shared_ptr<IMatchmakerRequest> GetTokenByCode(const std::string& code, TokenCallback callback) override {
        return Record("GetTokenByCode", code, std::move(callback));
    }
    std::shared_ptr<IMatchmakerRequest> JoinFriend(const std::string& friendId, TokenCallback callback) override {
        return Record("JoinFriend", friendId, std::move(callback));
    }

    std::vector<std::shared_ptr<Request>> requests;

private:
    std::shared_ptr<IMatchmakerRequest> Record(const char* kind, std::string argument, TokenCallback callback) {
        auto request = std::make_shared<Request>();
        request->kind = kind;
        request->argument = std::move(argument);
        request->callback = std::move(callback);
        requests.push_back(request);
        return request;
    }
    std::string name_ = "MatchmakerService";
    std::string url_;
};

// A validation service that records the vouchers it is asked to redeem (description ids).
class RecordingValidationService final : public IValidationService {
public:
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }
    void RedeemVoucher(const Description& voucherDescription, const Description& itemDescription) override {
        redeemed.push_back({&voucherDescription, &itemDescription});
    }
    // Recorded; a test confirms with equips[i].done().
    struct Equip {
        const Description* powerUp;
        const Description* gameMode;
        std::function<void()> done;
    };
    std::shared_ptr<ValidationRequest> EquipGameItems(const Description* powerUpDescription,
                                                      const Description& gameModeDescription,
                                                      std::function<void()> done) override {
        equips.push_back({powerUpDescription, &gameModeDescription, std::move(done)});
        return nullptr;
    }
    std::vector<std::pair<const Description*, const Description*>> redeemed;
    std::vector<Equip> equips;

private:
    std::string name_ = "ValidationService";
    std::string url_;
};

}  // namespace brenmoor
