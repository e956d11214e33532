#pragma once
// The local user the game runs with: cached single items, name and level, the two-step
// payment of a match entry, and the requirement context over this user.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/descriptions/LevelDescription.h"
#include "data/items/Costs.h"
#include "data/items/IFriendsData.h"
#include "data/items/LocalUser.h"
#include "data/items/MatchItems.h"
#include "data/items/MetaItems.h"
#include "data/items/PlayerItems.h"
#include "data/items/SnakeSkinItem.h"
#include "data/items/TaskBoard.h"
#include "data/items/WeeklyChallenge.h"

namespace brenmoor {

namespace engine {
class IRandomSource;
}
class SocialNode;

// The analytics event of a power-up purchase ("gemTransaction" with its productName, the
// resource costs spent and the item received). Sent through `sink`, which the composition
// root connects to the analytics suite.
struct PurchaseTransactionEvent {
    std::string eventName = "gemTransaction";
    std::string productName;
    std::vector<ResourceCostDescription> productsSpent;
    const ItemDescription* itemReceived = nullptr;

    void Send() const;
    static std::function<void(const PurchaseTransactionEvent&)>& sink();
};

class WagerDescription;

class BrenmoorLocalUser : public LocalUser {
public:
    static constexpr const char* POWER_UP_UNCOMMITTED_COSTS_KEY = "PowerUp";
    static constexpr const char* WAGER_UNCOMMITTED_COSTS_KEY = "Wager";
    static constexpr int PAID_GEMS_ID = 10029;
    static constexpr int PROMO_GEMS_ID = 10030;
    static constexpr int CHALLENGE_TOKEN_ID = 10032;
    static constexpr int DEFAULT_PLAYER_PROFILE_ID = 10006;

    explicit BrenmoorLocalUser(IFriendsData* friends = nullptr);
    ~BrenmoorLocalUser() override;

    engine::Event<> GameItemsEquippedEvent;
    engine::Event<> PreRefundEvent;
    engine::Event<> PostRefundEvent;

    IFriendsData* friends() const { return friends_; }
    // The flag of the profile's flagId; none without a profile or for an id that names no flag.
    const FlagDescription* flag() const;

    // Cached on first success and kept for the user's life.
    PlayerLevelItem* playerLevelItem() const;
    PlayerProfileItem* playerProfileItem() const;
    GameStatisticsItem* gameStatisticsItem() const;
    // Found or created from the one description of their class.
    IapTransactionItem* iapTransactionItem();
    TaskBoardItem* taskBoardItem();
    WeeklyChallengeItem* weeklyChallengeItem();

    std::string GetName() const override;
    int GetLevel() const override;
    std::unique_ptr<IRequirementContext> GetDefaultRequirementContext() override;
    float GetLifeTimeValue();
    // The purchase record when the user has one; never creates it.
    IapTransactionItem* FindIapTransactionItem() const;
    int GetChallengeCumulativePoints() const;
    bool CanEquipItem(int itemId) const;

    // ---- match-entry payment ----
    bool TryBuyPowerUp(const PowerUpDescription& powerUpDescription);
    // The wager's price, held as an uncommitted "Wager" cost until the match starts; true
    // with nothing held for a wager without a price, false with nothing changed when the price
    // cannot be paid whole. A wager held for a match that never started is given back first.
    bool TryBuyWager(const WagerDescription& wagerDescription);
    bool TryRefundPowerUp() { return TryRefundUncommittedCosts(POWER_UP_UNCOMMITTED_COSTS_KEY); }
    bool TryRefundWager() { return TryRefundUncommittedCosts(WAGER_UNCOMMITTED_COSTS_KEY); }
    void TryRefundAllUncommittedCosts();
    const std::vector<ResourceCostDescription>* GetUncommittedCosts(const std::string& key) const;
    const std::vector<ResourceCostDescription>* GetPowerUpUncommittedCosts() const {
        return GetUncommittedCosts(POWER_UP_UNCOMMITTED_COSTS_KEY);
    }
    void StartGame();
    // A revive's payment: nothing for no power-up or an owned unit of it (used up here);
    // otherwise its item cost, paid at once, with `purchase` the event to send once the
    // equip is asked for. False, with nothing changed, when it cannot be paid.
    bool TryPayRevive(const PowerUpDescription* powerUpDescription, std::optional<PurchaseTransactionEvent>& purchase);

