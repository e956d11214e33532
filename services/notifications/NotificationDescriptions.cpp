/*
 * Decides, for one reminder record and the user's present items, whether there is something to
 * announce, with which text and at what time. The three CreateNotifications overrides read the
 * clock and the items afresh on every call and keep no state of their own. A null result means no
 * reminder, and NotificationService drops it. Times are computed in UTC and become local only when
 * the platform manager schedules them.
 */
#include "services/notifications/NotificationDescriptions.h"

#include "core/localization/ILocalization.h"
#include "core/time/IGameDateTime.h"
#include "data/items/LocalUser.h"
#include "data/items/QueuedChests.h"
#include "data/items/WeeklyChallenge.h"

namespace brenmoor {

std::unique_ptr<INotification> ChestNotificationDescription::CreateNotifications(const LocalUser& localUser,
                                                                                 IGameDateTime& gameDateTime,
                                                                                 ILocalization& localization,
                                                                                 const std::string& appTitle) const {
    const DateTime now = gameDateTime.NowUtc();
    for (QueuedChestItem* chest : localUser.FindItems<QueuedChestItem>()) {
        // All three conditions must hold, and the first chest that passes ends the search, so one
        // record yields at most one notification however many chests match.
        if (chest == nullptr || chest->isPersisted() != persistedChest || chest->state(now) != state) continue;
        const std::string chestName = chest->itemDescription() != nullptr ? chest->itemDescription()->name : std::string();
        // The token must be set before the text is fetched on the next line, which fills it in.
        // The chest name serves as a localisation key here, while the launch data below carries it
        // untranslated.
        localization.SetReplacementToken(CHEST_TYPE_TOKEN, localization.Get(chestName));
        const std::string content = localization.GetWithReplacementTokens(name);
        // A chest without an open time is announced at once.
        const DateTime when = chest->GetOpenTime().value_or(now);
        return std::make_unique<Notification<NotificationDescription>>(
            this, appTitle, content, when,
            std::map<std::string, std::string>{{"chestId", std::to_string(chest->uid())}, {"chestType", chestName}});
    }
    return nullptr;
}

std::unique_ptr<INotification> UnlockChestNotificationDescription::CreateNotifications(
    const LocalUser& localUser, IGameDateTime& gameDateTime, ILocalization& localization,
    const std::string& appTitle) const {
    const DateTime now = gameDateTime.NowUtc();
    bool any = false;
    // The loop may not stop at the first candidate, because a later chest can still cancel the
    // reminder: with one locked and then one unlocking chest, `any` is already true when null is
    // returned.
    for (QueuedChestItem* chest : localUser.FindItems<QueuedChestItem>()) {
        if (chest == nullptr || chest->isPersisted()) continue;
        const ChestState current = chest->state(now);
        if (current == ChestState::Unlocked) continue;
        // One chest already unlocking: nothing to remind of.
        if (current == ChestState::Unlocking) return nullptr;
        any = true;
    }
    if (!any) return nullptr;
    return std::make_unique<Notification<NotificationDescription>>(this, appTitle, localization.Get(name),
                                                                   now.AddSeconds(delay));
}

std::unique_ptr<INotification> TrophyChallengeEndSoonNotificationDescription::CreateNotifications(
    const LocalUser& localUser, IGameDateTime& gameDateTime, ILocalization& localization,
    const std::string& appTitle) const {
    const WeeklyChallengeItem* challenge = localUser.FindItem<WeeklyChallengeItem>();
    if (challenge == nullptr) return nullptr;
    const std::optional<DateTime> end = challenge->GetEndDateTime();
    if (!end) return nullptr;
    // With `daysLeft` 2 and an end on Sunday at 18:00, the reminder falls on Friday at 18:00.
    // Asked on Saturday, that moment has passed and nothing is made; a moment equal to now is
    // still accepted.
    const DateTime when = end->AddDays(-static_cast<double>(daysLeft));
    if (when < gameDateTime.NowUtc()) return nullptr;
    return std::make_unique<Notification<NotificationDescription>>(this, appTitle, localization.Get(name), when);
}

}  // namespace brenmoor
