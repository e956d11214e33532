#pragma once
// The account decisions put in front of the player one at a time: the switch offer (another
// account owns the signed-in identity), the new-game offer (this account is tied to another
// identity of the platform) and the tutorial's step that brings a pending offer forward. Each
// offer's screen ends its action when the player has decided.
#include <functional>
#include <memory>
#include <string>

#include "backend/nodes/LoginNodes.h"
#include "backend/nodes/UserResultNode.h"
#include "core/app/IGameAction.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

class IGameActionQueue;
class ILoadingScreen;

class AccountGameAction : public IGameAction, public std::enable_shared_from_this<AccountGameAction> {
public:
    explicit AccountGameAction(bool hidePrevMenu) : hidePrevMenu(hidePrevMenu) {}
    // The screen hides the menu below it.
    bool hidePrevMenu;
    // Called by the screen once the decision is made.
    void End() { EndEvent.Invoke(this); }
};

class SwitchAccountGameAction final : public AccountGameAction {
public:
    // Opens the switch menu for the action; false when there is none (the action then ends).
    using MenuOpener = std::function<bool(SwitchAccountGameAction&)>;
    static void SetMenuOpener(MenuOpener opener);

    SwitchAccountGameAction(std::shared_ptr<ILoginNode> loginNode, OtherAccountResultNode accountNode,
                            std::string playerName, bool hidePrevMenu)
        : AccountGameAction(hidePrevMenu),
          loginNode(std::move(loginNode)),
          accountNode(std::move(accountNode)),
          playerName(std::move(playerName)) {}

    std::shared_ptr<ILoginNode> loginNode;
    OtherAccountResultNode accountNode;
    std::string playerName;

    void Start() override;
};

class NewGameMenuGameAction final : public AccountGameAction {
public:
    using MenuOpener = std::function<bool(NewGameMenuGameAction&)>;
    static void SetMenuOpener(MenuOpener opener);

    NewGameMenuGameAction(std::shared_ptr<ILoginNode> loginNode, OtherAccountResultNode accountNode,
                          std::string playerName)
        : AccountGameAction(true),
          loginNode(std::move(loginNode)),
          accountNode(std::move(accountNode)),
          playerName(std::move(playerName)) {}

    std::shared_ptr<ILoginNode> loginNode;
    OtherAccountResultNode accountNode;
    std::string playerName;

    void Start() override;
};

// What the force-account step waits for.
class IAccountProgress {
public:
    virtual ~IAccountProgress() = default;
    virtual bool IsAuthenticating() const = 0;
    virtual bool IsFindingLinkedAccount() const = 0;
};

// Waits under the loading screen until no sign-in and no account look-up is under way, then
// brings the first queued account offer to the front so that it is shown next.
class ForceAccountGameAction final : public IGameAction {
public:
    ForceAccountGameAction(IAccountProgress* accountManager, IGameActionQueue* gameActionQueue,
                           ILoadingScreen* loadingScreen, bool hidePrevMenu)
        : accountManager_(accountManager),
          gameActionQueue_(gameActionQueue),
          loadingScreen_(loadingScreen),
          hidePrevMenu_(hidePrevMenu) {}
    ~ForceAccountGameAction() override;

    void Start() override;
    bool waiting() const { return waiting_; }

private:
    bool Busy() const;
    void Finish();

    IAccountProgress* accountManager_;
    IGameActionQueue* gameActionQueue_;
    ILoadingScreen* loadingScreen_;
    bool hidePrevMenu_;
    bool waiting_ = false;
    engine::RoutineHandle routine_;
};

}  // namespace brenmoor
