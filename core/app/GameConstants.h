#pragma once
// Constants of the build that the start-up reads. Endpoints and keys are settings of
// the build: these defaults stand until a deployment supplies its own.
namespace brenmoor {

struct GameConstants {
    static constexpr const char* APPLICATION_LOADING_SCENE = "ApplicationLoading";
    static constexpr const char* MAIN_MENU_SCENE = "MainMenu";
    static constexpr const char* CONNECTIVITY_ERROR = "Cannot connect to destination host";
    static constexpr int FINAL_TUTORIAL_ID = 12005;

    static constexpr const char* SERVICE_URL = "https://backend.brenmoor.invalid/v1/";
    static constexpr const char* USER_SERVICE_PATH = "UserService/";
    static constexpr const char* ACCOUNT_SERVICE_PATH = "AccountService/";
    static constexpr const char* VALIDATION_SERVICE_PATH = "ValidationService/";
    static constexpr const char* GUILD_SERVICE_PATH = "GuildService/";
    static constexpr const char* MATCHMAKER_PATH = "MatchmakerService/";
    static constexpr const char* WEEKLY_CHALLENGE_SERVICE_PATH = "ChallengeService/";
    // Placeholder keys of the right form (40 letters and digits); a deployment sets its own.
    static constexpr const char* PROGRESSION_API_KEY = "0000000000000000000000000000000000000000";
    static constexpr const char* MATCHMAKER_API_KEY = "0000000000000000000000000000000000000000";
    static constexpr const char* GOOGLE_PUBSUB_ANALYTICS_END_POINT_URL = "https://analytics.brenmoor.invalid/relay";
    static constexpr const char* GOOGLE_PUBSUB_ANALYTICS_API_KEY = "0000000000000000000000000000000000000000";
};

enum class GameQuality : int { Low = 0, Medium = 1, High = 2 };

inline const char* GameQualityName(GameQuality quality) {
    switch (quality) {
        case GameQuality::Low: return "Low";
        case GameQuality::Medium: return "Medium";
        case GameQuality::High: return "High";
    }
    return "Medium";
}

}  // namespace brenmoor
