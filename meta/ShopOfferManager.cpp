/*
 * Chooses offers in a fixed order: event first, then timed, then targeted. Each step looks through
 * the items the user already holds before it draws a random eligible description and turns it into
 * a started item. Asking therefore changes state: a question can add, remove or restart items and
 * rewrite the stored id of the recycled offer. The choosers need the user and the requirement
 * context that the user-ready event sets, and return nothing until then. The time is read once per
 * question and passed down, so the steps judge the same instant.
 */
#include "meta/ShopOfferManager.h"

#include <exception>

#include "backend/services/IValidationService.h"
#include "core/time/GameDateTime.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/saves/Prefs.h"
#include "engine/Log.h"

namespace brenmoor {

ShopOfferManager::ShopOfferManager(IMainController& mainController, IValidationService* validationService,
                                   IGameDateTime* gameDateTime, std::function<bool()> storeInitialized)
    : mainController_(&mainController),
      validationService_(validationService),
      gameDateTime_(gameDateTime),
      storeInitialized_(std::move(storeInitialized)) {
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    // The subscription comes first, so the user still arrives without a database; then only items
    // already held can be offered.
    if (!DescriptionDatabase::HasInstance()) return;
    try {
        DescriptionDatabase& db = DescriptionDatabase::instance();
        for (ShopOfferItemDescription& description : db.FindDescriptions<ShopOfferItemDescription>())
            shopOfferItemDescriptions_.push_back(&description);
        conversionRatios_ = db.FindDescription<ShopOfferConversionUpsellRatioDescription>();
        dailyDealsRatios_ = db.FindDescription<ShopOfferDailyDealsRatioDescription>();
    } catch (const std::exception& e) {
        // What was collected before the exception is kept. A ratio left null counts as 0 in
        // GetTargetedShopOfferType.
        engine::Log::Error(std::string("[ShopOfferManager] ") + e.what());
    }
}

void ShopOfferManager::OnUserReady(BrenmoorLocalUser* user) {
    localUser_ = user;
    // The context is built from the user, so the two are set and cleared together.
    if (user != nullptr)
        context_.emplace(*user);
    else
        context_.reset();
}

DateTime ShopOfferManager::Now() const {
    IGameDateTime* clock = gameDateTime_ != nullptr ? gameDateTime_ : GameDateTime::instance;
    return clock != nullptr ? clock->NowUtc() : DateTime::UtcNow();
}

int32_t ShopOfferManager::lastTimeShopOffer() {
    if (Prefs::Store() == nullptr) return -1;
    return Prefs::GetInt(PrefName::ShopOffer_LastTimedShopOffer, -1);
}

void ShopOfferManager::lastTimeShopOffer(int32_t descriptionId) {
    if (Prefs::Store() == nullptr) return;
    // With 12 stored, writing 12 again deletes the entry and the next read gives -1, while writing
    // 15 replaces it. FindOrCreateOffer relies on this switch to alternate between timed and
    // targeted offers.
    if (descriptionId == lastTimeShopOffer())
        Prefs::DeletePref(PrefName::ShopOffer_LastTimedShopOffer);
    else
        Prefs::SetInt(PrefName::ShopOffer_LastTimedShopOffer, descriptionId);
}

std::vector<ShopOfferItem*> ShopOfferManager::OfferItems() const {
    std::vector<ShopOfferItem*> offers;
    if (localUser_ == nullptr) return offers;
    // Items without a description are dropped here, so the loops over this list use
    // shopOfferItemDescription() without a null check.
    for (const auto& item : localUser_->items())
        if (auto* offer = dynamic_cast<ShopOfferItem*>(item.get()); offer && offer->shopOfferItemDescription())
            offers.push_back(offer);
    return offers;
}

std::vector<const ShopOfferItemDescription*> ShopOfferManager::GetAllShopOfferItemDescriptions(
    const BrenmoorRequirementContext& context, ShopOfferType type, bool promoted, DateTime now) const {
    std::vector<const ShopOfferItemDescription*> eligible;
    const bool storeUp = StoreInitialized();
    for (const ShopOfferItemDescription* d : shopOfferItemDescriptions_) {
        if (d->shopOfferType != type) continue;
        if (promoted && !d->promoted) continue;
        // An offer with no purchasable passes this test, since casting null gives null.
        if (!storeUp && dynamic_cast<const IapDescription*>(d->purchasable) != nullptr) continue;
        if (!d->IsActive(now)) continue;
        if (!d->requirements.IsSatisfied(context)) continue;
        eligible.push_back(d);
    }
    return eligible;
}

const ShopOfferItemDescription* ShopOfferManager::GetRandomShopOfferItemDescription(
    const BrenmoorRequirementContext& context, ShopOfferType type, bool promoted, DateTime now) const {
    std::vector<const ShopOfferItemDescription*> candidates;
    for (const ShopOfferItemDescription* d : GetAllShopOfferItemDescriptions(context, type, promoted, now))
        if (localUser_ == nullptr || localUser_->GetItemCount(*d, false) == 0) candidates.push_back(d);
    if (candidates.empty()) return nullptr;
    // The index relies on RangeInt leaving out its upper bound: three candidates need 0, 1 or 2.
    // The empty case has returned above.
    return candidates[static_cast<size_t>(RandomUtils::RangeInt(0, static_cast<int32_t>(candidates.size())))];
}

ShopOfferType ShopOfferManager::GetTargetedShopOfferType(const BrenmoorRequirementContext& context,
                                                         DateTime now) const {
    // The second ratio applies only to what the first leaves over. With ratios 0.25 and 0.4 the
    // chances are 0.25 for the upsell, 0.75 * 0.4 = 0.3 for the USD deal and 0.45 for the gem
    // deal.
    const float upsell = conversionRatios_ != nullptr ? conversionRatios_->GetRatio(context, now) : 0.0f;
    if (RandomUtils::RandomBool(upsell)) return ShopOfferType::ConversionUpselling;
    const float dailyDeals = dailyDealsRatios_ != nullptr ? dailyDealsRatios_->GetRatio(context) : 0.0f;
    return RandomUtils::RandomBool(dailyDeals) ? ShopOfferType::DailyDealUSD : ShopOfferType::DailyDealGem;
}

const ShopOfferItemDescription* ShopOfferManager::GetTargetedShopOffer(const BrenmoorRequirementContext& context,
                                                                       bool promoted, DateTime now) const {
    // The kind is drawn once and not redrawn, so the result is null when that kind has no
    // candidate, even if another targeted kind has one.
    return GetRandomShopOfferItemDescription(context, GetTargetedShopOfferType(context, now), promoted, now);
}

ShopOfferItem* ShopOfferManager::CreateAndStartShopOffer(const ShopOfferItemDescription& description, DateTime now) {
    if (localUser_ == nullptr) return nullptr;
    std::shared_ptr<BaseItem> created = description.CreateItem();
    auto* offer = dynamic_cast<ShopOfferItem*>(created.get());
    if (offer == nullptr) return nullptr;
    // The returned raw pointer is valid only while the user keeps the item; `created` goes away
    // with this call.
    localUser_->AddItem(created);
    // Started before the report, so that the backend is handed an item whose run is already set.
    offer->Start(now);
    if (validationService_ != nullptr) validationService_->StartShopOffer(*offer);
    return offer;
}

void ShopOfferManager::RestartShopOffer(ShopOfferItem& item, DateTime now) {
    item.Start(now);
    if (validationService_ != nullptr && item.shopOfferItemDescription() != nullptr)
        validationService_->StartShopOffer(item);
}

ShopOfferItem* ShopOfferManager::FindOrCreateEventOffer(const BrenmoorRequirementContext& context, bool promoted,
                                                        DateTime now) {
    for (ShopOfferItem* item : OfferItems()) {
        // The promoted flag is not tested on held event offers; it limits only the new draw below.
        // GetPromotedOffer filters the result afterwards.
        if (item->type() != ShopOfferType::Event || item->IsExpired(now)) continue;
        if (!item->shopOfferItemDescription()->requirements.IsSatisfied(context)) continue;
        if (!item->IsPurchased(now)) return item;
        // The first running match decides: once it is bought, the search stops and a new
        // description is drawn.
        break;
    }
    const ShopOfferItemDescription* picked =
        GetRandomShopOfferItemDescription(context, ShopOfferType::Event, promoted, now);
    return picked != nullptr ? CreateAndStartShopOffer(*picked, now) : nullptr;
}

ShopOfferItem* ShopOfferManager::FindOrCreateTimedOffer(const BrenmoorRequirementContext& context, bool promoted,
                                                        DateTime now) {
    // One list serves both passes. It stays valid because the only step between them that adds an
    // item also returns.
    const std::vector<ShopOfferItem*> offers = OfferItems();
    for (ShopOfferItem* item : offers) {
        if (item->type() != ShopOfferType::Timed || item->IsExpired(now)) continue;
        if (promoted && !item->promoted()) continue;
        if (!item->shopOfferItemDescription()->requirements.IsSatisfied(context)) continue;
        if (!item->IsPurchased(now)) return item;
        break;
    }
    if (const ShopOfferItemDescription* picked =
            GetRandomShopOfferItemDescription(context, ShopOfferType::Timed, promoted, now))
        return CreateAndStartShopOffer(*picked, now);
    // Nothing new: the ended run that started first comes round again while its window lasts.
    ShopOfferItem* recycled = nullptr;
    for (ShopOfferItem* item : offers) {
        if (item->type() != ShopOfferType::Timed || !item->IsExpired(now) || item->IsPurchased(now)) continue;
        if (!item->activeAppointment(now).IsActive(now)) continue;
        if (!item->shopOfferItemDescription()->requirements.IsSatisfied(context)) continue;
        // Of two ended runs that began at 10:00 and 12:00, the 10:00 one is taken. On equal start
        // times the earlier item in the user's list wins.
        if (recycled == nullptr || item->expireAppointment.startTime < recycled->expireAppointment.startTime)
            recycled = item;
    }
    if (recycled == nullptr) {
        // Reads as "none" afterwards, whether an id was stored or not.
        lastTimeShopOffer(-1);
        return nullptr;
    }
    // Recycling offer 12 stores 12, which makes FindOrCreateOffer prefer a targeted offer. If 12
    // is the next one recycled too, the same write clears the entry and the timed offer is shown
    // itself.
    lastTimeShopOffer(recycled->itemDescription()->id);
    RestartShopOffer(*recycled, now);
    return recycled;
}

// Needs a user, which both callers here check first.
ShopOfferItem* ShopOfferManager::FindOrCreateTargetedOffer(const BrenmoorRequirementContext& context, bool promoted,
                                                           DateTime now) {
    ShopOfferItem* current = nullptr;
    for (ShopOfferItem* item : OfferItems())
        if (IsTargetedOffer(*item)) {
            current = item;
            break;
        }
    // A running offer is returned even when bought, so no new targeted offer is drawn until it
    // expires. Callers test IsPurchased themselves.
    if (current != nullptr && !current->IsExpired(now)) return current;
    // Drawn while the ended offer is still held, so it cannot come straight back. With no
    // targeted offer to be had the draw is not made: it would change nothing but the
    // generator's sequence, which the match code shares.
    bool anyCandidate = false;
    for (ShopOfferType type : targetedTypes)
        for (const ShopOfferItemDescription* d : GetAllShopOfferItemDescriptions(context, type, promoted, now))
            anyCandidate = anyCandidate || localUser_->GetItemCount(*d, false) == 0;
    const ShopOfferItemDescription* picked = anyCandidate ? GetTargetedShopOffer(context, promoted, now) : nullptr;
    // Removed even when nothing replaces it, which makes its description eligible again at the
    // next question. `current` must not be used after this.
    if (current != nullptr) localUser_->TryRemoveItem(current);
    return picked != nullptr ? CreateAndStartShopOffer(*picked, now) : nullptr;
}

ShopOfferItem* ShopOfferManager::FindOrCreateOffer(bool promoted, bool includeTargeted) {
    if (localUser_ == nullptr || !context_) return nullptr;
    const DateTime now = Now();
    const BrenmoorRequirementContext& context = *context_;
    ShopOfferItem* result = FindOrCreateEventOffer(context, promoted, now);
    if (result == nullptr) {
        ShopOfferItem* timed = FindOrCreateTimedOffer(context, promoted, now);
        // The popup takes any timed offer. The shop passes over one whose id was stored at its
        // recycling, so that a targeted offer gets a turn.
        if (timed != nullptr && (promoted || timed->itemDescription()->id != lastTimeShopOffer())) {
            result = timed;
        } else if (includeTargeted) {
            ShopOfferItem* targeted = FindOrCreateTargetedOffer(context, promoted, now);
            // A bought targeted offer gives way to the timed one passed over above, which may be
            // null.
            result = targeted != nullptr && !targeted->IsPurchased(now) ? targeted : timed;
        } else {
            result = timed;
        }
    }
    return result != nullptr && result->IsPurchased(now) ? nullptr : result;
}

ShopOfferItem* ShopOfferManager::GetOffer() { return FindOrCreateOffer(false, true); }

ShopOfferItem* ShopOfferManager::GetPromotedOffer(bool includeTargeted) {
    ShopOfferItem* offer = FindOrCreateOffer(true, includeTargeted);
    // An event offer that is not promoted still wins the choice, and the answer is then null
    // rather than a promoted timed offer.
    return offer != nullptr && offer->promoted() ? offer : nullptr;
}

ShopOfferItem* ShopOfferManager::GetTargetedOffer() {
    if (localUser_ == nullptr || !context_) return nullptr;
    const DateTime now = Now();
    ShopOfferItem* offer = FindOrCreateTargetedOffer(*context_, false, now);
    return offer != nullptr && offer->IsPurchased(now) ? nullptr : offer;
}

std::optional<std::vector<ShopOfferItem*>> ShopOfferManager::GetUniversalOffers(ShopOfferType type) {
    // No value means the user is not ready; an empty list means there is nothing to buy now.
    if (localUser_ == nullptr || !context_) return std::nullopt;
    const DateTime now = Now();
    std::vector<ShopOfferItem*> offers;
    for (const ShopOfferItemDescription* d : GetAllShopOfferItemDescriptions(*context_, type, false, now)) {
        // Made here unstarted: an event item, or a timed one without a window, waits for its
        // run to be started before it can be bought.
        auto* item = localUser_->FindOrCreateItem<ShopOfferItem>(*d);
        if (item != nullptr && item->CanPurchase(now)) offers.push_back(item);
    }
    return offers;
}

}  // namespace brenmoor
