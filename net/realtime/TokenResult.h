#pragma once
// What a real-time service needs of the backend's answer to a token request: the base64
// netcode.io connect token, the cluster it is for (the connection's server name) and the
// error text every backend answer carries (empty on success). The backend's result nodes are
// turned into this by ToTokenResult, so this layer does not depend on the backend client.
#include <optional>
#include <string>
#include <type_traits>

namespace brenmoor {

struct TokenResult {
    std::string token;
    std::string clusterName;
    std::string error;
};

namespace detail {
inline std::string TokenText(const std::string& text) { return text; }
inline std::string TokenText(const std::optional<std::string>& text) { return text.value_or(std::string()); }
}  // namespace detail

// Any result with `token`, `clusterName` and `error` text fields (plain or optional).
template <typename TResult>
TokenResult ToTokenResult(const TResult& result) {
    if constexpr (std::is_same_v<TResult, TokenResult>) {
        return result;
    } else {
        return TokenResult{detail::TokenText(result.token), detail::TokenText(result.clusterName),
                           detail::TokenText(result.error)};
    }
}

}  // namespace brenmoor
