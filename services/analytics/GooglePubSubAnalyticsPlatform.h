#pragma once
// The analytics relay: each event becomes one JSON object POSTed on its own to the relay
// endpoint with the "x-api-key" header. Unsent events wait in memory (pruned so the queue
// cannot grow without bound) and are stored in the preferences at a pause and at quit, then
// read back at the next start. With no endpoint configured, events queue and are pruned but
// nothing is sent.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "data/saves/JsonValue.h"
#include "engine/reflection/EnumInfo.h"
#include "services/analytics/IAnalyticsPlatform.h"

namespace brenmoor {

namespace engine {
class IHttpClient;
}
class IGameDateTime;

enum class GooglePubSubAnalyticsEventParameter : int { eventName, eventTimestamp, eventUUID, isDeveloper, sessionID, userID };
BRENMOOR_ENUM(GooglePubSubAnalyticsEventParameter, eventName, eventTimestamp, eventUUID, isDeveloper, sessionID, userID)

class GooglePubSubAnalyticsPlatform final : public IAnalyticsPlatform {
public:
    static constexpr const char* TRANSACTION_EVENT_NAME = "transaction";
    static constexpr int MAX_RETRY_COUNT = 2;
    static constexpr int SESSION_TIMEOUT_DURATION = 300;
    static constexpr int MAX_TRANSACTION_EVENTS_IN_QUEUE = 10;
    static constexpr int MAX_OLDEST_EVENTS_IN_QUEUE = 1;
    static constexpr int MAX_NEWEST_EVENTS_IN_QUEUE = 1;

    struct QueuedAnalyticsEvent {
        JsonValue::Object eventParams;
        bool isSending = false;

        std::optional<std::string> eventName() const;
        std::optional<std::string> eventUUID() const;
        const JsonValue* GetEventParam(GooglePubSubAnalyticsEventParameter parameter) const;
    };
    using Queue = std::vector<std::shared_ptr<QueuedAnalyticsEvent>>;

    // An empty endpoint sends nothing. The HTTP client's completions must run on the main
    // thread (its dispatcher's business).
    GooglePubSubAnalyticsPlatform(std::string endPointUrl, std::string apiKey, IGameDateTime* gameDateTime,
                                  std::shared_ptr<engine::IHttpClient> httpClient);
    ~GooglePubSubAnalyticsPlatform() override;
    GooglePubSubAnalyticsPlatform(const GooglePubSubAnalyticsPlatform&) = delete;
    GooglePubSubAnalyticsPlatform& operator=(const GooglePubSubAnalyticsPlatform&) = delete;

    std::string name() const override { return "Google"; }
    bool isAvailable() const override { return !analyticsId_.empty(); }
    std::string sessionId() const override { return sessionId_; }
    void Start(const std::string& analyticsId) override;
    void Stop() override;
    void Send(AnalyticsEvent& analyticsEvent) override;
    void SwitchAccount(const std::string& analyticsId) override;
    void OnApplicationPause() override;
    void OnApplicationResume() override;
    // Stores the queue as a pause does, so that what was queued since the last pause survives
    // the end of the run and what the relay accepted is not sent again.
    void OnApplicationQuit() override;

    const std::string& analyticsId() const { return analyticsId_; }
    const Queue& analyticsEventQueue() const { return analyticsEventQueue_; }
    const std::optional<DateTime>& lastPauseTime() const { return lastPauseTime_; }
    // Requests started and not yet answered.
    std::size_t requestsInFlight() const { return inFlight_.size(); }
    bool sendsEvents() const { return !endPointUrl_.empty(); }

    // Drops the events that are not being sent and are not the oldest, the newest or among
    // the ten newest purchase transactions.
    void RemoveExpiredQueuedEvents();
    bool IsQueuedEventExpired(const QueuedAnalyticsEvent& queuedEvent) const;
    // Appends the stored events; false when the stored text was unusable and deleted.
    void ReadStoredQueue();
    void WriteStoredQueue();
    void SendQueue();

    // The stored queue's text read into events: the objects of a JSON array in order (null
    // elements skipped). `valid` is false when an element is not an object, or the text is no
    // array at all (`isList` false then); the events before the fault are kept.
    struct StoredQueue {
        std::vector<JsonValue::Object> events;
        bool isList = false;
        bool valid = false;
    };
    static StoredQueue ParseStoredQueue(std::string_view text);

private:
    void NewSession();
    void StartSending(const std::shared_ptr<QueuedAnalyticsEvent>& queuedEvent);
    void Attempt(std::shared_ptr<QueuedAnalyticsEvent> queuedEvent, std::shared_ptr<std::string> body, int attempt);
    void StoreQueue();

    std::string endPointUrl_;
    std::string apiKey_;
    IGameDateTime* gameDateTime_;
    std::shared_ptr<engine::IHttpClient> httpClient_;
    std::string analyticsId_;
    std::string sessionId_;
    Queue analyticsEventQueue_;
    std::optional<DateTime> lastPauseTime_;
    std::set<std::uint64_t> inFlight_;
    // Answers that arrive after this platform is gone find it expired.
    std::shared_ptr<GooglePubSubAnalyticsPlatform*> self_;
};

}  // namespace brenmoor
