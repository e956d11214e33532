#pragma once
// The match authority that runs on the device offline and in the tutorial. Its servers are
// built above this folder: the maker installed with Game::SetFakeServerMaker makes the
// tutorial server for the tutorial mode and the offline server for every other mode.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brenmoor {

class BrenmoorLocalUser;
class GameController;
class GameModeDescription;
class IGameClient;
class LevelDescription;

struct TaskProgressRecord {
    int id = 0;
    int count = 0;
};

class IFakeServer {
public:
    virtual ~IFakeServer() = default;
    virtual const std::string& matchId() const = 0;
    virtual const std::vector<TaskProgressRecord>& tasksProgress() const = 0;
    virtual void ClearTasksProgress() = 0;
    virtual void SetGameController(GameController* controller) = 0;
    virtual void Destroy() = 0;
};

// What a fake server is made for: the match's offline client, the user, the mode and the
// level chosen at creation.
struct FakeServerContext {
    IGameClient* client = nullptr;
    BrenmoorLocalUser* localUser = nullptr;
    const GameModeDescription* gameModeDescription = nullptr;
    const LevelDescription* levelDescription = nullptr;
    bool online = false;
};

using FakeServerMaker = std::function<std::unique_ptr<IFakeServer>(const FakeServerContext& context)>;

}  // namespace brenmoor
