/*
 * Mirrors achievement progress to the platforms' services. A load records the user, drops
 * readiness and asks the platform; a good answer fills a local copy, raises readiness and is
 * announced through achievementsLoaded. A report is first compared with that copy, and the Google
 * Play Games and Game Center mirrors drop it while they are not ready. The wrapper hands loads and
 * reports to its mirrors and announces a load only when all of them are ready.
 */
#include "social/platforms/RemoteAchievements.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "data/items/TypedMessageBases.h"
#include "data/saves/Json.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "social/ISocialPlatformManager.h"

namespace brenmoor {

// ---- base ----

void RemoteAchievements::LoadAchievements(const std::string& userId) {
    userId_ = userId;
    // Readiness belongs to one user's load, so a reload holds reports back until a new answer
    // arrives.
    ready_ = false;
}

void RemoteAchievements::ReportProgress(const Achievement& achievement) {
    if (!IsAchievementReported(achievement)) ReportProgressImpl(achievement);
}

bool RemoteAchievements::IsAchievementReported(const Achievement& achievement) const {
    if (!supportsGetProgress()) return false;
    const float remote = GetProgress(achievement);
    const float local = achievement.percentCompleted();
    // The margin grows with the larger value: for remote 50 and local 50.00002 it is about
    // 0.00005, so the gap of 0.00002 falls inside and the report is skipped, while local 50.1 is
    // sent. The denormal floor keeps the margin above zero when both values are 0.
    const float tolerance = std::max(0.000001f * std::max(std::fabs(remote), std::fabs(local)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(remote - local) < tolerance && local > remote;
}

void RemoteAchievements::OnAchievementsLoaded(bool success) {
    if (success) ready_ = true;
    achievementsLoaded.Invoke(success, this);
}

// Answers before it returns, so a listener has to subscribe before calling this.
void NullRemoteAchievements::LoadAchievements(const std::string& userId) {
    RemoteAchievements::LoadAchievements(userId);
    ready(true);
    achievementsLoaded.Invoke(true, this);
}

// ---- Google Play Games ----

GooglePlayGameServicesRemoteAchievements::GooglePlayGameServicesRemoteAchievements(PlatformAchievementService* platform)
    : platform_(platform) {}

// Each pending callback holds its own share of this flag, so the flag outlives the mirror; a late
// answer reads false and leaves the destroyed object alone.
GooglePlayGameServicesRemoteAchievements::~GooglePlayGameServicesRemoteAchievements() { *alive_ = false; }

void GooglePlayGameServicesRemoteAchievements::LoadAchievements(const std::string& userId) {
    RemoteAchievements::LoadAchievements(userId);
    // Without a service no answer arrives, so ready() stays false and reports are dropped.
    if (platform_ == nullptr) return;
    platform_->LoadAchievements([this, alive = alive_](const std::optional<std::vector<PlatformAchievement>>& list) {
        if (*alive) LoadAchievementsCallback(list);
    });
}

void GooglePlayGameServicesRemoteAchievements::LoadAchievementsCallback(
    const std::optional<std::vector<PlatformAchievement>>& achievements) {
    achievements_ = achievements;
    // Readiness is raised before the event, because a listener such as the wrapper asks ready()
    // inside its handler. A failed load empties the copy and announces false.
    if (achievements_) ready(true);
    achievementsLoaded.Invoke(achievements_.has_value(), this);
}

// The result points into achievements_, so it must not be kept past the next load answer, which
// replaces the list.
const PlatformAchievement* GooglePlayGameServicesRemoteAchievements::FindGooglePlayAchievement(
    std::string_view id) const {
    if (!achievements_) return nullptr;
    for (const PlatformAchievement& achievement : *achievements_)
        if (achievement.id == id) return &achievement;
    return nullptr;
}

float GooglePlayGameServicesRemoteAchievements::GetProgress(const Achievement& achievement) const {
    if (!ready()) return 0.0f;
    const PlatformAchievement* found =
        FindGooglePlayAchievement(achievement.baseDescription().googlePlayGameServicesId);
    // An id the platform did not list reads as 0, so progress made on it locally still gets
    // reported.
    return found != nullptr ? static_cast<float>(found->percentCompleted) : 0.0f;
}

int GooglePlayGameServicesRemoteAchievements::reportCount(const std::string& id) const {
    // Looked up with find, so asking about an unknown id does not add an entry to the map.
    auto it = reportProgressQueues_.find(id);
    return it != reportProgressQueues_.end() ? it->second : 0;
}

void GooglePlayGameServicesRemoteAchievements::ReportProgressImpl(const Achievement& achievement) {
    if (!ready()) return;
    // A new id starts at 0. With the mirror ready, three quick reports take the count to 1 (sent),
    // to 2 (waiting) and leave it at 2; the first answer brings it back to 1 and sends the
    // follow-up, and the second answer ends at 0.
    int& count = reportProgressQueues_[achievement.baseDescription().googlePlayGameServicesId];
    if (count <= 1) ++count;
    if (count == 1) SocialReportProgress(achievement);
}

void GooglePlayGameServicesRemoteAchievements::SocialReportProgress(const Achievement& achievement) {
    if (platform_ == nullptr) return;
    // The achievement belongs to the local user, which outlives every answer of its run.
    const Achievement* reported = &achievement;
    platform_->ReportProgress(achievement.baseDescription().googlePlayGameServicesId, achievement.percentCompleted(),
                              [this, alive = alive_, reported](bool success) {
                                  if (*alive) OnReportProgressCompleted(*reported, success);
                              });
}

// Success and failure free the slot alike; the percentage is read again when a follow-up is sent.
void GooglePlayGameServicesRemoteAchievements::OnReportProgressCompleted(const Achievement& achievement, bool) {
    int& count = reportProgressQueues_[achievement.baseDescription().googlePlayGameServicesId];
    --count;
    if (ready() && count == 1) SocialReportProgress(achievement);
}

// ---- Game Center ----

GameCenterAchievementsPlugin* GameCenterAchievementsPlugin::instance_ = nullptr;

// Gives nullptr when no engine is running and no instance exists yet, so callers must check the
// result.
GameCenterAchievementsPlugin* GameCenterAchievementsPlugin::instance() {
    if (instance_ == nullptr && engine::Engine::HasCurrent()) {
        engine::GameObject* object = engine::GameObject::Create(GAMEOBJECT_NAME);
        instance_ = object->AddComponent<GameCenterAchievementsPlugin>();
        engine::DontDestroyOnLoad(object);
    }
    return instance_;
}

void GameCenterAchievementsPlugin::OnDestroy() {
    // Only the registered instance clears the pointer; destroying another component of this type
    // leaves it alone. Once cleared, the next instance() call makes a new object.
    if (instance_ == this) instance_ = nullptr;
}

void GameCenterAchievementsPlugin::LoadAchievements() { ++loadRequests_; }

namespace {

// A member's value as decimal text, 0 when it is not one.
float ParsePercentage(const JsonValue& value) {
    // Strings and numbers both become text, so a single parser with the same strict rules serves
    // them.
    std::string text;
    if (value.IsString())
        text = value.AsString();
    else if (value.IsInt() || value.IsDouble() || value.GetKind() == JsonValue::Kind::UInt ||
             value.GetKind() == JsonValue::Kind::Float32)
        text = Json::Serialize(value);
    else
        return 0.0f;
    float result = 0.0f;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, result);
    // The whole text has to be a finite number: "42.5" gives 42.5, while "42%" stops at the sign,
    // leaves ptr short of end and gives 0. from_chars accepts "inf" and "nan", which is why the
    // finite check is needed.
    if (ec != std::errc() || ptr != end || !std::isfinite(result)) return 0.0f;
    return result;
}

}  // namespace

std::optional<std::map<std::string, float>> GameCenterAchievementsPlugin::ParseAchievements(std::string_view json) {
    JsonValue root;
    try {
        root = Json::Deserialize(json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // An empty object passes and gives an empty map, which counts as a successful load without
    // progress; an array gives none, which counts as a failed one.
    if (!root.IsObject()) return std::nullopt;
    std::map<std::string, float> map;
    for (const auto& [key, value] : root.AsObject()) map[key] = ParsePercentage(value);
    return map;
}

void GameCenterAchievementsPlugin::OnGetAchievements(std::string_view json) {
    GetAchievementsEvent.Invoke(ParseAchievements(json));
}

GameCenterRemoteAchievements::GameCenterRemoteAchievements(PlatformAchievementService* platform)
    : platform_(platform), plugin_(GameCenterAchievementsPlugin::instance()) {}

// The subscription to the plugin, when it is still there, ends with this mirror.
GameCenterRemoteAchievements::~GameCenterRemoteAchievements() = default;

void GameCenterRemoteAchievements::LoadAchievements(const std::string& userId) {
    RemoteAchievements::LoadAchievements(userId);
    // A plugin destroyed since construction asks nothing.
    if (plugin_ == nullptr || GameCenterAchievementsPlugin::Current() != plugin_) return;
    // Subscribed before the request, so that even an answer given during the call would be heard.
    pluginAnswer_ = plugin_->GetAchievementsEvent.Subscribe(
        [this](const std::optional<std::map<std::string, float>>& map) { LoadAchievementsCallback(map); });
    plugin_->LoadAchievements();
}

void GameCenterRemoteAchievements::LoadAchievementsCallback(const std::optional<std::map<std::string, float>>& map) {
    // The plugin's event is shared by its listeners; leaving it first keeps this mirror from
    // taking answers to requests it did not make.
    pluginAnswer_.Unsubscribe();
    achievements_ = map;
    if (achievements_) ready(true);
    achievementsLoaded.Invoke(achievements_.has_value(), this);
}

float GameCenterRemoteAchievements::GetProgress(const Achievement& achievement) const {
    if (!ready() || !achievements_) return 0.0f;
    auto it = achievements_->find(achievement.baseDescription().gameCenterId);
    return it != achievements_->end() ? it->second : 0.0f;
}

void GameCenterRemoteAchievements::ReportProgressImpl(const Achievement& achievement) {
    if (!ready() || platform_ == nullptr) return;
    // The answer is not used.
    platform_->ReportProgress(achievement.baseDescription().gameCenterId, achievement.percentCompleted(), nullptr);
}

// ---- wrapper ----

RemoteAchievementsWrapper::RemoteAchievementsWrapper(const std::vector<ISocialPlatformManager*>& platforms) {
    for (ISocialPlatformManager* platform : platforms)
        if (platform != nullptr)
            if (IRemoteAchievements* mirror = platform->remoteAchievements()) AddRemoteAchievements(mirror);
}

// The wrapper does not own the mirror, so the mirror must stay alive for as long as the wrapper
// uses it.
void RemoteAchievementsWrapper::AddRemoteAchievements(IRemoteAchievements* mirror) {
    socialPlatformAchievements_.push_back(mirror);
    listening_.emplace_back(mirror, mirror->achievementsLoaded.Subscribe([this](bool success, IRemoteAchievements* m) {
        OnAchievementsLoaded(success, m);
    }));
}

bool RemoteAchievementsWrapper::ready() const {
    // With no mirrors this is true, but no load event follows, since there is no mirror to answer.
    return std::all_of(socialPlatformAchievements_.begin(), socialPlatformAchievements_.end(),
                       [](IRemoteAchievements* mirror) { return mirror->ready(); });
}

void RemoteAchievementsWrapper::LoadAchievements(const std::string& userId) {
    for (IRemoteAchievements* mirror : socialPlatformAchievements_) mirror->LoadAchievements(userId);
}

void RemoteAchievementsWrapper::ReportProgress(const Achievement& achievement) {
    for (IRemoteAchievements* mirror : socialPlatformAchievements_) mirror->ReportProgress(achievement);
}

void RemoteAchievementsWrapper::ResetAllAchievements() {
    for (IRemoteAchievements* mirror : socialPlatformAchievements_) mirror->ResetAllAchievements();
}

void RemoteAchievementsWrapper::OnAchievementsLoaded(bool success, IRemoteAchievements* mirror) {
    // The entry stays in the list after unsubscribing, so the vector does not change under the
    // loop.
    for (auto& [listened, subscription] : listening_)
        if (listened == mirror) subscription.Unsubscribe();
    // With two mirrors that both load, the first answer finds the other not ready and stays
    // silent; the second fires the event. The flag passed on is that of the mirror answering last,
    // not a combination.
    if (ready()) achievementsLoaded.Invoke(success, this);
}

}  // namespace brenmoor
