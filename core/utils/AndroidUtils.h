#pragma once
// The phone platform's identifiers, launch link, package, API level, permissions and links,
// reached through our recording platform layer (engine::PlatformRuntime).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brenmoor {

class AndroidUtils {
public:
    static constexpr const char* API_PREFIX = "API-";
    static constexpr const char* API_DELIMITER = " ";
    static constexpr int32_t ANDROID_13_SDK_LEVEL = 33;

    static bool GetCurrentActivity();
    // Cached for the process once found; a failed lookup leaves it empty.
    static std::string GetAndroidId();
    // Empty while ad tracking is limited or on a failure; asked again on the next call.
    static std::string GetAdvertisingId();
    static bool GetCurrentActivityIntent();
    // The link the application was opened with.
    static std::optional<std::string> GetDeeplink();
    // Clears the launch link so that it is handled once.
    static void ResetDeeplink();
    static std::optional<std::string> GetPackageName();
    static int32_t GetSDKLevel();
    static bool CanOpenUrl(std::string_view link);
    static void OpenAppSettings();
    static void TryAskPostNotificationsPermission();
    static void TryAskPermission(std::string_view permission);
    // The level after API_PREFIX up to the next API_DELIMITER in an operating-system text;
    // -1 when it does not parse.
    static int32_t GetSDKVersion(std::string_view operatingSystem);
    static int32_t GetSDKVersion();

    // Forgets the cached identifiers.
    static void ResetCacheForTesting();
};

class ApplicationUtils {
public:
    // Opens the deep link when some application can view it, else the fallback link.
    static void OpenDeeplinkWithFallback(std::string_view deeplink, std::string_view fallbackLink);
    static bool CanOpenDeeplinkUrl(std::string_view deeplink) { return AndroidUtils::CanOpenUrl(deeplink); }
};

class PlatformUtils {
public:
    static constexpr const char* ANDROID_APP_BASE_URL = "market://details?id=";
    // Opens the application's own store page.
    static void OpenAppPage();
};

}  // namespace brenmoor
