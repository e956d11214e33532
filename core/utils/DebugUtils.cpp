#include "core/utils/DebugUtils.h"

#include <bit>
#include <mutex>

#include "engine/Preferences.h"

namespace brenmoor {
namespace {

struct ChannelState {
    std::mutex mutex;
    bool initialised = false;
    int32_t channels = 0;
    engine::Preferences* preferences = nullptr;
};

ChannelState& State() {
    static ChannelState state;
    return state;
}

int32_t StoredChannels(const ChannelState& s) {
    return s.preferences ? s.preferences->GetInt(DebugUtils::ChannelsKey, 0) : 0;
}

// First use reads the stored mask.
ChannelState& Initialised() {
    ChannelState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.initialised) {
        s.initialised = true;
        s.channels = StoredChannels(s);
    }
    return s;
}

}  // namespace

void DebugUtils::SetPreferences(engine::Preferences* preferences) {
    {
        ChannelState& s = State();
        std::lock_guard lock(s.mutex);
        s.preferences = preferences;
        s.initialised = false;
    }
    Initialised();
}

int32_t DebugUtils::channels() {
    ChannelState& s = Initialised();
    std::lock_guard lock(s.mutex);
    return s.channels;
}

void DebugUtils::channels(int32_t value) {
    ChannelState& s = Initialised();
    std::lock_guard lock(s.mutex);
    s.channels = value;
}

void DebugUtils::ReadChannels() {
    ChannelState& s = Initialised();
    std::lock_guard lock(s.mutex);
    s.channels = StoredChannels(s);
}

void DebugUtils::WriteChannels() {
    ChannelState& s = Initialised();
    std::lock_guard lock(s.mutex);
    if (s.preferences) s.preferences->SetInt(ChannelsKey, s.channels);
}

void DebugUtils::ClearChannels() { channels(0); }

void DebugUtils::AddChannel(DebugChannel channel) { channels(channels() | static_cast<int32_t>(channel)); }

void DebugUtils::ToggleChannel(DebugChannel channel) {
    // Add or subtract the flag's value, wrapping as 32-bit two's complement.
    const auto mask = static_cast<uint32_t>(channels());
    const auto value = static_cast<uint32_t>(channel);
    const uint32_t result = IsChannelDisabled(channel) ? mask + value : mask - value;
    channels(static_cast<int32_t>(result));
}

bool DebugUtils::IsChannelDisabled(std::optional<DebugChannel> channel) {
    if (!channel) return false;
    const auto c = static_cast<int32_t>(*channel);
    return (channels() & c) != c;
}

std::string DebugUtils::GetChannelColour(DebugChannel channel) {
    const auto bits = static_cast<uint32_t>(channel);
    const int index = bits == 0 ? 0 : std::countr_zero(bits);
    return colors[static_cast<size_t>(index % 7)];
}

std::string DebugUtils::ApplyChannelFormat(std::string_view message, std::optional<DebugChannel> channel) {
    (void)channel;
    return std::string(message);
}

void DebugUtils::Log(const engine::Object* context, std::string_view message) {
    Write(engine::LogLevel::Info, context, message);
}

void DebugUtils::Log(std::string_view message, std::optional<DebugChannel> channel) {
    if (IsChannelDisabled(channel)) return;
    Write(engine::LogLevel::Info, nullptr, ApplyChannelFormat(message, channel));
}

void DebugUtils::LogWarning(std::string_view message, std::optional<DebugChannel> channel) {
    if (IsChannelDisabled(channel)) return;
    Write(engine::LogLevel::Warning, nullptr, ApplyChannelFormat(message, channel));
}

void DebugUtils::LogError(std::string_view message) { Write(engine::LogLevel::Error, nullptr, message); }

void DebugUtils::LogException(const std::exception& exception) {
    Write(engine::LogLevel::Exception, nullptr, exception.what());
}

namespace {
DebugUtils::DebugLineSink& LineSink() {
    static DebugUtils::DebugLineSink sink;
    return sink;
}
}  // namespace

void DebugUtils::SetDebugLineSink(DebugLineSink sink) { LineSink() = std::move(sink); }

void DebugUtils::DrawRect(const Rect& rect, float height, const glm::vec4& color, float duration, bool depthTest) {
    const DebugLineSink& sink = LineSink();
    if (!sink) return;
    const glm::vec3 corners[5] = {
        {rect.xMin(), height, rect.yMin()}, {rect.xMax(), height, rect.yMin()}, {rect.xMax(), height, rect.yMax()},
        {rect.xMin(), height, rect.yMax()}, {rect.xMin(), height, rect.yMin()},
    };
    for (int i = 0; i < 4; ++i) sink(corners[i], corners[i + 1], color, duration, depthTest);
}

void DebugUtils::Write(engine::LogLevel level, const engine::Object* context, std::string_view message) {
    engine::Log::Write(level, {}, message, context);
}

}  // namespace brenmoor
