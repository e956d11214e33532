#pragma once
// The narrow face of the main controller handed to managers that need no more of it.
#include <functional>

#include "engine/Event.h"

namespace brenmoor {

class BrenmoorLocalUser;

class IMainController {
public:
    virtual ~IMainController() = default;
    // Once per start-up, when the account and the local user are ready.
    engine::Event<BrenmoorLocalUser*> UserReadyEvent;
    // On every pause (true) and resume (false).
    engine::Event<bool> BackgroundedEvent;
    // Once per start-up, after the user-ready listeners have run.
    engine::Event<IMainController*> InitializationEvent;
    // Back to the main menu; the callback runs once it is shown. Without a main menu to go
    // to, the callback runs at once.
    virtual void GoToMainMenu(std::function<void()> callback) {
        if (callback) callback();
    }
};

class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;
    virtual void ShowLoadingScreen() = 0;
    virtual void HideLoadingScreen() = 0;
};

}  // namespace brenmoor
