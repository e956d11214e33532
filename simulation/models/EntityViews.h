#pragma once
// The faces of the views that the entity models bind themselves to. The presentation's
// views implement them; the models find them on the objects they instantiate.

namespace brenmoor {

class PelletModel;
class KillCoinModel;

class IPelletView {
public:
    virtual ~IPelletView() = default;
    virtual void SetModel(PelletModel& model) = 0;
};

// The pool of effects a collected kill coin plays.
class ICollectEffectPool {
public:
    virtual ~ICollectEffectPool() = default;
};

class IKillCoinView {
public:
    virtual ~IKillCoinView() = default;
    virtual void SetModel(KillCoinModel& model, ICollectEffectPool* collectEffectPool) = 0;
};

// A snake's view, as the pellets flying into it know it.
class ISnakeView {
public:
    virtual ~ISnakeView() = default;
};

// A pellet that a snake ate at a server time the client has not reached yet: the match
// counts the time down, then lets the snake's view eat the pellet's view.
struct PelletInterpolationTimeLeft {
    IPelletView* pelletView = nullptr;
    ISnakeView* snakeView = nullptr;
    float interpolationTimeLeft = 0.0f;  // seconds
};

}  // namespace brenmoor
