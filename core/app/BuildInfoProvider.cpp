/*
 * Works out which application version, balance data version and build id the running game reports.
 * Initialize does the main work: it compares the stored application version with the current one,
 * reads the balance version and build number from text assets, and decides whether a pending
 * balance version from an earlier run still counts. The build number's format differs by platform,
 * so the derived classes supply that parsing step. Later changes go through the setters, which
 * keep the text form and the stored preference in step. Preferences may be null, in which case
 * nothing is remembered between runs.
 */
#include "core/app/BuildInfoProvider.h"

#include <cctype>
#include <charconv>
#include <exception>

#include "core/app/GameConstants.h"
#include "core/utils/Version.h"
#include "engine/AssetStore.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/platform/PlatformRuntime.h"

namespace brenmoor {
namespace {

// Turns a missing engine or a failed read into an empty result, so callers can fall back to a
// default without handling exceptions.
std::optional<std::string> ReadTextAsset(std::string_view address) {
    if (!engine::Engine::HasCurrent()) return std::nullopt;
    try {
        return engine::AssetStore::Get().ReadText(address);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::string BaseBuildInfoProvider::applicationVersion() const {
    return engine::PlatformRuntime::Get().device.applicationVersion;
}

// Looks at the first "balanceVersion" only and accepts both JSON and key=value text:
// {"balanceVersion": 12} and balanceVersion=12 both give 12. Digits are read up to the first other
// character. A missing separator, a quoted number or a value beyond 32 bits gives an empty result.
std::optional<int32_t> BaseBuildInfoProvider::ParseBalanceVersion(std::string_view text) {
    const std::string_view key = "balanceVersion";
    size_t at = text.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    at += key.size();
    if (at < text.size() && text[at] == '"') ++at;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at >= text.size() || (text[at] != ':' && text[at] != '=')) return std::nullopt;
    ++at;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (ec != std::errc() || ptr == text.data() + at) return std::nullopt;
    return value;
}

void BaseBuildInfoProvider::Initialize(engine::Preferences* preferences) {
    preferences_ = preferences;
    const std::string current = applicationVersion();
    // Read before the current version is stored below; in the other order the two would always
    // match and an update would go unnoticed.
    previousApplicationVersion_ = preferences_ ? preferences_->GetString(APPLICATION_VERSION_KEY, "") : std::string();
    if (preferences_) preferences_->SetString(APPLICATION_VERSION_KEY, current);

    shortApplicationVersion_ = VersionUtils::GetShortVersion(current);

    // A build without the asset is a development build.
    std::optional<std::string> balanceText = ReadTextAsset(GameConstants::BALANCE_VERSION_DESCRIPTION_FILE);
    std::optional<int32_t> shipped = balanceText ? ParseBalanceVersion(*balanceText) : std::nullopt;
    buildBalanceDataVersion_ = shipped.value_or(GameConstants::DEV_BALANCE_VERSION);
    balanceDataVersion_ = buildBalanceDataVersion_;
    // A new application version drops the pending balance version, which belonged to the previous
    // install. With the same version the stored one is taken up again. Without preferences the
    // build's own version is used either way.
    if (current != previousApplicationVersion_) {
        _latestBalanceVersion = buildBalanceDataVersion_;
        if (preferences_) preferences_->DeleteKey(PENDING_BALANCE_VERSION_KEY);
    } else {
        _latestBalanceVersion = preferences_
                                    ? preferences_->GetInt(PENDING_BALANCE_VERSION_KEY, buildBalanceDataVersion_)
                                    : buildBalanceDataVersion_;
    }
    balanceDataVersionAsString_ = std::to_string(balanceDataVersion_);

    std::optional<std::string> raw = ReadTextAsset(GameConstants::BUILD_NUMBER_FILE);
    if (raw) {
        // The file's own line break is not part of the number.
        while (!raw->empty() && std::isspace(static_cast<unsigned char>(raw->back()))) raw->pop_back();
        // A missing or blank file leaves buildId_ at the value it had.
        if (!raw->empty()) buildId_ = ParseRawBuildId(*raw);
    }
}

// Sets the number and its text together, because the crash report metadata sends the text. The
// value is not stored in the preferences.
void BaseBuildInfoProvider::balanceDataVersion(int32_t value) {
    balanceDataVersion_ = value;
    balanceDataVersionAsString_ = std::to_string(value);
}

// Stores a changed value so that the next Initialize under the same application version finds it.
// An unchanged value returns early and writes nothing.
void BaseBuildInfoProvider::latestBalanceVersion(int32_t value) {
    if (value == _latestBalanceVersion) return;
    _latestBalanceVersion = value;
    if (preferences_) preferences_->SetInt(PENDING_BALANCE_VERSION_KEY, value);
}

void BaseBuildInfoProvider::SetCrashReportMetadata(const Setter& setter) {
    if (!setter) return;
    setter("buildId", buildId_);
    setter("balanceVersion", balanceDataVersionAsString_);
}

// Drops the first three characters without checking what they are: "abc123" gives "123", while
// "abc" gives the unknown id.
std::string DefaultBuildInfoProvider::ParseRawBuildId(const std::string& raw) const {
    // Too short to hold a number after the prefix: no build id.
    if (raw.size() <= 3) return UNKNOWN_BUILD_ID;
    return raw.substr(3);
}

// Keeps what follows the last dot: "1.2.345" gives "345". Text without a dot is returned whole.
std::string IosBuildInfoProvider::ParseRawBuildId(const std::string& raw) const {
    const size_t dot = raw.rfind('.');
    return dot == std::string::npos ? raw : raw.substr(dot + 1);
}

}  // namespace brenmoor
