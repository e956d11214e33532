/*
 * Keeps credentials sealed in the preferences: one path opens what is stored, the other seals a
 * new value and saves it. Both build the vault from the folder of the preferences store, so
 * without a store nothing is sealed or opened. A plain value met while reading goes through the
 * writing path, which replaces it with its sealed form.
 */
#include "social/platforms/ProtectedPrefs.h"

#include "data/saves/Prefs.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/platform/CredentialVault.h"

namespace brenmoor {

std::optional<std::string> ProtectedPrefs::Get(std::string_view key) {
    if (!Prefs::RawHas(key)) return std::nullopt;
    const std::string stored = Prefs::RawGetString(key, "");
    if (!engine::CredentialVault::IsProtected(stored)) {
        // The result of Set is not needed here: if sealing fails, the stored value stays as it
        // was, the caller still gets it, and the next read tries again.
        if (!stored.empty()) Set(key, stored);
        return stored;
    }
    engine::Preferences* store = Prefs::Store();
    if (store == nullptr) return std::nullopt;
    engine::CredentialVault vault(store->Folder());
    std::optional<std::string> plain = vault.Unprotect(stored);
    if (!plain) engine::Log::Error("[ProtectedPrefs] the credential " + std::string(key) + " could not be read");
    return plain;
}

bool ProtectedPrefs::Set(std::string_view key, std::string_view value) {
    engine::Preferences* store = Prefs::Store();
    if (store == nullptr) return false;
    // An empty value holds nothing to protect.
    if (value.empty()) {
        Prefs::RawSetString(key, "");
        return true;
    }
    engine::CredentialVault vault(store->Folder());
    std::optional<std::string> sealed = vault.Protect(value);
    if (!sealed) {
        engine::Log::Error("[ProtectedPrefs] the credential " + std::string(key) + " could not be protected");
        return false;
    }
    Prefs::RawSetString(key, *sealed);
    Prefs::Save();
    return true;
}

}  // namespace brenmoor
