#include "data/items/GameItems.h"

#include <algorithm>

namespace brenmoor {

namespace {
template <typename Item>
std::shared_ptr<BaseItem> Make(const ItemDescription* d) {
    return std::make_shared<Item>(d);
}
}  // namespace

std::shared_ptr<BaseItem> PlayerLevelItemDescription::CreateItem() const { return Make<PlayerLevelItem>(this); }
std::shared_ptr<BaseItem> PlayerProfileItemDescription::CreateItem() const { return Make<PlayerProfileItem>(this); }
std::shared_ptr<BaseItem> GameStatisticsItemDescription::CreateItem() const { return Make<GameStatisticsItem>(this); }
std::shared_ptr<BaseItem> FanVipItemDescription::CreateItem() const { return Make<FanVipItem>(this); }
std::shared_ptr<BaseItem> IapTransactionItemDescription::CreateItem() const { return Make<IapTransactionItem>(this); }
std::shared_ptr<BaseItem> QueuedChestItemDescription::CreateItem() const { return Make<QueuedChestItem>(this); }
std::shared_ptr<BaseItem> PredefinedRewardsItemDescription::CreateItem() const {
    return Make<PredefinedRewardsItem>(this);
}
std::shared_ptr<BaseItem> TutorialStateItemDescription::CreateItem() const { return Make<TutorialStateItem>(this); }
std::shared_ptr<BaseItem> TaskBoardItemDescription::CreateItem() const { return Make<TaskBoardItem>(this); }
std::shared_ptr<BaseItem> WeeklyChallengeItemDescription::CreateItem() const {
    return Make<WeeklyChallengeItem>(this);
}

std::unique_ptr<ItemNode> PlayerLevelItem::WriteSaveDataImpl() {
    auto node = std::make_unique<PlayerLevelItemNode>();
    node->level = level;
    return node;
}
void PlayerLevelItem::ReadSaveDataImpl(const ItemNode& node) {
    if (auto* n = dynamic_cast<const PlayerLevelItemNode*>(&node)) level = n->level;
}

std::unique_ptr<ItemNode> PlayerProfileItem::WriteSaveDataImpl() {
    auto node = std::make_unique<PlayerProfileItemNode>();
    node->avatarId = avatarId;
    node->deathEffectId = deathEffectId;
    node->deathPelletId = deathPelletId;
    node->flagId = flagId;
    node->killEmoteId = killEmoteId;
    node->name = name;
    node->skinId = skinId;
    node->speedupEffectId = speedUpEffectId;
    node->eggId = eggId;
    node->useFacebookAvatar = useFacebookAvatar;
    node->useFacebookName = useFacebookName;
    return node;
}
void PlayerProfileItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const PlayerProfileItemNode*>(&node);
    if (n == nullptr) return;
    avatarId = n->avatarId;
    deathEffectId = n->deathEffectId;
    deathPelletId = n->deathPelletId;
    flagId = n->flagId;
    killEmoteId = n->killEmoteId;
    name = n->name.value_or(std::string());
    skinId = n->skinId;
    speedUpEffectId = n->speedupEffectId;
    eggId = n->eggId;
    useFacebookAvatar = n->useFacebookAvatar;
    useFacebookName = n->useFacebookName;
}

int GameStatisticsItem::GetMatchesPlayed(GameMode mode) const {
    switch (mode) {
        case GameMode::EndlessMode: return classicPlayed;
        case GameMode::DeathMatch: return deathmatchPlayed;
        case GameMode::DaruzIdezaz: return daruzIdezazPlayed;
        default: return 0;
    }
}

std::unique_ptr<ItemNode> GameStatisticsItem::WriteSaveDataImpl() {
    auto node = std::make_unique<GameStatisticsItemNode>();
    node->classicPlayCount = classicPlayed;
    node->deathmatchPlayCount = deathmatchPlayed;
    node->royalePlayCount = daruzIdezazPlayed;
    node->deathmatchWinCount = deathmatchWins;
    node->deathmatchTopThreeCount = deathmatchTopThrees;
    node->royaleWinCount = daruzIdezazWins;
    node->royaleTopThreeCount = daruzIdezazTopThrees;
    node->totalWagerWon = totalWagerReceived;
    node->totalKillCount = totalKillCount;
    node->totalPelletCount = totalPelletCount;
    node->classicPelletCountMax = classicPelletCountMax;
    node->totalPelletNumCount = totalPelletNumCount;
    return node;
}
void GameStatisticsItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const GameStatisticsItemNode*>(&node);
    if (n == nullptr) return;
    classicPlayed = n->classicPlayCount;
    deathmatchPlayed = n->deathmatchPlayCount;
    daruzIdezazPlayed = n->royalePlayCount;
    deathmatchWins = n->deathmatchWinCount;
    deathmatchTopThrees = n->deathmatchTopThreeCount;
    daruzIdezazWins = n->royaleWinCount;
    daruzIdezazTopThrees = n->royaleTopThreeCount;
    totalWagerReceived = n->totalWagerWon;
    totalKillCount = n->totalKillCount;
    totalPelletCount = n->totalPelletCount;
    classicPelletCountMax = n->classicPelletCountMax;
    totalPelletNumCount = n->totalPelletNumCount;
}

