/*
 * Loads leaderboards through the controllers in `LeaderboardServices` and turns the results into
 * rows. A season panel shows its loading panel, cancels what `state` still has pending, asks its
 * controller for a board and passes the answer to its ranked list, which sorts it and builds the
 * rows in a coroutine. The hall of fame takes a similar path but builds one block per season, with
 * that season's rows inside. The tab flags keep a repeated toggle event from loading again, and
 * disabling a panel resets them and cancels the load.
 */
#include "menus/leaderboards/SeasonLeaderboardPanels.h"

#include <algorithm>
#include <exception>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/requests/WebServiceRequest.h"
#include "core/app/FrameTimer.h"
#include "core/localization/ILocalization.h"
#include "data/costs/CardSeasonDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/IFriendsData.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/leaderboards/LeaderboardEntry.h"
#include "meta/BaseLeaderboardController.h"
#include "meta/CardSeasonManager.h"
#include "meta/GlobalLeaderboardController.h"
#include "ui/menus/MenuUtils.h"

namespace brenmoor {

namespace {

// An unset source and a source that returns null come out the same, so callers have one null check
// to make.
CardSeasonManager* LeaderboardSeasons() {
    const auto& source = LeaderboardServices::Get().cardSeasonManager;
    return source ? source() : nullptr;
}

std::string SeasonCounterText(int seasonId) {
    ILocalization* localization = ILocalization::instance();
    if (localization == nullptr) return std::to_string(seasonId);
    // The token has to be set before the text is fetched, since the replacement happens in that
    // second call.
    localization->SetReplacementToken("Season", std::to_string(seasonId));
    return localization->GetWithReplacementTokens("SeasonCounter");
}

// Rows for scores in the order given, with dense ranks; the last selected row, or none.
template <typename Score>
engine::RectTransform* BuildLeaderboardRows(const std::vector<const Score*>& scores, const std::vector<std::string>& templates,
                                 engine::Transform& parent) {
    std::vector<int> points;
    points.reserve(scores.size());
    for (const Score* score : scores) points.push_back(score->points);
    // Ranks are worked out for the whole list up front, so `ranks[i]` belongs to `scores[i]` and a
    // row skipped below does not shift the numbers of the others.
    const std::vector<int> ranks = DenseRanks(points);
    const std::string localUserId = LeaderboardLocalUserId();
    engine::RectTransform* selected = nullptr;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        engine::GameObject* row = engine::Templates::Get().TryInstantiate(TemplateForRank(templates, ranks[i]), &parent);
        auto* entry = row != nullptr ? row->GetComponent<LeaderboardEntry>() : nullptr;
        if (entry == nullptr) continue;
        // Without a local user id no row is marked; otherwise a score with an empty id would
        // match.
        const bool isSelected = !localUserId.empty() && scores[i]->GetUserId() == localUserId;
        entry->SetLeaderboardEntry(ranks[i], *scores[i], isSelected, false, false);
        if (isSelected) selected = row->GetComponent<engine::RectTransform>();
    }
    return selected;
}

}  // namespace

// ---------------------------------------------------------------- ranked list

bool BaseTokenLeaderboardPanel::ShouldDestroyEntry(const engine::GameObject& child) const {
    return child.GetComponent<LeaderboardEntry>() != nullptr;
}

