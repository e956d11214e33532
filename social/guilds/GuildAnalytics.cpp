/*
 * Turns guild actions into analytics events. One helper fills in the parameters shared by all of
 * them, and each sender adds what its action needs, such as a cost or a user id, before sending.
 * Values are read from the guild during the call, so the guild must already, or still, hold the
 * state to be reported.
 */
#include "social/guilds/GuildAnalytics.h"

#include "services/analytics/DeltaDnaAnalyticsEvent.h"
#include "social/guilds/library/Guild.h"

namespace brenmoor {

namespace {

// Returns the event unsent so that the caller can add parameters first. An absent text goes out as
// an empty string, which keeps the parameter in the event.
DeltaDnaAnalyticsEvent GuildEvent(AnalyticsEventName name, const guilds::IGuild& guild) {
    DeltaDnaAnalyticsEvent event(name);
    event.AddParam(AnalyticsEventParameter::clubID, guild.id().value_or(std::string()));
    event.AddParam(AnalyticsEventParameter::clubName, guild.name().value_or(std::string()));
    event.AddParam(AnalyticsEventParameter::clubType, guild.joinPolicy());
    event.AddParam(AnalyticsEventParameter::clubLanguage, guild.language().value_or(std::string()));
    event.AddParam(AnalyticsEventParameter::clubLogo, AnalyticsEvent::Value(guild.avatarId()));
    return event;
}

}  // namespace

void GuildAnalytics::SendCreateGuildEvent(const guilds::IGuild& guild,
                                          const std::vector<ResourceCostDescription>* costs) {
    DeltaDnaAnalyticsEvent event = GuildEvent(AnalyticsEventName::createClub, guild);
    // A null list means no cost is attached; the event is still sent.
    if (costs != nullptr) event.AddResourceCosts(*costs);
    event.Send();
}

void GuildAnalytics::SendJoinGuildEvent(const guilds::IGuild& guild, bool viaInvite) {
    DeltaDnaAnalyticsEvent event = GuildEvent(AnalyticsEventName::joinClub, guild);
    event.AddParam(AnalyticsEventParameter::viaInvite, AnalyticsEvent::Value(viaInvite));
    event.Send();
}

void GuildAnalytics::SendAcceptGuildApplicationEvent(const guilds::IGuild& guild, const std::string& userId) {
    DeltaDnaAnalyticsEvent event = GuildEvent(AnalyticsEventName::acceptClubApplication, guild);
    // The user let into the guild travels under the friend parameter, as the removed user does in
    // the kick event.
    event.AddParam(AnalyticsEventParameter::friendID, userId);
    event.Send();
}

// Reports the settings the guild object holds now, so edits must be applied to it before this
// call.
void GuildAnalytics::SendUpdateGuildEvent(const guilds::IGuild& guild) {
    GuildEvent(AnalyticsEventName::editClub, guild).Send();
}

void GuildAnalytics::SendLeaveGuildEvent(const guilds::IGuild& guild) {
    GuildEvent(AnalyticsEventName::leaveClub, guild).Send();
}

void GuildAnalytics::SendRemoveGuildUserEvent(const guilds::IGuild& guild, const std::string& userId) {
    DeltaDnaAnalyticsEvent event = GuildEvent(AnalyticsEventName::kickPlayer, guild);
    event.AddParam(AnalyticsEventParameter::friendID, userId);
    event.Send();
}

}  // namespace brenmoor
