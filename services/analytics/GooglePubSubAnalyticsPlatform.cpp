/*
 * Queues events, posts each one as JSON to an HTTP endpoint and keeps it queued until a request
 * succeeds. Start sets the id, restores the queue saved in the preferences, opens a session and
 * sends a device event. Send stamps an event, queues a copy, trims the queue and tries everything
 * not already being sent. Pause and quit save the queue so that unsent events survive the process.
 * An empty analytics id marks the platform as not running, and the public event and lifecycle
 * calls then do nothing.
 */
#include "services/analytics/GooglePubSubAnalyticsPlatform.h"

#include <algorithm>
#include <exception>

#include "core/time/IGameDateTime.h"
#include "data/saves/Json.h"
#include "data/saves/Prefs.h"
#include "engine/Log.h"
#include "engine/http/HttpClient.h"
#include "services/analytics/AnalyticsClientInfo.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsSuite.h"

namespace brenmoor {
namespace {

// A missing key and a value that is not text give the same empty answer, so restored events with
// odd contents do not throw here.
std::optional<std::string> TextEntry(const JsonValue::Object& params, std::string_view key) {
    const JsonValue* value = JsonValue::FindIn(params, key);
    if (value == nullptr || !value->IsString()) return std::nullopt;
    return value->AsString();
}

DateTime NowUtc(IGameDateTime* clock) { return clock != nullptr ? clock->NowUtc() : DateTime::UtcNow(); }

}  // namespace

std::optional<std::string> GooglePubSubAnalyticsPlatform::QueuedAnalyticsEvent::eventName() const {
    return TextEntry(eventParams, "eventName");
}

std::optional<std::string> GooglePubSubAnalyticsPlatform::QueuedAnalyticsEvent::eventUUID() const {
    return TextEntry(eventParams, "eventUUID");
}

const JsonValue* GooglePubSubAnalyticsPlatform::QueuedAnalyticsEvent::GetEventParam(
    GooglePubSubAnalyticsEventParameter parameter) const {
    return JsonValue::FindIn(eventParams, engine::EnumName(parameter));
}

GooglePubSubAnalyticsPlatform::GooglePubSubAnalyticsPlatform(std::string endPointUrl, std::string apiKey,
                                                             IGameDateTime* gameDateTime,
                                                             std::shared_ptr<engine::IHttpClient> httpClient)
    : endPointUrl_(std::move(endPointUrl)),
      apiKey_(std::move(apiKey)),
      gameDateTime_(gameDateTime),
      httpClient_(std::move(httpClient)),
      self_(std::make_shared<GooglePubSubAnalyticsPlatform*>(this)) {
    // Without a client the empty address makes SendQueue return early, so the null client is never
    // called. Events are still queued, trimmed and saved.
    if (!httpClient_) endPointUrl_.clear();
}

GooglePubSubAnalyticsPlatform::~GooglePubSubAnalyticsPlatform() {
    *self_ = nullptr;
    // The shared pointer is nulled before this, so a completion that runs during or after the
    // cancelling finds no platform and returns.
    if (httpClient_)
        for (std::uint64_t id : inFlight_) httpClient_->Cancel(id);
}

void GooglePubSubAnalyticsPlatform::NewSession() { sessionId_ = NewEventGuid(); }

// Tells three cases apart: no list at all, a list with a bad element, and a good list. For an
// object, a null, a number and another object, the null is skipped and the number stops the
// reading, leaving one event with isList true and valid false. Text that cannot be parsed is left
// to the caller's exception handler.
GooglePubSubAnalyticsPlatform::StoredQueue GooglePubSubAnalyticsPlatform::ParseStoredQueue(std::string_view text) {
    StoredQueue stored;
    JsonValue parsed = Json::Deserialize(text);
    if (!parsed.IsArray()) return stored;
    stored.isList = true;
    for (JsonValue& element : parsed.AsArray()) {
        if (element.IsNull()) continue;
        if (!element.IsObject()) return stored;
        stored.events.push_back(std::move(element.AsObject()));
    }
    stored.valid = true;
    return stored;
}

void GooglePubSubAnalyticsPlatform::ReadStoredQueue() {
    const std::optional<std::string> text = Prefs::GetString(PrefName::GooglePubSubAnalyticsEventQueue);
    if (!text) return;
    StoredQueue stored;
    try {
        stored = ParseStoredQueue(*text);
    } catch (const std::exception&) {
        Prefs::DeletePref(PrefName::GooglePubSubAnalyticsEventQueue);
        return;
    }
    // Text that is no list is left as it is.
    if (!stored.isList) return;
    for (JsonValue::Object& params : stored.events) {
        auto queued = std::make_shared<QueuedAnalyticsEvent>();
        queued->eventParams = std::move(params);
        analyticsEventQueue_.push_back(std::move(queued));
    }
    // The events read before the bad element stay in memory; only the damaged text is removed. A
    // good text remains until StoreQueue overwrites it.
    if (!stored.valid) Prefs::DeletePref(PrefName::GooglePubSubAnalyticsEventQueue);
}

void GooglePubSubAnalyticsPlatform::Start(const std::string& analyticsId) {
    // The order matters: Send drops events without an id, restored events must stand ahead of new
    // ones in the queue, and the device event needs the new session id.
    analyticsId_ = analyticsId;
    ReadStoredQueue();
    NewSession();
    AnalyticsEvent device(AnalyticsEventName::clientDevice);
    device.AddParam(AnalyticsEventParameter::clientVersion, AnalyticsClientInfo::clientVersion());
    device.AddParam(AnalyticsEventParameter::deviceModel, AnalyticsClientInfo::deviceModel());
    device.AddParam(AnalyticsEventParameter::deviceType, AnalyticsClientInfo::deviceType());
    const std::optional<std::string>& osVersion = AnalyticsClientInfo::operatingSystemVersion();
    // An unknown system version is sent as an explicit null, whereas an unknown manufacturer below
    // is left out.
    device.AddParam(AnalyticsEventParameter::operatingSystemVersion, osVersion ? JsonValue(*osVersion) : JsonValue());
    device.AddParam(AnalyticsEventParameter::deviceRAM, AnalyticsClientInfo::deviceRam());
    device.AddParam(AnalyticsEventParameter::deviceResolution, AnalyticsClientInfo::deviceResolution());
    device.AddParam(AnalyticsEventParameter::timezoneOffset, AnalyticsClientInfo::timezoneOffset());
    device.AddParam(AnalyticsEventParameter::userLanguage, AnalyticsClientInfo::userLanguage());
    if (const auto& maker = AnalyticsClientInfo::manufacturer()) device.AddParam(AnalyticsEventParameter::manufacturer, *maker);
    Send(device);
}

// Leaves the queue and the requests under way alone. Clearing the id is what makes later Send,
// pause, resume and quit calls return at once.
void GooglePubSubAnalyticsPlatform::Stop() {
    sessionId_.clear();
    analyticsId_.clear();
    lastPauseTime_.reset();
}

void GooglePubSubAnalyticsPlatform::Send(AnalyticsEvent& analyticsEvent) {
    if (analyticsId_.empty()) return;
    // A reference into the event, so the fields added below stay on it and a platform later in the
    // suite's list receives them too.
    JsonValue::Object& params = analyticsEvent.eventParams();
    const int64_t milliseconds = NowUtc(gameDateTime_).ToUnixMilliseconds();
    // Seconds with a fraction: 1700000000123 milliseconds become 1700000000.123.
    params.emplace_back("eventTimestamp", JsonValue(static_cast<double>(milliseconds) / 1000.0));
    params.emplace_back("userID", JsonValue(analyticsId_));
    params.emplace_back("sessionID", JsonValue(sessionId_));
    params.emplace_back("eventName", JsonValue(std::string(engine::EnumName(analyticsEvent.eventName))));
    params.emplace_back("eventUUID", JsonValue(NewEventGuid()));
    params.emplace_back("operatingSystem", JsonValue(AnalyticsClientInfo::operatingSystem()));
    auto queued = std::make_shared<QueuedAnalyticsEvent>();
    // The queue holds its own copy, fixed with the user, session and time of this moment. A later
    // session change does not alter events that are waiting.
    queued->eventParams = params;
    analyticsEventQueue_.push_back(std::move(queued));
    RemoveExpiredQueuedEvents();
    SendQueue();
}

// Keeps both ends of the queue and, between them, only the newest transactions. If the limits were
// 2 oldest and 3 newest, a queue of 10 would keep indices 0, 1 and 7 to 9, and indices 2 to 6
// would have to be transactions to stay. An event that is not in the queue counts as expired.
bool GooglePubSubAnalyticsPlatform::IsQueuedEventExpired(const QueuedAnalyticsEvent& queuedEvent) const {
    const auto found = std::find_if(analyticsEventQueue_.begin(), analyticsEventQueue_.end(),
                                    [&](const auto& queued) { return queued.get() == &queuedEvent; });
    if (found == analyticsEventQueue_.end()) return true;
    const auto index = static_cast<std::size_t>(found - analyticsEventQueue_.begin());
    if (index < static_cast<std::size_t>(MAX_OLDEST_EVENTS_IN_QUEUE)) return false;
    if (index + MAX_NEWEST_EVENTS_IN_QUEUE >= analyticsEventQueue_.size()) return false;
    if (queuedEvent.eventName() != std::optional<std::string>(TRANSACTION_EVENT_NAME)) return true;
    // Its place among the queued transactions, counted from the newest.
    int newer = 0;
    for (auto it = analyticsEventQueue_.rbegin(); it != analyticsEventQueue_.rend(); ++it) {
        if (it->get() == &queuedEvent) break;
        if ((*it)->eventName() == std::optional<std::string>(TRANSACTION_EVENT_NAME)) ++newer;
    }
    // Transactions in the protected newest part count too, so they use up places that those in the
    // middle could have had.
    return newer >= MAX_TRANSACTION_EVENTS_IN_QUEUE;
}

void GooglePubSubAnalyticsPlatform::RemoveExpiredQueuedEvents() {
    // Walks from the back so that an erase does not shift the indices still to be visited. Events
    // being sent are passed over, so the queue can stay above its limits for a while.
    for (std::size_t i = analyticsEventQueue_.size(); i-- > 0;) {
        const std::shared_ptr<QueuedAnalyticsEvent> queued = analyticsEventQueue_[i];
        if (!queued->isSending && IsQueuedEventExpired(*queued))
            analyticsEventQueue_.erase(analyticsEventQueue_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GooglePubSubAnalyticsPlatform::SendQueue() {
    if (endPointUrl_.empty()) return;
    // A copy: a completion delivered at once must not change the list being walked.
    const Queue queue = analyticsEventQueue_;
    // Each new event also gives earlier failures another round, since their sending flag was
    // cleared when they gave up.
    for (const auto& queued : queue)
        if (!queued->isSending) StartSending(queued);
}

void GooglePubSubAnalyticsPlatform::StartSending(const std::shared_ptr<QueuedAnalyticsEvent>& queuedEvent) {
    // Set before the request goes out, because the answer may arrive inside the call and clear the
    // flag again.
    queuedEvent->isSending = true;
    // Serialized once and shared by all attempts, so a retry repeats the same bytes, the eventUUID
    // included.
    auto body = std::make_shared<std::string>(Json::Serialize(JsonValue(queuedEvent->eventParams)));
    Attempt(queuedEvent, std::move(body), 1);
}

void GooglePubSubAnalyticsPlatform::Attempt(std::shared_ptr<QueuedAnalyticsEvent> queuedEvent,
                                            std::shared_ptr<std::string> body, int attempt) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = endPointUrl_;
    request.headers = {{"Content-Type", "application/json"}, {"x-api-key", apiKey_}};
    request.body = *body;
    // (id, answered): an answer may come before Send returns (a client that answers at once).
    auto state = std::make_shared<std::pair<std::uint64_t, bool>>(0, false);
    // The completion holds a weak reference and checks the pointer inside it, so an answer that
    // outlives the platform touches nothing.
    std::weak_ptr<GooglePubSubAnalyticsPlatform*> weak = self_;
    state->first = httpClient_->Send(std::move(request), [weak, state, queuedEvent, body,
                                                          attempt](engine::HttpResponse response) {
        state->second = true;
        auto alive = weak.lock();
        if (!alive || *alive == nullptr) return;
        GooglePubSubAnalyticsPlatform& self = **alive;
        self.inFlight_.erase(state->first);
        const bool failed = response.outcome != engine::HttpOutcome::Success;
        // The limit counts attempts, not repeats: with a limit of 3, failures 1 and 2 start the
        // next attempt at once and failure 3 gives up. The event then stays queued and begins
        // again at attempt 1 on the next SendQueue.
        if (failed && attempt < MAX_RETRY_COUNT) {
            self.Attempt(queuedEvent, body, attempt + 1);
            return;
        }
        if (!failed) {
            auto& queue = self.analyticsEventQueue_;
            // Removes by pointer, as positions may have moved since the send. If SwitchAccount
            // emptied the queue meanwhile, nothing matches and nothing is removed.
            queue.erase(std::remove(queue.begin(), queue.end(), queuedEvent), queue.end());
        } else {
            engine::Log::Debug("[GooglePubSubAnalyticsPlatform.Send] Not accepted: " + response.error, "analytics");
        }
        queuedEvent->isSending = false;
    });
    // An answer that already came has done its erase, so inserting the id now would leave an entry
    // that no completion removes.
    if (!state->second) inFlight_.insert(state->first);
}

void GooglePubSubAnalyticsPlatform::StoreQueue() {
    JsonValue::Array stored;
    stored.reserve(analyticsEventQueue_.size());
    // Events still being sent are stored as well, so one whose answer never arrives can be sent
    // again after a restart with the same eventUUID.
    for (const auto& queued : analyticsEventQueue_) stored.emplace_back(JsonValue(queued->eventParams));
    Prefs::SetString(PrefName::GooglePubSubAnalyticsEventQueue, Json::Serialize(JsonValue(std::move(stored))));
}

void GooglePubSubAnalyticsPlatform::WriteStoredQueue() {
    RemoveExpiredQueuedEvents();
    StoreQueue();
}

void GooglePubSubAnalyticsPlatform::OnApplicationPause() {
    if (analyticsId_.empty()) return;
    lastPauseTime_ = NowUtc(gameDateTime_);
    WriteStoredQueue();
}

void GooglePubSubAnalyticsPlatform::OnApplicationQuit() {
    if (analyticsId_.empty()) return;
    WriteStoredQueue();
}

void GooglePubSubAnalyticsPlatform::OnApplicationResume() {
    // A resume without a recorded pause leaves the session as it is.
    if (analyticsId_.empty() || !lastPauseTime_) return;
    // An absence of exactly the timeout already opens a new session; a shorter one continues the
    // old session.
    if ((NowUtc(gameDateTime_) - *lastPauseTime_).TotalSeconds() >= SESSION_TIMEOUT_DURATION) NewSession();
    lastPauseTime_.reset();
}

void GooglePubSubAnalyticsPlatform::SwitchAccount(const std::string& analyticsId) {
    // A platform that is not running ignores the switch and gets its id from the next Start.
    if (analyticsId_.empty()) return;
    analyticsId_ = analyticsId;
    NewSession();
    // Waiting events carry the previous userID, so they are dropped from memory and from the
    // preferences instead of being sent after the switch.
    analyticsEventQueue_.clear();
    Prefs::DeletePref(PrefName::GooglePubSubAnalyticsEventQueue);
}

}  // namespace brenmoor