void BaseTokenLeaderboardPanel::SetLeaderboard(const SocialLeaderboardResultNode* leaderboard) {
    // A build still waiting for its next frame must end first, or it would go on adding the
    // previous board's rows to this one.
    StopCoroutine(build_);
    // Holds for the early returns below: a board without rows counts as built.
    built_ = true;
    engine::RectTransform* content = scrollRect != nullptr ? scrollRect->content : nullptr;
    if (content == nullptr) return;
    // Held in a vector of its own, because destroying a child changes the parent's list during the
    // loop. Only objects that `ShouldDestroyEntry` accepts go; other content of the scroll area
    // stays.
    const std::vector<engine::Transform*> children = content->transform().children();
    for (engine::Transform* child : children)
        if (ShouldDestroyEntry(child->gameObject())) engine::DestroyImmediate(&child->gameObject());
    if (leaderboard == nullptr || !leaderboard->scores || leaderboard->scores->empty()) return;
    // These are plain pointers into `leaderboard`, which still owns the nodes, so it has to
    // outlive the build, and that may span several frames.
    std::vector<const SocialLeaderboardNode*> scores;
    for (const auto& score : *leaderboard->scores)
        if (score) scores.push_back(score.get());
    // Highest points first. Being stable, the sort leaves equal scores in the order received: A
    // 50, B 80, C 50 becomes B, A, C.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const SocialLeaderboardNode* a, const SocialLeaderboardNode* b) { return a->points > b->points; });
    // Cleared before the start, so that a build that finishes within `StartCoroutine` is not
    // marked unfinished afterwards.
    built_ = false;
    build_ = StartCoroutine(BuildRows(std::move(scores)));
}

engine::Routine BaseTokenLeaderboardPanel::BuildRows(std::vector<const SocialLeaderboardNode*> scores) {
    std::vector<int> points;
    points.reserve(scores.size());
    for (const SocialLeaderboardNode* score : scores) points.push_back(score->points);
    const std::vector<int> ranks = DenseRanks(points);
    const std::string localUserId = LeaderboardLocalUserId();
    const auto& timerSource = LeaderboardServices::Get().frameTimer;
    const FrameTimer* timer = timerSource ? timerSource() : nullptr;
    engine::RectTransform* selected = nullptr;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // Checked before each row, and not again after the wait, so every resumed frame makes at
        // least one attempt at a row even if it is already over budget. Without a timer the rows
        // are all made in one go.
        if (timer != nullptr && timer->ElapsedMilliseconds() >= FRAME_BUDGET_MS) co_await engine::NextFrame{};
        // The scroll area may have changed during the wait, so it is looked up again for each row.
        if (scrollRect == nullptr || scrollRect->content == nullptr) co_return;
        engine::GameObject* row = engine::Templates::Get().TryInstantiate(TemplateForRank(entryTemplates, ranks[i]),
                                                                          &scrollRect->content->transform());
        auto* entry = row != nullptr ? row->GetComponent<LeaderboardEntry>() : nullptr;
        if (entry == nullptr) continue;
        const bool isSelected = !localUserId.empty() && scores[i]->GetUserId() == localUserId;
        entry->SetLeaderboardEntry(ranks[i], *scores[i], isSelected, false, false);
        if (isSelected) selected = row->GetComponent<engine::RectTransform>();
    }
    // Set before the wait below: the rows are complete here, and only the centring is left.
    built_ = true;
    if (selected != nullptr) {
        // Centring needs the row's final place, so it waits for the end of the frame rather than
        // measuring a row just created.
        co_await engine::EndOfFrame{};
        if (scrollRect != nullptr) MenuUtils::CenterVerticallyOnScrollRect(*selected, *scrollRect);
    }
}

// ---------------------------------------------------------------- season panels

void BaseSeasonLeaderboardPanel::OnEnable() {
    CardSeasonManager* seasons = LeaderboardSeasons();
    const CardSeasonDescription* season = seasons != nullptr ? seasons->season() : nullptr;
    // The label is set even for a hidden season; with no season at all it shows number 0.
    if (seasonTabLabel != nullptr) seasonTabLabel->text = SeasonCounterText(season != nullptr ? season->seasonId : 0);
    // A visible season opens on the seasonal board; a hidden or absent one falls through to the
    // all-time board.
    if (season != nullptr && !season->hide) {
        LoadSeasonal();
        return;
    }
    if (allTimeToggle != nullptr && !allTimeToggle->isOn()) {
        allTimeToggle->SetIsOn(true);  // its handler loads the all-time board
    } else if (!allTimeSelected) {
        // Reached with no toggle, or with one already on, where there is no switch to trigger the
        // load. The flag is set first, so a later "on" event does not load the same board again.
        allTimeSelected = true;
        LoadAllTime();
    }
}

void BaseSeasonLeaderboardPanel::OnDisable() {
    // Cleared so that the next time the panel is enabled its tabs count as newly chosen and load
    // again.
    allTimeSelected = false;
    seasonalSelected = false;
    TryCancelLoad();
}

