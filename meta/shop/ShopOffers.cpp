/*
 * Computes when an offer can be bought, whether it counts as bought, and the ratios looked up by
 * spending or gem balance. Start sets the run in expireAppointment. activeAppointment then picks
 * the timer that decides availability: that run, or for a timed offer with a time group the window
 * kept in timedAppointment. IsPurchased and CanPurchase both go through that choice, so they agree
 * on the period in question. The plain getters read the description and fall back to neutral
 * values when the item has none.
 */
#include "meta/shop/ShopOffers.h"

#include <algorithm>
#include <cmath>

#include "core/time/TimeUtils.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "data/items/LocalUser.h"

namespace brenmoor {

namespace {
// Getters return references, so the fallback must outlive the call; a temporary string would leave
// them dangling.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
const std::vector<ShopOfferItemContent>& NoContents() {
    static const std::vector<ShopOfferItemContent> none;
    return none;
}
}  // namespace

bool IsTargetedShopOfferType(ShopOfferType type) {
    return std::find(kTargetedShopOfferTypes.begin(), kTargetedShopOfferTypes.end(), type) !=
           kTargetedShopOfferTypes.end();
}

// Keyed by the offer's kind, so offers of one kind share a header, while title and description are
// keyed by the offer's own name.
std::string ShopOfferItemDescription::header() const {
    return "shopOffer_header_" + std::string(engine::EnumName(shopOfferType));
}
std::string ShopOfferItemDescription::title() const { return "shopOffer_" + name + "_title"; }
std::string ShopOfferItemDescription::description() const { return "shopOffer_" + name + "_description"; }

std::shared_ptr<BaseItem> ShopOfferItemDescription::CreateItem() const { return std::make_shared<ShopOfferItem>(this); }

// Null when the item has no description or one of another type, which is why the callers here test
// the result.
const ShopOfferItemDescription* ShopOfferItem::shopOfferItemDescription() const {
    return dynamic_cast<const ShopOfferItemDescription*>(itemDescription());
}

ShopOfferType ShopOfferItem::type() const {
    const ShopOfferItemDescription* d = shopOfferItemDescription();
    return d != nullptr ? d->shopOfferType : ShopOfferType::Event;
}
const std::string& ShopOfferItem::name() const {
    const ShopOfferItemDescription* d = shopOfferItemDescription();
    return d != nullptr ? d->name : Empty();
}
std::string ShopOfferItem::header() const {
    const ShopOfferItemDescription* d = shopOfferItemDescription();
    return d != nullptr ? d->header() : std::string();
}
std::string ShopOfferItem::title() const {
    const ShopOfferItemDescription* d = shopOfferItemDescription();
    return d != nullptr ? d->title() : std::string();
}
std::string ShopOfferItem::description() const {
    const ShopOfferItemDescription* d = shopOfferItemDescription();
    return d != nullptr ? d->description() : std::string();
}
bool ShopOfferItem::promoted() const {
    const ShopOfferItemDescription* d = shopOfferItemDescription();
    return d != nullptr && d->promoted;
}
const std::vector<ShopOfferItemContent>& ShopOfferItem::contents() const {
    const ShopOfferItemDescription* d = shopOfferItemDescription();
    return d != nullptr ? d->contents : NoContents();
}
// Each use defines one getter that returns a reference into the description, or to the shared
// empty string without one.
#define BRENMOOR_OFFER_TEXT(getter, field)                              \
    const std::string& ShopOfferItem::getter() const {                  \
        const ShopOfferItemDescription* d = shopOfferItemDescription(); \
        return d != nullptr ? d->field : Empty();                       \
    }
BRENMOOR_OFFER_TEXT(shopEntryPrefab, shopEntryPrefabReference)
BRENMOOR_OFFER_TEXT(shopListEntryPrefab, shopListEntryPrefabReference)
BRENMOOR_OFFER_TEXT(backgroundSprite, backgroundSpriteReference)
BRENMOOR_OFFER_TEXT(entryBackgroundSprite, entryBackgroundSpriteReference)
BRENMOOR_OFFER_TEXT(outlineSprite, outlineSpriteReference)
#undef BRENMOOR_OFFER_TEXT
Color ShopOfferItem::titleTextColor() const {
    const ShopOfferItemDescription* d = shopOfferItemDescription();
    return d != nullptr ? d->titleTextColor : Color{};
}
Color ShopOfferItem::textShadowColor() const {
    const ShopOfferItemDescription* d = shopOfferItemDescription();
    return d != nullptr ? d->textShadowColor : Color{};
}
Color ShopOfferItem::cameraBackgroundcolor() const {
    const ShopOfferItemDescription* d = shopOfferItemDescription();
    return d != nullptr ? d->cameraBackgroundColor : Color{};
}

// Without a description this does nothing and the previous run stays as it was.
void ShopOfferItem::Start(DateTime now) {
    const ShopOfferItemDescription* d = shopOfferItemDescription();
    if (d == nullptr) return;
    // Zero or less gives no period to round to, so such a run starts at now whatever its kind.
    const int32_t duration = d->duration;
    // Runs of the other kinds line up on their period, so every player's run of a daily deal
    // starts and ends together.
    const DateTime start =
        d->shopOfferType == ShopOfferType::Event || duration <= 0 ? now : TimeUtils::NormalizeDateTime(now, duration);
    double length = duration;
    // Only a window bounds a timed run: without a time group the run is its duration. The
    // window is the one open now; the rounded-down start may lie before it opened.
    if (d->shopOfferType == ShopOfferType::Timed && d->timeGroup != nullptr) {
        const Appointment& window = activeAppointment(now);
        // Measured from start, not from now, because the length is counted from start. With now
        // 10:25, a run rounded down to 10:00 and a window closing at 10:40, the time left is 2400
        // seconds, so a duration of 3600 is cut to 2400 and the run ends with the window. Measured
        // from now it would be 900, ending the run at 10:15, already past.
        length = std::min(length, std::ceil(static_cast<double>(window.GetTimeLeft(start))));
    }
    expireAppointment.Start(start, static_cast<float>(length), 0.0f);
}

// May restart timedAppointment as a side effect, so it is not const. The returned timer need not
// be running: with no window open it is the last window's, or one never started. Callers therefore
// test IsActive themselves.
Appointment& ShopOfferItem::activeAppointment(DateTime now) {
    const ShopOfferItemDescription* d = shopOfferItemDescription();
    if (d == nullptr || d->shopOfferType != ShopOfferType::Timed || d->timeGroup == nullptr) return expireAppointment;
    // A window already running is kept until it ends; the time group is asked again only after
    // that.
    if (timedAppointment.IsActive(now)) return timedAppointment;
    if (const TimeDescription* window = d->timeGroup->GetActiveTime(now)) {
        // The window's validity bounds; an open-ended one is bounded by its current occurrence.
        std::optional<DateTime> start =
            window->startDate.HasValue ? std::optional(DateTime(window->startDate.Value().Ticks(), DateTimeKind::Utc))
                                       : window->GetActiveStartDateTime(now);
        // Each bound is chosen on its own, so a fixed validity start can be paired with the end of
        // the current occurrence.
        std::optional<DateTime> end = window->endDate.HasValue
                                          ? std::optional(DateTime(window->endDate.Value().Ticks(), DateTimeKind::Utc))
                                          : window->GetActiveEndDateTime(now);
        // When either bound is missing the timer is left untouched.
        if (start && end) timedAppointment.Start(*start, static_cast<float>((*end - *start).TotalSeconds()), 0.0f);
    }
    return timedAppointment;
}

bool ShopOfferItem::IsPurchased(DateTime now) { return owner != nullptr && IsPurchased(*owner, now); }

// An offer without a purchasable never counts as bought.
bool ShopOfferItem::IsPurchased(const LocalUser& user, DateTime now) {
    const ShopOfferItemDescription* d = shopOfferItemDescription();
    if (d == nullptr || d->purchasable == nullptr) return false;
    if (d->isRepeatable()) {
        // Repeatable kinds are never Timed, so this is always the run. A purchase at 10:10 counts
        // in a run that began at 10:00, but no longer once the next run starts at 11:00, and the
        // offer can be sold again.
        const Appointment& active = activeAppointment(now);
        if (!active.IsActive(now)) return false;
        return d->purchasable->IsPurchased(user, active.startTime);
    }
    // The earliest possible date as lower limit lets a purchase from any time count.
    return d->purchasable->IsPurchased(user, DateTime::MinValue());
}

bool ShopOfferItem::CanPurchase(DateTime now) { return activeAppointment(now).IsActive(now) && !IsPurchased(now); }

// Only the run is saved; the window is worked out again from the time group when asked for.
std::unique_ptr<ItemNode> ShopOfferItem::WriteSaveDataImpl() {
    auto node = std::make_unique<ShopOfferItemNode>();
    node->expireAppointment = expireAppointment.WriteSaveData();
    return node;
}

// A node of another type, or one without an appointment, leaves the current run unchanged.
void ShopOfferItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* offer = dynamic_cast<const ShopOfferItemNode*>(&node);
    if (offer != nullptr && offer->expireAppointment) expireAppointment.ReadSaveData(*offer->expireAppointment);
}

