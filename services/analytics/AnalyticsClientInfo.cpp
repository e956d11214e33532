/*
 * Describes the device and the client as text for analytics. Client version, device model and
 * language are read afresh on each call; the other values are worked out on first request, kept in
 * one static record and returned by reference until Reset clears them. The helpers that judge
 * tablet size, system, version and time offset work from their arguments alone and do not touch
 * the kept record.
 */
#include "services/analytics/AnalyticsClientInfo.h"

#include <ctime>

#include <algorithm>
#include <cctype>

#include "engine/platform/PlatformRuntime.h"
#include "engine/platform/SystemInfo.h"
#include "engine/window/Screen.h"

namespace brenmoor {
namespace {

// An empty outer optional means not worked out yet. Version and manufacturer have an inner
// optional for the answer itself, so that "there is none" can be kept too and is not worked out
// again.
struct Kept {
    std::optional<std::string> deviceType;
    std::optional<std::string> operatingSystem;
    std::optional<std::optional<std::string>> operatingSystemVersion;
    std::optional<std::optional<std::string>> manufacturer;
    std::optional<std::string> timezoneOffset;
    std::optional<std::string> deviceRam;
    std::optional<std::string> deviceResolution;
};

Kept& TheKept() {
    static Kept kept;
    return kept;
}

// The lambda takes unsigned char because std::toupper is undefined for negative values, which
// bytes above 127 become where char is signed.
std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

engine::DesktopDevice& Device() { return engine::PlatformRuntime::Get().device; }

// The offset in force at this moment, daylight saving included, in seconds east of UTC; 0 when the
// local time cannot be had.
int LocalOffsetSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace

// The model prefix settles iPhone and iPad, whatever the screen; other models are judged by their
// diagonal.
bool AnalyticsClientInfo::IsTablet(std::string_view deviceModel, int screenWidth, int screenHeight, float dpi) {
    if (deviceModel.substr(0, 6) == "iPhone") return false;
    if (deviceModel.substr(0, 4) == "iPad") return true;
    // An unknown density counts as not a tablet, and the divisions below need a dpi above zero.
    if (dpi <= 0.0f) return false;
    const double width = screenWidth / static_cast<double>(dpi);
    const double height = screenHeight / static_cast<double>(dpi);
    // Comparing squares saves the root: 1600 by 1200 pixels at 200 dpi is 8 by 6 inches, and 64 +
    // 36 = 100 stands for a 10 inch diagonal.
    return width * width + height * height >= TABLET_SCREEN_SIZE_INCH * TABLET_SCREEN_SIZE_INCH;
}

// The first match wins, so the order of the tests matters: a text naming both Linux and Android
// gives LINUX. A system that matches nothing is returned whole, in capitals.
std::string AnalyticsClientInfo::OperatingSystemOf(std::string_view description, std::string_view deviceModel) {
    const std::string os = Upper(description);
    if (Contains(os, "WINDOWS")) return "WINDOWS";
    if (Contains(os, "OSX") || Contains(os, "MAC")) return "OSX";
    if (Contains(os, "IOS") || Contains(os, "IPHONE") || Contains(os, "IPAD")) return "IOS";
    if (Contains(os, "LINUX")) return "LINUX";
    // A model containing AMAZON, in upper or lower case, is what tells FIREOS from ANDROID.
    if (Contains(os, "ANDROID")) return Contains(Upper(deviceModel), "AMAZON") ? "FIREOS" : "ANDROID";
    if (Contains(os, "BLACKBERRY")) return "BLACKBERRY";
    return os;
}

// Only the first run counts: "Android OS 10 / API-29" gives "10", and the 29 is never reached. A
// text without such characters gives none.
std::optional<std::string> AnalyticsClientInfo::OperatingSystemVersionOf(std::string_view description) {
    // The first run of the pattern [\d|\.]+: digits, points and (as the class is written) bars.
    auto inClass = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '|'; };
    std::size_t start = 0;
    while (start < description.size() && !inClass(description[start])) ++start;
    if (start == description.size()) return std::nullopt;
    std::size_t end = start;
    while (end < description.size() && inClass(description[end])) ++end;
    return std::string(description.substr(start, end - start));
}

// Minutes are dropped: 19800 seconds (five and a half hours) gives "+05" and -12600 gives "-03".
// An offset of -1800 becomes zero hours and so "+00".
std::string AnalyticsClientInfo::FormatTimezoneOffset(int offsetSeconds) {
    // Whole hours toward zero, as a time span's hours are.
    const int hours = offsetSeconds / 3600;
    const int magnitude = hours < 0 ? -hours : hours;
    std::string digits = std::to_string(magnitude);
    // Pads to two digits, so 5 becomes "05" while 11 stays as it is.
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return (hours >= 0 ? "+" : "-") + digits;
}

const std::string& AnalyticsClientInfo::deviceType() {
    Kept& kept = TheKept();
    if (!kept.deviceType) {
        const engine::DesktopDevice& device = Device();
        // The screen is consulted just on Android; any other device is reported as PC.
        if (device.isAndroid)
            kept.deviceType = IsTablet(device.deviceModel, engine::Screen::width(), engine::Screen::height(),
                                       engine::Screen::dpi())
                                  ? "TABLET"
                                  : "MOBILE_PHONE";
        else
            kept.deviceType = "PC";
    }
    return *kept.deviceType;
}

const std::string& AnalyticsClientInfo::operatingSystem() {
    Kept& kept = TheKept();
    if (!kept.operatingSystem) kept.operatingSystem = OperatingSystemOf(Device().operatingSystem, Device().deviceModel);
    return *kept.operatingSystem;
}

const std::optional<std::string>& AnalyticsClientInfo::operatingSystemVersion() {
    Kept& kept = TheKept();
    if (!kept.operatingSystemVersion) kept.operatingSystemVersion = OperatingSystemVersionOf(Device().operatingSystem);
    return *kept.operatingSystemVersion;
}

const std::optional<std::string>& AnalyticsClientInfo::manufacturer() {
    Kept& kept = TheKept();
    if (!kept.manufacturer) {
        // The build's manufacturer comes through the phone bridge, which this desktop build
        // does not have: unknown, so the device event leaves it out.
        kept.manufacturer = std::optional<std::string>();
    }
    return *kept.manufacturer;
}

// Kept from the first call, so a change of time zone or daylight saving while running is not seen
// until Reset.
const std::string& AnalyticsClientInfo::timezoneOffset() {
    Kept& kept = TheKept();
    if (!kept.timezoneOffset) kept.timezoneOffset = FormatTimezoneOffset(LocalOffsetSeconds());
    return *kept.timezoneOffset;
}

const std::string& AnalyticsClientInfo::deviceRam() {
    Kept& kept = TheKept();
    if (!kept.deviceRam) kept.deviceRam = std::to_string(engine::SystemInfo::SystemMemorySizeMb());
    return *kept.deviceRam;
}

const std::string& AnalyticsClientInfo::deviceResolution() {
    Kept& kept = TheKept();
    // The refresh rate is fixed text, not measured: a 1920 by 1080 screen gives "1920 x 1080 @
    // 60Hz". A later change of size is not seen until Reset.
    if (!kept.deviceResolution)
        kept.deviceResolution = std::to_string(engine::Screen::width()) + " x " +
                                std::to_string(engine::Screen::height()) + " @ 60Hz";
    return *kept.deviceResolution;
}

std::string AnalyticsClientInfo::clientVersion() { return Device().applicationVersion; }
std::string AnalyticsClientInfo::deviceModel() { return Device().deviceModel; }
std::string AnalyticsClientInfo::userLanguage() { return Device().systemLanguage; }

// This destroys the kept strings, so references obtained earlier from the methods above must not
// be used afterwards.
void AnalyticsClientInfo::Reset() { TheKept() = Kept(); }

}  // namespace brenmoor
