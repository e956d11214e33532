#pragma once
// Game actions of the meta-game whose screens come with other parts of the game: each opens
// its screen through an opener the root installs and ends when that screen closes or calls
// back. Without an opener there is nothing to wait for, and the action ends at once.
#include <functional>
#include <memory>
#include <string>

#include "core/app/IGameAction.h"
#include "core/events/GameEventEnums.h"

namespace brenmoor {

class BrenmoorLocalUser;
class ChestItem;
class IGameActionQueue;
class RateAppManager;
class SendGiftMessagePayload;
class SnakeSkinItemDescription;

// The Facebook-incentive rewards menu; ends when that menu is destroyed.
class ClaimFacebookIncentiveGameAction final : public IGameAction {
public:
    using MenuOpener = std::function<bool(std::function<void()> destroyed)>;
    static void SetMenuOpener(MenuOpener opener);
    // A new action at the front, unless one is running or queued.
    static bool TryEnqueue(IGameActionQueue& queue);
    void Start() override;
};

// The customer-service gift menu; ends when the menu calls back (the gift received).
class CustomerServiceGiftGameAction final : public IGameAction {
public:
    using MenuOpener = std::function<bool(const std::string& messageId,
                                          const std::shared_ptr<const SendGiftMessagePayload>& sendGiftMessage,
                                          std::function<void()> received)>;
    static void SetMenuOpener(MenuOpener opener);
    CustomerServiceGiftGameAction(std::string messageId, std::shared_ptr<const SendGiftMessagePayload> sendGiftMessage)
        : messageId(std::move(messageId)), sendGiftMessage(std::move(sendGiftMessage)) {}
    std::string messageId;
    std::shared_ptr<const SendGiftMessagePayload> sendGiftMessage;
    void Start() override;
};

// The chest reveal menu over the top menu for one chest: no skip costs, the menu destroyed on
// its callback; ends when the menu calls back.
class OpenChestGameAction final : public IGameAction {
public:
    using MenuOpener =
        std::function<bool(ChestItem& chestItem, ChestOpenMethod openMethod, std::function<void()> closed)>;
    static void SetMenuOpener(MenuOpener opener);

    OpenChestGameAction(ChestItem* chestItem, ChestOpenMethod openMethod)
        : chestItem(chestItem), openMethod(openMethod) {}
    ChestItem* chestItem;
    ChestOpenMethod openMethod;

    // A new action for the chest at the front.
    static void TryEnqueue(IGameActionQueue& queue, ChestItem* chestItem, ChestOpenMethod openMethod);
    // One action (method Unknown) for each of the user's chest items that has none running or
    // queued.
    static void TryEnqueue(IGameActionQueue& queue, BrenmoorLocalUser& localUser);
    // The action opens that very chest item.
    static bool IsOpenChestGameAction(IGameAction* action, const ChestItem* chestItem);
    void Start() override;
};

// The screen that announces a newly owned snake; ends when the screen closes.
class SnakeUnlockedGameAction final : public IGameAction {
public:
    using MenuOpener = std::function<bool(const SnakeSkinItemDescription& snake, std::function<void()> closed)>;
    static void SetMenuOpener(MenuOpener opener);

    explicit SnakeUnlockedGameAction(const SnakeSkinItemDescription* snake) : snake(snake) {}
    const SnakeSkinItemDescription* snake;

    // A new action for the snake at the front.
    static void TryEnqueue(IGameActionQueue& queue, const SnakeSkinItemDescription& snake);
    void Start() override;
};

// The platform's in-app review flow, through the rate-app manager; ends when the flow
// completes.
class RateAppGameAction final : public IGameAction {
public:
    using ReviewFlow = std::function<bool(RateAppManager& rateAppManager, std::function<void()> completed)>;
    static void SetReviewFlow(ReviewFlow flow);
    explicit RateAppGameAction(RateAppManager* rateAppManager) : rateAppManager(rateAppManager) {}
    RateAppManager* rateAppManager;
    void Start() override;
};

}  // namespace brenmoor