float ShopOfferConversionUpsellRatioDescription::GetRatio(const BrenmoorRequirementContext& context,
                                                          DateTime now) const {
    if (!context.IsSpender()) return nonSpenderRatio.ratio;
    const int days = context.GetDaysSinceLastSpend(now);
    float ratio = 0.0f;
    // The last match wins, not the largest, so entries need ascending day counts. With 0 giving
    // 0.1 and 7 giving 0.3, day 7 yields 0.1 and day 8 yields 0.3, as the comparison is strict. On
    // day 0 neither matches and the result is 0.
    for (const ConversionUpsellRatio& entry : spenderRatios)
        if (entry.daysSinceLastSpend < days) ratio = entry.ratio;
    return ratio;
}

float ShopOfferDailyDealsRatioDescription::GetRatio(const BrenmoorRequirementContext& context) const {
    return GetRatio(context.GetGemBalance());
}

float ShopOfferDailyDealsRatioDescription::GetRatio(int gemBalance) const {
    float ratio = 0.0f;
    // Again the last match wins, so entries need ascending gems. With 0 giving 0.8 and 100 giving
    // 0.5, a balance of 100 yields 0.8 and 101 yields 0.5. The second condition lets a balance of
    // 0 reach the 0 entry, which the strict comparison alone would skip.
    for (const DailyDealRatio& entry : ratios)
        if (entry.gems < gemBalance || (gemBalance == 0 && entry.gems == 0)) ratio = entry.ratio;
    return ratio;
}

}  // namespace brenmoor
