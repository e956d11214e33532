/*
 * Routes events from static entry points through the current suite to its platforms, and keeps the
 * player's id in the preferences. The constructor registers the suite in its own static pointer
 * and with IAnalyticsSuite, and Send reads that pointer, so callers need no reference to the
 * suite. Start has to run before events can be expected to arrive, since a platform may drop them
 * until it has an id. SetContext supplies the settings and the requirement context that the filter
 * consults.
 */
#include "services/analytics/AnalyticsSuite.h"

#include <cstdint>
#include <random>

#include "data/saves/Prefs.h"
#include "engine/Log.h"
#include "engine/platform/SystemInfo.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsEventSettingsDescription.h"

namespace brenmoor {

engine::Event<AnalyticsEvent&> AnalyticsSuite::AnalyticsEventSendingEvent;
AnalyticsSuite* AnalyticsSuite::instance = nullptr;

std::string NewGuid() { return engine::SystemInfo::NewGuidText(); }

std::string NewEventGuid() {
    // One generator per thread, seeded on its first use there, so concurrent callers share no
    // state and need no lock.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    uint64_t bits = 0;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        // One 64-bit draw feeds 16 digits, lowest four bits first, so the draws at digits 0 and 16
        // cover all 32.
        if (i % 16 == 0) bits = generator();
        text += hex[bits & 0xF];
        bits >>= 4;
    }
    return text;
}

AnalyticsSuite::AnalyticsSuite(std::vector<std::unique_ptr<IAnalyticsPlatform>> platforms,
                               std::string applicationVersion)
    : platforms_(std::move(platforms)), applicationVersion_(std::move(applicationVersion)) {
    instance = this;
    IAnalyticsSuite::SetInstance(this);
}

AnalyticsSuite::~AnalyticsSuite() { Destroy(); }

// Each pointer is cleared only while it still refers to this suite, so destroying an old suite
// after a new one was built leaves the new one registered.
void AnalyticsSuite::Destroy() {
    // A destroyed suite must not stay reachable as the current one.
    if (instance == this) instance = nullptr;
    if (IAnalyticsSuite::instance() == this) IAnalyticsSuite::SetInstance(nullptr);
}

// Rereads the preference on each call into one cached string, so a later call can change the text
// behind a reference still held. Start takes a copy.
const std::string& AnalyticsSuite::analyticsId() const {
    analyticsId_ = Prefs::GetString(PrefName::AnalyticsId).value_or(std::string());
    return analyticsId_;
}

void AnalyticsSuite::Start() {
    std::string id = analyticsId();
    const bool isNew = id.empty();
    if (isNew) {
        id = NewGuid();
        Prefs::SetString(PrefName::AnalyticsId, id);
    }
    for (auto& platform : platforms_) platform->Start(id);
    started_ = true;
    // Has to follow the platform starts, because the Pub/Sub platform discards events while it has
    // no id.
    if (isNew) {
        AnalyticsEvent newPlayer(AnalyticsEventName::newPlayer);
        SendUnmodified(newPlayer);
    }
}

bool AnalyticsSuite::ShouldSendAnalyticsEvent(const AnalyticsEvent& analyticsEvent) const {
    // Until SetContext supplies settings, every event passes.
    if (settingsDescription_ == nullptr) return true;
    return settingsDescription_->IsAnalyticsEventEnabled(analyticsEvent, requirementContext_);
}

void AnalyticsSuite::Send(AnalyticsEvent& analyticsEvent) {
    AnalyticsSuite* suite = instance;
    if (suite == nullptr) {
        // Only programs without the application (tools, tests of one folder) get here.
        engine::Log::Debug("[AnalyticsSuite.Send] No analytics suite for " +
                               std::string(engine::EnumName(analyticsEvent.eventName)),
                           "analytics");
        return;
    }
    if (!suite->ShouldSendAnalyticsEvent(analyticsEvent)) return;
    analyticsEvent.AddParam(AnalyticsEventParameter::clientVersion, suite->applicationVersion_);
    AnalyticsEventSendingEvent.Invoke(analyticsEvent);
    // Filters again, now with the handlers' parameters in the event, so one that passed the first
    // check can still be stopped.
    SendUnmodified(analyticsEvent);
}

void AnalyticsSuite::SendUnmodified(AnalyticsEvent& analyticsEvent) {
    AnalyticsSuite* suite = instance;
    if (suite == nullptr || !suite->ShouldSendAnalyticsEvent(analyticsEvent)) return;
    for (auto& platform : suite->platforms_) platform->Send(analyticsEvent);
}

void AnalyticsSuite::SetContext(const IRequirementContext* requirementContext,
                                const AnalyticsEventSettingsDescription* settingsDescription) {
    requirementContext_ = requirementContext;
    settingsDescription_ = settingsDescription;
}

void AnalyticsSuite::Stop() {
    for (auto& platform : platforms_) platform->Stop();
    started_ = false;
}

void AnalyticsSuite::SwitchAccount(const std::string& userId) {
    // The settings stay in force, so until the next SetContext the filter is called with a null
    // context.
    requirementContext_ = nullptr;
    for (auto& platform : platforms_) platform->SwitchAccount(userId);
    Prefs::SetString(PrefName::AnalyticsId, userId);
}

void AnalyticsSuite::SwitchToNewAccount() { SwitchAccount(NewGuid()); }

void AnalyticsSuite::OnApplicationPause() {
    for (auto& platform : platforms_) platform->OnApplicationPause();
}

void AnalyticsSuite::OnApplicationResume() {
    for (auto& platform : platforms_) platform->OnApplicationResume();
}

void AnalyticsSuite::OnApplicationQuit() {
    for (auto& platform : platforms_) platform->OnApplicationQuit();
}

std::vector<std::pair<std::string, std::string>> AnalyticsSuite::GetPlatformNamesAndSessionIds() const {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& platform : platforms_) pairs.emplace_back(platform->name(), platform->sessionId());
    return pairs;
}

}  // namespace brenmoor
