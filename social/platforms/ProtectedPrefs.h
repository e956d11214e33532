#pragma once
// Sign-in credentials kept in the preferences under a key of their own, sealed at rest like
// the account's secret. A plain value an earlier installation left is sealed on first read.
#include <optional>
#include <string>
#include <string_view>

namespace brenmoor {

class ProtectedPrefs {
public:
    // None when the key is missing or its sealed value does not open.
    static std::optional<std::string> Get(std::string_view key);
    // False (nothing stored) when the value cannot be sealed.
    static bool Set(std::string_view key, std::string_view value);
};

}  // namespace brenmoor
