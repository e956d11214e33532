/*
 * Answers Android-style platform calls from the values in `device`, and logs them so that callers
 * can inspect what was asked. Most methods record the target, method and arguments first and then
 * read a device field or append to a list of requested effects, such as opened links or started
 * activities. One process-wide instance holds all of this state; Reset swaps in a new one. Links
 * pass a scheme check before they are opened or matched against the viewable prefixes.
 */
#include "engine/platform/PlatformRuntime.h"

#include <cctype>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace brenmoor::engine {
namespace {

// Held by pointer so that Reset can replace the whole object.
std::unique_ptr<PlatformRuntime>& Instance() {
    static std::unique_ptr<PlatformRuntime> runtime = std::make_unique<PlatformRuntime>();
    return runtime;
}

// MemAvailable of /proc/meminfo, in bytes; 0 when the system does not say.
int64_t SystemAvailableMemory() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    int64_t value = 0;
    std::string unit;
    // Each pass takes a name, a number and a unit. The kernel gives this figure in kB, so 2048
    // becomes 2048 * 1024 = 2097152 bytes. A file that cannot be opened ends the loop at once.
    while (in >> key >> value >> unit) {
        if (key == "MemAvailable:") return value * 1024;
    }
    return 0;
}

}  // namespace

const std::set<std::string>& PlatformRuntime::AllowedLinkSchemes() {
    static const std::set<std::string> schemes = {"https", "http", "market", "mailto", "tandrill"};
    return schemes;
}

