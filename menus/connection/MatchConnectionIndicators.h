#pragma once
// The banners of a running match: made on the controller's object when the level's controller
// is made, registered among its game UIs, updated once a frame from the match channel, and
// fed, while the match's telemetry runs, the round trips of the packets and the lost-packet
// count the weak banner reads.
#include <memory>

#include "engine/Component.h"
#include "net/protocol/Callback.h"
#include "menus/connection/ConnectionIndicators.h"

namespace brenmoor {

class Game;
class GameController;
class IGameClient;
class IncomingGameStateMessage;

class MatchConnectionIndicators : public engine::Component {
public:
    MatchConnectionIndicators();
    ~MatchConnectionIndicators() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    ConnectionWarning* connectionWarning() const { return warning_.Get(); }
    ConnectionLostWarning* connectionLostWarning() const { return lost_.Get(); }
    RttIndicatorInGame* rttIndicator() const { return rtt_.Get(); }

private:
    class GameChannel;
    GameController* controller() const;
    engine::WeakRef<ConnectionWarning> warning_;
    engine::WeakRef<ConnectionLostWarning> lost_;
    engine::WeakRef<RttIndicatorInGame> rtt_;
    void OnMessage(IncomingGameStateMessage& message);
    std::unique_ptr<GameChannel> channel_;
    RttSampleWindow figures_;
    // The client whose packets are counted while the match's telemetry runs.
    IGameClient* client_ = nullptr;
    Callback<IncomingGameStateMessage&> messageListener_;
    bool listening_ = false;
};

}  // namespace brenmoor
