#include "data/items/BrenmoorLocalUser.h"

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/WagerDescription.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemComponents.h"
#include "data/items/ItemNodes.h"
#include "data/items/PlayerSkinDatabase.h"
#include "data/nodes/SocialNode.h"
#include "data/saves/Json.h"
#include "data/saves/JsonMapping.h"
#include "engine/AssetStore.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace brenmoor {

void PurchaseTransactionEvent::Send() const {
    if (sink()) sink()(*this);
}

std::function<void(const PurchaseTransactionEvent&)>& PurchaseTransactionEvent::sink() {
    static std::function<void(const PurchaseTransactionEvent&)> current;
    return current;
}

BrenmoorLocalUser::BrenmoorLocalUser(IFriendsData* friends) : friends_(friends) {}
BrenmoorLocalUser::~BrenmoorLocalUser() = default;

template <typename TItem>
TItem* BrenmoorLocalUser::CacheFindItem(std::shared_ptr<BaseItem>& cache) const {
    if (!cache) {
        if (TItem* found = FindItem<TItem>()) cache = SharedItem(found);
    }
    return static_cast<TItem*>(cache.get());
}

template <typename TDescription, typename TItem>
TItem* BrenmoorLocalUser::CacheFindOrCreateItem(std::shared_ptr<BaseItem>& cache) {
    if (!cache) {
        const TDescription* description = DescriptionDatabase::instance().FindDescription<TDescription>();
        if (description == nullptr) return nullptr;
        if (TItem* item = FindOrCreateItem<TItem>(*description)) cache = SharedItem(item);
    }
    return static_cast<TItem*>(cache.get());
}

PlayerLevelItem* BrenmoorLocalUser::playerLevelItem() const { return CacheFindItem<PlayerLevelItem>(playerLevelItem_); }
PlayerProfileItem* BrenmoorLocalUser::playerProfileItem() const {
    return CacheFindItem<PlayerProfileItem>(playerProfileItem_);
}
GameStatisticsItem* BrenmoorLocalUser::gameStatisticsItem() const {
    return CacheFindItem<GameStatisticsItem>(gameStatisticsItem_);
}
IapTransactionItem* BrenmoorLocalUser::iapTransactionItem() {
    return CacheFindOrCreateItem<IapTransactionItemDescription, IapTransactionItem>(iapTransactionItem_);
}
TaskBoardItem* BrenmoorLocalUser::taskBoardItem() {
    return CacheFindOrCreateItem<TaskBoardItemDescription, TaskBoardItem>(taskBoardItem_);
}
WeeklyChallengeItem* BrenmoorLocalUser::weeklyChallengeItem() {
    return CacheFindOrCreateItem<WeeklyChallengeItemDescription, WeeklyChallengeItem>(weeklyChallengeItem_);
}

IapTransactionItem* BrenmoorLocalUser::FindIapTransactionItem() const {
    if (iapTransactionItem_) return static_cast<IapTransactionItem*>(iapTransactionItem_.get());
    return FindItem<IapTransactionItem>();
}

const FlagDescription* BrenmoorLocalUser::flag() const {
    const PlayerProfileItem* profile = playerProfileItem();
    if (profile == nullptr) return nullptr;
    return PlayerSkinDatabase::FindDescription<FlagDescription>(profile->flagId, nullptr);
}

std::string BrenmoorLocalUser::GetName() const {
    const PlayerProfileItem* profile = playerProfileItem();
    return profile != nullptr ? profile->name : std::string();
}

int BrenmoorLocalUser::GetLevel() const {
    const PlayerLevelItem* level = playerLevelItem();
    return level != nullptr ? level->level : 1;
}

std::unique_ptr<IRequirementContext> BrenmoorLocalUser::GetDefaultRequirementContext() {
    return std::make_unique<BrenmoorRequirementContext>(*this);
}

float BrenmoorLocalUser::GetLifeTimeValue() {
    const IapTransactionItem* record = FindIapTransactionItem();
    return record != nullptr ? record->GetLifeTimeValue() : 0.0f;
}

int BrenmoorLocalUser::GetChallengeCumulativePoints() const {
    const auto* tokens = FindItemDescription(CHALLENGE_TOKEN_ID);
    return tokens != nullptr ? GetItemCount(*tokens, false) : 0;
}

bool BrenmoorLocalUser::CanEquipItem(int itemId) const {
    const auto* description = FindItemDescription(itemId);
    // An id that names no item description cannot be equipped.
    if (description == nullptr) return false;
    return CardComponentDescription::IsItemUnlocked(*description, *this);
}