void BaseSeasonLeaderboardPanel::OnSeasonalToggleValueChanged(bool isOn) {
    // Loads only on the change from off to on: a second `true` finds the flag set and does
    // nothing, while a `false` resets it for the next choice.
    if (isOn && !seasonalSelected) LoadSeasonal();
    seasonalSelected = isOn;
}

void BaseSeasonLeaderboardPanel::OnAllTimeToggleValueChanged(bool isOn) {
    if (isOn && !allTimeSelected) LoadAllTime();
    allTimeSelected = isOn;
}

void BaseSeasonLeaderboardPanel::ToggleBoard(bool loading) {
    // The loading panel and the ranked list are shown in turn, never both.
    if (loadingPanel != nullptr) loadingPanel->SetActive(loading);
    if (tokenLeaderboardPanel != nullptr) tokenLeaderboardPanel->gameObject().SetActive(!loading);
}

void BaseSeasonLeaderboardPanel::TryCancelLoad() {
    if (state == nullptr || state->request() == nullptr) return;
    // Cancelled while `state` still holds the request. The setter takes the refresh time along
    // with it, so the old time is passed back unchanged.
    state->request()->Cancel();
    // Cleared, so that it is cancelled only once.
    state->request(nullptr, state->lastRefreshTime());
}

std::function<void(const SocialLeaderboardResultNode*)> BaseSeasonLeaderboardPanel::LoadedCallback() {
    // An answer can arrive after the panel is destroyed; the weak reference then yields null and
    // the answer is dropped.
    engine::WeakRef<BaseSeasonLeaderboardPanel> self = this;
    return [self](const SocialLeaderboardResultNode* board) {
        if (BaseSeasonLeaderboardPanel* panel = self.Get()) panel->OnLoaded(board);
    };
}

void BaseSeasonLeaderboardPanel::LoadSeasonal() {
    // The order matters. The loading view comes first, so an answer given during the controller
    // call can still switch it off, and the old request is cancelled before `state` is pointed at
    // the new one.
    ToggleBoard(true);
    TryCancelLoad();
    BaseLeaderboardController* controller = leaderboardController();
    // `state` points at an object the controller hands out by reference; the panel does not own
    // it.
    state = controller != nullptr ? &controller->GetSeasonLeaderboard(LoadedCallback()) : nullptr;
}

void BaseSeasonLeaderboardPanel::LoadAllTime() {
    ToggleBoard(true);
    TryCancelLoad();
    BaseLeaderboardController* controller = leaderboardController();
    state = controller != nullptr ? &controller->GetAllTimeLeaderboard(LoadedCallback()) : nullptr;
}

void BaseSeasonLeaderboardPanel::OnLoaded(const SocialLeaderboardResultNode* leaderboard) {
    // The list is made visible before it gets its rows, so its coroutine starts on an active
    // object. A null board also ends the loading view and leaves the list empty.
    ToggleBoard(false);
    if (tokenLeaderboardPanel != nullptr) tokenLeaderboardPanel->SetLeaderboard(leaderboard);
}

void BaseSeasonLeaderboardPanel::Refresh() {
    // A state with a season means the seasonal board was the last one asked for. Anything else,
    // including no state yet, reloads the all-time board.
    if (state != nullptr && state->season() != nullptr)
        LoadSeasonal();
    else
        LoadAllTime();
}

BaseLeaderboardController* GlobalSeasonLeaderboardPanel::leaderboardController() const {
    const auto& source = LeaderboardServices::Get().globalController;
    return source ? source() : nullptr;
}

BaseLeaderboardController* RegionalSeasonLeaderboardPanel::leaderboardController() const {
    const auto& source = LeaderboardServices::Get().regionalController;
    return source ? source() : nullptr;
}

BaseLeaderboardController* FriendsSeasonLeaderboardPanel::leaderboardController() const {
    const auto& source = LeaderboardServices::Get().friendsController;
    return source ? source() : nullptr;
}

