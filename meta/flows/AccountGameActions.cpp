#include "meta/flows/AccountGameActions.h"

#include "core/app/CoroutineManager.h"
#include "core/app/IGameActionQueue.h"
#include "core/app/IMainController.h"
#include "engine/Engine.h"

namespace brenmoor {

namespace {

SwitchAccountGameAction::MenuOpener& SwitchOpener() {
    static SwitchAccountGameAction::MenuOpener opener;
    return opener;
}

NewGameMenuGameAction::MenuOpener& NewGameOpener() {
    static NewGameMenuGameAction::MenuOpener opener;
    return opener;
}

engine::Routine WaitThen(std::function<bool()> busy, std::function<void()> done) {
    co_await engine::WaitWhile{std::move(busy)};
    done();
}

}  // namespace

void SwitchAccountGameAction::SetMenuOpener(MenuOpener opener) { SwitchOpener() = std::move(opener); }

void SwitchAccountGameAction::Start() {
    // Without a screen nothing could end the action: the queue would stay blocked.
    if (!SwitchOpener() || !SwitchOpener()(*this)) End();
}

void NewGameMenuGameAction::SetMenuOpener(MenuOpener opener) { NewGameOpener() = std::move(opener); }

void NewGameMenuGameAction::Start() {
    if (!NewGameOpener() || !NewGameOpener()(*this)) End();
}

ForceAccountGameAction::~ForceAccountGameAction() { routine_.Stop(); }

bool ForceAccountGameAction::Busy() const {
    return accountManager_ != nullptr &&
           (accountManager_->IsAuthenticating() || accountManager_->IsFindingLinkedAccount());
}

void ForceAccountGameAction::Start() {
    if (loadingScreen_ != nullptr) loadingScreen_->ShowLoadingScreen();
    waiting_ = true;
    auto wait = [this] { return WaitThen([this] { return Busy(); }, [this] { Finish(); }); };
    routine_ = CoroutineManager::StartCoroutine(wait());
    // Without the shared routine host (shut down or inactive) the wait still runs, on the
    // engine's own scheduler: ending now would show the offer before the sign-in is over.
    if (!routine_ && waiting_ && engine::Engine::HasCurrent())
        routine_ = engine::Engine::Current().routines().Start(wait());
    // With no engine there are no frames to wait on; the check is made once, now.
    if (!routine_ && waiting_ && !Busy()) Finish();
}

void ForceAccountGameAction::Finish() {
    waiting_ = false;
    if (gameActionQueue_ != nullptr) {
        auto isOffer = [](IGameAction* action) { return dynamic_cast<AccountGameAction*>(action) != nullptr; };
        if (std::shared_ptr<IGameAction> offer = gameActionQueue_->FindQueuedGameAction(isOffer)) {
            static_cast<AccountGameAction*>(offer.get())->hidePrevMenu = hidePrevMenu_;
            gameActionQueue_->MoveQueuedGameActionAtFront(isOffer);
        }
    }
    if (loadingScreen_ != nullptr) loadingScreen_->HideLoadingScreen();
    EndEvent.Invoke(this);
}

}  // namespace brenmoor
