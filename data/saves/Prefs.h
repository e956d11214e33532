#pragma once
// The one typed gateway to the stored preferences. Every key is a PrefName member's name; the
// typed accessors of each owner (data/saves/prefs/) fix each value's stored form and default
// over this store. `SessionToken` and `Secret` are kept encrypted at rest (CredentialVault) and
// never logged. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/time/DateTime.h"
#include "data/saves/Json.h"
#include "data/saves/JsonMapping.h"
#include "data/saves/JsonNode.h"
#include "data/saves/PrefName.h"
#include "engine/Preferences.h"
#include "engine/reflection/Reflection.h"

namespace brenmoor {

class Prefs {
public:
    // The store behind every call (nullptr detaches: reads give defaults, writes do nothing).
    // The credential key file lives in the store's folder.
    static void Attach(engine::Preferences* store);
    static engine::Preferences* Store();
    // The application's own store: made, loaded and attached once for the data folder (the
    // load hook does it; a second call for the same folder keeps the open store). The debug
    // channel mask is read from the same store.
    static engine::Preferences& OpenStore(const std::filesystem::path& folder);
    // Detaches and forgets the application's store (a new engine, a new data folder).
    static void CloseStore();
    // The application's store for a data folder the program holds alone: the folder is
    // checked (it must be, or become, a folder that can be written), its lock taken (a second
    // instance on it is refused) and the store loaded. False with the reason otherwise.
    static bool OpenLockedStore(const std::filesystem::path& folder, std::string& error);
    // Writes the application's store to disk, when one is open and changed. A save that fails
    // is logged, every time, and tried again later. True when nothing is left unsaved.
    static bool Save();
    // Saves a changed store when the last save is a few seconds old (the engine calls it each
    // frame while the store is open); the store is also saved on pause, focus loss and quit,
    // and at once after a write of a key that must not be lost (credentials, identities,
    // queues waiting to be sent).
    static void SaveIfDue(double nowSeconds);
    static constexpr double SaveIntervalSeconds = 3.0;
    // The key is saved as soon as it is written.
    static bool IsSavedAtOnce(PrefName pref);
    static std::string KeyOf(PrefName pref);

    static bool Has(PrefName pref);
    static void DeletePref(PrefName pref);
    static bool Is(PrefName pref, bool defaultValue);
    static void Set(PrefName pref, bool value);
    static int32_t GetInt(PrefName prefName, int32_t defaultValue);
    static void SetInt(PrefName pref, int32_t value);
    static std::optional<std::string> GetString(PrefName pref, std::optional<std::string> defaultValue = std::nullopt);
    static void SetString(PrefName pref, std::string_view value);
    // None for a missing key or text that is not a 64-bit integer.
    static std::optional<DateTime> GetDateTime(PrefName prefName);
    static void SetDateTime(PrefName prefName, DateTime dateTime);
    // The date's 64-bit binary form (low 62 bits ticks; top bits 01 UTC, 00 unspecified, and a
    // local date as the UTC instant with the top bit set).
    static int64_t ToBinary(DateTime dateTime);
    static std::optional<DateTime> FromBinary(int64_t binary);

    // Plain records (fields of a reflected class, no "_t").
    template <class T>
    static void SetJson(PrefName prefName, const T& value) {
        SetString(prefName, Json::Serialize(JsonMapping::SerializeFields(&value, engine::ClassOf<T>())));
    }
    template <class T>
    static std::optional<T> GetJson(PrefName prefName) {
        std::optional<std::string> text = GetString(prefName);
        if (!text || text->empty()) return std::nullopt;
        return ReadRecord<T>(*text);
    }

    // A stored counter plus one, stopping at the largest 32-bit count.
    static int32_t SaturatingIncrement(int32_t count) { return count < INT32_MAX ? count + 1 : count; }

    // Empties the whole store.
    static void ResetAccountPrefs();

    // Keys outside PrefName ("DEBUG_CHANNELS" and composed keys).
    static bool RawHas(std::string_view key);
    static void RawDelete(std::string_view key);
    static int32_t RawGetInt(std::string_view key, int32_t defaultValue);
    static void RawSetInt(std::string_view key, int32_t value);
    static std::string RawGetString(std::string_view key, std::string_view defaultValue);
    static void RawSetString(std::string_view key, std::string_view value);

    // A plain record read from its stored text; none when the text cannot be read as a T.
    template <class T>
    static std::optional<T> ReadRecord(const std::string& text) {
        JsonValue parsed = Json::Deserialize(text);
        if (!parsed.IsObject()) return std::nullopt;
        T value{};
        try {
            JsonMapping::FillFields(&value, engine::ClassOf<T>(), parsed.AsObject(), nullptr);
        } catch (const JsonConversionError&) {
            return std::nullopt;
        }
        return value;
    }

private:
    static bool IsCredential(PrefName pref) { return pref == PrefName::SessionToken || pref == PrefName::Secret; }
};

// Whole nodes in the preferences, under a prefix followed by the node's short class name.
class JsonPlayerPrefStorage {
public:
    explicit JsonPlayerPrefStorage(std::string prefix) : prefix(std::move(prefix)) {}
    std::string prefix;

    void Store(const JsonNode& node) {
        Prefs::RawSetString(prefix + std::string(node.GetClassInfo().ShortName()), node.ToJSONString());
    }
    template <class T>
    bool Has() const {
        return Prefs::RawHas(KeyFor<T>());
    }
    template <class T>
    void Clear() const {
        Prefs::RawDelete(KeyFor<T>());
    }
    // None when the key is missing or its text cannot be read as a T.
    template <class T>
    std::unique_ptr<T> Retrieve() const {
        if (!Has<T>()) return nullptr;
        try {
            // Stored text that does not read as a node is none, not a default node.
            return JsonNode::CreateStored<T>(Prefs::RawGetString(KeyFor<T>(), ""));
        } catch (const JsonConversionError&) {
            return nullptr;
        }
    }

private:
    template <class T>
    std::string KeyFor() const {
        return prefix + std::string(engine::ClassOf<T>().ShortName());
    }
};

}  // namespace brenmoor
