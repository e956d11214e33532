#pragma once
// A backend stand-in whose "get or create the user" answers with a user record kept as a
// JSON asset, so that the start-up builds a user with real items before the backend client
// exists. Install it with BackendStandIn::Set(StoredUserRecordStandIn::FromAsset()).
#include <memory>
#include <string>
#include <string_view>

#include "backend/BackendStandIn.h"

namespace brenmoor {

class StoredUserRecordStandIn final : public IBackendStandIn {
public:
    static constexpr const char* DefaultAddress = "BalanceData/StoredUserRecord";

    // The record is the text of a LocalUserNode.
    explicit StoredUserRecordStandIn(std::string recordText);
    // Reads the record from the engine's asset store; a missing asset gives an empty user.
    static std::unique_ptr<StoredUserRecordStandIn> FromAsset(std::string_view address = DefaultAddress);

    // A fresh copy of the stored record on every call; a record that does not read as a
    // user answers with an error instead of a user.
    UserResultNode GetOrCreateUser(const std::string& analyticsId) override;

private:
    std::string recordText_;
};

}  // namespace brenmoor
