#pragma once
// What the device tells the analytics relay about itself. Each value is worked out on first
// use and kept for the run, except the client version.
#include <optional>
#include <string>
#include <string_view>

namespace brenmoor {

class AnalyticsClientInfo {
public:
    static constexpr double TABLET_SCREEN_SIZE_INCH = 6.0;

    static const std::string& deviceType();
    static const std::string& operatingSystem();
    static const std::optional<std::string>& operatingSystemVersion();
    static const std::optional<std::string>& manufacturer();
    static const std::string& timezoneOffset();
    static const std::string& deviceRam();
    static const std::string& deviceResolution();
    static std::string clientVersion();
    static std::string deviceModel();
    static std::string userLanguage();

    // The rules behind the values, on given facts.
    static bool IsTablet(std::string_view deviceModel, int screenWidth, int screenHeight, float dpi);
    static std::string OperatingSystemOf(std::string_view description, std::string_view deviceModel);
    static std::optional<std::string> OperatingSystemVersionOf(std::string_view description);
    // "+05" for +5:30, "-03" for -3:30, "+00" for UTC: whole hours, minutes dropped.
    static std::string FormatTimezoneOffset(int offsetSeconds);

    // Forgets the kept values (tests change the device's facts).
    static void Reset();
};

}  // namespace brenmoor
