// The shipped database proves its own content: every link it writes names a record of the
// right class, every field it writes is one its class reads, every object template and
// picture it names exists, every kind of record the running game looks for is there, and the
// values keep the rules the game relies on.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "core/time/TimeDescription.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/Chests.h"
#include "data/items/PlayerItems.h"
#include "data/items/QueuedChests.h"
#include "data/items/ShopProducts.h"
#include "data/items/VideoAdDescriptions.h"
#include "data/items/VideoAdItems.h"
#include "data/items/WeeklyChallenge.h"
#include "data/saves/Json.h"
#include "engine/AssetStore.h"
#include "engine/Templates.h"
#include "engine/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "data/items/ItemComponents.h"
#include "data/items/ItemDescription.h"
#include "match/modes/LeaderboardPanelTemplates.h"
#include "ui/widgets/ResourceWidgets.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Reflection.h"
#include "meta/ShopPackDescription.h"
#include "meta/shop/ShopOffers.h"
#include "support/TestPaths.h"

namespace brenmoor::testing {
namespace shipped_content {
namespace {

const char* const kDatabase = "assets/BalanceData/DescriptionDatabase.json";

// The kinds of record the running game looks up by kind (a manager's settings, a screen's
// list, the offline backend's rules): without one of them a part of the game stays idle.
const char* const kKindsTheGameReads[] = {
    "PlayerLevelItemDescription", "InitialItemsDescription", "GameModeDescription", "LevelDescription",
    "ChestItemDescription", "QueuedChestItemDescription", "ChestQueueDescription", "RerollChestItemDescription",
    "UpgradeQueuedChestItemDescription", "PendingChestRewardsItemDescription", "RarityCurrencyConversionsDescription",
    "PredefinedRewardsItemDescription", "BucketRewardsItemDescription",
    "AppointmentCostDescription", "BattlePassItemDescription", "BattlePassUnlockItemDescription",
    "BattlePassIapDescription", "CardSeasonDescription", "SnakeMasteryDescription", "WagerDescription",
    "VoucherItemDescription", "ItemCostComponentDescription", "AchievementItemDescription",
    "WeeklyChallengeItemDescription", "WeeklyChallengePendingPrizeItemDescription", "TaskBoardItemDescription",
    "TaskDescription", "DeathTipDescription", "CelebrationDescription", "ChestNotificationDescription",
    "SnakeSkinItemDescription", "SnakeSkinColorDescription", "SnakeSegmentDescription", "SnakeEggSkinDescription",
    "SnakeSpeedUpEffectDescription", "SnakeDeathEffectDescription", "DeathPelletSkinDescription",
    "KillEmoteBubbleDescription", "AvatarDescription", "FlagDescription",
    // every kind of achievement
    "ActivateMagnetAchievementDescription", "ClassicModeTimePlayedAchievementDescription",
    "DeathMatchWinAchievementDescription", "DaruzIdezazWinAchievementDescription",
    "CompleteTaskAchievementDescription", "SnakeMasteryLevelAchievementDescription", "DeathAchievementDescription",
    "FireBallHeadshotAchievementDescription", "FireBallHitAchievementDescription",
    "GoldRushCollectedGoldAchievementDescription", "HeadCollisionKillAchievementDescription",
    "KillSnakeAchievementDescription", "DaruzIdezazKillsAchievementDescription", "PelletEatenAchievementDescription",
    "ChestOpenAchievementDescription",
    // the shop, the adverts, the engagement screens and the guilds
    "ShopProductDescription", "ShopProductTransactionItemDescription", "ShopOfferItemDescription",
    "ShopOfferConversionUpsellRatioDescription", "ShopOfferDailyDealsRatioDescription", "ShopPackDescription",
    "IapDescription", "PiggyBankItemDescription", "PiggyBankIapDescription", "PiggyBankClaimItemDescription",
    "VipItemDescription", "GiftVideoAdItemDescription", "BoostVideoAdItemDescription",
    "InterstitialVideoAdItemDescription", "AdProviderGroupDescription", "FakeAdProviderDescription",
    "AdSettingsDescription", "PromoGiftDescription", "PromoGiftHistoryItemDescription",
    "PopupConfigurationDescription", "RateAppItemDescription", "GuildDescription", "GuildAvatarDescription",
    "GuildPurchasableGiftDescription"};

const engine::ClassInfo* ClassNamed(const std::string& name) {
    const engine::ClassInfo* found = engine::ClassRegistry::Find(name);
    return found != nullptr ? found : engine::ClassRegistry::FindByShortName(name);
}

// What the shipped text holds, walked against the classes that read it.
class ContentWalk {
public:
    explicit ContentWalk(const JsonValue& root) {
        for (const JsonValue& link : root.Find("links")->AsArray())
            linkClass_[link.Find("id")->AsInt()] = ClassNamed(link.Find("typeName")->AsString());
        for (const JsonValue& link : root.Find("links")->AsArray()) {
            const std::string& path = link.Find("path")->AsString();
            const JsonValue* record = root.Find("descriptions")->Find(path);
            if (record == nullptr) {
                faults.push_back(path + ": no record");
                continue;
            }
            Object(*record, *linkClass_[link.Find("id")->AsInt()], path);
        }
    }

