/*
 * Shows and changes a player's progress from debug rows: chests, cards, counts, reward buckets,
 * offers, match counters, fan VIP, tasks and achievements. Rows with a dropdown collect
 * descriptions or groups, keep pointers to them and fill the dropdown with their names; rows with
 * a value write it into their text in Refresh. Overrides of ToggleButtonsImpl call the base class
 * and then pass the same state to the row's own input widget. Managers and clocks come from
 * MetaGameDebugServices and may be null, which the rows check for. Match counter rows keep each
 * other current through static events shared by all rows of a class.
 */
#include "devtools/MetaGameDebugEntries.h"

#include <algorithm>
#include <charconv>

#include "backend/services/IDebugService.h"
#include "core/app/GameConstants.h"
#include "core/localization/ILocalization.h"
#include "core/time/IGameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/items/Achievements.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CardDebugUtils.h"
#include "data/items/ItemComponents.h"
#include "data/items/MetaItems.h"
#include "data/items/PlayerItems.h"
#include "data/items/PredefinedRewards.h"
#include "data/items/QueuedChests.h"
#include "data/items/RequirementEnums.h"
#include "data/items/TaskBoard.h"
#include "data/items/TypedMessageBases.h"
#include "data/saves/Prefs.h"
#include "devtools/MetaGameDebugServices.h"
#include "engine/GameObject.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "meta/AchievementManager.h"
#include "meta/BattlePassManager.h"
#include "meta/ShopOfferManager.h"
#include "meta/shop/ShopOffers.h"
#include "social/FanVipManager.h"