void FriendsSeasonLeaderboardPanel::OnEnable() {
    BaseSeasonLeaderboardPanel::OnEnable();
    const auto& source = LeaderboardServices::Get().friends;
    friends = source ? source() : nullptr;
    if (friends == nullptr) return;
    // The handlers capture `this`, so the subscriptions must end with `OnDisable`. Which friend
    // changed does not matter, as the whole board is loaded again.
    friendAdded_ = friends->FriendAddedEvent.Subscribe([this](const std::string&) { Refresh(); });
    friendRemoved_ = friends->FriendRemovedEvent.Subscribe([this](const std::string&) { Refresh(); });
}

void FriendsSeasonLeaderboardPanel::OnDisable() {
    BaseSeasonLeaderboardPanel::OnDisable();
    // No friends source at enabling means nothing was subscribed.
    if (friends == nullptr) return;
    friendAdded_.Unsubscribe();
    friendRemoved_.Unsubscribe();
}

void GlobalSeasonLeaderboardPanel::ToggleBoard(bool loading) {
    BaseSeasonLeaderboardPanel::ToggleBoard(loading);
    // Runs both when a load starts and when a board arrives, so the hall of fame gives way to
    // whichever of the other tabs is chosen.
    if (hallOfFame != nullptr && hallOfFame->gameObject().activeSelf()) hallOfFame->gameObject().SetActive(false);
}

void GlobalSeasonLeaderboardPanel::OnDisable() {
    hallOfFameSelected = false;
    BaseSeasonLeaderboardPanel::OnDisable();
}

void GlobalSeasonLeaderboardPanel::OnHallOfFameToggleValueChanged(bool isOn) {
    if (isOn && !hallOfFameSelected) LoadHallOfFame();
    hallOfFameSelected = isOn;
}

void GlobalSeasonLeaderboardPanel::LoadHallOfFame() {
    // Hides the ranked list and an earlier hall of fame alike while the new one loads.
    ToggleBoard(true);
    TryCancelLoad();
    const auto& source = LeaderboardServices::Get().globalController;
    GlobalLeaderboardController* controller = source ? source() : nullptr;
    if (controller == nullptr) {
        state = nullptr;
        return;
    }
    engine::WeakRef<GlobalSeasonLeaderboardPanel> self = this;
    state = &controller->GetHallOfFame([self](const HallOfFameLeaderboardResultNode* node) {
        if (GlobalSeasonLeaderboardPanel* panel = self.Get()) panel->OnLoadHallOfFame(node);
    });
}

void GlobalSeasonLeaderboardPanel::OnLoadHallOfFame(const HallOfFameLeaderboardResultNode* hallOfFameNode) {
    // `ToggleBoard(false)` would bring back the ranked list, so only the loading panel is switched
    // off here.
    if (loadingPanel != nullptr) loadingPanel->SetActive(false);
    if (hallOfFame != nullptr && hallOfFameNode != nullptr) hallOfFame->SetLeaderboards(*hallOfFameNode);
}

// ---------------------------------------------------------------- hall of fame

void HallOfFamePanel::SetLeaderboards(const HallOfFameLeaderboardResultNode& hallOfFame) {
    // `ToggleBoard` has hidden this object, and it is shown again before the blocks are made,
    // since each block starts a coroutine.
    gameObject().SetActive(true);
    if (entriesContainer == nullptr) return;
    const std::vector<engine::Transform*> children = entriesContainer->children();
    for (engine::Transform* child : children) engine::DestroyImmediate(&child->gameObject());
    if (!hallOfFame.seasons) return;
    std::vector<const HallOfFameLeaderboardSeasonNode*> seasons;
    for (const auto& season : *hallOfFame.seasons)
        if (season) seasons.push_back(season.get());
    // Latest season first: ids 3, 5, 4 come out as 5, 4, 3.
    std::stable_sort(seasons.begin(), seasons.end(),
                     [](const auto* a, const auto* b) { return a->seasonId > b->seasonId; });
    for (const HallOfFameLeaderboardSeasonNode* season : seasons) {
        engine::GameObject* block = engine::Templates::Get().TryInstantiate(seasonTemplate, entriesContainer);
        auto* entry = block != nullptr ? block->GetComponent<HallOfFameSeasonEntry>() : nullptr;
        if (entry == nullptr) continue;
        // Must be set before `Initialize`, which starts the coroutine that reads it.
        entry->scrollRect = scrollRect;
        entry->Initialize(*season);
    }
}