    std::vector<std::string> faults;
    std::set<std::string> templates;
    std::set<std::string> pictures;
    std::set<std::string> kinds;  // the classes of records and of nested objects

private:
    void Object(const JsonValue& value, const engine::ClassInfo& declared, const std::string& at) {
        if (!value.IsObject()) {
            faults.push_back(at + ": not an object");
            return;
        }
        const engine::ClassInfo* cls = &declared;
        if (const JsonValue* tag = value.Find("_t")) {
            cls = ClassNamed(tag->AsString());
            if (cls == nullptr || !cls->IsA(declared)) {
                faults.push_back(at + ": \"" + tag->AsString() + "\" is no " + declared.Name());
                return;
            }
        }
        for (const engine::ClassInfo* c = cls; c != nullptr; c = c->Base()) kinds.insert(c->Name());
        for (const auto& [key, member] : value.AsObject()) {
            if (key == "_t") continue;
            const engine::FieldInfo* field = cls->FindField(key);
            if (field == nullptr) {
                faults.push_back(at + ": " + cls->Name() + " reads no field \"" + key + "\"");
                continue;
            }
            Value(member, *field->type, at + "." + key);
        }
    }

    void Value(const JsonValue& value, const engine::TypeDesc& type, const std::string& at) {
        if (value.IsNull()) return;
        switch (type.kind) {
            case engine::TypeKind::Ref: {
                if (!value.IsInt()) {
                    faults.push_back(at + ": a link that is no id");
                    return;
                }
                const auto found = linkClass_.find(value.AsInt());
                if (found == linkClass_.end())
                    faults.push_back(at + ": links to " + std::to_string(value.AsInt()) + ", which no record has");
                else if (found->second == nullptr || !found->second->IsA(type.Class()))
                    faults.push_back(at + ": links to " + std::to_string(value.AsInt()) + ", which is no " +
                                     type.Class().Name());
                return;
            }
            case engine::TypeKind::Owned:
            case engine::TypeKind::Struct: Object(value, type.Class(), at); return;
            case engine::TypeKind::Optional: Value(value, *type.element, at); return;
            case engine::TypeKind::Vector:
                if (!value.IsArray()) {
                    faults.push_back(at + ": not a list");
                    return;
                }
                for (size_t i = 0; i < value.AsArray().size(); ++i)
                    Value(value.AsArray()[i], *type.element, at + "[" + std::to_string(i) + "]");
                return;
            case engine::TypeKind::String: {
                if (!value.IsString()) return;
                const std::string& text = value.AsString();
                if (text.rfind("Prefabs/", 0) == 0) templates.insert(text);
                if (text.rfind("Sprites/", 0) == 0) pictures.insert(text);
                return;
            }
            default: return;
        }
    }

