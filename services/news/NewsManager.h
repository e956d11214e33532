#pragma once
// The news the player has not read yet: each time the main menu is shown, the first news item
// marked to show by itself and not yet read is queued as the news screen. The feed's download
// and the news screens come with their menus; the screen and the video player are hooks.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/app/IGameAction.h"
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class GameActionQueue;
class ILocalization;
class NewsService;

// One entry of the news feed.
struct NewsItem {
    std::string id;
    // Shown by itself on the main menu while not read.
    bool autoShow = false;
    // The video a video link opens; empty: none.
    std::string youtubeVideoId;
};

// A news item's link to a video: opens the video player with the item's video.
class NewsLink {
public:
    using VideoOpener = std::function<void(const std::string& videoId)>;
    static void SetVideoOpener(VideoOpener opener);
    explicit NewsLink(std::string youtubeVideoId) : youtubeVideoId(std::move(youtubeVideoId)) {}
    // Nothing without a video id or a player.
    void Open() const;
    std::string youtubeVideoId;
};

// Shows the news screen for one item; without a screen it ends at once.
class NewsManager;

// Shows the news screen for one item, which counts as read from then on; without a screen it
// ends at once.
class ShowNewsGameAction final : public IGameAction {
public:
    using ScreenOpener = std::function<bool(const NewsItem&, std::function<void()> closed)>;
    static void SetScreenOpener(ScreenOpener opener);
    ShowNewsGameAction(NewsManager* manager, NewsItem item) : item(std::move(item)), manager_(manager) {}
    void Start() override;
    NewsItem item;

private:
    NewsManager* manager_;
};

class NewsManager {
public:
    // The item the user must hold for news to show by itself.
    static constexpr int32_t NEWS_ITEM_DESCRIPTION_ID = 12005;

    NewsManager(IMainController& mainController, NewsService* newsService, ILocalization* localization,
                GameActionQueue* gameActionQueue)
        : mainController_(&mainController),
          newsService_(newsService),
          localization_(localization),
          gameActionQueue_(gameActionQueue) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    NewsManager(const NewsManager&) = delete;
    NewsManager& operator=(const NewsManager&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }

    // The feed, newest first.
    std::vector<NewsItem> news;
    void MarkRead(const std::string& id) { readIds_.insert(id); }
    bool IsRead(const std::string& id) const { return readIds_.count(id) > 0; }
    // Appends the news screen of the first unread item marked to show by itself, when the user
    // holds the news item.
    bool TryShowNews();

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    NewsService* newsService_;
    ILocalization* localization_;
    GameActionQueue* gameActionQueue_;
    std::set<std::string> readIds_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"NewsManager"};
};

}  // namespace brenmoor
