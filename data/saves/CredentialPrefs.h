#pragma once
// Credentials under composed keys (a prefix followed by a number, outside PrefName): kept in the
// preferences store sealed like `SessionToken` (CredentialVault), saved as soon as they are
// written, never logged. A value an earlier installation left in the clear is sealed when read.
// Main thread only.
#include <optional>
#include <string>
#include <string_view>

namespace brenmoor {

class CredentialPrefs {
public:
    // None for a missing key or a sealed value that no longer opens (that one is kept).
    static std::optional<std::string> Get(std::string_view key,
                                          std::optional<std::string> defaultValue = std::nullopt);
    // Nothing is stored when the value cannot be sealed (the fault is logged).
    static void Set(std::string_view key, std::string_view value);
};

}  // namespace brenmoor
