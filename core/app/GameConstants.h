#pragma once
// The build's constants. Names, addresses, timings, limits and well-known description ids
// are fixed here; endpoints, application ids and service keys are settings of the build
// (BuildSettings), read once at start with these defaults, and never logged.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "core/app/BuildSettings.h"

namespace brenmoor {

struct GameConstants {
    // ---- names, addresses and texts ----
    static constexpr const char* PROJECT_RELATIVE_RESOURCES_PATH = "Assets/AssetBundles/";
    static constexpr const char* DESCRIPTION_DATABASE_PATH = "BalanceData/DescriptionDatabase";
    static constexpr const char* BALANCE_VERSION_DESCRIPTION_FILE = "BalanceVersion";
    static constexpr const char* BUILD_NUMBER_FILE = "buildnumber";
    static constexpr const char* GROUND_LAYER_NAME = "Ground";
    static constexpr const char* CAMERA_OBSTACLES_LAYER_NAME = "CameraObstacles";
    static constexpr const char* APPLICATION_LOADING_SCENE = "ApplicationLoading";
    static constexpr const char* MAIN_MENU_SCENE = "MainMenu";
    static constexpr const char* CONNECTIVITY_ERROR = "Cannot connect to destination host";
    static constexpr const char* OFFLINE_USER_ID = "OfflineUserId";
    static constexpr const char* OFFLINE_FRIEND_CODE = "123456789";
    static constexpr const char* OFFLINE_GUILD_CHANNEL = "OfflineGuildChannel";
    static constexpr const char* FACEBOOK_APP_NAMESPACE = "brenmoor";

    // ---- timing, counts and limits ----
    static constexpr float SERVER_TICK_TIME = 0.05f;
    static constexpr float INTERPOLATION_DURATION = 0.1f;
    static constexpr float INTERPOLATION_TIME_INTERVAL_KEPT = 1.0f;
    static constexpr int32_t CONNECTION_TRY_MAX_COUNT = 3;
    static constexpr float TIME_BETWEEN_CONNECTION_TRY = 5.0f;
    static constexpr float MAX_TIME_BETWEEN_CONNECTION_TRY = 60.0f;
    static constexpr float MAX_THREAD_KEEP_ALIVE_TIME = 30.0f;
    static constexpr float EXTENDED_MAX_THREAD_KEEP_ALIVE_TIME = 180.0f;
    static constexpr int32_t MENU_FRAME_PACING = 100;
    static constexpr float ACHIEVEMENT_TICK_TIME = 0.25f;
    static constexpr float ONLINE_STATUS_REFRESH_TIME = 30.0f;
    static constexpr int32_t MAX_PLAYER_COUNT = 50;
    static constexpr int32_t MAX_QUEUE_COUNT = 50;
    static constexpr int32_t MAX_SLOTS_COUNT = 100;
    static constexpr int32_t FACEBOOK_FRIEND_QUERY_LIMIT = 100;
    static constexpr float FLOAT_PRECISION_ERROR_MARGIN = 0.005f;
    static constexpr int32_t OFFLINE_LOCAL_PLAYER_INDEX = 0;
    static constexpr int32_t DEV_BALANCE_VERSION = -1;

    // ---- arena geometry ----
    static constexpr float SAFETY_GRID_OFFSET_SIZE = 5.0f;
    static constexpr int32_t GRID_OBSTACLES_CELL_COUNT = 25;
    static constexpr int32_t GRID_SNAKE_PELLET_CELL_COUNT = 50;
    static constexpr int32_t GRID_SNAKE_PELLET_INITIAL_CELL_CAPACITY = 100;
    static constexpr float MAX_LEVEL_SIZE = 100.0f;
    // Pooled or hidden scene objects are parked here instead of being disabled.
    static inline const glm::vec3 HIDE_GAME_OBJECT_POSITION{1000.0f, 1000.0f, 1000.0f};
    static glm::vec3 GetGameObjectDeactivatedPosition() { return glm::vec3(1000.0f, 1000.0f, 1000.0f); }

    // ---- well-known description ids ----
    static constexpr int32_t MAGNET_ID = 9;
    static constexpr int32_t MAGNET_BOMB_ID = 10;
    static constexpr int32_t GHOST_POWERUP_ID = 11;
    static constexpr int32_t FIREBALL_POWERUP_ID = 12;
    static constexpr int32_t APPOINTMENT_COST_ID = 10001;
    static constexpr int32_t DEFAULT_PLAYER_SKIN_ID = 10006;
    static constexpr int32_t NOT_AVAILABLE_PLAYER_SKIN_ID = 10012;
    static constexpr int32_t PLAYER_LEVEL_ITEM_ID = 10014;
    static constexpr int32_t BOT_NAMES_DESCRIPTION_ID = 10017;
    static constexpr int32_t PAID_CASH_CURRENCY_ID = 10029;
    static constexpr int32_t PROMO_CASH_CURRENCY_ID = 10030;
    static constexpr int32_t COIN_CURRENCY_ID = 10031;
    static constexpr int32_t TOKEN_CURRENCY_ID = 10032;
    static constexpr int32_t FINAL_TUTORIAL_ID = 12005;
    static constexpr int32_t INVALID_SEASON_ID = 19499;

