/*
 * Sends the login record through a credential vault on its way to and from the preferences, while
 * the other two records use the plain store behind the header's templates. GetNode calls ReadLogin
 * when no login is in memory, and SetNode calls WriteLogin after updating memory, so a failure to
 * seal there costs only persistence.
 */
#include "social/facebook/FacebookCache.h"

#include <optional>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/platform/CredentialVault.h"

namespace brenmoor {

namespace {

std::string LoginKey() { return std::string(FacebookCache::PREFIX) + "FacebookLoginNode"; }

// None while there is no preference store: writing then stores nothing, and a sealed login cannot
// be opened.
std::optional<engine::CredentialVault> Vault() {
    engine::Preferences* prefs = Prefs::Store();
    if (prefs == nullptr) return std::nullopt;
    return engine::CredentialVault(prefs->Folder());
}

}  // namespace

// The three calls remove both stored and in-memory copies; the final clear empties whatever else
// SetNode put in the map.
void FacebookCache::ClearAll() {
    ClearLogin();
    ClearUser();
    ClearPermissions();
    cachedNodes.clear();
}

std::shared_ptr<const FacebookLoginNode> FacebookCache::ReadLogin() const {
    if (!Prefs::RawHas(LoginKey())) return nullptr;
    const std::string stored = Prefs::RawGetString(LoginKey(), "");
    std::optional<std::string> plain;
    if (engine::CredentialVault::IsProtected(stored)) {
        std::optional<engine::CredentialVault> vault = Vault();
        if (vault) plain = vault->Unprotect(stored);
        if (!plain) {
            engine::Log::Error("[FacebookCache.GetNode] the stored Facebook login could not be opened");
            return nullptr;
        }
    } else {
        plain = stored;
    }
    std::shared_ptr<FacebookLoginNode> node;
    // Text that cannot be read as a login record counts as no login.
    try {
        node = JsonNode::CreateStored<FacebookLoginNode>(*plain);
    } catch (const std::exception&) {
        return nullptr;
    }
    // Left in the clear by an earlier installation: sealed now.
    if (!engine::CredentialVault::IsProtected(stored)) WriteLogin(*node);
    return node;
}

void FacebookCache::WriteLogin(const FacebookLoginNode& node) const {
    std::optional<engine::CredentialVault> vault = Vault();
    std::optional<std::string> sealed = vault ? vault->Protect(node.ToJSONString()) : std::nullopt;
    if (!sealed) {
        // Never in the clear: the record lives in memory only for this run.
        engine::Log::Error("[FacebookCache.SetNode] the Facebook login could not be protected and was not stored");
        return;
    }
    Prefs::RawSetString(LoginKey(), *sealed);
    Prefs::Save();
}

}  // namespace brenmoor
