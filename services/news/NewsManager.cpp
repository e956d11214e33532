/*
 * Filters, sorts and caches the news for the local user and remembers which items were read. The
 * user-ready event supplies the user and takes the service's items, or waits for them; until there
 * are items, news() returns null. The filtered list is built on the first news() call after a
 * reset, and a new user, newly arrived items or a language change resets it. Counting, automatic
 * opening and the menu analytics go through news(), so they share one list and one order.
 */
#include "services/news/NewsManager.h"

#include <algorithm>

#include "core/app/GameActionQueue.h"
#include "core/localization/ILocalization.h"
#include "core/time/GameDateTime.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "data/items/TutorialItems.h"
#include "data/saves/Prefs.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsEventName.h"
#include "services/analytics/AnalyticsEventParameter.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/news/NewsService.h"

namespace brenmoor {

namespace {
// One opener serves the whole process. It is constructed on first use, so SetMenuOpener works
// however early it is called.
ShowNewsGameAction::MenuOpener& StoredMenuOpener() {
    static ShowNewsGameAction::MenuOpener opener;
    return opener;
}
}  // namespace

void ShowNewsGameAction::SetMenuOpener(MenuOpener opener) { StoredMenuOpener() = std::move(opener); }

void ShowNewsGameAction::Start() {
    // Once the opener returns true, the menu holds this action and has to call End. With no
    // opener, or one returning false, no menu would do so, and the action ends itself.
    if (StoredMenuOpener() && StoredMenuOpener()(*this)) return;
    End();
}

NewsManager::NewsManager(IMainController& mainController, NewsService* newsService, ILocalization* localization,
                         GameActionQueue* gameActionQueue, engine::Event<>* languageLoaded, IGameDateTime* gameDateTime)
    : mainController_(&mainController),
      newsService_(newsService),
      localization_(localization),
      gameActionQueue_(gameActionQueue),
      gameDateTime_(gameDateTime) {
    // A missing or unreadable state is an empty one.
    newsState_ = Prefs::ReadRecord<NewsState>(Prefs::GetString(PrefName::NewsState).value_or("{}")).value_or(NewsState{});
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    // The language decides which items are valid, so the list is dropped here and filtered again
    // on the next news() call.
    if (languageLoaded != nullptr) languageLoaded_ = languageLoaded->Subscribe([this] { news_.reset(); });
}

void NewsManager::Destroy() {
    journal_.Destroyed();
    userReady_.Unsubscribe();
    newsReady_.Unsubscribe();
    languageLoaded_.Unsubscribe();
    // The tear-down frees the user next: a destroyed manager holds nothing of it.
    localUser_ = nullptr;
}

void NewsManager::OnUserReady(BrenmoorLocalUser* user) {
    if (user == nullptr) return;
    localUser_ = user;
    news_.reset();
    if (newsService_ == nullptr) return;
    if (newsService_->news == nullptr) {
        // The user can become ready again while the items are still awaited; this check keeps it
        // to one subscription.
        if (!newsReady_.IsActive())
            newsReady_ = newsService_->NewsReadyEvent.Subscribe([this](const std::vector<NewsItemNode>*) {
                // The service also raises this event, with null, after a load that found no items.
                // The subscription then stays for a later load.
                if (newsService_->news == nullptr) return;
                newsReady_.Unsubscribe();
                newsItemNodes_ = newsService_->news;
                news_.reset();
            });
        return;
    }
    newsReady_.Unsubscribe();
    // The pointer shares ownership, so these items stay alive when the service puts a newly read
    // list in its place.
    newsItemNodes_ = newsService_->news;
}

const std::vector<NewsItemNode>* NewsManager::news() {
    if (newsItemNodes_ == nullptr) return nullptr;
    if (!news_) UpdateNews();
    // The result points into news_, so it is valid only until the next reset; callers should ask
    // again and not store it.
    return &*news_;
}

void NewsManager::UpdateNews() {
    // The list is created before the user check, so that without a user news() still has an empty
    // list to point to.
    news_.emplace();
    if (localUser_ == nullptr) return;
    const int32_t language =
        NewsLanguage::FromCode(localization_ != nullptr ? localization_->languageCode() : std::string("en"));
    // The injected clock comes first, then the global game clock, and the system's UTC time only
    // when neither exists.
    IGameDateTime* clock = gameDateTime_ != nullptr ? gameDateTime_ : GameDateTime::instance;
    const int64_t now = clock != nullptr ? clock->NowUtc().Ticks() : DateTime::UtcNow().Ticks();
    BrenmoorRequirementContext context(*localUser_);
    for (const NewsItemNode& item : *newsItemNodes_)
        if (IsValid(item, language, now) && item.requirement.IsSatisfied(context)) news_->push_back(item);
    // The sort is stable, so dated items with the same publication time keep their order from the
    // news file.
    std::stable_sort(news_->begin(), news_->end(), &NewsManager::ComesBefore);
}

bool NewsManager::IsValid(const NewsItemNode& item, int32_t language, int64_t nowTicks) const {
    if (item.FindLocalization(language) == nullptr) return false;
    // Both limits are inclusive: with publication at tick 100 and expiry at 200, the item shows
    // from 100 through 200. A missing date leaves its side open.
    if (item.publishedDate.HasValue && item.publishedDate.Ticks > nowTicks) return false;
    if (item.expiryDate.HasValue && item.expiryDate.Ticks < nowTicks) return false;
    return true;
}

bool NewsManager::ComesBefore(const NewsItemNode& a, const NewsItemNode& b) {
    const bool aDated = a.publishedDate.HasValue;
    const bool bDated = b.publishedDate.HasValue;
    // Undated ids 7 and 9 with items dated 100 and 200 sort as 9, 7, 200, 100. Equal items compare
    // false both ways, which std::stable_sort requires.
    if (aDated && bDated) return a.publishedDate.Ticks > b.publishedDate.Ticks;
    if (!aDated && !bDated) return a.id > b.id;
    return !aDated;
}

int32_t NewsManager::newNewsCount() {
    const std::vector<NewsItemNode>* items = news();
    if (items == nullptr) return 0;
    return static_cast<int32_t>(
        std::count_if(items->begin(), items->end(), [this](const NewsItemNode& item) { return !IsRead(item.id); }));
}

bool NewsManager::OwnsFinalTutorial() const {
    if (localUser_ == nullptr) return false;
    if (localUser_->HasItem(FINAL_TUTORIAL_ID)) return true;
    // The final tutorial is a tutorial record: owning it is having completed it.
    if (!DescriptionDatabase::HasInstance()) return false;
    const TutorialDescription* tutorial = nullptr;
    try {
        // The cast gives null if the description is of another type, and an exception from the
        // lookup counts as not owning the tutorial.
        tutorial = dynamic_cast<const TutorialDescription*>(
            DescriptionDatabase::instance().FindDescription(FINAL_TUTORIAL_ID, engine::ClassOf<TutorialDescription>()));
    } catch (const std::exception&) {
        return false;
    }
    const TutorialStateItem* state = localUser_->FindItem<TutorialStateItem>();
    return tutorial != nullptr && state != nullptr && state->IsCompleted(tutorial);
}

void NewsManager::TryShowNews() {
    if (!OwnsFinalTutorial()) return;
    const std::vector<NewsItemNode>* items = news();
    if (items == nullptr || gameActionQueue_ == nullptr) return;
    // One unread item marked autoShow is enough, and a single action is queued however many there
    // are.
    const bool unreadAutoShow = std::any_of(items->begin(), items->end(), [this](const NewsItemNode& item) {
        return item.autoShow && !IsRead(item.id);
    });
    if (unreadAutoShow) gameActionQueue_->EnqueueGameAction(std::make_shared<ShowNewsGameAction>());
}

void NewsManager::Read(const NewsItemNode& item) {
    // This guard keeps each id once in the stored list, so the analytics event and ReadEvent
    // happen only on the first read.
    if (newsState_.IsRead(item.id)) return;
    newsState_.read.push_back(item.id);
    Prefs::SetJson(PrefName::NewsState, newsState_);
    SendNewsAnalyticsEvent(item.id, NewsUIAction::NewsletterReadFirstTime);
    // Raised last, so a listener that calls newNewsCount already finds the item read.
    ReadEvent.Invoke();
}

void NewsManager::SendNewsMenuOpenedAnalyticsEvent(bool openedByUser) {
    const std::vector<NewsItemNode>* items = news();
    // The item at the top of the list stands for the whole menu in the event; 0 is sent when there
    // is none.
    const int32_t first = items != nullptr && !items->empty() ? items->front().id : 0;
    SendNewsAnalyticsEvent(first, openedByUser ? NewsUIAction::EntryTap : NewsUIAction::EntryPopup);
}

void NewsManager::SendNewsAnalyticsEvent(int32_t newsletterId, NewsUIAction action) {
    AnalyticsEvent event(AnalyticsEventName::uiInteraction);
    event.AddParam(AnalyticsEventParameter::UIName, std::to_string(newsletterId));
    event.AddParam(AnalyticsEventParameter::UIAction, action);
    event.AddParam(AnalyticsEventParameter::UIType, UI_TYPE);
    AnalyticsUtils::SendAndRecord(event);
}

}  // namespace brenmoor
