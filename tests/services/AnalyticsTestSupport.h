/*
 * Time moves only when a test writes the clock's field, and a request waits in a queue until the
 * test answers it, so nothing here depends on a real timer or network. Events sent through the
 * suite end in a recording platform, which copies them into a list the test reads. ScopedPrefs
 * attaches its store to the shared Prefs and detaches it at the end, so two of them must not
 * overlap, and one should be built before the code that reads preferences.
 */
#pragma once
// What the analytics tests share: a preferences store of their own, a scripted clock and an
// HTTP client whose answers the test gives.
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/time/IGameDateTime.h"
#include "data/saves/JsonValue.h"
#include "engine/reflection/EnumInfo.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsSuite.h"
#include "data/saves/Prefs.h"
#include "engine/Preferences.h"
#include "engine/http/HttpClient.h"

namespace brenmoor::testing {

class AnalyticsClock final : public IGameDateTime {
public:
    // A test moves time by assigning this field. Now and NowUtc both return it, so local time and
    // UTC are the same here.
    DateTime now = DateTime(2026, 3, 4, 10, 20, 30, DateTimeKind::Utc);
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    // Finishes without waiting, even for a date later than now.
    engine::Routine WaitUntilDateTimeUtc(DateTime) override { co_return; }
};

// Holds each request until the test answers it.
class HeldHttpClient final : public engine::IHttpClient {
public:
    struct Held {
        std::uint64_t id;
        engine::HttpRequest request;
        engine::HttpCompletion completion;
    };
    // The completion is stored and not called, so no answer arrives inside Send. Ids start at 1,
    // and sent counts requests ever made while held shrinks as they are answered.
    std::uint64_t Send(engine::HttpRequest request, engine::HttpCompletion completion) override {
        held.push_back({++lastId, std::move(request), std::move(completion)});
        ++sent;
        return lastId;
    }
    // The id is noted but the request stays in held, so a test can still deliver an answer to a
    // cancelled request.
    void Cancel(std::uint64_t id) override { cancelled.push_back(id); }
    // Answers the oldest held request.
    void Answer(engine::HttpOutcome outcome) {
        // Needs at least one held request. The entry is taken out of the queue before its
        // completion runs, because the completion may call Send and change the queue.
        Held next = std::move(held.front());
        held.pop_front();
        engine::HttpResponse response;
        response.outcome = outcome;
        // Each outcome other than Success gets status 500.
        response.statusCode = outcome == engine::HttpOutcome::Success ? 200 : 500;
        next.completion(std::move(response));
    }
    // The queue is checked again after each answer, so requests sent by a completion are answered
    // too. A completion that sends anew each time would keep this loop running.
    void AnswerAll(engine::HttpOutcome outcome) {
        while (!held.empty()) Answer(outcome);
    }
    std::deque<Held> held;
    std::vector<std::uint64_t> cancelled;
    std::uint64_t lastId = 0;
    int sent = 0;
};

// A preferences store in a folder of its own, removed afterwards.
class ScopedPrefs {
public:
    // The process id separates test programs running at once, and the counter separates stores
    // made one after another in the same process.
    ScopedPrefs()
        : folder_(std::filesystem::temp_directory_path() /
                  ("brenmoor-analytics-" + std::to_string(getpid()) + "-" + std::to_string(counter_++))),
          store_(std::make_unique<engine::Preferences>(folder_)) {
        Prefs::Attach(store_.get());
    }
    // Prefs is detached before the store is destroyed, so it never points at a dead one, and the
    // folder is removed last. The error code overload keeps a failed removal from throwing in a
    // destructor.
    ~ScopedPrefs() {
        Prefs::Attach(nullptr);
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path folder_;
    std::unique_ptr<engine::Preferences> store_;
};

// The one analytics suite while it lives, with a platform that keeps every event it is handed:
// its name and its parameters as sent, in order.
class RecordingAnalyticsSuite {
public:
    struct Sent {
        std::string name;
        JsonValue::Object parameters;
        // Null means the key is absent, which differs from a key present with a JSON null value.
        // The pointer leads into parameters and lasts as long as they are unchanged.
        const JsonValue* Find(const std::string& key) const {
            for (const auto& [name, value] : parameters)
                if (name == key) return &value;
            return nullptr;
        }
        std::vector<std::string> Keys() const {
            std::vector<std::string> keys;
            for (const auto& entry : parameters) keys.push_back(entry.first);
            return keys;
        }
    };

    RecordingAnalyticsSuite() {
        std::vector<std::unique_ptr<IAnalyticsPlatform>> platforms;
        platforms.push_back(std::make_unique<Platform>(&sent));
        suite_ = std::make_unique<AnalyticsSuite>(std::move(platforms), "1.0.0");
    }
    // Declared before suite_, so it outlives the platform that holds its address. A new event may
    // move the entries, so a reference to an earlier one shouldn't be kept across a send.
    std::vector<Sent> sent;

private:
    class Platform final : public IAnalyticsPlatform {
    public:
        explicit Platform(std::vector<Sent>* sent) : sent_(sent) {}
        std::string name() const override { return "Recording"; }
        bool isAvailable() const override { return true; }
        std::string sessionId() const override { return "session"; }
        void Start(const std::string&) override {}
        void Stop() override {}
        void Send(AnalyticsEvent& event) override {
            sent_->push_back({std::string(engine::EnumName(event.eventName)), event.eventParams()});
        }
        void SwitchAccount(const std::string&) override {}
        void OnApplicationPause() override {}
        void OnApplicationResume() override {}

    private:
        std::vector<Sent>* sent_;
    };
    std::unique_ptr<AnalyticsSuite> suite_;
};

}  // namespace brenmoor::testing
