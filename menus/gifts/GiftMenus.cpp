/*
 * Runs the menus that announce a gift, stage its opening and sum it up, for customer-service gifts
 * and for promotional ones. A customer-service gift goes from its message to a reveal that claims
 * it with the validation service and applies the rewards once that is accepted; a promotional gift
 * is claimed by the announcement's callback, and its reveal just shows the rewards. The caller's
 * callback is handed along from menu to menu, and most steps that cannot open a menu run it at
 * once so that the caller is not left waiting. The Create functions depend on their templates
 * being registered beforehand.
 */
#include "menus/gifts/GiftMenus.h"

#include <exception>
#include <utility>

#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IValidationService.h"
#include "core/localization/ILocalization.h"
#include "core/utils/GameObjectUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/RewardNodes.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "menus/gifts/GiftScreenServices.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "menus/rewards/MenuRequests.h"
#include "meta/shop/PromoGifts.h"
#include "net/protocol/MessengerPayloads.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"
#include "ui/localization/Localization.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace gift_menus {
namespace {

BrenmoorLocalUser* User() { return GiftScreenServices::Reach(GiftScreenServices::Get().localUser); }

// Gives null when there is no database, when the lookup throws, or when the id belongs to a
// description that is not an item. Callers may store that null in a ResourceReward and filter it
// out later.
const ItemDescription* FindItem(int32_t id) {
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    // The exception stops here, so one unknown id does not keep the other gifts of a message from
    // being read.
    try {
        return dynamic_cast<const ItemDescription*>(DescriptionDatabase::instance().FindDescription<Description>(id));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The resource rewards among them, empty ones left out.
std::vector<ResourceReward> ResourceRewardsOf(const std::vector<std::shared_ptr<const Reward>>& rewards) {
    std::vector<ResourceReward> resources;
    // The cast gives null for a null entry and for a reward of another kind, so both drop out.
    // From a resource with an item, a resource without one and some other reward, one entry
    // remains.
    for (const auto& reward : rewards)
        if (const auto* resource = dynamic_cast<const ResourceReward*>(reward.get());
            resource != nullptr && resource->resourceItemDescription() != nullptr)
            resources.push_back(*resource);
    return resources;
}

// Shared by both reveals, which differ here in the Summary type and its PREFAB_PATH.
template <class Summary>
void OpenSummary(std::vector<ResourceReward> rewards, std::vector<CardRarityType> converted,
                 IItemContainerRevealScene* scene, MenuBase* prevMenu, bool destroyOnCallback,
                 std::function<void()> done) {
    Summary* summary = engine::Templates::Get().Contains(Summary::PREFAB_PATH)
                           ? MenuBase::Create<Summary>(Summary::PREFAB_PATH, prevMenu, true)
                           : nullptr;
    // With no summary to hand them to, the scene is destroyed and done is run here; otherwise the
    // scene would stay up and the caller would wait for good.
    if (summary == nullptr) {
        if (scene != nullptr) scene->Destroy();
        if (done) done();
        return;
    }
    summary->Show(std::move(rewards), std::move(converted), scene, destroyOnCallback, std::move(done));
}

}  // namespace
}  // namespace gift_menus

std::string GiftContainerTemplate(const std::string& prefab) {
    // An empty name or one without a registered template gives DEFAULT_CONTAINER, so callers can
    // pass a gift's prefab unchecked.
    if (!prefab.empty() && engine::Templates::Get().Contains(prefab)) return prefab;
    return ChestRevealMenu::DEFAULT_CONTAINER;
}

// ---------------------------------------------------------------- customer-service gift

CustomerServiceGiftMenu* CustomerServiceGiftMenu::Create(const std::string& messageId,
                                                         std::shared_ptr<const SendGiftMessagePayload> sendGiftMessage,
                                                         std::function<void()> callback) {
    auto* menu = engine::Templates::Get().Contains(PREFAB_PATH)
                     ? MenuBase::Create<CustomerServiceGiftMenu>(PREFAB_PATH, MenuBase::topMenu(), true)
                     : nullptr;
    if (menu == nullptr) {
        if (callback) callback();
        return nullptr;
    }
    // Set after the template has built the menu. OpenGift reads these fields on the click, so they
    // need to be in place before the player can act.
    menu->messageId = messageId;
    menu->sendGiftMessage = std::move(sendGiftMessage);
    menu->callback = std::move(callback);
    // Support's own words, not a localisation key.
    if (menu->message != nullptr)
        menu->message->text = menu->sendGiftMessage != nullptr && menu->sendGiftMessage->text ? *menu->sendGiftMessage->text
                                                                                              : std::string();
    return menu;
}

void CustomerServiceGiftMenu::OpenGift() {
    // A second click while the menu is closing must not start a second reveal and with it a second
    // claim.
    if (opened_) return;
    opened_ = true;
    // Closed before the reveal is created: topMenu() below is then asked after this menu was told
    // to go.
    if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick();
    std::vector<ResourceReward> rewards;
    // Null entries are skipped, but a gift whose id is unknown stays in the list with a null item.
    // Two gifts, one known with count 5 and one unknown, give two rewards; ApplyClaim and the
    // reveal later pass over the second.
    if (sendGiftMessage != nullptr && sendGiftMessage->gifts)
        for (const auto& gift : *sendGiftMessage->gifts)
            if (gift) rewards.emplace_back(gift_menus::FindItem(gift->id), gift->count);
    // The exchange empties the member, so the continuation now belongs to the reveal and cannot be
    // run from here again.
    CustomerServiceGiftRevealMenu::Create(messageId, sendGiftMessage, std::move(rewards), MenuBase::topMenu(), true,
                                          std::exchange(callback, nullptr));
}

CustomerServiceGiftRevealMenu* CustomerServiceGiftRevealMenu::Create(
    const std::string& messageId, std::shared_ptr<const SendGiftMessagePayload> sendGiftMessage,
    std::vector<ResourceReward> rewards, MenuBase* prevMenu, bool destroyMenuOnCallback,
    std::function<void()> callback) {
    auto* menu = engine::Templates::Get().Contains(PREFAB_PATH)
                     ? MenuBase::Create<CustomerServiceGiftRevealMenu>(PREFAB_PATH, prevMenu, true)
                     : nullptr;
    if (menu == nullptr) {
        if (callback) callback();
        return nullptr;
    }
    // OpenContainer reads these three fields, so they are filled before Show starts the reveal.
    menu->messageId = messageId;
    menu->sendGiftMessage = std::move(sendGiftMessage);
    menu->giftRewards = std::move(rewards);
    menu->Show(GiftContainerTemplate(menu->giftContainerTemplate), destroyMenuOnCallback, std::move(callback));
    return menu;
}

// Claims the gift, then hands the rewards to the reveal through opened. The work sits in one
// closure, accepted, which runs either at once or when the service answers.
void CustomerServiceGiftRevealMenu::OpenContainer(OpenedCallback opened) {
    IValidationService* validation = GiftScreenServices::Reach(GiftScreenServices::Get().validationService);
    // Static, so that the reference below has an empty list to bind to when the message carries no
    // gifts. The list holds unique_ptr and could not be copied.
    static const std::vector<std::unique_ptr<ResourceRewardNode>> kNoGifts;
    const auto& gifts = sendGiftMessage != nullptr && sendGiftMessage->gifts ? *sendGiftMessage->gifts : kNoGifts;
    // Copied out of the member because the closure may run after the menu is destroyed, when
    // giftRewards is gone.
    std::vector<ResourceReward> rewards = giftRewards;
    // The answer is applied whether or not this menu still stands: the backend has credited
    // the gift by then, so the player keeps it and it is not claimed a second time. Only the
    // reveal's own continuation is guarded by the menu.
    auto accepted = [rewards, opened = std::move(opened)] {
        // The rewards reach the user before anything is shown, so a reveal cut short does not cost
        // the player the gift.
        ApplyClaim(rewards);
        std::vector<ResourceReward> shown;
        for (const ResourceReward& reward : rewards)
            if (reward.resourceItemDescription() != nullptr) shown.push_back(reward);
        if (opened) opened(std::move(shown), {});
    };
    // Without a validation service there is no answer to wait for, so the rewards are applied
    // within this call.
    if (validation == nullptr) {
        accepted();
        return;
    }
    // The weak reference is needed for the request handle alone: it is cleared if the menu still
    // stands, while accepted runs in either case.
    engine::WeakRef<CustomerServiceGiftRevealMenu> self(this);
    openGiftRequest = validation->ClaimCsGift(messageId, gifts, [self, accepted = std::move(accepted)] {
        if (CustomerServiceGiftRevealMenu* menu = self.Get()) menu->openGiftRequest.reset();
        accepted();
    });
}

// Static, so it needs no living menu. Rewards without an item are left out both when applying and
// when filling the event, so the report lists the same rewards that were passed to the user.
void CustomerServiceGiftRevealMenu::ApplyClaim(const std::vector<ResourceReward>& rewards) {
    if (BrenmoorLocalUser* user = gift_menus::User())
        for (const ResourceReward& reward : rewards)
            if (reward.resourceItemDescription() != nullptr) reward.Apply(*user);
    DeltaDnaAnalyticsEvent event(AnalyticsEventName::csCreditSuccess, std::string("csCreditSuccess"));
    event.AddParam(AnalyticsEventParameter::vipMessage, AnalyticsEvent::Value(false));
    for (const ResourceReward& reward : rewards)
        if (reward.resourceItemDescription() != nullptr) event.AddResourceReward(reward);
    event.Send();
}

void CustomerServiceGiftRevealMenu::OnDestroy() {
    // A claim still waiting in the queue is withdrawn (nothing was asked, nothing changes); one
    // that went out stays, and its answer is applied all the same.
    ReleaseMenuRequest(openGiftRequest);
}

// The base reveal leaves the choice of summary to this override, which names the customer-service
// one.
void CustomerServiceGiftRevealMenu::CreateSummary(std::vector<ResourceReward> summaryRewards,
                                                  std::vector<CardRarityType> convertedRarities,
                                                  IItemContainerRevealScene* revealScene, MenuBase* prevMenu,
                                                  bool destroyOnCallback, std::function<void()> done) {
    gift_menus::OpenSummary<CustomerServiceGiftSummaryMenu>(std::move(summaryRewards), std::move(convertedRarities),
                                                            revealScene, prevMenu, destroyOnCallback, std::move(done));
}

// ---------------------------------------------------------------- promotional gift

PromoGiftRevealMenu* PromoGiftRevealMenu::Create(const std::string& containerTemplate,
                                                 std::vector<std::shared_ptr<const Reward>> rewards, MenuBase* prevMenu,
                                                 bool destroyMenuOnCallback, std::function<void()> callback) {
    auto* menu = engine::Templates::Get().Contains(PREFAB_PATH)
                     ? MenuBase::Create<PromoGiftRevealMenu>(PREFAB_PATH, prevMenu, true)
                     : nullptr;
    if (menu == nullptr) {
        // The rewards are granted already, so skipping the staging loses nothing and the caller
        // can go on.
        if (callback) callback();
        return nullptr;
    }
    menu->Show(containerTemplate, std::move(rewards), destroyMenuOnCallback, std::move(callback));
    return menu;
}

void PromoGiftRevealMenu::Show(const std::string& containerTemplate, std::vector<std::shared_ptr<const Reward>> rewards,
                               bool destroyMenuOnCallback, std::function<void()> callback) {
    // Stored before the base Show, since OpenContainer reads giftRewards.
    giftRewards = std::move(rewards);
    ItemContainerRevealMenu::Show(GiftContainerTemplate(containerTemplate), destroyMenuOnCallback, std::move(callback));
}

// Answers within the call and sends no request. Rewards that are not resources, or that have no
// item, are left out of the staging.
void PromoGiftRevealMenu::OpenContainer(OpenedCallback opened) { opened(gift_menus::ResourceRewardsOf(giftRewards), {}); }

void PromoGiftRevealMenu::CreateSummary(std::vector<ResourceReward> summaryRewards,
                                        std::vector<CardRarityType> convertedRarities,
                                        IItemContainerRevealScene* revealScene, MenuBase* prevMenu,
                                        bool destroyOnCallback, std::function<void()> done) {
    gift_menus::OpenSummary<PromoGiftSummaryMenu>(std::move(summaryRewards), std::move(convertedRarities), revealScene,
                                                  prevMenu, destroyOnCallback, std::move(done));
}

// Unlike the other Create functions here, this one does not run the callback when the template is
// missing: the callback claims the gift, so a null result tells the caller that the gift was
// neither shown nor claimed.
ReceivedGiftMenu* ReceivedGiftMenu::Create(const PromoGiftDescription& description, std::function<void()> callback) {
    auto* menu = engine::Templates::Get().Contains(PREFAB_PATH)
                     ? MenuBase::Create<ReceivedGiftMenu>(PREFAB_PATH, MenuBase::topMenu(), true)
                     : nullptr;
    if (menu != nullptr) menu->Show(description, std::move(callback));
    return menu;
}

void ReceivedGiftMenu::Show(const PromoGiftDescription& gift, std::function<void()> done) {
    // Kept as a pointer, so the description must outlive the menu.
    description = &gift;
    callback = std::move(done);
    if (customText != nullptr) {
        // A localisation identifier is shown in the player's language, any other text as it is.
        auto* localization = dynamic_cast<Localization*>(Localization::instance());
        customText->text = localization != nullptr && localization->HasIdentifier(gift.customText)
                               ? localization->Get(gift.customText)
                               : gift.customText;
    }
    if (iconContainer != nullptr) {
        // Show can run again on the same menu; the former model is removed at once so that two
        // models never stand in the container together.
        GameObjectUtils::DestroyAllChildrenImmediate(iconContainer);
        // The fallback name covers a gift without a model of its own. If nothing can be
        // instantiated the container stays empty and the gift can still be opened. The model takes
        // the container's layer, so the two are treated alike by whatever selects objects by
        // layer.
        if (engine::GameObject* model =
                engine::Templates::Get().TryInstantiate(GiftContainerTemplate(gift.prefab), iconContainer))
            GameObjectUtils::SetLayerRecursively(*model, *iconContainer);
    }
}

void ReceivedGiftMenu::OpenGift() {
    // Clicks after the first are ignored, so the claim cannot run twice.
    if (opened_) return;
    opened_ = true;
    if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick();
    // Moved into a local before the call, so the function stays alive while it runs even if the
    // claim leads to this menu's destruction.
    if (auto claim = std::exchange(callback, nullptr)) claim();
}

}  // namespace brenmoor
