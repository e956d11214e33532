#include "core/utils/AndroidUtils.h"

#include <charconv>
#include <exception>

#include "core/app/GameConstants.h"
#include "engine/platform/PlatformRuntime.h"

namespace brenmoor {
namespace {

struct Cache {
    std::string androidId;
    std::string advertisingId;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

engine::PlatformRuntime& Runtime() { return engine::PlatformRuntime::Get(); }

}  // namespace

void AndroidUtils::ResetCacheForTesting() { TheCache() = Cache{}; }

bool AndroidUtils::GetCurrentActivity() { return Runtime().GetCurrentActivity(); }

std::string AndroidUtils::GetAndroidId() {
    Cache& cache = TheCache();
    if (!cache.androidId.empty()) return cache.androidId;
    try {
        if (GetCurrentActivity()) {
            if (auto id = Runtime().SecureSettingsGetString("android_id")) cache.androidId = *id;
        }
    } catch (const std::exception&) {
        // A failed lookup is an empty identifier.
    }
    return cache.androidId;
}

std::string AndroidUtils::GetAdvertisingId() {
    Cache& cache = TheCache();
    if (!cache.advertisingId.empty()) return cache.advertisingId;
    try {
        if (GetCurrentActivity()) {
            auto [limited, id] = Runtime().GetAdvertisingIdInfo();
            if (!limited) cache.advertisingId = id;
        }
    } catch (const std::exception&) {}
    return cache.advertisingId;
}

bool AndroidUtils::GetCurrentActivityIntent() { return GetCurrentActivity(); }

std::optional<std::string> AndroidUtils::GetDeeplink() {
    if (!GetCurrentActivityIntent()) return std::nullopt;
    return Runtime().GetIntentDataString();
}

void AndroidUtils::ResetDeeplink() {
    if (!GetCurrentActivityIntent()) return;
    Runtime().SetIntentData("");
}

std::optional<std::string> AndroidUtils::GetPackageName() {
    if (!GetCurrentActivity()) return std::nullopt;
    return Runtime().GetPackageName();
}

int32_t AndroidUtils::GetSDKLevel() { return Runtime().GetSdkInt(); }

bool AndroidUtils::CanOpenUrl(std::string_view link) {
    if (!GetCurrentActivity()) return false;
    return Runtime().QueryViewActivities(link) > 0;
}

void AndroidUtils::OpenAppSettings() {
    try {
        std::optional<std::string> package = GetPackageName();
        if (!package) return;
        engine::PlatformIntent intent;
        intent.action = "android.settings.APPLICATION_DETAILS_SETTINGS";
        intent.data = "package:" + *package;
        intent.categories.push_back("android.intent.category.DEFAULT");
        intent.flags = 268435456;
        Runtime().StartActivity(intent);
    } catch (const std::exception&) {}
}

void AndroidUtils::TryAskPostNotificationsPermission() {
    if (GetSDKLevel() < ANDROID_13_SDK_LEVEL) return;
    TryAskPermission("android.permission.POST_NOTIFICATIONS");
}

void AndroidUtils::TryAskPermission(std::string_view permission) {
    if (!Runtime().IsPermissionGranted(permission)) Runtime().RequestPermission(permission);
}

int32_t AndroidUtils::GetSDKVersion(std::string_view operatingSystem) {
    const size_t prefix = operatingSystem.find(API_PREFIX);
    if (prefix == std::string_view::npos) return -1;
    const size_t start = prefix + std::string_view(API_PREFIX).size();
    size_t end = operatingSystem.find(API_DELIMITER, start);
    if (end == std::string_view::npos) end = operatingSystem.size();
    std::string_view digits = operatingSystem.substr(start, end - start);
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size()) return -1;
    return value;
}

int32_t AndroidUtils::GetSDKVersion() { return GetSDKVersion(Runtime().device.operatingSystem); }

void ApplicationUtils::OpenDeeplinkWithFallback(std::string_view deeplink, std::string_view fallbackLink) {
    if (AndroidUtils::CanOpenUrl(deeplink))
        Runtime().OpenUrl(deeplink);
    else
        Runtime().OpenUrl(fallbackLink);
}

void PlatformUtils::OpenAppPage() {
    Runtime().OpenUrl(std::string(ANDROID_APP_BASE_URL) + GameConstants::APPLICATION_IDENTIFIER);
}

}  // namespace brenmoor
