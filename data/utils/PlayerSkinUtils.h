#pragma once
// Public player records for players without a backend record (bots, lobby guests, scripted
// players, generated leaderboard rows). Everything about a generated player follows from a
// generator seeded with the 32-bit stable hash of its user id, so every device that sees the
// same bot id shows the same name and cosmetics (given the same active descriptions).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/descriptions/DescriptionDatabase.h"
#include "engine/Random.h"

namespace brenmoor {

class LocalUser;
class SnakeSkinItem;
class SnakeSkinItemDescription;
class SnakeSkinItemNode;
class SocialNode;
struct CustomSnakeSettings;

struct PlayerSkinUtils {
    static constexpr int32_t BOT_ID_MATCH_PART_LENGTH = 3;
    static constexpr int32_t BOT_ID_PLAYER_PART_LENGTH = 2;
    static constexpr int32_t BOT_ID_LENGTH = 5;
    static constexpr int32_t RANDOM_NAMES_DESCRIPTION_ID = 10017;

    // The generator of a user id: seeded with its stable hash.
    static uint32_t GetSeed(std::string_view userId) { return engine::StableHash32(userId); }

    // ---- random picks (one integer draw each; 0 from an empty list, without a draw) ----
    static int32_t GetRandomId(engine::SeededRandom& random, const std::vector<int32_t>& ids);
    template <typename T>
    static int32_t GetRandomDescriptionId(engine::SeededRandom& random, const std::vector<const T*>& descriptions) {
        const int32_t i = random.Next(0, static_cast<int32_t>(descriptions.size()));
        if (descriptions.empty() || descriptions[static_cast<size_t>(i)] == nullptr) return 0;
        return descriptions[static_cast<size_t>(i)]->id;
    }
    // Among the database's links of class T (database order) that are free and current or
    // past by season, or in season, and active, all at `ticks`; 0 when none is.
    template <typename T>
    static int32_t GetRandomDescriptionId(engine::SeededRandom& random, int64_t ticks) {
        std::vector<int32_t> kept;
        for (DescriptionLink& link : DescriptionDatabase::instance().FindDescriptionLinks<T>())
            if (IsPickable(link, ticks)) kept.push_back(link.id);
        return GetRandomId(random, kept);
    }
    template <typename T>
    static T* GetRandomDescription(engine::SeededRandom& random, int64_t ticks) {
        const int32_t id = GetRandomDescriptionId<T>(random, ticks);
        return dynamic_cast<T*>(DescriptionDatabase::instance().FindDescription(id, engine::ClassOf<T>()));
    }

    // ---- generated records ----
    // Ids, a name (a social-network first name for about 70 percent, else a full name) and
    // every cosmetic but the skin, drawn in a fixed order at the game clock's time.
    static std::unique_ptr<SocialNode> GenerateBasicSocialUserNode(const std::string& userId,
                                                                   engine::SeededRandom& random);
    // The basic record with a random skin: one colour for head, tail and 1 to 7 segments.
    static std::unique_ptr<SocialNode> GenerateRandomSocialUserNode(const std::string& userId,
                                                                    engine::SeededRandom& random);
    static std::unique_ptr<SocialNode> GenerateRandomSocialUserNode(const std::string& userId);
    static std::string GenerateRandomFacebookFirstName(uint32_t seed);
    // The settings' predefined skin; colours and segment types it leaves out are drawn.
    static std::unique_ptr<SnakeSkinItemNode> GetCustomSnakeSkinItemNode(const CustomSnakeSettings& customSnakeSettings,
                                                                         engine::SeededRandom* random = nullptr);
    static void ApplyCustomSnakeSettings(SocialNode& socialUserNode, const CustomSnakeSettings& customSnakeSettings,
                                         engine::SeededRandom& random);
    static std::unique_ptr<SocialNode> GenerateCustomSocialUserNode(const std::string& userId,
                                                                    const CustomSnakeSettings& customSnakeSettings);
    static std::unique_ptr<SocialNode> GenerateRandomBotUserNode(const std::string& userId,
                                                                 const CustomSnakeSettings* customSnakeSettings);
    static std::unique_ptr<SocialNode> GenerateRandomBotUserNode(const std::optional<std::string>& matchId,
                                                                 int32_t playerId,
                                                                 const CustomSnakeSettings* customSnakeSettings);

    // ---- bot ids ----
    // The last three characters of the match id ("000" without one; a shorter id is padded
    // with leading zeros) and the player id with at least two digits.
    static std::string GetBotUserId(const std::optional<std::string>& matchId, int32_t playerId);
    // The player id of a five-character bot id whose characters from the fourth on are a
    // decimal number, with the first three in matchIdPart; nothing (and no part) otherwise.
    static std::optional<int32_t> GetBotPlayerId(std::string_view userId, std::optional<std::string>& matchIdPart);

    // ---- skin items ----
    // A new item of the skin: the default colour everywhere and 1 to 7 segments drawn among
    // the skin's segments that `owner` owns (none when it owns none).
    static std::shared_ptr<SnakeSkinItem> RandomizeSnakeSkinItem(
        const SnakeSkinItemDescription& snakeSkinItemDescription, const LocalUser& owner);

private:
    static bool IsPickable(const DescriptionLink& link, int64_t ticks);
};

}  // namespace brenmoor
