#pragma once
// Profiles for the players the backend knows nothing of. Each bot gets a public profile
// generated from its user id alone (a generator seeded with the id's stable hash, draws in a
// fixed order over the cosmetics active when the match began), so every client shows the same
// bot. On a custom level the local player takes the level's scripted settings, and bots take
// the level's scripted bot settings in turn, each record held by one bot at a time.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/items/Bucket.h"
#include "engine/Event.h"

namespace brenmoor {

class CustomLevelDescription;
class DescriptionDatabase;
class DescriptionLoader;
class PlayerManager;
class PlayerModel;
class RandomNamesDescription;
class SocialNode;
struct CustomSnakeSettings;

namespace engine {
class SeededRandom;
}

class CustomPlayerManager {
public:
    static constexpr std::int32_t BOT_NAMES_DESCRIPTION_ID = 10017;
    static constexpr double FACEBOOK_PLAYER_THRESHOLD = 0.3;
    static constexpr std::int32_t MIN_SEGMENT_COUNT = 1;
    static constexpr std::int32_t MAX_SEGMENT_COUNT = 7;

    CustomPlayerManager(PlayerManager* playerManager, DescriptionLoader* descriptionLoader,
                        const CustomLevelDescription* customLevelDescription);
    ~CustomPlayerManager();
    CustomPlayerManager(const CustomPlayerManager&) = delete;
    CustomPlayerManager& operator=(const CustomPlayerManager&) = delete;

    void ApplyCustomLocalPlayerSettings(SocialNode& socialNode) const;
    void Destroy();

    // Ids of the links of that description type that are (free and of a current or past
    // season, or in season) and active at `ticks`, in database order.
    template <typename T>
    static std::vector<std::int32_t> GetActiveDescriptionLinks(std::int64_t ticks);
    SocialNode* GetBotSocialNode(PlayerModel& player);
    std::unique_ptr<SocialNode> GenerateRandomBotUserNode(const std::string& userId,
                                                          const CustomSnakeSettings* settings) const;

    // The match id bot user ids are made from (none: "000").
    std::optional<std::string> matchId;

    const std::map<std::uint8_t, const CustomSnakeSettings*>& customPlayerSettings() const {
        return customPlayerSettings_;
    }
    const std::vector<std::int32_t>& snakeIds() const { return snakeIds_; }
    const std::vector<std::int32_t>& flagIds() const { return flagIds_; }

    // The player manager's added and removed events.
    void OnPlayerAdded(PlayerModel* player);
    void OnPlayerRemoved(PlayerModel* player);

private:
    const CustomSnakeSettings* ChooseSettings();
    // A name another bot of the match holds is drawn again, with a generator of its own so that
    // the rest of the look stays as drawn; the name is then held until the bot leaves.
    void KeepNameUnique(SocialNode& node, std::uint8_t playerId, std::uint32_t seed);
    void ReleaseName(const std::string& name);
    static std::int32_t Pick(engine::SeededRandom& random, const std::vector<std::int32_t>& ids);

    PlayerManager* playerManager_;
    DescriptionLoader* descriptionLoader_;
    const CustomLevelDescription* customLevelDescription_;
    const RandomNamesDescription* randomNamesDescription_ = nullptr;
    std::vector<std::int32_t> snakeIds_, avatarIds_, deathEffectIds_, deathPelletIds_, flagIds_, emoteIds_,
        speedUpEffectIds_, eggIds_;
    std::map<std::uint8_t, const CustomSnakeSettings*> customPlayerSettings_;
    std::unique_ptr<Bucket<const CustomSnakeSettings*>> customBotsSettingsBucket_;
    // The generated profiles, alive until the match ends (the loader announces them by pointer).
    std::vector<std::unique_ptr<SocialNode>> botNodes_;
    // The names the bots in the match hold, by player id, and how many bots hold each name
    // (kept in step with botNames_, so that a name is tested without a walk of every bot).
    std::map<std::uint8_t, std::string> botNames_;
    std::unordered_map<std::string, int> heldNames_;
    engine::Subscription playerAdded_;
    engine::Subscription playerRemoved_;
};

}  // namespace brenmoor
