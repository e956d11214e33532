#pragma once
// Shop offers: an offer description (what is sold, for how long one run lasts, to whom, in
// which windows, how it looks), the offer item with its run and window timers, and the ratio
// tables that decide which targeted offer a player is shown.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/TimeDescription.h"
#include "data/costs/Appointment.h"
#include "data/items/BaseItem.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/RequirementGroup.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

class BrenmoorRequirementContext;
class LocalUser;

enum class ShopOfferType : int32_t {
    Event = 1,
    Timed = 2,
    ConversionUpselling = 3,
    DailyDealUSD = 4,
    DailyDealGem = 5
};
BRENMOOR_ENUM(ShopOfferType, Event, Timed, ConversionUpselling, DailyDealUSD, DailyDealGem)

// The kinds offered to a player by a draw on their spending; each lasts one run and is
// replaced when it ends.
inline constexpr std::array<ShopOfferType, 3> kTargetedShopOfferTypes = {
    ShopOfferType::ConversionUpselling, ShopOfferType::DailyDealUSD, ShopOfferType::DailyDealGem};
bool IsTargetedShopOfferType(ShopOfferType type);

// One line of an offer's contents: a text, a picture or a model (addresses; empty: none).
struct ShopOfferItemContent {
    std::string label;
    std::string spriteReference;
    std::string prefabReference;

    ShopOfferItemContent() = default;
    ShopOfferItemContent(std::string label, std::string spriteReference, std::string prefabReference)
        : label(std::move(label)),
          spriteReference(std::move(spriteReference)),
          prefabReference(std::move(prefabReference)) {}
    bool labelIsValid() const { return !label.empty(); }
    bool spriteIsValid() const { return !spriteReference.empty(); }
    bool prefabIsValid() const { return !prefabReference.empty(); }
    bool isValid() const { return labelIsValid() || spriteIsValid() || prefabIsValid(); }
    BRENMOOR_STRUCT(ShopOfferItemContent, label, spriteReference, prefabReference)
};

class ShopOfferItemDescription : public ItemDescription {
public:
    ShopOfferType shopOfferType = ShopOfferType::Event;
    bool promoted = false;
    RequirementGroup requirements;
    std::string menuPrefab;
    std::string shopEntryPrefabReference;
    std::string shopListEntryPrefabReference;
    std::string backgroundSpriteReference;
    std::string entryBackgroundSpriteReference;
    std::string outlineSpriteReference;
    Color titleTextColor;
    Color textShadowColor;
    Color cameraBackgroundColor;
    std::unique_ptr<TimeGroupDescription> timeGroup;
    // Seconds of one run of the offer.
    int32_t duration = 0;
    const PurchasableDescription* purchasable = nullptr;
    std::vector<ShopOfferItemContent> contents;

    // The targeted kinds: bought counts only within the current run.
    bool isRepeatable() const { return IsTargetedShopOfferType(shopOfferType); }
    // Its time group is active at that date (always without one, or with one without windows).
    bool IsActive(DateTime date) const { return timeGroup == nullptr || timeGroup->IsActive(date); }
    // Localisation keys of the offer's texts.
    std::string header() const;
    std::string title() const;
    std::string description() const;
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(ShopOfferItemDescription, ItemDescription, shopOfferType, promoted, requirements, menuPrefab,
                     shopEntryPrefabReference, shopListEntryPrefabReference, backgroundSpriteReference,
                     entryBackgroundSpriteReference, outlineSpriteReference, titleTextColor, textShadowColor,
                     cameraBackgroundColor, timeGroup, duration, purchasable, contents)
};
BRENMOOR_REGISTER(ShopOfferItemDescription)

class ShopOfferItemNode : public ItemNode {
public:
    std::unique_ptr<AppointmentNode> expireAppointment;
    BRENMOOR_REFLECT(ShopOfferItemNode, ItemNode, expireAppointment)
};
BRENMOOR_REGISTER(ShopOfferItemNode)

class ShopOfferItem : public BaseItem {
public:
    using BaseItem::BaseItem;

    // One run of the offer.
    Appointment expireAppointment;
    // For a timed offer with a time group: the window it is sold in.
    Appointment timedAppointment;

    const ShopOfferItemDescription* shopOfferItemDescription() const;
    ShopOfferType type() const;
    const std::string& name() const;
    std::string header() const;
    std::string title() const;
    std::string description() const;
    bool promoted() const;
    const std::vector<ShopOfferItemContent>& contents() const;
    const std::string& shopEntryPrefab() const;
    const std::string& shopListEntryPrefab() const;
    const std::string& backgroundSprite() const;
    const std::string& entryBackgroundSprite() const;
    const std::string& outlineSprite() const;
    Color titleTextColor() const;
    Color textShadowColor() const;
    Color cameraBackgroundcolor() const;

    // Starts a run at now: an event offer at now itself, the others at now rounded down to
    // their duration; a timed offer's run ends no later than its window.
    void Start(DateTime now);
    bool HasStarted() const { return expireAppointment.HasStarted(); }
    bool IsExpired(DateTime now) const { return expireAppointment.IsCompleted(now); }
    // The run, or for a timed offer with a time group the window active at now (started at
    // the window's validity start for its length).
    Appointment& activeAppointment(DateTime now);
    // For the targeted kinds: bought since the active timer's start (false unless it runs);
    // for the others: ever bought. Asked for the item's owner, or for the given user.
    bool IsPurchased(DateTime now);
    bool IsPurchased(const LocalUser& user, DateTime now);
    // The active timer runs at now and the offer is not bought.
    bool CanPurchase(DateTime now);

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

struct ConversionUpsellRatio {
    int32_t daysSinceLastSpend = 0;
    float ratio = 0.0f;
    BRENMOOR_STRUCT(ConversionUpsellRatio, daysSinceLastSpend, ratio)
};

// The chance of a conversion-upsell offer: one for players who never paid, and for paying
// players by the whole days since their last purchase.
class ShopOfferConversionUpsellRatioDescription : public Description {
public:
    ConversionUpsellRatio nonSpenderRatio;
    std::vector<ConversionUpsellRatio> spenderRatios;

    // Non-spenders: nonSpenderRatio; else the last entry whose day count is below the days
    // since the last purchase (-1 when unknown); 0 when none is.
    float GetRatio(const BrenmoorRequirementContext& context, DateTime now) const;
    BRENMOOR_REFLECT(ShopOfferConversionUpsellRatioDescription, Description, nonSpenderRatio, spenderRatios)
};
BRENMOOR_REGISTER(ShopOfferConversionUpsellRatioDescription)

struct DailyDealRatio {
    int32_t gems = 0;
    float ratio = 0.0f;
    BRENMOOR_STRUCT(DailyDealRatio, gems, ratio)
};

// The chance of a real-money daily deal rather than a gem-priced one, by the gem balance.
class ShopOfferDailyDealsRatioDescription : public Description {
public:
    std::vector<DailyDealRatio> ratios;

    // The last entry whose gems are below the balance (or are 0 for a balance of 0); 0 when
    // none is.
    float GetRatio(const BrenmoorRequirementContext& context) const;
    float GetRatio(int gemBalance) const;
    BRENMOOR_REFLECT(ShopOfferDailyDealsRatioDescription, Description, ratios)
};
BRENMOOR_REGISTER(ShopOfferDailyDealsRatioDescription)

}  // namespace brenmoor