    std::map<int64_t, const engine::ClassInfo*> linkClass_;
};

JsonValue Shipped() { return Json::Deserialize(ReadSourceFile(kDatabase)); }

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

}  // namespace

// A link to an id no record has (or to a record of another class) loads as none and leaves
// the game without what the record promised; a misspelt field is silently left at its default.
TEST(ShippedContent, EveryLinkResolvesToARecordOfItsClassAndEveryFieldIsRead) {
    const ContentWalk walk(Shipped());
    EXPECT_TRUE(walk.faults.empty()) << Joined(walk.faults);
}

TEST(ShippedContent, EveryKindOfRecordTheGameReadsShips) {
    const ContentWalk walk(Shipped());
    for (const char* kind : kKindsTheGameReads) {
        ASSERT_NE(ClassNamed(kind), nullptr) << kind << " is no class of the program";
        EXPECT_TRUE(walk.kinds.count(ClassNamed(kind)->Name())) << "no record of " << kind;
    }
}

// The rules the records must keep for the game to work as its screens say.
TEST(ShippedContent, TheRecordsKeepTheGamesRules) {
    auto db = DescriptionDatabase::FromJson(ReadSourceFile(kDatabase));
    DescriptionDatabase& d = *db;

    // The level table: numbered from 1 without gaps, each level needing more than the last.
    const auto* level = d.FindDescription<PlayerLevelItemDescription>(GameModeDescription::PLAYER_LEVEL_ITEM_ID);
    ASSERT_NE(level, nullptr);
    ASSERT_GE(level->levels.size(), 2u);
    for (size_t i = 0; i < level->levels.size(); ++i) {
        EXPECT_EQ(level->levels[i].level, static_cast<int32_t>(i) + 1);
        if (i > 0) {
            EXPECT_GT(level->levels[i].exp, level->levels[i - 1].exp) << "level " << i + 1;
        }
    }
    EXPECT_GT(level->pelletPerExp, 0);

    // A chest gives something: a card drawn or a reward; a queued chest names a chest and takes time.
    for (ChestItemDescription& chest : d.FindDescriptions<ChestItemDescription>()) {
        EXPECT_TRUE(chest.GetMaxDropCount() > 0 || chest.rewards.count() > 0) << chest.name << " drops nothing";
        if (!chest.dropCountWeights.empty()) {
            EXPECT_FALSE(chest.dropCosmetics.empty()) << chest.name;
        }
    }
    for (QueuedChestItemDescription& queued : d.FindDescriptions<QueuedChestItemDescription>()) {
        EXPECT_NE(queued.chestItem, nullptr) << queued.name;
        EXPECT_GT(queued.unlockDuration, 0) << queued.name;
    }
    const auto* queue = d.FindDescription<ChestQueueDescription>();
    ASSERT_NE(queue, nullptr);
    EXPECT_GT(queue->slotCount, 0);

    // Timed content lies inside a time group with a window.
    auto windowed = [](const TimeGroupDescription* group) {
        if (group == nullptr || group->times().empty()) return false;
        for (const TimeDescription* time : group->times())
            if (time->startDate.HasValue && (time->duration > 0 || time->endDate.HasValue)) return true;
        return false;
    };
    bool anyPass = false;
    for (BattlePassItemDescription& pass : d.FindDescriptions<BattlePassItemDescription>()) {
        anyPass = true;
        EXPECT_TRUE(windowed(pass.timeGroup.get())) << pass.name << " lies outside any time group";
        EXPECT_FALSE(pass.levels.empty()) << pass.name;
        EXPECT_NE(pass.unlockItemDescription, nullptr) << pass.name;
    }
    EXPECT_TRUE(anyPass);
    for (WeeklyChallengeItemDescription& weekly : d.FindDescriptions<WeeklyChallengeItemDescription>()) {
        EXPECT_TRUE(windowed(weekly.timeGroup.get())) << weekly.name << " lies outside any time group";
        EXPECT_FALSE(weekly.prizeLoots.empty()) << weekly.name;
        for (size_t i = 1; i < weekly.prizeLoots.size(); ++i)
            EXPECT_GT(weekly.prizeLoots[i].rank, weekly.prizeLoots[i - 1].rank) << "prize brackets in rank order";
    }

    // Every kind of shop offer is sold, each inside a time group with a window and with something to buy.
    std::set<ShopOfferType> offerKinds;
    for (ShopOfferItemDescription& offer : d.FindDescriptions<ShopOfferItemDescription>()) {
        offerKinds.insert(offer.shopOfferType);
        EXPECT_TRUE(windowed(offer.timeGroup.get())) << offer.name << " lies outside any time group";
        EXPECT_GT(offer.duration, 0) << offer.name;
        EXPECT_NE(offer.purchasable, nullptr) << offer.name << " sells nothing";
    }
    EXPECT_EQ(offerKinds.size(), engine::EnumOf<ShopOfferType>()->Members().size()) << "an offer of every kind";
    for (ShopPackDescription& pack : d.FindDescriptions<ShopPackDescription>()) {
        EXPECT_NE(pack.purchasable, nullptr) << pack.name << " sells nothing";
        if (pack.timeGroup != nullptr) {
            EXPECT_TRUE(windowed(pack.timeGroup.get())) << pack.name << " lies outside any time group";
        }
    }
    // A product has a price and gives something; a store product has a store name and a price tier.
    for (ShopProductDescription& product : d.FindDescriptions<ShopProductDescription>()) {
        int32_t price = 0;
        for (const ResourceCostDescription& cost : product.costs.resourceCosts) {
            EXPECT_NE(cost.resourceItemDescription, nullptr) << product.name;
            price += cost.count;
        }
        for (const CashCostDescription& cost : product.costs.cashCosts) price += cost.count;
        EXPECT_GT(price, 0) << product.name << " has no price";
        EXPECT_GT(product.rewards.count(), 0) << product.name << " gives nothing";
    }
    for (IapDescription& product : d.FindDescriptions<IapDescription>()) {
        EXPECT_FALSE(product.skuId.empty()) << product.name;
        EXPECT_GT(product.defaultUsd, 0) << product.name << " has no price";
        EXPECT_GE(product.originalUsd, product.defaultUsd) << product.name;
    }
    // An advert names a group, and a group names at least one network the program knows.
    for (AdProviderGroupDescription& group : d.FindDescriptions<AdProviderGroupDescription>()) {
        EXPECT_FALSE(group.adProviders.empty()) << group.name << " names no provider";
        for (const AdProviderDescription* provider : group.adProviders)
            EXPECT_NE(provider, nullptr) << group.name << " names no known provider";
    }
    for (VideoAdItemDescription& advert : d.FindDescriptions<VideoAdItemDescription>())
        EXPECT_NE(advert.adProviderGroup, nullptr) << advert.name << " has no network to play on";
    for (GiftVideoAdItemDescription& gift : d.FindDescriptions<GiftVideoAdItemDescription>()) {
        EXPECT_GT(gift.viewsPerReset, 0) << gift.name;
        EXPECT_GT(gift.resetDuration, 0) << gift.name;
        EXPECT_TRUE(gift.bucketRewards != nullptr || gift.rewards.count() > 0) << gift.name << " grants nothing";
    }
    // The guild rules let a name be typed, a guild hold more than its owner, and creating one cost something.
    const auto* guilds = d.FindDescription<GuildDescription>();
    ASSERT_NE(guilds, nullptr);
    EXPECT_GE(guilds->nameMinLength, 1);
    EXPECT_GT(guilds->nameMaxLength, guilds->nameMinLength);
    EXPECT_GE(guilds->descriptionMaxLength, guilds->descriptionMinLength);
    EXPECT_GT(guilds->maxUsers, 1);
    EXPECT_NE(guilds->initialCreationCosts.first(), nullptr);
    EXPECT_NE(guilds->defaultCreationCosts.first(), nullptr);
    EXPECT_GT(guilds->getGuildsMaxResults, 0);
    EXPECT_GT(guilds->chatMessageCharacterLimit, 0);
    for (GuildPurchasableGiftDescription& gift : d.FindDescriptions<GuildPurchasableGiftDescription>()) {
        EXPECT_NE(gift.purchasable, nullptr) << gift.name;
        EXPECT_GT(gift.rewards.count(), 0) << gift.name;
    }
    size_t emblems = 0;
    for (GuildAvatarDescription& emblem : d.FindDescriptions<GuildAvatarDescription>())
        if (!emblem.hide) ++emblems;
    EXPECT_GT(emblems, 0u) << "an emblem to choose";

    // The countdown names the level in one byte.
    for (LevelDescription& arena : d.FindDescriptions<LevelDescription>()) {
        EXPECT_GE(arena.id, 0) << arena.name;
        EXPECT_LE(arena.id, 255) << arena.name;
    }
}

// Object templates are registered by the running program, pictures are files of the assets.
TEST_F(Startup, EveryTemplateAndPictureTheShippedDatabaseNamesExists) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    const ContentWalk walk(Shipped());
    ASSERT_FALSE(walk.templates.empty());
    for (const std::string& address : walk.templates)
        EXPECT_TRUE(engine::Templates::Get().Contains(address)) << "no template for " << address;
    // Until the first picture ships there is nothing to look the addresses up among.
    const std::filesystem::path sprites = SourcePath("assets/Sprites");
    if (!std::filesystem::exists(sprites)) GTEST_SKIP() << "no pictures ship yet";
    for (const std::string& address : walk.pictures)
        EXPECT_TRUE(engine::AssetStore::Get().Exists(address)) << "no picture at " << address;
}

// What a card, a currency counter or the board's first place shows: the picture drawn for it,
// decoded, not an empty box.
TEST_F(Startup, CardsCurrenciesAndTheBoardsCrownDrawTheirOwnPictures) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    const auto pictureOf = [](engine::GameObject& object) -> std::string {
        const auto* image = object.GetComponentInChildren<engine::Image>(true);
        if (image == nullptr || image->sprite == nullptr || image->sprite->texture == nullptr) return "";
        const engine::Texture& texture = *image->sprite->texture;
        return texture.width() > 1 && texture.height() > 1 ? texture.name : "";
    };
    DescriptionDatabase& d = DescriptionDatabase::instance();
    for (ItemDescription& item : d.FindDescriptions<ItemDescription>()) {
        const bool card = item.HasComponentDescription<CardComponentDescription>();
        const bool currency = item.id == 10029 || item.id == 10030 || item.id == 10031 || item.id == 10032;
        if (!card && !currency) continue;
        SCOPED_TRACE(item.name);
        engine::GameObject* holder = engine::GameObject::Create("Icon");
        EXPECT_TRUE(item.CreateIcon(holder->transform())) << item.name;
        const std::string picture = pictureOf(*holder);
        EXPECT_EQ(picture.rfind("Sprites/", 0), 0u) << "no picture drawn, only \"" << picture << "\"";
        if (const auto* sprite = item.FindComponentDescription<SpriteIconComponentDescription>()) {
            EXPECT_EQ(picture, sprite->spriteReference);
        }
        engine::DestroyImmediate(holder);
    }
    // The main menu's balances, each beside its currency's picture.
    for (const auto& [counter, picture] : {std::pair{"CoinsCounter", "Sprites/Currencies/Coins"},
                                           std::pair{"GemsCounter", "Sprites/Currencies/Gems"}}) {
        engine::GameObject* found = nullptr;
        for (ResourceText* balance : engine::FindObjectsOfType<ResourceText>(true))
            if (balance->gameObject().name() == counter) found = &balance->gameObject();
        ASSERT_NE(found, nullptr) << counter;
        engine::Transform* icon = found->transform().Find("Icon");
        ASSERT_NE(icon, nullptr) << counter;
        EXPECT_EQ(pictureOf(icon->gameObject()), picture) << counter;
    }
    engine::GameObject* row = engine::Templates::Get().Instantiate(LeaderboardPanelTemplates::ENTRY);
    ASSERT_NE(row, nullptr);
    engine::Transform* crown = row->transform().Find("Crown");
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(pictureOf(crown->gameObject()), LeaderboardPanelTemplates::CROWN_SPRITE);
    engine::DestroyImmediate(row);
}

}  // namespace shipped_content
}  // namespace brenmoor::testing