std::unique_ptr<ItemNode> FanVipItem::WriteSaveDataImpl() {
    auto node = std::make_unique<FanVipItemNode>();
    node->tier = static_cast<int32_t>(tier);
    return node;
}
void FanVipItem::ReadSaveDataImpl(const ItemNode& node) {
    if (auto* n = dynamic_cast<const FanVipItemNode*>(&node)) tier = static_cast<FanVipTier>(n->tier);
}

float IapTransactionItem::GetLifeTimeValue() const {
    int64_t cents = 0;
    for (const Transaction& t : fulfilledTransactions) cents += t.priceUsdCents;
    return static_cast<float>(cents) * 0.01f;
}

float IapTransactionItem::GetMedianSpendLast3Days() const {
    if (fulfilledTransactions.empty()) return 0.0f;
    const size_t n = std::min<size_t>(3, fulfilledTransactions.size());
    std::vector<float> prices;
    for (size_t i = fulfilledTransactions.size() - n; i < fulfilledTransactions.size(); ++i)
        prices.push_back(static_cast<float>(fulfilledTransactions[i].priceUsdCents) * 0.01f);
    std::sort(prices.begin(), prices.end());
    if (n % 2 == 1) return prices[n / 2];
    return (prices[n / 2 - 1] + prices[n / 2]) / 2.0f;
}

std::optional<TimeSpan> IapTransactionItem::GetTimeSinceLastTransaction(DateTime now) const {
    if (fulfilledTransactions.empty() || fulfilledTransactions.back().time == 0) return std::nullopt;
    return TimeSpan((now.ToUnixMilliseconds() - fulfilledTransactions.back().time) * TimeSpan::TicksPerMillisecond);
}

std::unique_ptr<ItemNode> IapTransactionItem::WriteSaveDataImpl() {
    auto node = std::make_unique<IapTransactionItemNode>();
    std::vector<std::unique_ptr<IapTransactionNode>> list;
    for (const Transaction& t : fulfilledTransactions) {
        auto n = std::make_unique<IapTransactionNode>();
        n->priceUsdCents = t.priceUsdCents;
        n->time = t.time;
        list.push_back(std::move(n));
    }
    node->fulfilledTransactions = std::move(list);
    return node;
}
void IapTransactionItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const IapTransactionItemNode*>(&node);
    if (n == nullptr || !n->fulfilledTransactions) return;
    fulfilledTransactions.clear();
    for (const auto& t : *n->fulfilledTransactions)
        if (t) fulfilledTransactions.push_back({t->priceUsdCents, t->time});
}

std::unique_ptr<ItemNode> QueuedChestItem::WriteSaveDataImpl() {
    auto node = std::make_unique<QueuedChestItemNode>();
    node->slotIndex = slotIndex;
    node->state = static_cast<int32_t>(state);
    return node;
}
void QueuedChestItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const QueuedChestItemNode*>(&node);
    if (n == nullptr) return;
    slotIndex = n->slotIndex;
    state = static_cast<ChestState>(n->state);
}

int PredefinedRewardsItem::entriesRemaining() const {
    auto* d = dynamic_cast<const PredefinedRewardsItemDescription*>(itemDescription());
    if (d == nullptr) return 0;
    return d->rewardCount + d->guaranteedRewardCount - rewardedCount;
}
std::unique_ptr<ItemNode> PredefinedRewardsItem::WriteSaveDataImpl() {
    auto node = std::make_unique<PredefinedRewardsItemNode>();
    node->rewardedCount = rewardedCount;
    return node;
}
void PredefinedRewardsItem::ReadSaveDataImpl(const ItemNode& node) {
    if (auto* n = dynamic_cast<const PredefinedRewardsItemNode*>(&node)) rewardedCount = n->rewardedCount;
}

bool TutorialStateItem::IsCompleted(const TutorialDescription* tutorial) const {
    return tutorial != nullptr && std::find(completedIds.begin(), completedIds.end(), tutorial->id) != completedIds.end();
}
std::unique_ptr<ItemNode> TutorialStateItem::WriteSaveDataImpl() {
    auto node = std::make_unique<TutorialStateItemNode>();
    node->completedIds = completedIds;
    return node;
}
void TutorialStateItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const TutorialStateItemNode*>(&node);
    if (n != nullptr && n->completedIds) completedIds = *n->completedIds;
}

}  // namespace brenmoor
