/*
 * Turns guild actions into analytics events. Each public method describes what its event carries
 * in a Details value, the file-local Send has CreateAnalyticsEvent build the event from it and
 * then hands the event to AnalyticsUtils. Nothing is kept between calls, and Details only borrows
 * the caller's cost and reward lists, so an event has to be built while those lists still exist.
 */
#include "services/analytics/GuildAnalytics.h"

#include "data/items/Costs.h"
#include "data/items/Rewards.h"
#include "data/nodes/GuildLibrary.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"

namespace brenmoor {
namespace {
void Send(AnalyticsEventName eventName, const IExtendedGuildNode& guild, const GuildAnalytics::Details& details) {
    DeltaDnaAnalyticsEvent event = GuildAnalytics::CreateAnalyticsEvent(eventName, guild, details);
    AnalyticsUtils::SendAndRecord(event);
}

// The common starting point of most guild events. A caller adds further parts to the returned
// copy, so a change here alters every event that starts from it.
GuildAnalytics::Details TypeAndLanguage() {
    GuildAnalytics::Details details;
    details.withJoinPolicy = true;
    details.withLanguage = true;
    return details;
}
}  // namespace

DeltaDnaAnalyticsEvent GuildAnalytics::CreateAnalyticsEvent(AnalyticsEventName eventName, const IExtendedGuildNode& guild,
                                                            const Details& details) {
    // Received gift rewards are listed under the event's own name.
    DeltaDnaAnalyticsEvent event(eventName, std::string(engine::EnumName(eventName)));
    // The id and the name go into every event. A guild without one sends an empty string, so the
    // parameter is present either way.
    event.AddParam(AnalyticsEventParameter::clubID, guild.GetId().value_or(std::string()));
    event.AddParam(AnalyticsEventParameter::clubName, guild.GetName().value_or(std::string()));
    if (details.withJoinPolicy) event.AddParam(AnalyticsEventParameter::clubType, guild.GetJoinPolicy());
    // A guild with no language value leaves the parameter out, while an empty language is sent as
    // "any". So unset sends nothing, "" sends "any" and "en" sends "en".
    if (details.withLanguage && guild.GetLanguage()) {
        const std::string& language = *guild.GetLanguage();
        event.AddParam(AnalyticsEventParameter::clubLanguage, language.empty() ? std::string("any") : language);
    }
    if (details.withAvatar) event.AddParam(AnalyticsEventParameter::clubLogo, AnalyticsEvent::Value(guild.GetAvatarId()));
    if (details.costs) event.AddResourceCosts(*details.costs);
    if (details.rewards) event.AddRewards(*details.rewards);
    // The test asks whether a value was set, not whether it is true, so a viaInvite of false is
    // still sent.
    if (details.viaInvite) event.AddParam(AnalyticsEventParameter::viaInvite, AnalyticsEvent::Value(*details.viaInvite));
    if (details.otherUserId) event.AddParam(AnalyticsEventParameter::friendID, *details.otherUserId);
    return event;
}

void GuildAnalytics::SendCreateGuildEvent(const IExtendedGuildNode& guild,
                                          const std::vector<ResourceCostDescription>& creationCosts) {
    Details details = TypeAndLanguage();
    details.withAvatar = true;
    details.costs = &creationCosts;
    Send(AnalyticsEventName::createClub, guild, details);
}

void GuildAnalytics::SendJoinGuildEvent(const IExtendedGuildNode& guild) {
    Details details = TypeAndLanguage();
    // Set explicitly because an unset value would drop the parameter from the join event.
    details.viaInvite = false;
    Send(AnalyticsEventName::joinClub, guild, details);
}

void GuildAnalytics::SendAcceptGuildApplicationEvent(const IExtendedGuildNode& guild, const std::string& acceptedUserId) {
    Details details = TypeAndLanguage();
    details.otherUserId = acceptedUserId;
    Send(AnalyticsEventName::acceptClubApplication, guild, details);
}

void GuildAnalytics::SendUpdateGuildEvent(const IExtendedGuildNode& guild) {
    Details details = TypeAndLanguage();
    details.withAvatar = true;
    Send(AnalyticsEventName::editClub, guild, details);
}

void GuildAnalytics::SendLeaveGuildEvent(const IExtendedGuildNode& guild) {
    Send(AnalyticsEventName::leaveClub, guild, TypeAndLanguage());
}

void GuildAnalytics::SendShareGuildGiftEvent(const IExtendedGuildNode& guild) {
    Send(AnalyticsEventName::shareClubGift, guild, TypeAndLanguage());
}

void GuildAnalytics::SendClaimGuildGiftEvent(const IExtendedGuildNode& guild,
                                             const std::vector<std::shared_ptr<Reward>>& rewards) {
    Details details = TypeAndLanguage();
    details.rewards = &rewards;
    Send(AnalyticsEventName::receiveClubGift, guild, details);
}

void GuildAnalytics::SendRemoveGuildUserEvent(const IExtendedGuildNode& guild, const std::string& friendId) {
    // Starts from blank Details rather than TypeAndLanguage, so the event holds just the guild's
    // id and name and the removed player as friendID.
    Details details;
    details.otherUserId = friendId;
    Send(AnalyticsEventName::kickPlayer, guild, details);
}

}  // namespace brenmoor
