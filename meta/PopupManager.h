#pragma once
// Puts at most one promotional popup in front of the player when the main menu opens: the first
// candidate that is active and due. The history of when each popup may show again survives
// restarts in the preference "Popup_History".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/app/IGameAction.h"
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/time/DateTime.h"
#include "engine/Event.h"

namespace brenmoor {

class IGameActionQueue;
class IGameDateTime;
class PopupConfigurationDescription;

class IPopup {
public:
    virtual ~IPopup() = default;
    // -1: nothing to show.
    virtual int32_t id() { return -1; }
    virtual bool isActive() { return false; }
    // Not shown again before the answer; none means never again.
    virtual std::optional<DateTime> GetPopupExpireTime(DateTime nowUtc) {
        (void)nowUtc;
        return std::nullopt;
    }
    virtual std::shared_ptr<IGameAction> CreateGameAction() { return nullptr; }
    virtual void Destroy() {}
};

// A game action that opens one screen and ends when it closes; without a screen to show it ends
// at once. The popups' screens come with the shop and battle-pass menus.
class ShowScreenGameAction : public IGameAction {
public:
    // Opens the screen and calls back when it closes; false when there is none.
    using Opener = std::function<bool(std::function<void()> closed)>;
    explicit ShowScreenGameAction(Opener opener) : opener_(std::move(opener)) {}
    void Start() override {
        if (opener_ && opener_([this] { EndEvent.Invoke(this); })) return;
        EndEvent.Invoke(this);
    }

private:
    Opener opener_;
};

class PopupManager {
public:
    // The configuration may be none: no minimum gap and no requirements then.
    PopupManager(IMainController& mainController, const PopupConfigurationDescription* configuration,
                 IGameActionQueue* gameActionQueue, IGameDateTime* gameDateTime,
                 std::vector<std::unique_ptr<IPopup>> popups);
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    size_t popupCount() const { return popups_.size(); }
    // Queues the game action of the first active popup that registers, when the minimum time
    // since the last popup has passed and the configuration's requirements hold.
    void TryQueuePopup();
    bool TryRegister(IPopup& popup);
    const std::map<int32_t, std::optional<DateTime>>& popupHistory() const { return popupHistory_; }
    std::optional<DateTime> lastPopup() const { return lastPopup_; }
    void Destroy();

    // Reads a stored history: entries whose time has passed at now are dropped. False (and an
    // empty history) for a text that is not a readable history.
    static bool ReadHistory(std::string_view text, DateTime now, std::map<int32_t, std::optional<DateTime>>& history,
                            std::optional<DateTime>& lastPopup);

private:
    void RestoreHistory();
    void StoreHistory();
    DateTime Now() const;

    IMainController* mainController_;
    const PopupConfigurationDescription* configuration_;
    IGameActionQueue* gameActionQueue_;
    IGameDateTime* gameDateTime_;
    std::vector<std::unique_ptr<IPopup>> popups_;
    BrenmoorLocalUser* localUser_ = nullptr;
    std::map<int32_t, std::optional<DateTime>> popupHistory_;
    std::optional<DateTime> lastPopup_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"PopupManager"};
};

}  // namespace brenmoor
