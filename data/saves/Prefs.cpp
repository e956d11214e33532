#include "data/saves/Prefs.h"

#include <charconv>

#include "core/utils/DebugUtils.h"
#include "engine/platform/CredentialVault.h"
#include "engine/Log.h"

namespace brenmoor {

namespace {

struct PrefsState {
    engine::Preferences* store = nullptr;
    std::unique_ptr<engine::Preferences> ownStore;
    std::unique_ptr<engine::CredentialVault> vault;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr uint64_t kLocalFlag = 0x8000000000000000ull;
constexpr uint64_t kUtcFlag = 0x4000000000000000ull;

// The member's name; a value that names no member as its number.
template <class E>
std::string NameOrNumber(E value) {
    std::string_view name = engine::EnumName(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

}  // namespace

void Prefs::Attach(engine::Preferences* store) {
    PrefsState& s = State();
    s.store = store;
    s.vault = store ? std::make_unique<engine::CredentialVault>(store->Folder()) : nullptr;
}

engine::Preferences* Prefs::Store() { return State().store; }

engine::Preferences& Prefs::OpenStore(const std::filesystem::path& folder) {
    PrefsState& s = State();
    if (s.ownStore && s.ownStore->Folder() == folder) {
        if (s.store != s.ownStore.get()) Attach(s.ownStore.get());
        return *s.ownStore;
    }
    CloseStore();
    s.ownStore = std::make_unique<engine::Preferences>(folder);
    s.ownStore->Load();
    Attach(s.ownStore.get());
    DebugUtils::SetPreferences(s.ownStore.get());
    return *s.ownStore;
}

void Prefs::CloseStore() {
    PrefsState& s = State();
    if (!s.ownStore) return;
    if (s.store == s.ownStore.get()) Attach(nullptr);
    DebugUtils::SetPreferences(nullptr);
    s.ownStore.reset();
}

void Prefs::Save() {
    if (State().ownStore) State().ownStore->Save();
}

std::string Prefs::KeyOf(PrefName pref) { return NameOrNumber(pref); }

bool Prefs::RawHas(std::string_view key) { return State().store && State().store->HasKey(key); }

void Prefs::RawDelete(std::string_view key) {
    if (State().store) State().store->DeleteKey(key);
}

int32_t Prefs::RawGetInt(std::string_view key, int32_t defaultValue) {
    return State().store ? State().store->GetInt(key, defaultValue) : defaultValue;
}

void Prefs::RawSetInt(std::string_view key, int32_t value) {
    if (State().store) State().store->SetInt(key, value);
}

std::string Prefs::RawGetString(std::string_view key, std::string_view defaultValue) {
    return State().store ? State().store->GetString(key, defaultValue) : std::string(defaultValue);
}

void Prefs::RawSetString(std::string_view key, std::string_view value) {
    if (State().store) State().store->SetString(key, value);
}

bool Prefs::Has(PrefName pref) { return RawHas(KeyOf(pref)); }

void Prefs::DeletePref(PrefName pref) { RawDelete(KeyOf(pref)); }

bool Prefs::Is(PrefName pref, bool defaultValue) { return GetInt(pref, defaultValue ? 1 : 0) == 1; }

void Prefs::Set(PrefName pref, bool value) { SetInt(pref, value ? 1 : 0); }

int32_t Prefs::GetInt(PrefName prefName, int32_t defaultValue) { return RawGetInt(KeyOf(prefName), defaultValue); }

void Prefs::SetInt(PrefName pref, int32_t value) { RawSetInt(KeyOf(pref), value); }

std::optional<std::string> Prefs::GetString(PrefName pref, std::optional<std::string> defaultValue) {
    PrefsState& s = State();
    const std::string key = KeyOf(pref);
    if (!s.store || s.store->KindOf(key) != engine::Preferences::ValueKind::String) return defaultValue;
    std::string stored = s.store->GetString(key);
    if (!IsCredential(pref)) return stored;
    // A credential that no longer opens (lost key, altered file) reads as absent.
    std::optional<std::string> plain = s.vault ? s.vault->Unprotect(stored) : std::nullopt;
    return plain ? plain : defaultValue;
}

void Prefs::SetString(PrefName pref, std::string_view value) {
    PrefsState& s = State();
    if (!s.store) return;
    if (!IsCredential(pref)) {
        s.store->SetString(KeyOf(pref), value);
        return;
    }
    std::optional<std::string> sealed = s.vault ? s.vault->Protect(value) : std::nullopt;
    if (!sealed) {
        // Never in clear: without a key the credential is not kept at all.
        engine::Log::Error("Credential " + KeyOf(pref) + " could not be protected and was not stored");
        s.store->DeleteKey(KeyOf(pref));
        return;
    }
    s.store->SetString(KeyOf(pref), *sealed);
}

int64_t Prefs::ToBinary(DateTime dateTime) {
    switch (dateTime.Kind()) {
        case DateTimeKind::Utc:
            return static_cast<int64_t>((static_cast<uint64_t>(dateTime.Ticks()) & kTicksMask) | kUtcFlag);
        case DateTimeKind::Local:
            return static_cast<int64_t>((static_cast<uint64_t>(dateTime.ToUniversalTime().Ticks()) & kTicksMask) | kLocalFlag);
        default:
            return static_cast<int64_t>(static_cast<uint64_t>(dateTime.Ticks()) & kTicksMask);
    }
}

std::optional<DateTime> Prefs::FromBinary(int64_t binary) {
    const uint64_t bits = static_cast<uint64_t>(binary);
    const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if (ticks > DateTime::MaxTicks) return std::nullopt;
    if (bits & kLocalFlag) return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    if (bits & kUtcFlag) return DateTime(ticks, DateTimeKind::Utc);
    return DateTime(ticks, DateTimeKind::Unspecified);
}

std::optional<DateTime> Prefs::GetDateTime(PrefName prefName) {
    std::optional<std::string> text = GetString(prefName);
    if (!text || text->empty()) return std::nullopt;
    int64_t binary = 0;
    const char* b = text->data();
    const char* e = b + text->size();
    auto r = std::from_chars(b, e, binary);
    if (r.ec != std::errc() || r.ptr != e) return std::nullopt;
    return FromBinary(binary);
}

void Prefs::SetDateTime(PrefName prefName, DateTime dateTime) { SetString(prefName, std::to_string(ToBinary(dateTime))); }

void Prefs::ResetAccountPrefs() {
    if (State().store) State().store->DeleteAll();
}

}  // namespace brenmoor
