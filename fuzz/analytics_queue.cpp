// The stored analytics queue ("GooglePubSubAnalyticsEventQueue"): any text read back into
// queued events, which are written again as the queue is stored and read back to as many
// events.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/saves/Json.h"
#include "engine/Log.h"
#include "services/analytics/GooglePubSubAnalyticsPlatform.h"

using namespace brenmoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    GooglePubSubAnalyticsPlatform::StoredQueue stored = GooglePubSubAnalyticsPlatform::ParseStoredQueue(text);
    if (stored.valid && !stored.isList) __builtin_trap();
    JsonValue::Array written;
    for (JsonValue::Object& params : stored.events) {
        GooglePubSubAnalyticsPlatform::QueuedAnalyticsEvent queued;
        queued.eventParams = std::move(params);
        (void)queued.eventName();
        (void)queued.eventUUID();
        written.emplace_back(JsonValue(std::move(queued.eventParams)));
    }
    const std::string again = Json::Serialize(JsonValue(written));
    const GooglePubSubAnalyticsPlatform::StoredQueue reread = GooglePubSubAnalyticsPlatform::ParseStoredQueue(again);
    if (!reread.valid || reread.events.size() != written.size()) __builtin_trap();
    return 0;
}
