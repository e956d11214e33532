#pragma once
// The backend's error names. The `error` text of an answer is matched exactly against the
// member names; any other text is Unknown.
#include <cstdint>
#include <string_view>

namespace brenmoor {

enum class WebServiceError : int32_t {
    Unknown = 0,
    BalanceVersionInvalid = 1,
    ClientVersionAheadOfServer = 2,
    ClientVersionBehindServer = 3,
    ClientVersionInvalid = 4,
    MaintenanceActive = 5,
    RequestIdAhead = 6,
    RequestIdBehind = 7,
    RequestTimeAhead = 8,
    RequestTimeBehind = 9,
    SessionNotActive = 10,
    LoadingDescriptionMissing = 11,
    LoadingItemMissing = 12,
    LoadingUidInvalid = 13,
    ClientVersionBehindOtherUser = 14,
    UserBanned = 15,
};

// The member of this exact text; Unknown for any other.
WebServiceError ParseWebServiceError(std::string_view text);
// The member's name ("Unknown" for values outside the list).
std::string_view WebServiceErrorName(WebServiceError error);

}  // namespace brenmoor
