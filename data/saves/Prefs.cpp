#include "data/saves/Prefs.h"

#include <charconv>
#include <vector>

#include "core/utils/DebugUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "data/saves/CredentialPrefs.h"
#include "engine/platform/CredentialVault.h"

namespace brenmoor {

namespace {

struct PrefsState {
    engine::Preferences* store = nullptr;
    std::unique_ptr<engine::Preferences> ownStore;
    std::unique_ptr<engine::CredentialVault> vault;
    // The engine's notifications that save the application's store.
    std::vector<engine::Subscription> saveHooks;
    double lastSaveAttempt = 0;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr uint64_t kLocalFlag = 0x8000000000000000ull;
constexpr uint64_t kUtcFlag = 0x4000000000000000ull;

// The stored key of a pref: the member's name, or for a value that names no member its number.
// Reads run every frame (HUD badges ask for the name preference), so the name is looked up by
// value in a table made once and handed out as a view, without building a string.
class PrefKey {
public:
    explicit PrefKey(PrefName pref) {
        const std::vector<std::string_view>& names = NamesByValue();
        const int value = static_cast<int>(pref);
        if (value >= 0 && static_cast<std::size_t>(value) < names.size() && !names[value].empty()) {
            view_ = names[value];
            return;
        }
        const std::string_view name = engine::EnumName(pref);
        if (!name.empty()) {
            view_ = name;
            return;
        }
        const auto written = std::to_chars(number_, number_ + sizeof number_, value);
        view_ = std::string_view(number_, static_cast<std::size_t>(written.ptr - number_));
    }
    PrefKey(const PrefKey&) = delete;
    PrefKey& operator=(const PrefKey&) = delete;

    operator std::string_view() const { return view_; }
    std::string ToString() const { return std::string(view_); }

private:
    // The first member of each value, as EnumName answers; values past the table (or below
    // zero) are asked of the enumeration's own table.
    static const std::vector<std::string_view>& NamesByValue() {
        static const std::vector<std::string_view> names = [] {
            constexpr int64_t kMaxTabled = 4096;
            std::vector<std::string_view> table;
            for (const engine::EnumMember& member : engine::EnumOf<PrefName>()->Members()) {
                if (member.value < 0 || member.value >= kMaxTabled) continue;
                const auto at = static_cast<std::size_t>(member.value);
                if (at >= table.size()) table.resize(at + 1);
                if (table[at].empty()) table[at] = member.name;
            }
            return table;
        }();
        return names;
    }

