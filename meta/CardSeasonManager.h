#pragma once
// The card seasons of the description database: which one is current (followed lazily from
// the game clock), which are past, and the in-season questions of items, cards and description
// links, including the warning that an unowned item leaves the game when the season ends.
#include <vector>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/time/DateTime.h"
#include "data/descriptions/ICardSeasonManager.h"
#include "engine/Event.h"

namespace brenmoor {

class CardComponentDescription;
class CardSeasonDescription;
class IGameDateTime;
class ItemDescription;
struct DescriptionLink;

class CardSeasonManager final : public ICardSeasonManager {
public:
    // Without a clock the application's game clock is read (the device's before it exists).
    explicit CardSeasonManager(IMainController& mainController, IGameDateTime* gameDateTime = nullptr);
    CardSeasonManager(const CardSeasonManager&) = delete;
    CardSeasonManager& operator=(const CardSeasonManager&) = delete;

    // Raised with the new current season (none when no season is active) whenever a read finds
    // the cached one gone.
    engine::Event<const CardSeasonDescription*> SeasonChangedEvent;

    void Destroy();
    BrenmoorLocalUser* localUser() const { return localUser_; }

    // The season active now: the cached one while it lasts, otherwise looked up again.
    const CardSeasonDescription* season() const;
    // The one season active at `time`, or none.
    const CardSeasonDescription* GetSeason(DateTime time) const;
    // Seasons not hidden that came before the current one, latest first; none without one.
    std::vector<const CardSeasonDescription*> previousSeasons() const;

    bool IsInSeason(const ISeasonal& seasonal) const override;
    bool IsInSeason(const DescriptionLink& link) const;
    bool IsInSeason(const CardComponentDescription& card) const;
    bool IsInSeason(const ItemDescription& item) const;
    bool IsInSeason(const ItemDescription& item, DateTime time) const;
    bool IsCurrentOrPastSeason(const ISeasonal& seasonal) const override;
    bool IsCurrentOrPastSeason(const ItemDescription& item) const;

    // A link is in the next season when it is in season at the current season's end instant
    // (never when the current season has no end); an item or a card when it is in season one
    // second after that end (always when there is no end).
    bool IsInNextSeason(const DescriptionLink& link) const;
    bool IsInNextSeason(const ItemDescription& item) const;
    bool IsInNextSeason(const CardComponentDescription& card) const;

    // The expiry mark: an unowned, not free item of the current season that the next season
    // drops, within the season's warning days of its end, of which the user owns no part.
    bool ShouldShowWarning(const ItemDescription& item) const;
    // A snake skin of which the user owns a colour or a segment; an egg whose skin (or a part
    // of it) the user owns.
    bool HasSnakePart(const ItemDescription& item) const;
    // The card's first season id when it is of the current or a past season and lasts at least
    // into the current one; otherwise -1.
    int GetCardSeason(const CardComponentDescription& card) const;

    DateTime Now() const;

private:
    void OnUserReady(BrenmoorLocalUser* user);
    bool IsInNextSeasonAfterEnd(const ISeasonal& seasonal) const;

    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    IGameDateTime* gameDateTime_;
    std::vector<const CardSeasonDescription*> cardSeasons_;
    mutable const CardSeasonDescription* season_ = nullptr;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"CardSeasonManager"};
};

}  // namespace brenmoor