std::string PlatformRuntime::SchemeOf(std::string_view link) {
    const size_t colon = link.find(':');
    // No colon, or nothing before it, means there is no scheme, and the result is empty.
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(link[i]);
        const bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool PlatformRuntime::IsAllowedLink(std::string_view link) {
    for (char c : link)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;  // no control characters
    // SchemeOf lowercases, so the match ignores case. A link without a valid scheme yields an
    // empty string, which is not in the set, and is refused.
    return AllowedLinkSchemes().count(SchemeOf(link)) != 0;
}

PlatformRuntime& PlatformRuntime::Get() { return *Instance(); }

// Destroys the previous instance, so a reference obtained from Get() earlier must not be used
// afterwards.
void PlatformRuntime::Reset() { Instance() = std::make_unique<PlatformRuntime>(); }

// Returns copies in call order, matching on the method name alone whatever the target was.
std::vector<PlatformCall> PlatformRuntime::CallsTo(std::string_view method) const {
    std::vector<PlatformCall> out;
    for (const PlatformCall& call : calls_)
        if (call.method == method) out.push_back(call);
    return out;
}

void PlatformRuntime::Record(std::string target, std::string method, std::vector<std::string> args) {
    calls_.push_back(PlatformCall{std::move(target), std::move(method), std::move(args)});
}

bool PlatformRuntime::GetCurrentActivity() {
    Record("engine.Player", "currentActivity");
    // The call is recorded before the throw, so a failed lookup still appears in the log.
    if (device.failActivityLookup) throw std::runtime_error("the current activity could not be read");
    return device.hasActivity;
}

std::optional<std::string> PlatformRuntime::SecureSettingsGetString(std::string_view name) {
    Record("android.provider.Settings$Secure", "getString", {std::string(name)});
    // An empty identifier is reported as absent, the same as a setting with any other name.
    if (name == "android_id" && !device.androidId.empty()) return device.androidId;
    return std::nullopt;
}

std::pair<bool, std::string> PlatformRuntime::GetAdvertisingIdInfo() {
    Record("com.google.android.gms.ads.identifier.AdvertisingIdClient", "getAdvertisingIdInfo");
    // The first value is the limit flag; while it is set, the identifier is withheld and an empty
    // string returned.
    return {device.limitAdTracking, device.limitAdTracking ? std::string() : device.advertisingId};
}

std::optional<std::string> PlatformRuntime::GetIntentDataString() {
    Record("android.content.Intent", "getDataString");
    return device.launchLink;
}

void PlatformRuntime::SetIntentData(std::string_view link) {
    Record("android.content.Intent", "setData", {std::string(link)});
    // An empty link clears the stored one, so GetIntentDataString then returns nothing rather than
    // an empty string.
    if (link.empty())
        device.launchLink.reset();
    else
        device.launchLink = std::string(link);
}

std::optional<std::string> PlatformRuntime::GetPackageName() {
    Record("android.app.Activity", "getPackageName");
    if (!device.hasActivity) return std::nullopt;
    return device.packageName;
}

int32_t PlatformRuntime::GetSdkInt() {
    Record("android.os.Build$VERSION", "SDK_INT");
    return device.sdkLevel;
}

int32_t PlatformRuntime::QueryViewActivities(std::string_view link) {
    Record("android.content.pm.PackageManager", "queryIntentActivities", {std::string(link), "0"});
    // The scheme check wins over the prefixes: a refused link has no viewer even if a prefix
    // matches.
    if (!IsAllowedLink(link)) return 0;
    // The answer is 1 at the first matching prefix, not the number of matches.
    for (const std::string& prefix : device.viewableLinkPrefixes)
        if (link.rfind(prefix, 0) == 0) return 1;
    return 0;
}

void PlatformRuntime::StartActivity(const PlatformIntent& intent, std::string_view chooserTitle) {
    Record("android.app.Activity", "startActivity", {intent.action, intent.data, std::string(chooserTitle)});
    // The chooser title is kept only in the call log; this list holds the intent itself.
    startedActivities_.push_back(intent);
}

bool PlatformRuntime::IsPermissionGranted(std::string_view permission) {
    Record("engine.Permission", "IsGranted", {std::string(permission)});
    return device.grantedPermissions.count(std::string(permission)) != 0;
}

void PlatformRuntime::RequestPermission(std::string_view permission) {
    Record("engine.Permission", "Request", {std::string(permission)});
    // Requesting only notes the permission. IsPermissionGranted reads device.grantedPermissions,
    // which does not change here.
    requestedPermissions_.emplace_back(permission);
}

int64_t PlatformRuntime::GetAvailableMemoryBytes() {
    Record("android.app.ActivityManager", "getMemoryInfo");
    // A configured amount takes precedence, even 0; the real system is asked only when none is
    // set.
    return device.availableMemoryBytes ? *device.availableMemoryBytes : SystemAvailableMemory();
}

std::string PlatformRuntime::GetContentType(std::string_view uri) {
    Record("android.content.ContentResolver", "getType", {std::string(uri)});
    const std::string_view text = uri;
    // The size test keeps the subtraction from wrapping on short text. The match is
    // case-sensitive, so "a.PNG" gets the general type.
    if (text.size() >= 4 && text.substr(text.size() - 4) == ".png") return "image/png";
    return "application/octet-stream";
}

std::string PlatformRuntime::GetUriForFile(std::string_view authority, std::string_view filePath) {
    Record("androidx.core.content.FileProvider", "getUriForFile", {std::string(authority), std::string(filePath)});
    return "content://" + std::string(authority) + "/" + std::string(filePath);
}

void PlatformRuntime::PlayVideoPage(std::string_view pageAddress) {
    Record("engine.VideoPlayer", "Play", {std::string(pageAddress)});
    videoPages_.emplace_back(pageAddress);
}

bool PlatformRuntime::OpenUrl(std::string_view link) {
    Record("engine.Application", "OpenUrl", {std::string(link)});
    // A refused link is kept in its own list, so it can be told apart from one that was opened.
    if (!IsAllowedLink(link)) {
        refusedLinks_.emplace_back(link);
        return false;
    }
    openedLinks_.emplace_back(link);
    return true;
}

// Reads the device state without adding to the call log.
NetworkReachability PlatformRuntime::InternetReachability() { return device.reachability; }

std::string PlatformRuntime::NativeCallString(std::string_view className, std::string_view method, bool withContext) {
    Record(std::string(className), std::string(method),
           withContext ? std::vector<std::string>{"context"} : std::vector<std::string>{});
    // The method name alone selects the answer; the class name and context flag only reach the
    // log. Unknown methods give an empty string.
    if (method == "getNetworkOperatorName") return device.networkOperatorName;
    return {};
}

int32_t PlatformRuntime::NativeCallInt(std::string_view className, std::string_view method, bool withContext) {
    Record(std::string(className), std::string(method),
           withContext ? std::vector<std::string>{"context"} : std::vector<std::string>{});
    // Chosen by method name as in NativeCallString, with 0 for an unknown method.
    if (method == "getWifiSignalStrength") return device.wifiSignalLevel;
    if (method == "getCellularSignalStrength") return device.cellularSignalLevel;
    return 0;
}

void PlatformRuntime::NativeCallVoid(std::string_view className, std::string_view method, bool withContext) {
    Record(std::string(className), std::string(method),
           withContext ? std::vector<std::string>{"context"} : std::vector<std::string>{});
}

int32_t PlatformRuntime::StartPing(std::string_view address) {
    Record("engine.Ping", "Ping", {std::string(address)});
    auto it = device.pingAnswers.find(std::string(address));
    // An address without a prepared answer stores -1, so it still gets a handle of its own.
    pings_.push_back(it == device.pingAnswers.end() ? -1 : it->second);
    // The handle is the index of the entry just added: the first ping is 0, the second 1. Entries
    // are not removed here, so earlier handles keep their meaning.
    return static_cast<int32_t>(pings_.size() - 1);
}

int32_t PlatformRuntime::PingTime(int32_t ping) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. An unknown handle
    // reads the same as an unanswered ping.
    if (ping < 0 || static_cast<size_t>(ping) >= pings_.size()) return -1;
    return pings_[static_cast<size_t>(ping)];
}

}  // namespace brenmoor::engine