void HallOfFameSeasonEntry::Initialize(const HallOfFameLeaderboardSeasonNode& season) {
    // The id sent serves as the key of a season description, whose own `seasonId` is the number to
    // show. Without a database or a match the sent id stays.
    int shownId = season.seasonId;
    if (DescriptionDatabase::HasInstance()) {
        try {
            if (const auto* description =
                    DescriptionDatabase::instance().FindDescription<CardSeasonDescription>(season.seasonId))
                shownId = description->seasonId;
        } catch (const std::exception&) {
            // An id that names no card season shows as sent.
        }
    }
    if (title != nullptr) title->text = SeasonCounterText(shownId);
    // Unlike the ranked list, the scores are not sorted here: rows and ranks follow the order in
    // which they were sent.
    std::vector<const HallOfFameLeaderboardSeasonScoreNode*> scores;
    if (season.scores)
        for (const auto& score : *season.scores)
            if (score) scores.push_back(score.get());
    if (entriesContainer != nullptr) {
        const std::vector<engine::Transform*> children = entriesContainer->children();
        for (engine::Transform* child : children) engine::DestroyImmediate(&child->gameObject());
        BuildLeaderboardRows(scores, entryTemplates, *entriesContainer);
    }
    // Judged by the usable scores, so a list that holds nothing but null entries also shows the
    // empty text.
    if (emptyText != nullptr) emptyText->SetActive(scores.empty());
    // Ends the fit of an earlier `Initialize`, whose rows have just been destroyed.
    StopCoroutine(fit_);
    fit_ = StartCoroutine(FitAndCentre());
}

engine::Routine HallOfFameSeasonEntry::FitAndCentre() {
    // The new rows count towards the container's height only once they are laid out, so measuring
    // waits for the end of the frame.
    co_await engine::EndOfFrame{};
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    auto* container = entriesContainer != nullptr ? entriesContainer->gameObject().GetComponent<engine::RectTransform>()
                                                  : nullptr;
    if (own == nullptr || container == nullptr) co_return;
    // The block grows to hold its rows plus the space above them. The container's offset is
    // negative when it hangs below the top: height 300 at -60 gives 300 + 60 = 360.
    own->sizeDelta.y = container->rect().size.y - container->anchoredPosition.y;
    if (scrollRect == nullptr || entriesContainer->children().empty()) co_return;
    if (auto* first = entriesContainer->children().front()->gameObject().GetComponent<engine::RectTransform>())
        MenuUtils::CenterVerticallyOnScrollRect(*first, *scrollRect);
}

void HallOfFameVisibility::Awake() {
    CardSeasonManager* seasons = LeaderboardSeasons();
    // Asked only once, at `Awake`; no season manager counts as no previous season.
    if (seasons == nullptr || seasons->previousSeasons().empty()) gameObject().SetActive(false);
}

void RegionalLeaderboardTab::OnEnable() {
    if (flagContainer == nullptr) return;
    // `OnEnable` runs each time the tab is shown, so the earlier icon is removed first or the
    // flags would pile up.
    const std::vector<engine::Transform*> children = flagContainer->children();
    for (engine::Transform* child : children) engine::DestroyImmediate(&child->gameObject());
    const auto& source = LeaderboardServices::Get().localUserFlag;
    // With no source or no flag the container simply stays empty.
    if (const FlagDescription* flag = source ? source() : nullptr) flag->CreateIcon(*flagContainer);
}

void LeaderboardSeasonVisibility::Awake() {
    CardSeasonManager* seasons = LeaderboardSeasons();
    const CardSeasonDescription* season = seasons != nullptr ? seasons->season() : nullptr;
    // Having no current season hides the object just as a hidden season does.
    if (season == nullptr || season->hide) gameObject().SetActive(false);
}

}  // namespace brenmoor