PurchaseTransactionEvent BrenmoorLocalUser::CreatePurchasePowerUpTransactionEvent(
    const PowerUpDescription& powerUpDescription, const std::vector<ResourceCostDescription>& deductedCosts) {
    PurchaseTransactionEvent event;
    event.productName = powerUpDescription.name;
    event.productsSpent = deductedCosts;
    event.itemReceived = &powerUpDescription;
    return event;
}

bool BrenmoorLocalUser::TryBuyPowerUp(const PowerUpDescription& powerUpDescription) {
    std::vector<ResourceCostDescription> deducted;
    // An owned unit is used first.
    if (ResourceCostDescription(&powerUpDescription, 1).TryDeduct(*this, deducted)) {
        AddUncommitedCosts(deducted, nullptr, POWER_UP_UNCOMMITTED_COSTS_KEY);
        return true;
    }
    const auto* cost = powerUpDescription.FindComponentDescription<ItemCostComponentDescription>();
    if (cost == nullptr) return true;
    if (!cost->TryDeduct(*this, deducted)) return false;
    const PurchaseTransactionEvent event = CreatePurchasePowerUpTransactionEvent(powerUpDescription, deducted);
    AddUncommitedCosts(deducted, &event, POWER_UP_UNCOMMITTED_COSTS_KEY);
    return true;
}

bool BrenmoorLocalUser::TryBuyWager(const WagerDescription& wagerDescription) {
    TryRefundWager();
    const auto* cost = wagerDescription.FindComponentDescription<ItemCostComponentDescription>();
    if (cost == nullptr) return true;
    std::vector<ResourceCostDescription> deducted;
    if (!cost->TryDeduct(*this, deducted)) return false;
    AddUncommitedCosts(deducted, nullptr, WAGER_UNCOMMITTED_COSTS_KEY);
    return true;
}

void BrenmoorLocalUser::AddUncommitedCosts(const std::vector<ResourceCostDescription>& deductedCosts,
                                           const PurchaseTransactionEvent* transactionEvent, const std::string& key) {
    std::vector<ResourceCostDescription>& list = uncommittedCosts_[key];
    list.insert(list.end(), deductedCosts.begin(), deductedCosts.end());
    if (transactionEvent != nullptr) {
        uncommittedTransactionEvents_[key] = *transactionEvent;
    } else {
        uncommittedTransactionEvents_.erase(key);
    }
}

const std::vector<ResourceCostDescription>* BrenmoorLocalUser::GetUncommittedCosts(const std::string& key) const {
    auto it = uncommittedCosts_.find(key);
    return it == uncommittedCosts_.end() ? nullptr : &it->second;
}

bool BrenmoorLocalUser::TryRefundUncommittedCosts(const std::string& key) {
    auto it = uncommittedCosts_.find(key);
    if (it == uncommittedCosts_.end()) return false;
    PreRefundEvent.Invoke();
    // Taken out first: a listener may buy again while the refund raises AddItemEvent.
    std::vector<ResourceCostDescription> costs = std::move(it->second);
    uncommittedCosts_.erase(it);
    uncommittedTransactionEvents_.erase(key);
    for (const ResourceCostDescription& cost : costs) cost.Refund(*this);
    PostRefundEvent.Invoke();
    return true;
}

void BrenmoorLocalUser::TryRefundAllUncommittedCosts() {
    uncommittedTransactionEvents_.clear();
    if (uncommittedCosts_.empty()) return;
    // The refund events belong to the keyed refunds only.
    std::map<std::string, std::vector<ResourceCostDescription>> all = std::move(uncommittedCosts_);
    uncommittedCosts_.clear();
    for (const auto& [key, costs] : all)
        for (const ResourceCostDescription& cost : costs) cost.Refund(*this);
}

void BrenmoorLocalUser::CommitCosts(const std::string& key) {
    uncommittedCosts_.erase(key);
    auto it = uncommittedTransactionEvents_.find(key);
    if (it == uncommittedTransactionEvents_.end()) return;
    PurchaseTransactionEvent event = std::move(it->second);
    uncommittedTransactionEvents_.erase(it);
    event.Send();
}

