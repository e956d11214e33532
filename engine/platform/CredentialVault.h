#pragma once
// Keeps credentials encrypted at rest: libsodium secret-box under a random key kept in a file
// of the data folder that only the user can read. Stored form: "enc1:" + base64(nonce || box).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brenmoor::engine {

class CredentialVault {
public:
    static constexpr const char* KeyFileName = "credentials.key";
    static constexpr const char* Prefix = "enc1:";

    explicit CredentialVault(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The protected form, or nothing when no key could be made (the caller must then not
    // store the value at all).
    std::optional<std::string> Protect(std::string_view plain);
    // The plain value. Text without the prefix is a value an earlier installation stored in
    // plain form and is returned as it is; a protected value that does not open gives nothing.
    std::optional<std::string> Unprotect(std::string_view stored);
    static bool IsProtected(std::string_view stored) { return stored.rfind(Prefix, 0) == 0; }

private:
    bool LoadKey(bool create);
    std::filesystem::path folder_;
    bool loaded_ = false;
    unsigned char key_[32] = {};
};

}  // namespace brenmoor::engine