    std::string_view view_;
    char number_[12] = {};
};

}  // namespace

void Prefs::Attach(engine::Preferences* store) {
    PrefsState& s = State();
    s.store = store;
    s.vault = store ? std::make_unique<engine::CredentialVault>(store->Folder()) : nullptr;
}

engine::Preferences* Prefs::Store() { return State().store; }

namespace {

double Now() { return engine::Engine::HasCurrent() ? static_cast<double>(engine::Time::realtimeSinceStartup()) : 0.0; }

// The application's store is saved by the engine's notifications: a few seconds after a
// change (checked each frame), and at once when the application pauses, loses focus or quits,
// where a kill may follow.
void HookSaves(PrefsState& s) {
    s.saveHooks.clear();
    if (!engine::Engine::HasCurrent()) return;
    engine::Engine& e = engine::Engine::Current();
    s.saveHooks.push_back(e.BeforeUpdateEvent.Subscribe([] { Prefs::SaveIfDue(Now()); }));
    s.saveHooks.push_back(e.PauseChangedEvent.Subscribe([](bool paused) {
        if (paused) Prefs::Save();
    }));
    s.saveHooks.push_back(e.FocusChangedEvent.Subscribe([](bool focused) {
        if (!focused) Prefs::Save();
    }));
    s.saveHooks.push_back(e.QuittingEvent.Subscribe([] { Prefs::Save(); }));
}

void Install(PrefsState& s, std::unique_ptr<engine::Preferences> store) {
    s.ownStore = std::move(store);
    Prefs::Attach(s.ownStore.get());
    DebugUtils::SetPreferences(s.ownStore.get());
    s.lastSaveAttempt = Now();
    HookSaves(s);
}

}  // namespace

engine::Preferences& Prefs::OpenStore(const std::filesystem::path& folder) {
    PrefsState& s = State();
    if (s.ownStore && s.ownStore->Folder() == folder) {
        if (s.store != s.ownStore.get()) Attach(s.ownStore.get());
        if (s.saveHooks.empty()) HookSaves(s);
        return *s.ownStore;
    }
    CloseStore();
    auto store = std::make_unique<engine::Preferences>(folder);
    if (!store->Load())
        engine::Log::Error("[Prefs] The preferences file " + store->FilePath().string() + " could not be read");
    Install(s, std::move(store));
    return *s.ownStore;
}

bool Prefs::OpenLockedStore(const std::filesystem::path& folder, std::string& error) {
    PrefsState& s = State();
    if (s.ownStore && s.ownStore->Folder() == folder && s.ownStore->HoldsFolderLock()) return true;
    if (!engine::Preferences::CheckFolder(folder, error)) return false;
    auto store = std::make_unique<engine::Preferences>(folder);
    if (!store->LockFolder(error)) return false;
    CloseStore();
    if (!store->Load())
        engine::Log::Error("[Prefs] The preferences file " + store->FilePath().string() + " could not be read");
    Install(s, std::move(store));
    return true;
}

void Prefs::CloseStore() {
    PrefsState& s = State();
    s.saveHooks.clear();
    if (!s.ownStore) return;
    if (s.store == s.ownStore.get()) Attach(nullptr);
    DebugUtils::SetPreferences(nullptr);
    s.ownStore.reset();
}

bool Prefs::Save() {
    PrefsState& s = State();
    if (!s.ownStore) return true;
    s.lastSaveAttempt = Now();
    if (!s.ownStore->IsDirty()) return true;
    if (s.ownStore->Save()) return true;
    engine::Log::Error("[Prefs] The preferences could not be saved (" + s.ownStore->LastError() + "); trying again");
    return false;
}

void Prefs::SaveIfDue(double nowSeconds) {
    PrefsState& s = State();
    if (!s.ownStore || !s.ownStore->IsDirty()) return;
    if (nowSeconds - s.lastSaveAttempt < SaveIntervalSeconds && nowSeconds >= s.lastSaveAttempt) return;
    Save();
}

bool Prefs::IsSavedAtOnce(PrefName pref) {
    switch (pref) {
        case PrefName::InstallationId:
        case PrefName::SessionToken:
        case PrefName::Secret:
        case PrefName::LastUserId:
        case PrefName::AnalyticsId:
        case PrefName::PendingRequests:
        case PrefName::GooglePubSubAnalyticsEventQueue:
        case PrefName::TransactionUISources:
        // The inbox marks: a run that is killed keeps what the player has seen and deleted.
        case PrefName::DeletedInboxMessages:
        case PrefName::SeenInboxMessages:
        case PrefName::AllowInvitesFromOthers:
        case PrefName::TestBucket: return true;
        default: return false;
    }
}

std::string Prefs::KeyOf(PrefName pref) { return PrefKey(pref).ToString(); }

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

bool Prefs::Has(PrefName pref) { return RawHas(PrefKey(pref)); }

void Prefs::DeletePref(PrefName pref) {
    RawDelete(PrefKey(pref));
    if (IsSavedAtOnce(pref)) Save();
}

bool Prefs::Is(PrefName pref, bool defaultValue) { return GetInt(pref, defaultValue ? 1 : 0) == 1; }

void Prefs::Set(PrefName pref, bool value) { SetInt(pref, value ? 1 : 0); }

int32_t Prefs::GetInt(PrefName prefName, int32_t defaultValue) { return RawGetInt(PrefKey(prefName), defaultValue); }

void Prefs::SetInt(PrefName pref, int32_t value) {
    RawSetInt(PrefKey(pref), value);
    if (IsSavedAtOnce(pref)) Save();
}

std::optional<std::string> Prefs::GetString(PrefName pref, std::optional<std::string> defaultValue) {
    const PrefKey key(pref);
    if (IsCredential(pref)) return CredentialPrefs::Get(key, std::move(defaultValue));
    PrefsState& s = State();
    if (!s.store || s.store->KindOf(key) != engine::Preferences::ValueKind::String) return defaultValue;
    return s.store->GetString(key);
}

void Prefs::SetString(PrefName pref, std::string_view value) {
    if (IsCredential(pref)) {
        CredentialPrefs::Set(PrefKey(pref), value);
        return;
    }
    PrefsState& s = State();
    if (!s.store) return;
    s.store->SetString(PrefKey(pref), value);
    if (IsSavedAtOnce(pref)) Save();
}

std::optional<std::string> CredentialPrefs::Get(std::string_view key, std::optional<std::string> defaultValue) {
    PrefsState& s = State();
    if (!s.store || s.store->KindOf(key) != engine::Preferences::ValueKind::String) return defaultValue;
    std::string stored = s.store->GetString(key);
    if (!engine::CredentialVault::IsProtected(stored)) {
        // Left in the clear by an earlier installation: sealed now, not at its next write.
        Set(key, stored);
        return stored;
    }
    // A credential that no longer opens (lost key, altered file) reads as absent; it is kept.
    std::optional<std::string> plain = s.vault ? s.vault->Unprotect(stored) : std::nullopt;
    if (!plain && s.vault)
        engine::Log::Error("[Prefs] Credential " + std::string(key) + " could not be read: " + s.vault->LastError());
    return plain ? plain : defaultValue;
}

void CredentialPrefs::Set(std::string_view key, std::string_view value) {
    PrefsState& s = State();
    if (!s.store) return;
    std::optional<std::string> sealed = s.vault ? s.vault->Protect(value) : std::nullopt;
    if (!sealed) {
        // Never in the clear: the value stays as it was stored (sealed under the old key, or
        // an earlier installation's plain form) and the fault is reported.
        engine::Log::Error("[Prefs] Credential " + std::string(key) + " could not be protected and was not stored: " +
                           (s.vault ? s.vault->LastError() : std::string("no store")));
        return;
    }
    s.store->SetString(key, *sealed);
    Prefs::Save();
}

int64_t Prefs::ToBinary(DateTime dateTime) {
    switch (dateTime.Kind()) {
        case DateTimeKind::Utc:
            return static_cast<int64_t>((static_cast<uint64_t>(dateTime.Ticks()) & kTicksMask) | kUtcFlag);
        case DateTimeKind::Local:
            return static_cast<int64_t>((static_cast<uint64_t>(dateTime.ToUniversalTime().Ticks()) & kTicksMask) |
                                        kLocalFlag);
        default: return static_cast<int64_t>(static_cast<uint64_t>(dateTime.Ticks()) & kTicksMask);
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

void Prefs::SetDateTime(PrefName prefName, DateTime dateTime) {
    SetString(prefName, std::to_string(ToBinary(dateTime)));
}

void Prefs::ResetAccountPrefs() {
    if (State().store) State().store->DeleteAll();
}

}  // namespace brenmoor