    // ---- endpoints (settings) ----
    static constexpr const char* USER_SERVICE_PATH = "UserService/";
    static constexpr const char* ACCOUNT_SERVICE_PATH = "AccountService/";
    static constexpr const char* VALIDATION_SERVICE_PATH = "ValidationService/";
    static constexpr const char* GUILD_SERVICE_PATH = "GuildService/";
    static constexpr const char* MATCHMAKER_PATH = "MatchmakerService/";
    static constexpr const char* WEEKLY_CHALLENGE_SERVICE_PATH = "ChallengeService/";

    static inline const std::string SERVICE_URL =
        BuildSettings::Get("SERVICE_URL", "https://backend.brenmoor.invalid/v1/");
    static inline const std::string USER_SERVICE_URL = SERVICE_URL + USER_SERVICE_PATH;
    static inline const std::string EXCHANGE_URL = SERVICE_URL + USER_SERVICE_PATH;
    static inline const std::string PRESENCE_SERVICE_URL = SERVICE_URL + USER_SERVICE_PATH;
    static inline const std::string ACCOUNT_SERVICE_URL = SERVICE_URL + ACCOUNT_SERVICE_PATH;
    static inline const std::string VALIDATION_SERVICE_URL = SERVICE_URL + VALIDATION_SERVICE_PATH;
    static inline const std::string CHEST_SERVICE_URL = SERVICE_URL + VALIDATION_SERVICE_PATH;
    static inline const std::string GUILD_VALIDATION_SERVICE_URL = SERVICE_URL + VALIDATION_SERVICE_PATH;
    static inline const std::string GUILD_SERVICE_URL = SERVICE_URL + GUILD_SERVICE_PATH;
    static inline const std::string MATCHMAKER_URL = SERVICE_URL + MATCHMAKER_PATH;
    static inline const std::string WEEKLY_CHALLENGE_SERVICE_URL = SERVICE_URL + WEEKLY_CHALLENGE_SERVICE_PATH;
    static inline const std::string CDN_BASE_URL = BuildSettings::Get("CDN_BASE_URL", "https://cdn.brenmoor.invalid/");
    static inline const std::string BALANCE_URL = CDN_BASE_URL + "balance/";

    // ---- application ids and keys (settings; placeholders of the right form) ----
    static inline const std::string PROGRESSION_API_KEY =
        BuildSettings::Get("PROGRESSION_API_KEY", "0000000000000000000000000000000000000000");
    static inline const std::string& ACCOUNT_SERVICE_API_KEY = PROGRESSION_API_KEY;
    static inline const std::string& USER_SERVICE_API_KEY = PROGRESSION_API_KEY;
    static inline const std::string& EXCHANGE_API_KEY = PROGRESSION_API_KEY;
    static inline const std::string& VALIDATION_SERVICE_API_KEY = PROGRESSION_API_KEY;
    static inline const std::string& CHEST_SERVICE_API_KEY = PROGRESSION_API_KEY;
    static inline const std::string& GUILD_SERVICE_API_KEY = PROGRESSION_API_KEY;
    static inline const std::string& WEEKLY_CHALLENGE_SERVICE_API_KEY = PROGRESSION_API_KEY;
    static inline const std::string& PRESENCE_SERVICE_API_KEY = PROGRESSION_API_KEY;
    static inline const std::string MATCHMAKER_API_KEY =
        BuildSettings::Get("MATCHMAKER_API_KEY", "0000000000000000000000000000000000000000");
    static inline const std::string TAPJOY_API_KEY =
        BuildSettings::Get("TAPJOY_API_KEY", "000000000000000000000000000000000000000000000000000000000000");
    static inline const std::string FACEBOOK_APP_ID = BuildSettings::Get("FACEBOOK_APP_ID", "000000000000000");
    // The application's access token: its id, "|" and the client token (32 hexadecimal digits).
    static inline const std::string FACEBOOK_ACCESS_TOKEN =
        FACEBOOK_APP_ID + "|" + BuildSettings::Get("FACEBOOK_CLIENT_TOKEN", "00000000000000000000000000000000");
    // The store's package id of the application, which its store page is opened with.
    static inline const std::string APPLICATION_IDENTIFIER =
        BuildSettings::Get("APPLICATION_IDENTIFIER", "com.brenmoor.game");
    // The package part of the network plugin's class name.
    static inline const std::string NATIVE_PLUGIN_PACKAGE =
        BuildSettings::Get("NATIVE_PLUGIN_PACKAGE", "com.brenmoor.plugin");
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
