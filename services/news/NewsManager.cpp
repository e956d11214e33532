#include "services/news/NewsManager.h"

#include "core/app/GameActionQueue.h"
#include "data/items/BrenmoorLocalUser.h"

namespace brenmoor {

namespace {
NewsLink::VideoOpener& StoredVideoOpener() {
    static NewsLink::VideoOpener opener;
    return opener;
}
ShowNewsGameAction::ScreenOpener& StoredScreenOpener() {
    static ShowNewsGameAction::ScreenOpener opener;
    return opener;
}
}  // namespace

void NewsLink::SetVideoOpener(VideoOpener opener) { StoredVideoOpener() = std::move(opener); }

void NewsLink::Open() const {
    if (youtubeVideoId.empty() || !StoredVideoOpener()) return;
    StoredVideoOpener()(youtubeVideoId);
}

void ShowNewsGameAction::SetScreenOpener(ScreenOpener opener) { StoredScreenOpener() = std::move(opener); }

void ShowNewsGameAction::Start() {
    if (manager_ != nullptr) manager_->MarkRead(item.id);
    if (StoredScreenOpener() && StoredScreenOpener()(item, [this] { EndEvent.Invoke(this); })) return;
    EndEvent.Invoke(this);
}

bool NewsManager::TryShowNews() {
    if (localUser_ == nullptr || gameActionQueue_ == nullptr || !localUser_->HasItem(NEWS_ITEM_DESCRIPTION_ID))
        return false;
    for (const NewsItem& item : news) {
        if (!item.autoShow || IsRead(item.id)) continue;
        gameActionQueue_->EnqueueGameAction(std::make_shared<ShowNewsGameAction>(this, item));
        return true;
    }
    return false;
}

}  // namespace brenmoor
