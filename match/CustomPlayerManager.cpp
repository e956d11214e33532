/*
 * Builds public profiles for bots and keeps them in step with the match's player list. The
 * constructor takes the cosmetic ids active at that moment, then listens for players being added
 * and removed. For an added bot it settles which scripted record the bot holds, generates a
 * profile from its user id, makes the name unique and hands the profile to the description loader.
 * Removal frees the record and the name for other bots, while the generated profile stays, since
 * the loader refers to it by pointer.
 */
#include "match/CustomPlayerManager.h"

#include "core/time/GameDateTime.h"
#include "data/descriptions/Description.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/RandomNamesDescription.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/PlayerItems.h"
#include "data/items/SnakeSkinItem.h"
#include "data/nodes/SocialNode.h"
#include "data/utils/PlayerSkinUtils.h"
#include "engine/Random.h"
#include "match/DescriptionLoader.h"
#include "match/Game.h"
#include "match/PlayerManager.h"
#include "simulation/models/PlayerModel.h"

namespace brenmoor {

namespace {

// Game time when the game clock exists, otherwise the system's UTC time.
std::int64_t NowTicks() {
    return (GameDateTime::instance != nullptr ? GameDateTime::instance->NowUtc() : DateTime::UtcNow()).Ticks();
}

}  // namespace

template <typename T>
std::vector<std::int32_t> CustomPlayerManager::GetActiveDescriptionLinks(std::int64_t ticks) {
    std::vector<std::int32_t> ids;
    if (!DescriptionDatabase::HasInstance()) return ids;
    for (DescriptionLink& link : DescriptionDatabase::instance().FindDescriptionLinks<T>()) {
        // A free link of a past season still qualifies, whereas one that isn't free must be in
        // season at that tick.
        const bool seasonal = (link.isFree && ISeasonalExtesions::IsCurrentOrPastSeason(link, ticks)) ||
                              ISeasonalExtesions::IsInSeason(link, ticks);
        if (seasonal && link.IsActive(ticks)) ids.push_back(link.id);
    }
    return ids;
}

CustomPlayerManager::CustomPlayerManager(PlayerManager* playerManager, DescriptionLoader* descriptionLoader,
                                         const CustomLevelDescription* customLevelDescription)
    : playerManager_(playerManager),
      descriptionLoader_(descriptionLoader),
      customLevelDescription_(customLevelDescription) {
    if (customLevelDescription_ != nullptr && descriptionLoader_ != nullptr)
        descriptionLoader_->PreloadBotDescriptions(customLevelDescription_->customBotsSettings);
    // All eight lists are read with one tick value, so a season that turns over during
    // construction can't split them.
    const std::int64_t ticks = NowTicks();
    if (DescriptionDatabase::HasInstance())
        randomNamesDescription_ =
            DescriptionDatabase::instance().FindDescription<RandomNamesDescription>(BOT_NAMES_DESCRIPTION_ID);
    snakeIds_ = GetActiveDescriptionLinks<SnakeSkinItemDescription>(ticks);
    avatarIds_ = GetActiveDescriptionLinks<AvatarDescription>(ticks);
    deathEffectIds_ = GetActiveDescriptionLinks<SnakeDeathEffectDescription>(ticks);
    deathPelletIds_ = GetActiveDescriptionLinks<DeathPelletSkinDescription>(ticks);
    flagIds_ = GetActiveDescriptionLinks<FlagDescription>(ticks);
    emoteIds_ = GetActiveDescriptionLinks<KillEmoteBubbleDescription>(ticks);
    speedUpEffectIds_ = GetActiveDescriptionLinks<SnakeSpeedUpEffectDescription>(ticks);
    eggIds_ = GetActiveDescriptionLinks<SnakeEggSkinDescription>(ticks);
    if (playerManager_ != nullptr) {
        if (playerManager_->game() != nullptr) matchId = playerManager_->game()->matchStartData.matchId;
        // Subscribed last, with the lists already filled, because the handler generates a profile
        // from them at once. The lambdas hold this, so the subscriptions must end before the
        // object does.
        playerAdded_ = playerManager_->PlayerAddedEvent.Subscribe([this](PlayerModel* p) { OnPlayerAdded(p); });
        playerRemoved_ = playerManager_->PlayerRemovedEvent.Subscribe([this](PlayerModel* p) { OnPlayerRemoved(p); });
    }
}

CustomPlayerManager::~CustomPlayerManager() { Destroy(); }

void CustomPlayerManager::Destroy() {
    playerAdded_.Unsubscribe();
    playerRemoved_.Unsubscribe();
}

void CustomPlayerManager::ApplyCustomLocalPlayerSettings(SocialNode& socialNode) const {
    if (customLevelDescription_ == nullptr) return;
    // The seed comes from the shared generator rather than from a user id, so these draws are not
    // tied to an id as a bot's are.
    engine::SeededRandom fresh(static_cast<std::uint32_t>(engine::Random::Range(INT32_MIN, INT32_MAX)));
    PlayerSkinUtils::ApplyCustomSnakeSettings(socialNode, customLevelDescription_->customPlayerSettings, fresh);
}

void CustomPlayerManager::OnPlayerAdded(PlayerModel* player) {
    if (player == nullptr) return;
    if (player->isBot) {
        SocialNode* node = GetBotSocialNode(*player);
        if (descriptionLoader_ != nullptr) descriptionLoader_->PreloadDescriptions(node);
    } else if (customLevelDescription_ != nullptr) {
        // This reaches each added player that isn't a bot; there is no test for a local one.
        player->customSnakeSettings = customLevelDescription_->customPlayerSettings;
    }
}

void CustomPlayerManager::OnPlayerRemoved(PlayerModel* player) {
    if (player == nullptr) return;
    // Without this the departed bot would still count as a holder in ChooseSettings and its record
    // would stay taken.
    customPlayerSettings_.erase(player->playerId);
    if (auto it = botNames_.find(player->playerId); it != botNames_.end()) {
        // Released before the erase, because the name is passed by reference to the entry being
        // erased.
        ReleaseName(it->second);
        botNames_.erase(it);
    }
}

// Takes one holder off the count and drops the entry at zero, so a name absent from the map is
// free. A name nobody holds is ignored.
void CustomPlayerManager::ReleaseName(const std::string& name) {
    auto it = heldNames_.find(name);
    if (it != heldNames_.end() && --it->second <= 0) heldNames_.erase(it);
}

// Returns the first record, in the bucket's order, that no bot in customPlayerSettings_ holds, or
// null when the level has none or all are taken. With two records and three bots, the third bot
// gets null. Records are compared by address and the bucket keeps pointers into the level
// description, so that description must outlive this manager and its list must not be reallocated.
const CustomSnakeSettings* CustomPlayerManager::ChooseSettings() {
    if (customLevelDescription_ == nullptr || customLevelDescription_->customBotsSettings.empty()) return nullptr;
    if (!customBotsSettingsBucket_) {
        std::vector<const CustomSnakeSettings*> records;
        for (const CustomSnakeSettings& s : customLevelDescription_->customBotsSettings) records.push_back(&s);
        customBotsSettingsBucket_ = std::make_unique<Bucket<const CustomSnakeSettings*>>(std::move(records));
    }
    for (const CustomSnakeSettings* candidate : *customBotsSettingsBucket_) {
        bool held = false;
        for (const auto& [id, settings] : customPlayerSettings_) held = held || settings == candidate;
        if (!held) return candidate;
    }
    return nullptr;
}

SocialNode* CustomPlayerManager::GetBotSocialNode(PlayerModel& player) {
    const CustomSnakeSettings* settings = nullptr;
    if (auto it = customPlayerSettings_.find(player.playerId); it != customPlayerSettings_.end()) {
        settings = it->second;
    } else {
        settings = ChooseSettings();
        // Null is stored too, so a bot that found no free record still has none when asked for
        // again, even if one has been freed since.
        customPlayerSettings_[player.playerId] = settings;
    }
    if (settings != nullptr)
        player.customSnakeSettings = *settings;
    else
        player.customSnakeSettings.reset();
    const std::string userId = PlayerSkinUtils::GetBotUserId(matchId, player.playerId);
    std::unique_ptr<SocialNode> node = GenerateRandomBotUserNode(userId, settings);
    KeepNameUnique(*node, player.playerId, engine::StableHash32(userId));
    // Each call adds a new node. Growth of the vector moves only the owning pointers, so node
    // addresses returned earlier stay valid.
    botNodes_.push_back(std::move(node));
    return botNodes_.back().get();
}

void CustomPlayerManager::KeepNameUnique(SocialNode& node, std::uint8_t playerId, std::uint32_t seed) {
    if (!node.playerProfile || !node.playerProfile->name || node.playerProfile->name->empty()) return;
    std::string& name = *node.playerProfile->name;
    const auto own = botNames_.find(playerId);
    const std::string* ownName = own != botNames_.end() ? &own->second : nullptr;
    // Held by a bot other than this one.
    const auto held = [this, ownName](const std::string& candidate) {
        const auto it = heldNames_.find(candidate);
        if (it == heldNames_.end()) return false;
        // The bot's own hold doesn't count against it: a name held once, by this bot, gives 1 - 1
        // = 0 others and may stay.
        const int others = it->second - (ownName != nullptr && *ownName == candidate ? 1 : 0);
        return others > 0;
    };
    if (held(name)) {
        if (randomNamesDescription_ != nullptr) {
            // A first name alone while one is left, then full names, of which there are many more.
            engine::SeededRandom redraw(seed ^ 0x9E3779B9u);
            const bool facebook = node.facebookId.has_value();
            // For a facebook profile, attempts 0 to 15 draw first names and 16 to 63 full names.
            // An empty draw keeps the current name but uses up an attempt, and the cap ends the
            // loop when the description has too few names.
            for (int attempt = 0; attempt < 64 && held(name); ++attempt) {
                std::string next = facebook && attempt < 16
                                       ? randomNamesDescription_->GenerateRandomFacebookFirstName(redraw)
                                       : randomNamesDescription_->GenerateRandomFullName(redraw);
                if (!next.empty()) name = std::move(next);
            }
        }
        if (held(name)) {
            const std::string drawn = name;
            // The suffix goes on the drawn name, not on the previous try: with "Ann" and "Ann 2"
            // held, the result is "Ann 3".
            for (int n = 2; held(name); ++n) name = drawn + " " + std::to_string(n);
        }
    }
    if (ownName != nullptr) {
        if (*ownName == name) return;
        // ownName points into own->second, so the old name must be released before it is
        // overwritten.
        ReleaseName(*ownName);
        own->second = name;
    } else {
        botNames_.emplace(playerId, name);
    }
    ++heldNames_[name];
}

std::int32_t CustomPlayerManager::Pick(engine::SeededRandom& random, const std::vector<std::int32_t>& ids) {
    // An empty list leaves the field unset but still takes its draw, so that every client
    // keeps the same sequence.
    if (ids.empty()) {
        (void)random.NextUInt32();
        return 0;
    }
    // The upper bound is exclusive: three ids give index 0, 1 or 2.
    return ids[static_cast<std::size_t>(random.Next(0, static_cast<std::int32_t>(ids.size())))];
}

// The order of the draws is part of the result: adding, dropping or moving one changes what is
// drawn after it for the same user id. The settings matter here only when they carry a predefined
// skin; otherwise the skin is drawn as well.
std::unique_ptr<SocialNode> CustomPlayerManager::GenerateRandomBotUserNode(const std::string& userId,
                                                                           const CustomSnakeSettings* settings) const {
    const std::uint32_t seed = engine::StableHash32(userId);
    engine::SeededRandom random(seed);
    auto node = std::make_unique<SocialNode>();
    node->analyticsId = "Bot" + userId;
    node->userId = userId;
    auto profile = std::make_unique<PlayerProfileItemNode>();
    // A draw of 0.45 makes a facebook profile and a draw of 0.1 does not.
    const bool facebook = random.NextDouble() >= FACEBOOK_PLAYER_THRESHOLD;
    if (facebook) {
        node->facebookId = userId;
        // A second generator with the same seed draws the first name, so it takes nothing from the
        // main sequence, unlike the full name below.
        engine::SeededRandom names(seed);
        if (randomNamesDescription_ != nullptr)
            profile->name = randomNamesDescription_->GenerateRandomFacebookFirstName(names);
    } else if (randomNamesDescription_ != nullptr) {
        profile->name = randomNamesDescription_->GenerateRandomFullName(random);
    }
    profile->avatarId = Pick(random, avatarIds_);
    profile->deathEffectId = Pick(random, deathEffectIds_);
    profile->deathPelletId = Pick(random, deathPelletIds_);
    profile->flagId = Pick(random, flagIds_);
    profile->killEmoteId = Pick(random, emoteIds_);
    profile->speedupEffectId = Pick(random, speedUpEffectIds_);
    profile->eggId = Pick(random, eggIds_);
    profile->useFacebookAvatar = facebook;
    profile->useFacebookName = facebook;
    node->playerProfile = std::move(profile);

    // The cosmetics above are already drawn by now; a scripted skin replaces only the random skin
    // built below, and the generator is passed on in its current state.
    if (settings != nullptr && settings->predefinedSkin != nullptr) {
        PlayerSkinUtils::ApplyCustomSnakeSettings(*node, *settings, random);
        return node;
    }
    const std::int32_t skinId = Pick(random, snakeIds_);
    node->playerProfile->skinId = skinId;
    // Stands in when there is no database or the skin id is unknown. It is static because the
    // method keeps a reference to it.
    static const SnakeSkinItemDescriptionLink noLink;
    const SnakeSkinItemDescriptionLink* found =
        DescriptionDatabase::HasInstance()
            ? DescriptionDatabase::instance().FindSnakeSkinItemDescriptionLinkById(skinId)
            : nullptr;
    const SnakeSkinItemDescriptionLink& link = found != nullptr ? *found : noLink;
    auto skin = std::make_unique<SnakeSkinItemNode>();
    skin->id = skinId;
    // One colour is drawn for head, tail and every segment, while each segment draws its own
    // segment id.
    const std::int32_t color = Pick(random, link.colorIds);
    skin->headColorId = color;
    skin->tailColorId = color;
    // The + 1 makes the maximum reachable, so the count runs from 1 to 7.
    const std::int32_t count = random.Next(MIN_SEGMENT_COUNT, MAX_SEGMENT_COUNT + 1);
    std::vector<std::unique_ptr<SnakeSkinSegmentNode>> segments;
    segments.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto segment = std::make_unique<SnakeSkinSegmentNode>();
        segment->colorId = color;
        segment->segmentId = Pick(random, link.segmentIds);
        segments.push_back(std::move(segment));
    }
    skin->segments = std::move(segments);
    node->snakeSkin = std::move(skin);
    return node;
}

}  // namespace brenmoor