namespace brenmoor {

namespace meta_game_debug_entries {

// "{0} ({1})" of a row's label and value.
std::string Labelled(const std::string& label, const std::string& value) { return label + " (" + value + ")"; }

// Replaces the options instead of adding to them, so a row can call this on every refresh without
// piling up duplicates.
void FillDropdown(engine::Dropdown* dropdown, const std::vector<std::string>& texts) {
    if (dropdown == nullptr) return;
    dropdown->ClearOptions();
    dropdown->AddOptions(texts);
}

void SetInteractable(engine::Selectable* widget, bool value) {
    if (widget != nullptr) widget->SetInteractable(value);
}

// Prefers the game's clock, which may differ from the system's, and uses system time only when no
// clock service exists. The day counter uses this local time, while offers start from NowUtc.
DateTime NowLocal() {
    if (IGameDateTime* clock = MetaGameDebugServices::Get().GameDateTime()) return clock->Now();
    return DateTime::Now();
}

DateTime NowUtc() {
    if (IGameDateTime* clock = MetaGameDebugServices::Get().GameDateTime()) return clock->NowUtc();
    return DateTime::UtcNow();
}

}  // namespace meta_game_debug_entries

using meta_game_debug_entries::FillDropdown;
using meta_game_debug_entries::Labelled;
using meta_game_debug_entries::SetInteractable;

// Succeeds only if everything between the surrounding blanks is one int: "12abc" and 99999999999
// both fail. On failure value keeps what the caller put there.
bool TryParseDebugInteger(const std::string& text, int& value) {
    // Surrounding blanks and a leading plus are allowed, as the toolkit's number parsing allows them.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    const auto last = text.find_last_not_of(" \t\r\n");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars takes no leading plus, so it is stepped over by hand: " +12 " gives 12. A lone
    // "+" and "+-5" are left as they are and fail in the parse.
    if (*begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
    int parsed = 0;
    auto [ptr, ec] = std::from_chars(begin, end, parsed);
    if (ec != std::errc() || ptr != end) return false;
    value = parsed;
    return true;
}

// Bad text and a typed 0 look the same here. A caller that must tell them apart uses
// TryParseDebugInteger, as the targeted offer row does.
int ParseDebugInteger(const std::string& text) {
    int value = 0;
    return TryParseDebugInteger(text, value) ? value : 0;
}

// ---- chests and stackable items ----

void AddChestDebugEntry::Start() {
    queuedChestItemDescriptions.clear();
    std::vector<std::string> names;
    for (const QueuedChestItemDescription& d : DescriptionDatabase::instance().FindDescriptions<QueuedChestItemDescription>()) {
        // Pointers and names are added in step, so a dropdown position is also the index of its
        // description. The pointers refer to the database's own objects, which must outlive the
        // row's use of them.
        queuedChestItemDescriptions.push_back(&d);
        names.push_back(d.name);
    }
    FillDropdown(chestDropdown, names);
}

void AddChestDebugEntry::ToggleButtonsImpl(bool enabled) {
    UserDebugEntry::ToggleButtonsImpl(enabled);
    SetInteractable(chestDropdown, enabled);
}

// Finds the lowest free chest slot. Slots count from 1 to 4: with 1, 2 and 4 taken the result is
// 3, and with all four taken it is -1, which callers must check before using it as a slot.
int AddChestDebugEntry::NextSlotIndex(const LocalUser& localUser) {
    for (int slot = 1; slot <= 4; ++slot) {
        bool taken = false;
        // The user's items are of mixed kinds, so the cast passes over those that are not queued
        // chests.
        for (const auto& item : localUser.items())
            if (const auto* chest = dynamic_cast<const QueuedChestItem*>(item.get()); chest && chest->slotIndex == slot)
                taken = true;
        if (!taken) return slot;
    }
    return -1;
}

template <class T>
void AddStackableItemDropDownDebugEntry<T>::Start() {
    itemDescriptions.clear();
    std::vector<std::string> names;
    for (const T& d : DescriptionDatabase::instance().FindDescriptions<T>()) {
        itemDescriptions.push_back(&d);
        names.push_back(d.name);
    }
    FillDropdown(itemDropdown, names);
}

template <class T>
void AddStackableItemDropDownDebugEntry<T>::ToggleButtonsImpl(bool enabled) {
    UserDebugEntry::ToggleButtonsImpl(enabled);
    SetInteractable(itemDropdown, enabled);
}

// The template's members are defined in this source file, so other sources can link only against
// types instantiated here. A row for another description type needs its own line.
template class AddStackableItemDropDownDebugEntry<PowerUpDescription>;

// ---- cards ----

void AddCustomizationItemsDebugEntry::AddCustomizationItems(bool includeInvalidSeason) {
    MetaGameDebugServices& services = MetaGameDebugServices::Get();
    BrenmoorLocalUser* localUser = services.LocalUser();
    // With no local user the method stops before the backend call too, so neither side changes
    // alone.
    if (localUser == nullptr) return;
    for (const ItemDescription& description : CardDebugUtils::FindAllCustomizationItemDescriptions()) {
        const auto* card = description.FindComponentDescription<CardComponentDescription>();
        // Only a card whose first season carries the invalid id is skipped. Descriptions without a
        // card component, and cards without a first season, are added whatever the flag says.
        if (!includeInvalidSeason && card != nullptr && card->firstSeason != nullptr &&
            card->firstSeason->id == GameConstants::INVALID_SEASON_ID)
            continue;
        localUser->FindOrCreateItem(description);
    }
    // The same change on the backend's side, so that the cards outlive a restart.
    if (IDebugService* debug = services.DebugService()) debug->UnlockItems(includeInvalidSeason);
}

// ---- counts ----

void AddItemCountDebugEntry::Refresh() {
    // A disabled row, or one without a user or item, leaves its text as it was instead of showing
    // a misleading 0.
    if (currentCountText == nullptr || !enabled() || user == nullptr || itemDescription == nullptr) return;
    currentCountText->text = std::to_string(user->GetItemCount(*itemDescription, false));
}

void SetItemCountDebugEntry::ToggleButtonsImpl(bool enabled) {
    UserDebugEntry::ToggleButtonsImpl(enabled);
    SetInteractable(inputField, enabled);
}

// Empty or unreadable input counts as 0, but a negative number passes through as typed, so the
// range is up to the caller.
int SetItemCountDebugEntry::GetCount() const {
    return inputField != nullptr ? ParseDebugInteger(inputField->text()) : 0;
}

// The amount is read from the text shown on the row, so that text must be a bare number; anything
// else gives 0.
int AddSnakeMasteryExpDebugFromInputEntry::experience() const {
    return countText != nullptr ? ParseDebugInteger(countText->text) : 0;
}

void BattlePassExperienceDebugEntry::ToggleButtonsImpl(bool enabled) {
    BattlePassManager* manager = MetaGameDebugServices::Get().BattlePass();
    // The row needs a battle pass to add experience to, so it stays off without one even when the
    // base class asks for it to be on. The combined result goes to both the buttons and the input.
    const bool effective = enabled && manager != nullptr && manager->battlePass() != nullptr;
    UserDebugEntry::ToggleButtonsImpl(effective);
    SetInteractable(amountInputField, effective);
}

// ---- the predefined-rewards bucket ----

void EmptyPredefinedRewardsBucketDebugEntry::Awake() {
    UserDebugEntry::Awake();
    // The bare label is saved before Refresh first writes over the text. Building on the shown
    // text instead would stack values, as in "Bucket (7) (6)".
    if (text != nullptr) label = text->text;
}

void EmptyPredefinedRewardsBucketDebugEntry::OnEnable() {
    // Refresh does nothing while description is null, so the lookup comes before the base class's
    // OnEnable.
    description = DescriptionDatabase::instance().FindDescription<PredefinedRewardsItemDescription>();
    UserDebugEntry::OnEnable();
}

void EmptyPredefinedRewardsBucketDebugEntry::Refresh() {
    if (text == nullptr || description == nullptr) return;
    const auto* predefined = dynamic_cast<const PredefinedRewardsItemDescription*>(description);
    auto* item = user != nullptr ? user->FindItem<PredefinedRewardsItem>(description->id) : nullptr;
    std::string value;
    // A user who holds the bucket sees what is left in it, or "empty". Without the item the
    // description's total is shown, so a total of 20 reads "Bucket (20)" before the item exists
    // and "Bucket (7)" once 7 entries remain.
    if (item != nullptr)
        value = item->IsEmpty() ? "empty" : std::to_string(item->entriesRemaining());
    else
        value = std::to_string(predefined != nullptr ? predefined->GetTotalRewardsCount() : 0);
    text->text = Labelled(label, value);
}

// ---- the targeted offer ----

void ForceTargetedOfferDebugEntry::ToggleButtonsImpl(bool enabled) {
    UserDebugEntry::ToggleButtonsImpl(enabled);
    SetInteractable(shopOfferInputField, enabled);
}

// Checks the typed id step by step and reports the first failure: not an integer, no such shop
// offer, or not a targeted one. Nothing belonging to the user is changed until all three checks
// have passed.
void ForceTargetedOfferDebugEntry::OnSkipClick() {
    auto show = [this](const std::string& message) {
        if (feedbackText != nullptr) feedbackText->text = message;
    };
    const std::string input = shopOfferInputField != nullptr ? shopOfferInputField->text() : std::string();
    int id = 0;
    if (!TryParseDebugInteger(input, id)) {
        show("Id must be an integer");
        return;
    }
    const auto* description = dynamic_cast<const ShopOfferItemDescription*>(
        DescriptionDatabase::instance().FindDescription(id, engine::ClassOf<ShopOfferItemDescription>()));
    if (description == nullptr) {
        show("Couldn't find shop offer");
        return;
    }
    if (!ShopOfferManager::IsTargetedOffer(*description)) {
        show("Shop offer is not targeted");
        return;
    }
    MetaGameDebugServices& services = MetaGameDebugServices::Get();
    ShopOfferManager* manager = services.ShopOffers();
    // The row's own user comes first; the service's local user is only a fallback.
    BrenmoorLocalUser* localUser = user != nullptr ? user : services.LocalUser();
    if (manager == nullptr || localUser == nullptr) return;
    // A targeted offer already held is removed whatever its id, and before the new one is created,
    // since the same search afterwards could pick the new offer.
    if (auto* held = localUser->FindItem<ShopOfferItem>(
            [](ShopOfferItem& item) { return ShopOfferManager::IsTargetedOffer(item); }))
        localUser->TryRemoveItem(held);
    ShopOfferItem* offer = manager->CreateAndStartShopOffer(*description, meta_game_debug_entries::NowUtc());
    show("Success (" + (offer != nullptr ? offer->name() : std::string()) + ")");
}

// ---- match counters ----

engine::Event<>& GamesPlayedDebugEntry::Updated() {
    // One event is shared by all rows of this class, so a single Invoke refreshes every subscribed
    // counter. As a function-local static it is built on first use, which avoids depending on the
    // initialisation order of other statics.
    static engine::Event<> updated;
    return updated;
}

void GamesPlayedDebugEntry::Awake() {
    UserDebugEntry::Awake();
    if (text != nullptr) label = text->text;
}

void GamesPlayedDebugEntry::ToggleButtonsImpl(bool enabled) {
    UserDebugEntry::ToggleButtonsImpl(enabled);
    // This can run many times while the row is shown; the IsActive check keeps it to one
    // subscription, and so to one Refresh per event.
    if (enabled && !updated_.IsActive()) updated_ = Updated().Subscribe([this] { Refresh(); });
}

void GamesPlayedDebugEntry::OnDisable() {
    // The callback captures this, so the subscription is given up whenever the row is disabled;
    // the next enabling subscribes again.
    updated_ = engine::Subscription();
    UserDebugEntry::OnDisable();
}

void GamesPlayedDebugEntry::Refresh() {
    if (text == nullptr) return;
    // Without a user or statistics the count reads 0, and otherwise it covers just this row's
    // gameMode.
    const GameStatisticsItem* stats = user != nullptr ? user->gameStatisticsItem() : nullptr;
    text->text = Labelled(label, std::to_string(stats != nullptr ? stats->GetMatchesPlayed(gameMode) : 0));
}

engine::Event<int>& GamesPlayedTodayDebugEntry::UpdatedEvent() {
    // Unlike the event of GamesPlayedDebugEntry, this one carries the new count, so listeners show
    // it without reading the preference again.
    static engine::Event<int> updated;
    return updated;
}

void GamesPlayedTodayDebugEntry::OnEnable() {
    // Relies on OnDisable having put the bare label back. Otherwise a second enabling would take
    // "Today (3)" as the label and show "Today (3) (4)".
    if (text != nullptr) label = text->text;
    Refresh(Prefs::GetInt(PrefName::GamesPlayedToday, 0));
    updated_ = UpdatedEvent().Subscribe([this](int value) { Refresh(value); });
}

void GamesPlayedTodayDebugEntry::OnDisable() {
    if (text != nullptr) text->text = label;
    updated_ = engine::Subscription();
}

void GamesPlayedTodayDebugEntry::Refresh(int value) {
    if (text != nullptr) text->text = Labelled(label, std::to_string(value));
}

void GamesPlayedTodayDebugEntry::OnPointerDown(engine::PointerEventData&) { OnPress(); }

// Adds count to the stored number, or to 0 when the stored date is missing or at least 24 hours
// old. With 5 stored and a count of 3, a date two hours back gives 8, and one thirty hours back
// gives 3.
void GamesPlayedTodayDebugEntry::OnPress() {
    int32_t stored = Prefs::GetInt(PrefName::GamesPlayedToday, 0);
    const std::optional<DateTime> date = Prefs::GetDateTime(PrefName::GamesPlayedTodayDate);
    const DateTime now = meta_game_debug_entries::NowLocal();
    // The period is 24 hours from the stored date, not the calendar day. The date is written only
    // when a new period starts, so further presses do not extend the current one.
    if (!date || (now - *date).TotalDays() >= 1.0) {
        Prefs::SetDateTime(PrefName::GamesPlayedTodayDate, now);
        stored = 0;
    }
    // The sum is taken in 64 bits because overflow of a signed int is undefined; clamping then
    // holds it at the int limits, so 2147483647 plus 1 stays 2147483647.
    const int64_t sum = static_cast<int64_t>(stored) + count;
    const int32_t value = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    Prefs::SetInt(PrefName::GamesPlayedToday, value);
    // Rows are told after the preference is stored, so what they show and what is saved agree.
    UpdatedEvent().Invoke(value);
}

// Sends a value to the shown rows without touching the preferences; the caller is responsible for
// having stored or deleted them.
void GamesPlayedTodayDebugEntry::ForceUpdate(int value) {
    if (!UpdatedEvent().Empty()) UpdatedEvent().Invoke(value);
}

void ResetGamesPlayedTodayDebugEntry::OnPointerDown(engine::PointerEventData&) { OnPress(); }

void ResetGamesPlayedTodayDebugEntry::OnPress() {
    Prefs::DeletePref(PrefName::GamesPlayedToday);
    // With the date gone as well, the next OnPress of a counter row begins a new period from 0.
    Prefs::DeletePref(PrefName::GamesPlayedTodayDate);
    GamesPlayedTodayDebugEntry::ForceUpdate(0);
}

// ---- fan VIP ----

void MarkFanVipDebugEntry::Awake() {
    UserDebugEntry::Awake();
    fanVipManager = MetaGameDebugServices::Get().FanVip();
}

void MarkFanVipDebugEntry::Start() {
    tiers.clear();
    std::vector<std::string> names;
    for (FanVipTier tier : {FanVipTier::Normal, FanVipTier::Diamond}) {
        // Tier values are kept in the order of the names, so the dropdown position finds the tier
        // even if the enum's numbers are not consecutive.
        tiers.push_back(static_cast<int>(tier));
        names.emplace_back(engine::EnumName(tier));
    }
    FillDropdown(tierDropdown, names);
    // Subscribed from Start until OnDestroy, not per enabling, so the containers follow VIP
    // changes for the row's whole life. The manager was fetched in Awake, which runs earlier.
    if (fanVipManager != nullptr) changed_ = fanVipManager->ChangedEvent.Subscribe([this] { Refresh(); });
}

void MarkFanVipDebugEntry::OnDestroy() {
    changed_ = engine::Subscription();
    UserDebugEntry::OnDestroy();
}

void MarkFanVipDebugEntry::ToggleButtonsImpl(bool enabled) {
    UserDebugEntry::ToggleButtonsImpl(enabled);
    SetInteractable(tierDropdown, enabled);
}

void MarkFanVipDebugEntry::Refresh() {
    // Holding a FanVipItem of whichever tier counts, and exactly one of the two containers is
    // switched on.
    const bool holds = user != nullptr && user->FindItem<FanVipItem>() != nullptr;
    if (markContainer != nullptr) markContainer->SetActive(!holds);
    if (removeContainer != nullptr) removeContainer->SetActive(holds);
}

// ---- tasks ----

void ProgressTaskDebugEntry::Refresh() {
    if (slotDropdown == nullptr) return;
    std::vector<std::string> names;
    TaskBoardItem* board = user != nullptr ? user->taskBoardItem() : nullptr;
    const size_t slots = board != nullptr ? board->slots.size() : 0;
    // Labels count from 1 while positions count from 0, so "Slot 1" is option 0 and slots[0].
    // Without a board the dropdown is emptied.
    for (size_t i = 0; i < slots; ++i) names.push_back("Slot " + std::to_string(i + 1));
    FillDropdown(slotDropdown, names);
}

// ---- achievements ----

void AchievementDebugEntryBase::Awake() {
    // A strict "comes before" test, as the standard sorts require: equal groups give false both
    // ways. Both pointers are dereferenced, so null groups must not reach it.
    comparer = [](const AchievementGroup* a, const AchievementGroup* b) {
        return AchievementCompareUtils::CompareGroups(*a, *b) < 0;
    };
}

engine::Button* AchievementDebugEntryBase::FirstButton() const {
    return gameObject().GetComponentInChildren<engine::Button>(true);
}

// Takes the addresses of the manager's groups, so it has to run again if the manager rebuilds
// them. A null manager leaves an empty list, and -1 asks for no preselected group.
void AchievementDebugEntryBase::TakeGroups(AchievementManager* manager) {
    achievementGroups.clear();
    if (manager != nullptr)
        for (AchievementGroup& group : manager->achievementGroups()) achievementGroups.push_back(&group);
    Refresh(-1);
}

void AchievementDebugEntryBase::Refresh(int value) {
    if (achievementGroupDropdown == nullptr) return;
    ILocalization* localization = ILocalization::instance();
    std::vector<std::string> names;
    for (const AchievementGroup* group : achievementGroups) {
        // Groups rejected by Lists get no option, so a dropdown position may differ from the index
        // in achievementGroups: with A, B and C where B is left out, option 1 is C but
        // achievementGroups[1] is B.
        if (group == nullptr || !Lists(*group)) continue;
        const std::string name = group->name();
        // Without a localisation the untranslated name is shown, so the list still works.
        names.push_back(localization != nullptr ? localization->Get(name) : name);
    }
    FillDropdown(achievementGroupDropdown, names);
    achievementGroupDropdown->SetValueWithoutNotify(value);
}

void CompleteAchievementDebugEntry::OnEnable() {
    SetInteractable(FirstButton(), false);
    TakeGroups(MetaGameDebugServices::Get().Achievements());
}

void ProgressAchievementDebugEntry::OnEnable() {
    SetInteractable(FirstButton(), false);
    SetEnabled(false);
    TakeGroups(MetaGameDebugServices::Get().Achievements());
}

// Keeps groups that still have something to progress; one with no available achievement, or whose
// available one is completed, is left out of the dropdown.
bool ProgressAchievementDebugEntry::Lists(const AchievementGroup& group) const {
    const Achievement* available = group.availableAchievement();
    return available != nullptr && !available->isCompleted();
}

// Uses the row's own achievementManager member, where the two rows above ask the services for
// theirs.
void ResetAchievementDebugEntry::OnEnable() { TakeGroups(achievementManager); }

}  // namespace brenmoor
