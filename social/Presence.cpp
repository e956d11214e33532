/*
 * Shows one user's presence as a coloured dot and a line of text. Initialize takes a weak handle
 * to the user's record from the installed manager source, and Follow subscribes to the record and
 * draws it once. Each update then passes OnUpdated, which refreshes text and dot and raises
 * Updated. While the user is offline a repeating timer rewrites the text, because the time since
 * the last visit grows without any update. OnDisable ends both the subscription and the timer, and
 * OnEnable takes them up again.
 */
#include "social/Presence.h"

#include <cmath>

#include <fmt/format.h>

#include "core/localization/ILocalization.h"
#include "core/time/GameDateTime.h"
#include "core/time/TimeUtils.h"
#include "engine/GameObject.h"
#include "engine/RepeatingTimer.h"
#include "engine/Templates.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/PresenceManager.h"
#include "social/UserPresence.h"

namespace brenmoor {

std::function<PresenceManager*()>& Presence::presenceManagerSource() {
    static std::function<PresenceManager*()> source;
    return source;
}

void Presence::Initialize(const std::string& userId) {
    StopFollowing();
    const auto& source = presenceManagerSource();
    PresenceManager* manager = source ? source() : nullptr;
    // Without a source or manager the handle is empty; Follow then returns early and leaves the
    // text and colour as they were.
    userPresence = manager != nullptr ? manager->GetPresenceHandle(userId) : std::weak_ptr<UserPresence>();
    Follow();
}

void Presence::OnEnable() { Follow(); }

void Presence::OnDisable() { StopFollowing(); }

void Presence::Follow() {
    // Initialize and OnEnable both lead here, so the old subscription is dropped first and one
    // update is not handled twice.
    updatedSubscription_.Unsubscribe();
    const std::shared_ptr<UserPresence> record = userPresence.lock();
    if (record == nullptr) return;
    updatedSubscription_ = record->UpdatedEvent.Subscribe([this](UserPresence& updated) { OnUpdated(updated); });
    // Draws the current record at once, as changes made while nothing was subscribed were not
    // heard.
    OnUpdated(*record);
}

void Presence::StopFollowing() {
    updatedSubscription_.Unsubscribe();
    repeat_.Stop();
}

// Entries without a record sort after those with one: missing against present gives 1, present
// against missing -1, and two missing ones are equal.
int Presence::CompareTo(const Presence* other) const {
    const std::shared_ptr<UserPresence> mine = userPresence.lock();
    const std::shared_ptr<UserPresence> theirs = other != nullptr ? other->userPresence.lock() : nullptr;
    if (mine == nullptr) return theirs != nullptr ? 1 : 0;
    if (theirs == nullptr) return -1;
    return mine->CompareTo(theirs.get());
}

void Presence::OnUpdated(UserPresence& record) {
    UpdateState(record);
    UpdateIndicator(record);
    Updated.Invoke();
}

void Presence::UpdateState(UserPresence& record) {
    if (state == nullptr || !state->isActiveAndEnabled()) return;
    UpdateStateValue();
    // Stopped on each update, so a user who comes online has no timer left and one still offline
    // has a single timer.
    repeat_.Stop();
    if (record.isOffline()) repeat_ = engine::RepeatingTimer::Start(*this, 1.0f, 1.0f, [this] { UpdateStateValue(); });
}

void Presence::UpdateIndicator(UserPresence& record) {
    if (indicator == nullptr || !indicator->isActiveAndEnabled()) return;
    // A known game mode means a match, whatever state the record names.
    const PresenceState shown = record.isBusy() ? PresenceState::InGame : record.state();
    for (const PresenceIndicatorColor& entry : colors) {
        // The first entry for the state wins; a state without an entry leaves the colour
        // unchanged.
        if (entry.state != shown) continue;
        indicator->color = entry.color;
        return;
    }
}

void Presence::UpdateStateValue() {
    const std::shared_ptr<UserPresence> record = userPresence.lock();
    if (record == nullptr) {
        // The user is no longer followed: nothing changes any more.
        repeat_.Stop();
        return;
    }
    if (state == nullptr) return;
    const DateTime now = GameDateTime::instance != nullptr ? GameDateTime::instance->NowUtc() : DateTime::UtcNow();
    // Truncates toward zero: 59.9 gives 59, and -0.5 gives 0. A last visit slightly ahead of the
    // clock thus counts as just now, and the result is negative from one full second on.
    const int64_t seconds = static_cast<int64_t>(std::trunc((now - record->lastOnline()).TotalSeconds()));
    ILocalization* localization = ILocalization::instance();
    if (localization == nullptr) {
        // Without localization the bare identifier is shown, so the label still tells the states
        // apart.
        state->text = GetIdentifier(seconds);
        return;
    }
    // The tokens must be set before the text is fetched at the end, which puts them in.
    if (record->isOffline())
        localization->SetReplacementToken(
            "time", TimeUtils::FormatTime(static_cast<double>(seconds), 1, false, true,
                                          TimeUnitStringFormat::OneLetterAbbreviation));
    if (record->isBusy())
        localization->SetReplacementToken("mode", localization->Get(engine::EnumName(*record->gameMode())));
    state->text = localization->GetWithReplacementTokens(GetIdentifier(seconds));
}

// The order of the tests decides. A missing record, or one not from the service, counts as long
// offline whatever its state; next comes an offline user with a negative time or one above
// ONE_WEEK; then a known game mode. What remains is named after the state.
std::string Presence::GetIdentifier(int64_t seconds) const {
    const std::shared_ptr<UserPresence> record = userPresence.lock();
    if (record == nullptr || !record->fromService()) return "Presence_OfflineOld";
    if (record->isOffline() && (seconds < 0 || seconds > ONE_WEEK)) return "Presence_OfflineOld";
    if (record->isBusy()) return "Presence_InGame";
    // fmt::runtime skips the compile-time check of the format, so a wrong placeholder shows up
    // first as an exception when this line runs.
    return fmt::format(fmt::runtime(LOCATION_LOCALIZATION_FORMAT), engine::EnumName(record->state()));
}

void RegisterPresenceTemplate() {
    engine::Templates::Get().Register(Presence::PREFAB, [](engine::GameObject& root) {
        engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 32.0f});
        // The component is added before its children exist, so indicator and state stay null until
        // they are assigned below; the update methods test for that.
        auto* presence = root.AddComponent<Presence>();
        engine::GameObject* dot = engine::GameObject::Create("Indicator", &root.transform());
        engine::RectOf(*dot).Place({0.5f, 0.5f}, {-96.0f, 0.0f}, {18.0f, 18.0f});
        presence->indicator = dot->AddComponent<engine::Image>();
        presence->indicator->raycastTarget = false;
        engine::GameObject* label = engine::GameObject::Create("State", &root.transform());
        engine::RectOf(*label).Place({0.5f, 0.5f}, {14.0f, 0.0f}, {190.0f, 32.0f});
        presence->state = label->AddComponent<engine::Text>();
        presence->state->fontSize = 18.0f;
        presence->state->alignment = engine::TextAnchor::MiddleLeft;
        presence->state->raycastTarget = false;
        // Unknown and Offline share one grey, so the dot alone does not tell them apart.
        presence->colors = {
            {PresenceState::Unknown, {0.45f, 0.47f, 0.52f, 1.0f}},
            {PresenceState::Offline, {0.45f, 0.47f, 0.52f, 1.0f}},
            {PresenceState::Online, {0.30f, 0.80f, 0.40f, 1.0f}},
            {PresenceState::InGame, {0.95f, 0.65f, 0.15f, 1.0f}},
        };
    });
}

}  // namespace brenmoor
