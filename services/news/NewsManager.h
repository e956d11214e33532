#pragma once
// Which news items the local user sees: those with a text in the current language, inside
// their dates on the game clock and whose requirement the user meets, newest first; which of
// them are unread (kept in the preference "NewsState"); and when the news menu opens by itself
// (an unread item marked so, once the final tutorial is done).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/IGameAction.h"
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"
#include "services/news/NewsNodes.h"

namespace brenmoor {

class GameActionQueue;
class IGameDateTime;
class ILocalization;
class NewsService;

// What the player did with the news, as the analytics events name it.
enum class NewsUIAction : int32_t { EntryTap, EntryPopup, NewsletterReadFirstTime, TapButton };
BRENMOOR_ENUM(NewsUIAction, EntryTap, EntryPopup, NewsletterReadFirstTime, TapButton)

// Shows the news menu; the menu ends the action when it closes. Without a menu to open it ends
// at once.
class ShowNewsGameAction final : public IGameAction {
public:
    // Opens the menu holding the action; false when none could be opened.
    using MenuOpener = std::function<bool(ShowNewsGameAction&)>;
    static void SetMenuOpener(MenuOpener opener);
    void Start() override;
    void End() { EndEvent.Invoke(this); }
};

class NewsManager {
public:
    // The item of the final tutorial: news opens by itself only for players who own it.
    static constexpr int32_t FINAL_TUTORIAL_ID = 12005;
    static constexpr const char* UI_TYPE = "Newsstand";

    // `languageLoaded` is the localisation's event, when it has one; `gameDateTime` the clock
    // (the game clock when none is given).
    NewsManager(IMainController& mainController, NewsService* newsService, ILocalization* localization,
                GameActionQueue* gameActionQueue, engine::Event<>* languageLoaded = nullptr,
                IGameDateTime* gameDateTime = nullptr);
    NewsManager(const NewsManager&) = delete;
    NewsManager& operator=(const NewsManager&) = delete;

    void Destroy();
    BrenmoorLocalUser* localUser() const { return localUser_; }

    // The valid items in display order; none while the service has no items.
    const std::vector<NewsItemNode>* news();
    bool hasNews() { return news() != nullptr && !news()->empty(); }
    int32_t newNewsCount();
    const NewsState& newsState() const { return newsState_; }
    bool IsRead(int32_t id) const { return newsState_.IsRead(id); }

    // Queues the news menu when an unread item is marked to open by itself (main menu).
    void TryShowNews();
    // Marks an item read; the first time stores it, sends the event and raises ReadEvent.
    void Read(const NewsItemNode& item);
    engine::Event<> ReadEvent;

    void SendNewsMenuOpenedAnalyticsEvent(bool openedByUser);
    void SendNewsAnalyticsEvent(int32_t newsletterId, NewsUIAction action);

    // The item comparison of the display order: dated items newest first after the undated,
    // which come in descending id order.
    static bool ComesBefore(const NewsItemNode& a, const NewsItemNode& b);
    // The rules an item must pass for the user now.
    bool IsValid(const NewsItemNode& item, int32_t language, int64_t nowTicks) const;

private:
    void OnUserReady(BrenmoorLocalUser* user);
    void UpdateNews();
    bool OwnsFinalTutorial() const;

    IMainController* mainController_;
    NewsService* newsService_;
    ILocalization* localization_;
    GameActionQueue* gameActionQueue_;
    IGameDateTime* gameDateTime_;
    BrenmoorLocalUser* localUser_ = nullptr;
    NewsState newsState_;
    std::shared_ptr<const std::vector<NewsItemNode>> newsItemNodes_;
    std::optional<std::vector<NewsItemNode>> news_;
    engine::Subscription userReady_;
    engine::Subscription newsReady_;
    engine::Subscription languageLoaded_;

    ManagerJournal::Entry journal_{"NewsManager"};
};

}  // namespace brenmoor
