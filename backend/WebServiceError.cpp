/*
 * Maps the backend's error texts to WebServiceError and back through one name table indexed by
 * enum value, with Unknown as the fallback in both directions.
 */
#include "backend/WebServiceError.h"

#include <array>

namespace brenmoor {
namespace {
// The position of a name is its enum value, so the order here must follow the enum:
// RequestIdBehind is 7 there and sits at index 7 here.
constexpr std::array<std::string_view, 16> kNames = {"Unknown",
                                                     "BalanceVersionInvalid",
                                                     "ClientVersionAheadOfServer",
                                                     "ClientVersionBehindServer",
                                                     "ClientVersionInvalid",
                                                     "MaintenanceActive",
                                                     "RequestIdAhead",
                                                     "RequestIdBehind",
                                                     "RequestTimeAhead",
                                                     "RequestTimeBehind",
                                                     "SessionNotActive",
                                                     "LoadingDescriptionMissing",
                                                     "LoadingItemMissing",
                                                     "LoadingUidInvalid",
                                                     "ClientVersionBehindOtherUser",
                                                     "UserBanned"};
}  // namespace

WebServiceError ParseWebServiceError(std::string_view text) {
    // Index 0 needs no comparison, since the text "Unknown" ends at the same fallback as a text
    // that matches nothing.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == text) return static_cast<WebServiceError>(i);
    return WebServiceError::Unknown;
}

std::string_view WebServiceErrorName(WebServiceError error) {
    // A negative value turns into a huge unsigned index, so the one upper bound check below
    // catches it too: -1 gives "Unknown", as 16 does.
    const auto index = static_cast<size_t>(static_cast<int32_t>(error));
    return index < kNames.size() ? kNames[index] : kNames[0];
}

}  // namespace brenmoor
