#pragma once
// The deployment settings of the analytics relay (read with BuildSettings at start-up, from
// BRENMOOR_<NAME> or the settings file): the endpoint address and its API key. Neither has a
// built-in value and neither is ever logged.
namespace brenmoor {

struct AnalyticsRelaySettings {
    static constexpr const char* URL_SETTING = "GOOGLE_PUBSUB_ANALYTICS_END_POINT_URL";
    static constexpr const char* API_KEY_SETTING = "GOOGLE_PUBSUB_ANALYTICS_API_KEY";
    // Connections the relay's HTTP client opens at once; more events wait for one to free.
    static constexpr int MAX_CONNECTIONS = 8;
};

}  // namespace brenmoor