bool BrenmoorLocalUser::TryPayRevive(const PowerUpDescription* powerUpDescription,
                                     std::optional<PurchaseTransactionEvent>& purchase) {
    purchase.reset();
    if (powerUpDescription == nullptr || TryRemoveItem(*powerUpDescription, 1)) return true;
    std::vector<ResourceCostDescription> deducted;
    if (!powerUpDescription->TryDeductCost(*this, deducted)) return false;
    // Paid for at once: a revive leaves nothing unconfirmed.
    purchase = CreatePurchasePowerUpTransactionEvent(*powerUpDescription, deducted);
    return true;
}

void BrenmoorLocalUser::StartGame() {
    CommitCosts(WAGER_UNCOMMITTED_COSTS_KEY);
    CommitCosts(POWER_UP_UNCOMMITTED_COSTS_KEY);
}

void BrenmoorLocalUser::ResetNonOwnedEquippedItemsToDefault() {
    PlayerProfileItem* profile = playerProfileItem();
    if (profile == nullptr) return;
    const auto* defaults =
        DescriptionDatabase::instance().FindDescription<PredefinedPlayerProfileDescription>(DEFAULT_PLAYER_PROFILE_ID);
    if (defaults == nullptr) {
        engine::Log::Error("[BrenmoorLocalUser.ResetNonOwnedEquippedItemsToDefault] No default player profile 10006");
        return;
    }
    auto reset = [this](int32_t& equipped, const ItemDescription* fallback) {
        if (!CanEquipItem(equipped) && fallback != nullptr) equipped = fallback->id;
    };
    reset(profile->avatarId, defaults->avatar);
    reset(profile->deathEffectId, defaults->snakeDeathEffect);
    reset(profile->deathPelletId, defaults->deathPellet);
    reset(profile->eggId, defaults->snakeEggSkin);
    reset(profile->killEmoteId, defaults->killEmote);
    reset(profile->speedUpEffectId, defaults->snakeSpeedUpEffect);
    if (!CanEquipItem(profile->skinId)) {
        if (defaults->skin != nullptr) profile->skinId = defaults->skin->id;
        return;
    }
    const int32_t skinId = profile->skinId;
    SnakeSkinItem* skin = FindItem<SnakeSkinItem>(skinId);
    if (skin == nullptr) return;
    bool partLost = false;
    for (const SnakeSkinSegment& segment : skin->segments) {
        if (!CanEquipItem(segment.segmentId) || !CanEquipItem(segment.colorId)) {
            partLost = true;
            break;
        }
    }
    if (partLost || !CanEquipItem(skin->headColorId) || !CanEquipItem(skin->tailColorId)) skin->Reset();
}

std::unique_ptr<SocialNode> BrenmoorLocalUser::GetSocialUserNode() {
    auto node = std::make_unique<SocialNode>();
    node->userId = userId;
    node->analyticsId = analyticsId;
    node->facebookId = facebookId;
    PlayerProfileItem* profile = playerProfileItem();
    if (profile == nullptr) return node;
    std::unique_ptr<ItemNode> profileNode = profile->WriteItemNode();
    if (auto* typed = dynamic_cast<PlayerProfileItemNode*>(profileNode.get())) {
        profileNode.release();
        node->playerProfile.reset(typed);
    }
    if (SnakeSkinItem* skin = FindItem<SnakeSkinItem>(profile->skinId)) {
        std::unique_ptr<ItemNode> skinNode = skin->WriteItemNode();
        if (auto* typed = dynamic_cast<SnakeSkinItemNode*>(skinNode.get())) {
            skinNode.release();
            node->snakeSkin.reset(typed);
        }
    }
    return node;
}

namespace {
// A uniform index below count from the given source or the shared one.
int32_t DrawIndex(engine::IRandomSource* random, size_t count) {
    const auto n = static_cast<int32_t>(count);
    return random != nullptr ? random->Range(0, n) : engine::Random::Range(0, n);
}

template <typename T>
int32_t DrawId(engine::IRandomSource* random, const std::vector<const T*>& list) {
    if (list.empty()) return 0;
    const T* picked = list[static_cast<size_t>(DrawIndex(random, list.size()))];
    return picked != nullptr ? picked->id : 0;
}
}  // namespace

