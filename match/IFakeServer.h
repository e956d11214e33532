#pragma once
// The match authority that runs on the device offline and in the tutorial.
#include <string>
#include <vector>

namespace brenmoor {

class GameController;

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

}  // namespace brenmoor
