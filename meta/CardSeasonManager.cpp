/*
 * Tracks the running card season and answers whether cards, items and description links belong to
 * it, to an earlier one or to the next. The season list is filled once, at construction, with
 * pointers into the description database, which must therefore exist before this object and
 * outlive it. season() caches what it finds and looks again once that season has stopped being
 * active; the next-season and warning queries start from it, while the plain in-season checks ask
 * the clock directly. Ownership questions also need the user, who arrives through UserReadyEvent.
 */
#include "meta/CardSeasonManager.h"

#include <algorithm>

#include "core/time/GameDateTime.h"
#include "data/costs/CardSeasonDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/DescriptionLink.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemComponents.h"
#include "data/items/ItemDescription.h"

namespace brenmoor {

CardSeasonManager::CardSeasonManager(IMainController& mainController, IGameDateTime* gameDateTime)
    : mainController_(&mainController), gameDateTime_(gameDateTime) {
    // Without the database the list stays empty, so season() finds nothing and the next-season
    // queries answer as they do for a season without an end.
    if (DescriptionDatabase::HasInstance())
        for (CardSeasonDescription& each : DescriptionDatabase::instance().FindDescriptions<CardSeasonDescription>())
            cardSeasons_.push_back(&each);
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
}

void CardSeasonManager::Destroy() {
    journal_.Destroyed();
    userReady_.Unsubscribe();
    // The tear-down frees the user next: a destroyed manager holds nothing of it.
    localUser_ = nullptr;
}

void CardSeasonManager::OnUserReady(BrenmoorLocalUser* user) {
    // The first user stays: later user-ready events change nothing here.
    localUser_ = user;
    userReady_.Unsubscribe();
}

DateTime CardSeasonManager::Now() const {
    if (gameDateTime_ != nullptr) return gameDateTime_->NowUtc();
    if (GameDateTime::instance != nullptr) return GameDateTime::instance->NowUtc();
    return DateTime::UtcNow();
}

const CardSeasonDescription* CardSeasonManager::GetSeason(DateTime time) const {
    // If two seasons overlap at this instant, the first in database order wins.
    for (const CardSeasonDescription* each : cardSeasons_)
        if (each->IsActive(time)) return each;
    return nullptr;
}

const CardSeasonDescription* CardSeasonManager::season() const {
    const DateTime now = Now();
    // The cached season is tested against the clock on each read, so a season that ends while the
    // game runs is noticed here without a timer.
    if (season_ != nullptr && season_->IsActive(now)) return season_;
    season_ = GetSeason(now);
    // season_ is set first, so a handler that calls season() gets the new season from the cache.
    // With no active season there is nothing to cache, and each read searches and raises the event
    // again.
    const_cast<CardSeasonManager*>(this)->SeasonChangedEvent.Invoke(season_);
    return season_;
}

std::vector<const CardSeasonDescription*> CardSeasonManager::previousSeasons() const {
    std::vector<const CardSeasonDescription*> out;
    const CardSeasonDescription* current = season();
    if (current == nullptr) return out;
    // Ids, not dates, order the seasons: with current id 5 and visible ids 3, 6, 2 and 4, the
    // result is 4, 3, 2.
    for (const CardSeasonDescription* each : cardSeasons_)
        if (!each->hide && each->seasonId < current->seasonId) out.push_back(each);
    std::stable_sort(out.begin(), out.end(), [](const CardSeasonDescription* a, const CardSeasonDescription* b) {
        return a->seasonId > b->seasonId;
    });
    return out;
}

bool CardSeasonManager::IsInSeason(const ISeasonal& seasonal) const {
    return ISeasonalExtesions::IsInSeason(seasonal, Now());
}
bool CardSeasonManager::IsInSeason(const DescriptionLink& link) const {
    return IsInSeason(static_cast<const ISeasonal&>(link));
}
bool CardSeasonManager::IsInSeason(const CardComponentDescription& card) const {
    return IsInSeason(static_cast<const ISeasonal&>(card));
}
bool CardSeasonManager::IsInSeason(const ItemDescription& item) const { return IsInSeason(item, Now()); }
bool CardSeasonManager::IsInSeason(const ItemDescription& item, DateTime time) const {
    // The season dates hang on the card component, so an item without one is in no season.
    const auto* card = item.FindComponentDescription<CardComponentDescription>();
    return card != nullptr && ISeasonalExtesions::IsInSeason(*card, time);
}

bool CardSeasonManager::IsCurrentOrPastSeason(const ISeasonal& seasonal) const {
    return ISeasonalExtesions::IsCurrentOrPastSeason(seasonal, Now());
}
bool CardSeasonManager::IsCurrentOrPastSeason(const ItemDescription& item) const {
    const auto* card = item.FindComponentDescription<CardComponentDescription>();
    return card != nullptr && IsCurrentOrPastSeason(static_cast<const ISeasonal&>(*card));
}

bool CardSeasonManager::IsInNextSeason(const DescriptionLink& link) const {
    const CardSeasonDescription* current = season();
    const std::optional<DateTime> end = current != nullptr ? current->endDate() : std::nullopt;
    return end.has_value() && ISeasonalExtesions::IsInSeason(link, *end);
}

bool CardSeasonManager::IsInNextSeasonAfterEnd(const ISeasonal& seasonal) const {
    const CardSeasonDescription* current = season();
    const std::optional<DateTime> end = current != nullptr ? current->endDate() : std::nullopt;
    if (!end) return true;
    return ISeasonalExtesions::IsInSeason(seasonal, end->AddSeconds(1.0));
}

bool CardSeasonManager::IsInNextSeason(const ItemDescription& item) const {
    const auto* card = item.FindComponentDescription<CardComponentDescription>();
    if (card == nullptr) {
        const CardSeasonDescription* current = season();
        // With no card there is nothing to test against the next season, so the item counts as
        // staying only while no end is known.
        return current == nullptr || !current->endDate().has_value();
    }
    return IsInNextSeasonAfterEnd(*card);
}

bool CardSeasonManager::IsInNextSeason(const CardComponentDescription& card) const {
    return IsInNextSeasonAfterEnd(card);
}

bool CardSeasonManager::ShouldShowWarning(const ItemDescription& item) const {
    if (item.IsFree()) return false;
    const CardSeasonDescription* current = season();
    const std::optional<DateTime> end = current != nullptr ? current->endDate() : std::nullopt;
    if (!end) return false;
    // One clock reading serves the day count and the in-season test below, so the two cannot
    // disagree around the season's end.
    const DateTime now = Now();
    // Whole days, counted towards zero.
    const int days = (*end - now).Days();
    // With warningDays 3 and 3 days 20 hours left, days is 3 and the warning may show; with 4 days
    // left, 3 < 4 and it does not.
    if (current->warningDays < days || !IsInSeason(item, now)) return false;
    if (item.FindComponentDescription<CardComponentDescription>() == nullptr || localUser_ == nullptr) return false;
    if (IsInNextSeason(item)) return false;
    if (localUser_->HasItem(item.id)) return false;
    return !HasSnakePart(item);
}

bool CardSeasonManager::HasSnakePart(const ItemDescription& item) const {
    if (localUser_ == nullptr) return false;
    if (const auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(&item)) {
        // One owned colour or segment is enough; null entries in either list are skipped.
        for (const SnakeSkinColorDescription* color : skin->colors)
            if (color != nullptr && localUser_->HasItem(color->id)) return true;
        for (const SnakeSegmentDescription* segment : skin->segmentDescriptions)
            if (segment != nullptr && localUser_->HasItem(segment->id)) return true;
        return false;
    }
    if (dynamic_cast<const SnakeEggSkinDescription*>(&item) != nullptr) {
        // Owning the egg itself is not tested here; ShouldShowWarning asks that before it calls
        // this.
        const SnakeSkinItemDescriptionLink* link =
            DescriptionDatabase::HasInstance()
                ? DescriptionDatabase::instance().FindSnakeSkinItemDescriptionLinkByEggId(item.id)
                : nullptr;
        if (link == nullptr) return false;
        if (localUser_->HasItem(link->id)) return true;
        for (int32_t part : link->partIds())
            if (localUser_->HasItem(part)) return true;
        return false;
    }
    return false;
}

int CardSeasonManager::GetCardSeason(const CardComponentDescription& card) const {
    const CardSeasonDescription* current = season();
    if (card.firstSeason == nullptr || current == nullptr || !IsCurrentOrPastSeason(card)) return -1;
    // A card without a last season lasts on.
    if (card.lastSeason != nullptr && card.lastSeason->seasonId < current->seasonId) return -1;
    // A card of seasons 3 to 5 gives 3 while season 4 runs and -1 once season 6 does.
    return card.firstSeason->seasonId;
}

}  // namespace brenmoor
