/*
 * Builds player nodes for generated players, and packs a match id and player id into a bot id and
 * back. The user id gives a seed, and a single generator then runs through the basic node and on
 * into the skin or the custom settings. Each draw depends on the ones before it, so the order of
 * calls on that generator is part of the result. The clock decides which cosmetics can be picked.
 * Randomising a skin item is separate: it uses an unseeded generator and differs from call to
 * call.
 */
#include "data/utils/PlayerSkinUtils.h"

#include <charconv>

#include "core/time/GameDateTime.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/RandomNamesDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/LocalUser.h"
#include "data/items/PlayerItems.h"
#include "data/items/SnakeSkinItem.h"
#include "data/nodes/SocialNode.h"

namespace brenmoor {

namespace {

// Falls back to the device's UTC time while no game clock exists, so nodes can be generated that
// early.
int64_t NowTicks() {
    return (GameDateTime::instance != nullptr ? GameDateTime::instance->NowUtc() : DateTime::UtcNow()).Ticks();
}

const RandomNamesDescription* RandomNames() {
    Description* d = DescriptionDatabase::instance().FindDescription(PlayerSkinUtils::RANDOM_NAMES_DESCRIPTION_ID,
                                                                     engine::ClassOf<RandomNamesDescription>());
    // Gives null both when the description is missing and when it has another type, so callers
    // check before drawing a name.
    return dynamic_cast<const RandomNamesDescription*>(d);
}

// A generator of its own for draws that need not be reproducible.
engine::SeededRandom UnseededRandom() {
    return engine::SeededRandom(static_cast<uint32_t>(engine::Random::Range(INT32_MIN, INT32_MAX)));
}

}  // namespace

bool PlayerSkinUtils::IsPickable(const DescriptionLink& link, int64_t ticks) {
    const bool seasonal = (link.isFree && ISeasonalExtesions::IsCurrentOrPastSeason(link, ticks)) ||
                          ISeasonalExtesions::IsInSeason(link, ticks);
    // The link must be active in either case: being free only widens the season test to past
    // seasons.
    return seasonal && link.IsActive(ticks);
}

int32_t PlayerSkinUtils::GetRandomId(engine::SeededRandom& random, const std::vector<int32_t>& ids) {
    // The index is computed before the empty check but used only after it, so an empty list is
    // never read.
    const int32_t i = random.Next(0, static_cast<int32_t>(ids.size()));
    return ids.empty() ? 0 : ids[static_cast<size_t>(i)];
}

// The order of the draws is fixed: first the name choice, then possibly the full name, then the
// seven cosmetics. Moving, adding or removing a draw changes what existing user ids look like from
// that point on.
std::unique_ptr<SocialNode> PlayerSkinUtils::GenerateBasicSocialUserNode(const std::string& userId,
                                                                         engine::SeededRandom& random) {
    // Read once so that all the picks below judge seasons and activity at the same moment.
    const int64_t ticks = NowTicks();
    auto node = std::make_unique<SocialNode>();
    node->analyticsId = "Bot" + userId;
    node->userId = userId;
    auto profile = std::make_unique<PlayerProfileItemNode>();
    const double d = random.NextDouble();
    // A draw of 0.29 leads to a full name, 0.3 or more to a first name and a facebookId. The first
    // name comes from a fresh generator seeded by the user id, so it takes nothing from the shared
    // one, whereas the full name is drawn from the shared generator itself.
    if (d >= 0.3) {
        node->facebookId = userId;
        profile->name = GenerateRandomFacebookFirstName(GetSeed(userId));
    } else {
        const RandomNamesDescription* names = RandomNames();
        profile->name = names != nullptr ? names->GenerateRandomFullName(random) : std::string();
    }
    profile->avatarId = GetRandomDescriptionId<AvatarDescription>(random, ticks);
    profile->deathEffectId = GetRandomDescriptionId<SnakeDeathEffectDescription>(random, ticks);
    profile->deathPelletId = GetRandomDescriptionId<DeathPelletSkinDescription>(random, ticks);
    profile->flagId = GetRandomDescriptionId<FlagDescription>(random, ticks);
    profile->killEmoteId = GetRandomDescriptionId<KillEmoteBubbleDescription>(random, ticks);
    profile->speedupEffectId = GetRandomDescriptionId<SnakeSpeedUpEffectDescription>(random, ticks);
    profile->eggId = GetRandomDescriptionId<SnakeEggSkinDescription>(random, ticks);
    profile->useFacebookAvatar = true;
    profile->useFacebookName = true;
    node->playerProfile = std::move(profile);
    return node;
}

std::unique_ptr<SocialNode> PlayerSkinUtils::GenerateRandomSocialUserNode(const std::string& userId,
                                                                          engine::SeededRandom& random) {
    // The basic node must come first: it uses up the early draws, and the skin continues from
    // there.
    std::unique_ptr<SocialNode> node = GenerateBasicSocialUserNode(userId, random);
    const int32_t skinId = GetRandomDescriptionId<SnakeSkinItemDescription>(random, NowTicks());
    node->playerProfile->skinId = skinId;
    auto skin = std::make_unique<SnakeSkinItemNode>();
    skin->id = skinId;
    // Takes the place of a link that is not found, for example when no skin could be picked and
    // the id is 0. The code below can then read its lists without null checks.
    static const SnakeSkinItemDescriptionLink noLink;
    const SnakeSkinItemDescriptionLink* found =
        DescriptionDatabase::instance().FindSnakeSkinItemDescriptionLinkById(skinId);
    const SnakeSkinItemDescriptionLink& link = found != nullptr ? *found : noLink;
    // One draw serves head, tail and segments, which keeps the snake in a single colour.
    const int32_t color = GetRandomId(random, link.colorIds);
    skin->headColorId = color;
    skin->tailColorId = color;
    // The upper bound is exclusive, so 8 gives at most 7 segments.
    const int32_t count = random.Next(1, 8);
    std::vector<std::unique_ptr<SnakeSkinSegmentNode>> segments;
    for (int32_t i = 0; i < count; ++i) {
        auto segment = std::make_unique<SnakeSkinSegmentNode>();
        segment->colorId = color;
        // The type is drawn anew for each segment, so types can repeat and mix within one skin.
        segment->segmentId = GetRandomId(random, link.segmentIds);
        segments.push_back(std::move(segment));
    }
    skin->segments = std::move(segments);
    node->snakeSkin = std::move(skin);
    return node;
}

std::unique_ptr<SocialNode> PlayerSkinUtils::GenerateRandomSocialUserNode(const std::string& userId) {
    // A new generator for each call makes the result repeatable: the same id starts from the same
    // seed no matter what was generated before.
    engine::SeededRandom random(GetSeed(userId));
    return GenerateRandomSocialUserNode(userId, random);
}

// Uses only the seed and the names description, so the first name of a generated user can be
// recomputed from its id without building the node.
std::string PlayerSkinUtils::GenerateRandomFacebookFirstName(uint32_t seed) {
    const RandomNamesDescription* names = RandomNames();
    // Without the names description the name is empty rather than an error.
    if (names == nullptr) return std::string();
    engine::SeededRandom random(seed);
    return names->GenerateRandomFacebookFirstName(random);
}

std::unique_ptr<SnakeSkinItemNode> PlayerSkinUtils::GetCustomSnakeSkinItemNode(
    const CustomSnakeSettings& customSnakeSettings, engine::SeededRandom* random) {
    // With a generator passed in, the draws continue its sequence and stay repeatable. Without
    // one, the parts left open by the settings can differ between calls.
    if (random != nullptr) return CustomBrenmoorLocalUser::GetCustomSnakeSkinItemNode(customSnakeSettings, random);
    engine::SeededRandom own = UnseededRandom();
    return CustomBrenmoorLocalUser::GetCustomSnakeSkinItemNode(customSnakeSettings, &own);
}

// Lays the settings over an existing node. A null pointer or an empty name leaves the generated
// value in place, but the skin node is replaced in any case.
void PlayerSkinUtils::ApplyCustomSnakeSettings(SocialNode& socialUserNode, const CustomSnakeSettings& s,
                                               engine::SeededRandom& random) {
    if (!socialUserNode.playerProfile) socialUserNode.playerProfile = std::make_unique<PlayerProfileItemNode>();
    PlayerProfileItemNode& profile = *socialUserNode.playerProfile;
    // The skin id in the profile follows the predefined skin, so that it and the skin node set
    // below describe the same skin.
    if (s.predefinedSkin != nullptr && s.predefinedSkin->snakeSkinItem != nullptr)
        profile.skinId = s.predefinedSkin->snakeSkinItem->id;
    socialUserNode.snakeSkin = GetCustomSnakeSkinItemNode(s, &random);
    if (s.flag != nullptr) profile.flagId = s.flag->id;
    if (s.avatar != nullptr) profile.avatarId = s.avatar->id;
    if (s.killEmote != nullptr) profile.killEmoteId = s.killEmote->id;
    if (s.deathEffect != nullptr) profile.deathEffectId = s.deathEffect->id;
    if (s.deathPellet != nullptr) profile.deathPelletId = s.deathPellet->id;
    if (s.speedUpEffect != nullptr) profile.speedupEffectId = s.speedUpEffect->id;
    if (!s.playerName.empty()) profile.name = s.playerName;
    if (s.snakeEggSkin != nullptr) profile.eggId = s.snakeEggSkin->id;
}

std::unique_ptr<SocialNode> PlayerSkinUtils::GenerateCustomSocialUserNode(const std::string& userId,
                                                                          const CustomSnakeSettings& settings) {
    // Without a predefined skin the node is the plain random one, and none of the other settings
    // are applied.
    if (settings.predefinedSkin == nullptr) return GenerateRandomSocialUserNode(userId);
    engine::SeededRandom random(GetSeed(userId));
    // The basic node is generated in full even where settings will override it, so values left
    // open match those of the same id without settings, and the custom skin draws start at a fixed
    // point.
    std::unique_ptr<SocialNode> node = GenerateBasicSocialUserNode(userId, random);
    ApplyCustomSnakeSettings(*node, settings, random);
    return node;
}

std::unique_ptr<SocialNode> PlayerSkinUtils::GenerateRandomBotUserNode(const std::string& userId,
                                                                       const CustomSnakeSettings* settings) {
    return settings != nullptr ? GenerateCustomSocialUserNode(userId, *settings) : GenerateRandomSocialUserNode(userId);
}

std::unique_ptr<SocialNode> PlayerSkinUtils::GenerateRandomBotUserNode(const std::optional<std::string>& matchId,
                                                                       int32_t playerId,
                                                                       const CustomSnakeSettings* settings) {
    return GenerateRandomBotUserNode(GetBotUserId(matchId, playerId), settings);
}

// Match "abc1234" with player 7 gives "234" and "07", so "23407". Match "x" with player -3 gives
// "00x-03". Players 0 to 99 give exactly five characters; others give a longer id, which
// GetBotPlayerId does not accept.
std::string PlayerSkinUtils::GetBotUserId(const std::optional<std::string>& matchId, int32_t playerId) {
    const auto partLength = static_cast<size_t>(BOT_ID_MATCH_PART_LENGTH);
    std::string matchPart(partLength, '0');
    if (matchId.has_value() && !matchId->empty()) {
        const std::string& id = *matchId;
        const std::string tail = id.size() >= partLength ? id.substr(id.size() - partLength) : id;
        matchPart = std::string(partLength - tail.size(), '0') + tail;
    }
    std::string playerPart = std::to_string(playerId);
    const bool negative = playerId < 0;
    // The sign is split off before padding so that the zeros land between it and the digits.
    std::string digits = negative ? playerPart.substr(1) : playerPart;
    if (digits.size() < static_cast<size_t>(BOT_ID_PLAYER_PART_LENGTH))
        digits = std::string(static_cast<size_t>(BOT_ID_PLAYER_PART_LENGTH) - digits.size(), '0') + digits;
    return matchPart + (negative ? "-" : "") + digits;
}

std::optional<int32_t> PlayerSkinUtils::GetBotPlayerId(std::string_view userId,
                                                       std::optional<std::string>& matchIdPart) {
    // Cleared first so that no early return leaves a value from a previous call.
    matchIdPart.reset();
    if (userId.size() != static_cast<size_t>(BOT_ID_LENGTH)) return std::nullopt;
    const std::string_view digits = userId.substr(static_cast<size_t>(BOT_ID_MATCH_PART_LENGTH));
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing must use up all the remaining characters: "23407" gives 7, while "2340a" stops at
    // the letter and is refused. Ordinary five-character user ids are thereby told apart unless
    // they happen to end in a number.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    matchIdPart = std::string(userId.substr(0, static_cast<size_t>(BOT_ID_MATCH_PART_LENGTH)));
    return value;
}

std::shared_ptr<SnakeSkinItem> PlayerSkinUtils::RandomizeSnakeSkinItem(
    const SnakeSkinItemDescription& snakeSkinItemDescription, const LocalUser& owner) {
    auto item = std::make_shared<SnakeSkinItem>(&snakeSkinItemDescription);
    const SnakeSkinColorDescription* defaultColor = snakeSkinItemDescription.GetDefaultColor();
    const int32_t colorId = defaultColor != nullptr ? defaultColor->id : 0;
    item->headColorId = colorId;
    item->tailColorId = colorId;
    // Drops whatever segments the constructor set, since only owned ones may appear.
    item->segments.clear();
    std::vector<const SnakeSegmentDescription*> owned;
    for (const SnakeSegmentDescription* segment : snakeSkinItemDescription.segmentDescriptions)
        if (segment != nullptr && owner.HasItem(segment->id)) owned.push_back(segment);
    // With nothing owned the item keeps its colours and has no segments; past this point the draws
    // have at least one candidate.
    if (owned.empty()) return item;
    engine::SeededRandom random = UnseededRandom();
    const int32_t count = random.Next(1, 8);
    // Draws are made with replacement, so one owned segment type can fill the whole snake.
    for (int32_t i = 0; i < count; ++i) item->segments.push_back({colorId, GetRandomDescriptionId(random, owned)});
    return item;
}

}  // namespace brenmoor