    // Equipped cosmetics the player can no longer equip go back to the default profile's
    // (description 10006); a skin with a part no longer owned is reset.
    void ResetNonOwnedEquippedItemsToDefault();
    // This player's public profile: ids, the profile item's node and the equipped skin's node.
    virtual std::unique_ptr<SocialNode> GetSocialUserNode();

    const std::map<std::string, std::vector<ResourceCostDescription>>& uncommittedCosts() const {
        return uncommittedCosts_;
    }
    const std::map<std::string, PurchaseTransactionEvent>& uncommittedTransactionEvents() const {
        return uncommittedTransactionEvents_;
    }

private:
    void AddUncommitedCosts(const std::vector<ResourceCostDescription>& deductedCosts,
                            const PurchaseTransactionEvent* transactionEvent, const std::string& key);
    bool TryRefundUncommittedCosts(const std::string& key);
    void CommitCosts(const std::string& key);
    static PurchaseTransactionEvent CreatePurchasePowerUpTransactionEvent(
        const PowerUpDescription& powerUpDescription, const std::vector<ResourceCostDescription>& deductedCosts);

    template <typename TDescription, typename TItem>
    TItem* CacheFindOrCreateItem(std::shared_ptr<BaseItem>& cache);
    template <typename TItem>
    TItem* CacheFindItem(std::shared_ptr<BaseItem>& cache) const;

    IFriendsData* friends_;
    std::map<std::string, std::vector<ResourceCostDescription>> uncommittedCosts_;
    std::map<std::string, PurchaseTransactionEvent> uncommittedTransactionEvents_;
    // Non-owning caches; the shared handles keep a cached item alive after a removal.
    mutable std::shared_ptr<BaseItem> playerLevelItem_, playerProfileItem_, gameStatisticsItem_;
    std::shared_ptr<BaseItem> iapTransactionItem_, taskBoardItem_, weeklyChallengeItem_;
};

// The user of a build that starts in a custom level: others see its scripted appearance.
class CustomBrenmoorLocalUser : public BrenmoorLocalUser {
public:
    CustomBrenmoorLocalUser(IFriendsData* friends, CustomSnakeSettings customSnakeSettings)
        : BrenmoorLocalUser(friends), customSnakeSettings(std::move(customSnakeSettings)) {}

    CustomSnakeSettings customSnakeSettings;

    // The real public profile with every setting that is present put in its place.
    std::unique_ptr<SocialNode> GetSocialUserNode() override;
    // The skin node of the settings' predefined skin: colours it does not name and segment
    // types it leaves empty are drawn from the skin's own (`random`, or the shared source).
    static std::unique_ptr<SnakeSkinItemNode> GetCustomSnakeSkinItemNode(const CustomSnakeSettings& settings,
                                                                         engine::IRandomSource* random = nullptr);
};

// Makes the game's user and fills it from the user record.
class LocalUserFactory : public ILocalUserFactory {
public:
    LocalUserFactory() = default;
    LocalUserFactory(std::string initialCustomLevelDescription, IFriendsData* friends)
        : initialCustomLevelDescription(std::move(initialCustomLevelDescription)), friends(friends) {}

    // The address of a custom level (a description asset); empty in a normal build.
    std::string initialCustomLevelDescription;
    IFriendsData* friends = nullptr;

    std::unique_ptr<LocalUser> CreateUser(const LocalUserNode& localUserNode) override;
    // The same, typed.
    std::unique_ptr<BrenmoorLocalUser> CreateBrenmoorUser(const LocalUserNode& localUserNode);
    // The custom level the address names, loaded at once; none for an empty address, a missing
    // asset or an asset that is not a custom level.
    std::unique_ptr<CustomLevelDescription> LoadCustomLevel() const;
};

}  // namespace brenmoor
