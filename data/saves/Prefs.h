#pragma once
// The one typed gateway to the stored preferences. Every key is a PrefName member's name; the
// accessors fix each value's stored form and default. `SessionToken` and `Secret` are kept
// encrypted at rest (CredentialVault) and never logged. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/GameConstants.h"
#include "core/time/DateTime.h"
#include "data/saves/Json.h"
#include "data/saves/JsonMapping.h"
#include "data/saves/JsonNode.h"
#include "data/saves/PrefName.h"
#include "engine/Preferences.h"
#include "engine/reflection/Reflection.h"

namespace brenmoor {

class Description;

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
    // Writes the application's store to disk, when one is open.
    static void Save();
    // The local time for the games-played day; by default the game clock's (GameDateTime), or the
    // device's before the game clock exists.
    static void SetLocalClock(std::function<DateTime()> now);
    // Applies a newly chosen quality level at once (the launcher sets it).
    static void SetGameQualityApplier(std::function<void(GameQuality)> apply);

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

    static bool IsActionFlipped() { return Is(PrefName::ActionFlipped, false); }
    static void SetActionFlipped(bool flipped) { Set(PrefName::ActionFlipped, flipped); }
    static bool IsJoystickStatic() { return Is(PrefName::JoystickStatic, false); }
    static void SetJoystickStatic(bool isJoystickStatic) { Set(PrefName::JoystickStatic, isJoystickStatic); }
    static bool IsDoubleTapBoost() { return Is(PrefName::DoubleTapBoost, false); }
    static bool IsHideOtherPlayerNames() { return Is(PrefName::HideOtherPlayerNames, false); }
    static void SetHideOtherPlayerNames(bool hide) { Set(PrefName::HideOtherPlayerNames, hide); }

    static ControlType GetControlType();
    // The member's name (the number for a value that names none).
    static std::string ControlTypeName(ControlType controlType);
    static void SetControlType(ControlType controlType);
    static bool HasSetGameQuality() { return Has(PrefName::GameQuality); }
    static GameQuality GetGameQuality();
    static void SetGameQuality(GameQuality gameQuality);
    static bool IsFirstLaunch() { return GetInt(PrefName::FirstLaunch, 1) != 0; }
    static void SetIsFirstLaunch(bool isFirstLaunch) { SetInt(PrefName::FirstLaunch, isFirstLaunch ? 1 : 0); }

    static std::optional<std::string> GetInstallationId() { return GetString(PrefName::InstallationId); }
    static void SetInstallationId(std::string_view id) { SetString(PrefName::InstallationId, id); }
    static std::optional<std::string> GetSessionToken() { return GetString(PrefName::SessionToken); }
    static void SetSessionToken(std::string_view token) { SetString(PrefName::SessionToken, token); }
    static void TryDeleteSessionToken() {
        if (Has(PrefName::SessionToken)) DeletePref(PrefName::SessionToken);
    }
    static std::optional<std::string> GetLastUserId() { return GetString(PrefName::LastUserId); }
    static void SetLastUserId(std::string_view id) { SetString(PrefName::LastUserId, id); }
    static std::string GetCountryCode() { return GetString(PrefName::CountryCode, std::string()).value_or(""); }
    static void SetCountryCode(std::string_view countryCode);
    // The stored form of a country code: lower case.
    static std::string StoredCountryCode(std::string_view countryCode);
    static int32_t GetLastWeeklyChallengeRank() { return GetInt(PrefName::LastWeeklyChallengeRank, -1); }
    static void SetLastWeeklyChallengeRank(int32_t rank) { SetInt(PrefName::LastWeeklyChallengeRank, rank); }

    static int32_t GetGamesPlayedToday();
    static void AddGamePlayedToday() { SetInt(PrefName::GamesPlayedToday, GetGamesPlayedToday() + 1); }

    static int32_t GetDeathTipShowCount(const Description& deathTipDescription);
    static void IncrementDeathTipShowCount(const Description& deathTipDescription);

    // The Facebook user record under "FacebookLocalUserNode" + id; none when missing or empty.
    template <class T>
    static std::optional<T> GetFacebookLocalUserNode(std::string_view facebookId) {
        std::string text = RawGetString(KeyOf(PrefName::FacebookLocalUserNode) + std::string(facebookId), "");
        if (text.empty()) return std::nullopt;
        return ReadRecord<T>(text);
    }
    template <class T>
    static void SetFacebookLocalUserNode(const T& facebookUserNode) {
        RawSetString(KeyOf(PrefName::FacebookLocalUserNode) + ToText(facebookUserNode.id),
                     Json::Serialize(JsonMapping::SerializeFields(&facebookUserNode, engine::ClassOf<T>())));
    }

    // Analytics parameters; E has AddParam(name, value).
    template <class E>
    static void AddControlAnalyticsParams(E& analyticsEvent) {
        analyticsEvent.AddParam("controlScheme", ControlTypeName(GetControlType()));
        analyticsEvent.AddParam("controlsFlipped", Is(PrefName::ActionFlipped, false));
        analyticsEvent.AddParam("controlsLocked", Is(PrefName::JoystickStatic, false));
        analyticsEvent.AddParam("controlsDoubleTapBoost", Is(PrefName::DoubleTapBoost, false));
    }
    template <class E>
    static void AddGameQualityAnalyticsParam(E& analyticsEvent) {
        analyticsEvent.AddParam("graphics", std::string(GameQualityName(GetGameQuality())));
    }

    // Empties the whole store.
    static void ResetAccountPrefs();

    // Keys outside PrefName ("DEBUG_CHANNELS" and composed keys).
    static bool RawHas(std::string_view key);
    static void RawDelete(std::string_view key);
    static int32_t RawGetInt(std::string_view key, int32_t defaultValue);
    static void RawSetInt(std::string_view key, int32_t value);
    static std::string RawGetString(std::string_view key, std::string_view defaultValue);
    static void RawSetString(std::string_view key, std::string_view value);

private:
    static bool IsCredential(PrefName pref) { return pref == PrefName::SessionToken || pref == PrefName::Secret; }
    template <class V>
    static std::string ToText(const V& v) {
        if constexpr (std::is_arithmetic_v<V>) return std::to_string(v);
        else if constexpr (requires { v.has_value(); }) return v ? std::string(*v) : std::string();
        else return std::string(v);
    }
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
            return JsonNode::Create<T>(Prefs::RawGetString(KeyFor<T>(), ""));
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
