#pragma once
// The gifts that reach the player as a message or a configured present: the customer-service
// gift (its message, a reveal that claims it with the backend, its summary), the promotional
// gift (announced, claimed on the device, revealed), and the reveal the VIP gift shares.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "menus/rewards/ItemContainerReveal.h"

namespace brenmoor {

namespace engine {
class Text;
class Transform;
}  // namespace engine
class IRequest;
class MenuBase;
class PromoGiftDescription;
class Reward;
class SendGiftMessagePayload;

class CustomerServiceGiftMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/CustomerServiceGift/CustomerServiceGiftMenu";
    engine::Text* message = nullptr;
    std::string messageId;
    std::shared_ptr<const SendGiftMessagePayload> sendGiftMessage;
    std::function<void()> callback;

    // Over the top menu, hiding it; none without its template (the callback then runs at once).
    static CustomerServiceGiftMenu* Create(const std::string& messageId,
                                           std::shared_ptr<const SendGiftMessagePayload> sendGiftMessage,
                                           std::function<void()> callback);
    // The claim button.
    void OpenGift();

private:
    bool opened_ = false;
};

class CustomerServiceGiftRevealMenu final : public ItemContainerRevealMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/CustomerServiceGift/CustomerServiceGiftRevealMenu";
    std::string giftContainerTemplate;
    std::string messageId;
    std::shared_ptr<const SendGiftMessagePayload> sendGiftMessage;
    std::vector<ResourceReward> giftRewards;
    std::shared_ptr<IRequest> openGiftRequest;

    static CustomerServiceGiftRevealMenu* Create(const std::string& messageId,
                                                 std::shared_ptr<const SendGiftMessagePayload> sendGiftMessage,
                                                 std::vector<ResourceReward> rewards, MenuBase* prevMenu,
                                                 bool destroyMenuOnCallback, std::function<void()> callback);
    void OnDestroy() override;

    // The claim the backend accepted: the rewards go to the user and the credit is reported,
    // whether or not a reveal still waits for them.
    static void ApplyClaim(const std::vector<ResourceReward>& rewards);

protected:
    void OpenContainer(OpenedCallback opened) override;
    void CreateSummary(std::vector<ResourceReward> summaryRewards, std::vector<CardRarityType> convertedRarities,
                       IItemContainerRevealScene* revealScene, MenuBase* prevMenu, bool destroyOnCallback,
                       std::function<void()> done) override;
};

class CustomerServiceGiftSummaryMenu final : public ItemContainerSummaryMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/CustomerServiceGift/CustomerServiceGiftSummaryMenu";
};

class PromoGiftRevealMenu final : public ItemContainerRevealMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/PromoGift/PromoGiftRevealMenu";
    std::vector<std::shared_ptr<const Reward>> giftRewards;

    // The rewards are granted already; the reveal only stages them.
    static PromoGiftRevealMenu* Create(const std::string& containerTemplate,
                                       std::vector<std::shared_ptr<const Reward>> rewards, MenuBase* prevMenu,
                                       bool destroyMenuOnCallback, std::function<void()> callback);
    void Show(const std::string& containerTemplate, std::vector<std::shared_ptr<const Reward>> rewards,
              bool destroyMenuOnCallback, std::function<void()> callback);

protected:
    void OpenContainer(OpenedCallback opened) override;
    void CreateSummary(std::vector<ResourceReward> summaryRewards, std::vector<CardRarityType> convertedRarities,
                       IItemContainerRevealScene* revealScene, MenuBase* prevMenu, bool destroyOnCallback,
                       std::function<void()> done) override;
};

class PromoGiftSummaryMenu final : public ItemContainerSummaryMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/PromoGift/PromoGiftSummaryMenu";
};

class ReceivedGiftMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/ReceivedGiftMenu";
    engine::Text* customText = nullptr;
    engine::Transform* iconContainer = nullptr;
    const PromoGiftDescription* description = nullptr;
    std::function<void()> callback;

    // Over the top menu, hiding it; none without its template.
    static ReceivedGiftMenu* Create(const PromoGiftDescription& description, std::function<void()> callback);
    void Show(const PromoGiftDescription& description, std::function<void()> callback);
    // The claim button: closes the menu, then the callback claims the gift.
    void OpenGift();

private:
    bool opened_ = false;
};

// The gift's model, or the chest's when it names none that exists.
std::string GiftContainerTemplate(const std::string& prefab);

}  // namespace brenmoor