std::unique_ptr<SnakeSkinItemNode> CustomBrenmoorLocalUser::GetCustomSnakeSkinItemNode(
    const CustomSnakeSettings& settings, engine::IRandomSource* random) {
    auto node = std::make_unique<SnakeSkinItemNode>();
    const PredefinedSnakeSkinDescription* predefined = settings.predefinedSkin;
    if (predefined == nullptr) return node;
    const auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(predefined->snakeSkinItem);
    if (skin != nullptr) node->id = skin->id;
    // Always drawn, so that the draws that follow do not depend on which colours are named.
    const int32_t drawn = skin != nullptr ? DrawId(random, skin->colors) : 0;
    node->headColorId = predefined->headColor != nullptr ? predefined->headColor->id : drawn;
    node->tailColorId = predefined->tailColor != nullptr ? predefined->tailColor->id : drawn;
    std::vector<std::unique_ptr<SnakeSkinSegmentNode>> segments;
    for (size_t i = 0; i < predefined->segmentTypes.size(); ++i) {
        auto segment = std::make_unique<SnakeSkinSegmentNode>();
        const ItemDescription* type = predefined->segmentTypes[i];
        if (type != nullptr)
            segment->segmentId = type->id;
        else if (skin != nullptr)
            segment->segmentId = DrawId(random, skin->segmentDescriptions);
        const ItemDescription* color = i < predefined->segmentColors.size() ? predefined->segmentColors[i] : nullptr;
        segment->colorId = color != nullptr ? color->id : drawn;
        segments.push_back(std::move(segment));
    }
    node->segments = std::move(segments);
    return node;
}

std::unique_ptr<SocialNode> CustomBrenmoorLocalUser::GetSocialUserNode() {
    std::unique_ptr<SocialNode> node = BrenmoorLocalUser::GetSocialUserNode();
    if (!node->playerProfile) node->playerProfile = std::make_unique<PlayerProfileItemNode>();
    PlayerProfileItemNode& profile = *node->playerProfile;
    const CustomSnakeSettings& s = customSnakeSettings;
    if (s.predefinedSkin != nullptr) {
        if (s.predefinedSkin->snakeSkinItem != nullptr) profile.skinId = s.predefinedSkin->snakeSkinItem->id;
        node->snakeSkin = GetCustomSnakeSkinItemNode(s);
    }
    if (s.flag != nullptr) profile.flagId = s.flag->id;
    if (s.avatar != nullptr) profile.avatarId = s.avatar->id;
    if (s.killEmote != nullptr) profile.killEmoteId = s.killEmote->id;
    if (s.deathEffect != nullptr) profile.deathEffectId = s.deathEffect->id;
    if (s.deathPellet != nullptr) profile.deathPelletId = s.deathPellet->id;
    if (s.speedUpEffect != nullptr) profile.speedupEffectId = s.speedUpEffect->id;
    if (s.snakeEggSkin != nullptr) profile.eggId = s.snakeEggSkin->id;
    if (!s.playerName.empty()) profile.name = s.playerName;
    return node;
}

std::unique_ptr<CustomLevelDescription> LocalUserFactory::LoadCustomLevel() const {
    if (initialCustomLevelDescription.empty()) return nullptr;
    try {
        const JsonValue record = Json::Deserialize(engine::AssetStore::Get().ReadText(initialCustomLevelDescription));
        if (!record.IsObject()) return nullptr;
        const engine::ClassInfo* named = JsonMapping::NamedClass(record.AsObject());
        if (named != nullptr && !named->IsA(engine::ClassOf<CustomLevelDescription>())) return nullptr;
        DescriptionDatabase& db = DescriptionDatabase::instance();
        std::unique_ptr<engine::Reflected> made = JsonMapping::CreateObject(
            record.AsObject(), engine::ClassOf<CustomLevelDescription>(), &db.RecordMapping());
        auto* level = dynamic_cast<CustomLevelDescription*>(made.get());
        if (level == nullptr) return nullptr;
        made.release();
        return std::unique_ptr<CustomLevelDescription>(level);
    } catch (const std::exception& e) {
        engine::Log::Error(
            engine::Log::Format("[LocalUserFactory.CreateUser] Custom level {0} could not be loaded: {1}",
                                initialCustomLevelDescription, std::string(e.what())));
        return nullptr;
    }
}

std::unique_ptr<BrenmoorLocalUser> LocalUserFactory::CreateBrenmoorUser(const LocalUserNode& localUserNode) {
    std::unique_ptr<BrenmoorLocalUser> user;
    if (std::unique_ptr<CustomLevelDescription> level = LoadCustomLevel())
        user = std::make_unique<CustomBrenmoorLocalUser>(friends, level->customPlayerSettings);
    else
        user = std::make_unique<BrenmoorLocalUser>(friends);
    user->ReadSaveData(localUserNode);
    return user;
}

std::unique_ptr<LocalUser> LocalUserFactory::CreateUser(const LocalUserNode& localUserNode) {
    return CreateBrenmoorUser(localUserNode);
}

}  // namespace brenmoor
