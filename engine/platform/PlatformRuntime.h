#pragma once
// Our window onto the phone's runtime and the maker's network plugin. Every request the game
// makes (secure settings, the advertising id, intents, the package manager, memory, runtime
// permissions, links, the network operator) goes through here and is recorded, and the
// answers are those of a desktop: the facts in `device`, which tests set as they need.
// Nothing here runs a shell or another program: a link is "opened" by recording it, and only
// links of the schemes the game uses are accepted at all.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brenmoor::engine {

// How the device reaches the internet.
enum class NetworkReachability : int {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// One call into the phone runtime or the plugin: the platform class or object, the method or
// field, and the arguments as text.
struct PlatformCall {
    std::string target;
    std::string method;
    std::vector<std::string> args;
};

// What an intent carries once the game has filled it.
struct PlatformIntent {
    std::string action;
    std::string data;
    std::string type;
    std::vector<std::string> categories;
    std::map<std::string, std::string> extras;
    int32_t flags = 0;
};

// The desktop's answers. A phone build fills the same facts from the device.
struct DesktopDevice {
    bool hasActivity = true;
    std::string packageName = "com.brenmoor.game";
    std::string androidId;
    bool limitAdTracking = true;
    std::string advertisingId;
    std::optional<std::string> launchLink;
    int32_t sdkLevel = 0;
    std::set<std::string> grantedPermissions;
    // Links whose text starts with one of these are viewable by some installed application.
    std::vector<std::string> viewableLinkPrefixes = {"https://", "http://", "mailto:"};
    // Available memory in bytes; read from the system when not set.
    std::optional<int64_t> availableMemoryBytes;
    std::string deviceModel = "Desktop";
    std::string operatingSystem = "Linux";
    std::string systemLanguage = "English";
    std::string applicationVersion = "0.1.0";
    std::string productName = "Brenmoor";
    std::string temporaryCachePath = "/tmp";
    bool isAndroid = false;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string networkOperatorName;
    int32_t wifiSignalLevel = 4;
    int32_t cellularSignalLevel = 0;
    // Addresses that answer a ping, with the round trip in milliseconds.
    std::map<std::string, int32_t> pingAnswers;
    // Fails the activity lookup with an error (the next lookup tries again).
    bool failActivityLookup = false;
};

class PlatformRuntime {
public:
    // The schemes the game opens: web pages, the store, mail and its own deep links.
    static const std::set<std::string>& AllowedLinkSchemes();
    // The lower-case scheme of a link ("https" of "https://x"), empty when it has none.
    static std::string SchemeOf(std::string_view link);
    static bool IsAllowedLink(std::string_view link);

    static PlatformRuntime& Get();
    // A fresh desktop: default facts and an empty record.
    static void Reset();

    DesktopDevice device;

    const std::vector<PlatformCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // The calls made to one method, in order.
    std::vector<PlatformCall> CallsTo(std::string_view method) const;
    const std::vector<std::string>& openedLinks() const { return openedLinks_; }
    const std::vector<PlatformIntent>& startedActivities() const { return startedActivities_; }
    const std::vector<std::string>& requestedPermissions() const { return requestedPermissions_; }
    const std::vector<std::string>& refusedLinks() const { return refusedLinks_; }

    // ---- the phone runtime ----
    // Throws std::runtime_error when the lookup fails.
    bool GetCurrentActivity();
    std::optional<std::string> SecureSettingsGetString(std::string_view name);
    // (limited, id)
    std::pair<bool, std::string> GetAdvertisingIdInfo();
    std::optional<std::string> GetIntentDataString();
    void SetIntentData(std::string_view link);
    std::optional<std::string> GetPackageName();
    int32_t GetSdkInt();
    int32_t QueryViewActivities(std::string_view link);
    void StartActivity(const PlatformIntent& intent, std::string_view chooserTitle = {});
    bool IsPermissionGranted(std::string_view permission);
    void RequestPermission(std::string_view permission);
    int64_t GetAvailableMemoryBytes();
    // The content type the content resolver gives a file link.
    std::string GetContentType(std::string_view uri);
    // The file provider's content link of a file.
    std::string GetUriForFile(std::string_view authority, std::string_view filePath);

    // ---- the engine's own calls ----
    // Opens a link of an allowed scheme; others are refused (recorded) and answer false.
    bool OpenUrl(std::string_view link);
    NetworkReachability InternetReachability();
    // The video player streams a video page: recorded, nothing is fetched.
    void PlayVideoPage(std::string_view pageAddress);
    const std::vector<std::string>& videoPages() const { return videoPages_; }

    // ---- the maker's plugin ----
    std::string NativeCallString(std::string_view className, std::string_view method, bool withContext);
    int32_t NativeCallInt(std::string_view className, std::string_view method, bool withContext);
    void NativeCallVoid(std::string_view className, std::string_view method, bool withContext);

    // ---- ping ----
    // Starts a ping; its answer is read with PingTime (-1 while it has none).
    int32_t StartPing(std::string_view address);
    int32_t PingTime(int32_t ping) const;

private:
    void Record(std::string target, std::string method, std::vector<std::string> args = {});

    std::vector<PlatformCall> calls_;
    std::vector<std::string> openedLinks_;
    std::vector<std::string> refusedLinks_;
    std::vector<std::string> videoPages_;
    std::vector<PlatformIntent> startedActivities_;
    std::vector<std::string> requestedPermissions_;
    std::vector<int32_t> pings_;
};

}  // namespace brenmoor::engine
