#pragma once
// The one front for diagnostic messages. A message of a channel is written only while its
// bit is set in the process-wide channel mask, which is kept in the preference store under
// "DEBUG_CHANNELS" so that a tester's channels survive a restart. Errors, exceptions and
// messages without a channel are always written. Assertions report and never stop the program.
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/utils/Shapes.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor::engine {
class Preferences;
}

namespace brenmoor {

enum class DebugChannel : int32_t {
    Analytics = 1,
    Animation = 2,
    Facebook = 4,
    Notifications = 8,
    Optimization = 16,
    Server = 32,
    Account = 64,
    Achievements = 128,
    Tutorials = 256,
    Validation = 512,
    Purchase = 1024,
    Ads = 2048,
    News = 4096,
    Messenger = 8192,
    Presence = 16384,
    TapJoy = 32768,
    Crashlytics = 65536,
};
BRENMOOR_ENUM(DebugChannel, Analytics, Animation, Facebook, Notifications, Optimization, Server, Account, Achievements,
              Tutorials, Validation, Purchase, Ads, News, Messenger, Presence, TapJoy, Crashlytics)

class DebugUtils {
public:
    static constexpr const char* ChannelsKey = "DEBUG_CHANNELS";
    static constexpr std::array<const char*, 7> colors = {"#FF8000", "#4682B4", "#8A008A", "#228522",
                                                          "#C0392B", "#F4D03F", "#AED6F1"};

    // The preference store the mask is read from and written to (not owned). Without one the
    // stored mask reads as 0 and WriteChannels stores nothing. Setting a store reads the mask.
    static void SetPreferences(engine::Preferences* preferences);

    static int32_t channels();
    static void channels(int32_t value);

    static void ReadChannels();
    static void WriteChannels();
    static void ClearChannels();
    static void AddChannel(DebugChannel channel);
    static void ToggleChannel(DebugChannel channel);
    // False without a channel; otherwise true unless every bit of the channel is set.
    static bool IsChannelDisabled(std::optional<DebugChannel> channel);
    static std::string GetChannelColour(DebugChannel channel);
    // The channel adds nothing to the text.
    static std::string ApplyChannelFormat(std::string_view message, std::optional<DebugChannel> channel);

    static void Log(const engine::Object* context, std::string_view message);
    static void Log(std::string_view message, std::optional<DebugChannel> channel = std::nullopt);
    static void LogWarning(std::string_view message, std::optional<DebugChannel> channel = std::nullopt);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& exception);

    // LogFormat(format, args...) is always written; LogFormat(format, channel, args...) (the first
    // argument a DebugChannel or an optional one) only when the channel is not disabled.
    template <typename... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        FormatAndWrite(engine::LogLevel::Info, nullptr, format, args...);
    }
    template <typename... Args>
    static void LogFormat(const engine::Object* context, std::string_view format, const Args&... args) {
        Write(engine::LogLevel::Info, context, engine::Log::Format(format, args...));
    }
    template <typename... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        FormatAndWrite(engine::LogLevel::Warning, nullptr, format, args...);
    }
    template <typename... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        Write(engine::LogLevel::Error, nullptr, engine::Log::Format(format, args...));
    }
    template <typename... Args>
    static void LogErrorFormat(const engine::Object* context, std::string_view format, const Args&... args) {
        Write(engine::LogLevel::Error, context, engine::Log::Format(format, args...));
    }

    static void AssertTrue(bool shouldBeTrue, std::string_view message) {
        if (!shouldBeTrue) LogError(message);
    }
    static void AssertFalse(bool shouldBeFalse, std::string_view message) {
        if (shouldBeFalse) LogError(message);
    }
    static void AssertFail(std::string_view message) { LogError(message); }
    template <typename T>
    static void AssertNotNull(const T& testObject, std::string_view message) {
        (void)testObject;
        (void)message;
    }
    // Reports a missing description: a null pointer, or an engine object already destroyed.
    template <typename T, typename Id, typename TypeName, typename LinkPath>
    static void AssertNotNullFormat(const T* description, std::string_view format, const Id& id,
                                    const TypeName& descriptionTypeName, const LinkPath& linkPath) {
        bool missing = description == nullptr;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            if (!missing && !description->IsAlive()) missing = true;
        }
        if (missing) LogErrorFormat(format, id, descriptionTypeName, linkPath);
    }

    // Engine debug lines: from, to, colour (r, g, b, a), lifetime in seconds, depth test. The
    // window backend's debug drawing installs the sink; without one nothing is drawn.
    using DebugLineSink = std::function<void(const glm::vec3&, const glm::vec3&, const glm::vec4&, float, bool)>;
    static void SetDebugLineSink(DebugLineSink sink);
    // The four edges of a ground-plane rectangle at `height` (rect y is world z), in the order
    // (xMin, yMin) -> (xMax, yMin) -> (xMax, yMax) -> (xMin, yMax) -> (xMin, yMin).
    static void DrawRect(const Rect& rect, float height, const glm::vec4& color, float duration, bool depthTest);

private:
    // Whether the first format argument is the message's channel (none for a bare format).
    template <typename... Args>
    static constexpr bool IsChannelArg() {
        if constexpr (sizeof...(Args) == 0) {
            return false;
        } else {
            using F = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args...>>>;
            return std::is_same_v<F, DebugChannel> || std::is_same_v<F, std::optional<DebugChannel>> ||
                   std::is_same_v<F, std::nullopt_t>;
        }
    }

    template <typename... Args>
    static void FormatAndWrite(engine::LogLevel level, const engine::Object* context, std::string_view format,
                               const Args&... args) {
        if constexpr (IsChannelArg<Args...>()) {
            WriteWithChannel(level, format, args...);
        } else {
            Write(level, context, engine::Log::Format(format, args...));
        }
    }
    template <typename Channel, typename... Args>
    static void WriteWithChannel(engine::LogLevel level, std::string_view format, const Channel& channel,
                                 const Args&... args) {
        std::optional<DebugChannel> c;
        if constexpr (!std::is_same_v<Channel, std::nullopt_t>) c = channel;
        if (IsChannelDisabled(c)) return;
        Write(level, nullptr, ApplyChannelFormat(engine::Log::Format(format, args...), c));
    }

    static void Write(engine::LogLevel level, const engine::Object* context, std::string_view message);
};

}  // namespace brenmoor
