#pragma once
// The menus between matchmaking and play: the question whether to join a friend's match in
// another region, the level loading screen that covers the scene load until the local snake is
// ready, and the countdown that plays in step with the server clock.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace brenmoor {

class GameController;
class MenuBase;
class NetworkTime;

class GameJoinDifferentRegionMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/GameJoinDifferentRegionMenu";
    std::function<void()> joinCallback;
    std::function<void()> cancelCallback;

    // Opens over the top menu without hiding it.
    static GameJoinDifferentRegionMenu* Create(std::function<void()> join, std::function<void()> cancel);
    // Connects with the friend's token, then closes this menu.
    void OnJoin();
    // Closes this menu, the lobby menu and the one below it; the match is given up.
    void OnCancel();
};

class LevelLoadingMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/LevelLoadingMenu";
    bool isLocalPlayerSnakeAlive = true;
    std::string levelSceneName;

    // Over the top menu, hiding it.
    static LevelLoadingMenu* Create();
    void Show();
    // Loads the level's scene as the single scene and waits for the local snake.
    void StartLoadingLevel(const std::string& sceneName, const std::string& levelName);
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForLocalSnake();
    void Close();

    engine::Subscription sceneLoaded_;
    engine::Subscription snakeDead_;
    bool shown_ = false;
    bool closed_ = false;
};

class GameCountdownMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/GameCountdownMenu";
    // The countdown clip's length in seconds (set on the template).
    float clipLength = 3.0f;
    // Where the clip is, in seconds, and whether it plays.
    float clipPosition = 0.0f;
    bool playing = false;
    float serverStartTime = 0.0f;

    static GameCountdownMenu* Create(GameController* gameController, float serverStartTime);
    void StartCountdown(GameController* gameController, float serverStartTime);
    void Update() override;
    void OnDestroy() override;
    GameController* gameController() const { return gameController_.Get(); }

private:
    engine::Routine Countdown();
    float ServerNow() const;

    engine::WeakRef<GameController> gameController_;
};

void RegisterMatchLoadingMenus();

}  // namespace brenmoor
