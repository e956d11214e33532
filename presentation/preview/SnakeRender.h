#pragma once
// A snake skin shown as a posed 3D snake inside an interface panel: a camera renders into
// a texture that a raw image shows, and the snake is built by the match's snake body from a
// stand-alone model posed along the panel's Bezier shape. The skin's assets come from a
// light loader; colours change by button or cycle on their own. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/assets/AssetOperation.h"
#include "presentation/preload/SnakeSkinLiteLoader.h"

namespace brenmoor {

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
class Transform;
}  // namespace engine
namespace splines {
class BezierShape;
}
class RawImage;
class SnakeSegmentDescription;
class SnakeSkinColorDescription;
class SnakeSkinItemDescription;

struct SnakeRenderSegments {
    const SnakeSegmentDescription* segment = nullptr;
    const SnakeSkinColorDescription* color = nullptr;  // none: the render's colour
};

class SnakeRender : public engine::Component {
public:
    // A load slower than this is started over (with a doubled limit each time).
    static constexpr std::int64_t LOAD_RESTART_TIME = 1000;
    // Attempts of one load, counting restarts after slow or failed loads, before giving up.
    static constexpr int MAX_LOAD_ATTEMPTS = 3;

    ~SnakeRender() override;

    engine::WeakRef<engine::GameObject> loadingIndicator;
    const SnakeSkinItemDescription* snakeSkin = nullptr;
    const SnakeSkinColorDescription* color = nullptr;
    std::vector<SnakeRenderSegments> segments;  // empty: the skin's own pattern
    RawImage* target = nullptr;
    std::shared_ptr<engine::RenderTexture> renderTexture;  // the camera's target, made at start
    engine::Camera* camera = nullptr;
    engine::Transform* container = nullptr;
    engine::Transform* offset = nullptr;
    // The camera's and the snake's own place, when the panel made one; it goes with the panel.
    engine::WeakRef<engine::GameObject> ownedStage;
    float colorChangeTime = 0.0f;  // seconds; 0 or less: no cycling
    engine::RoutineHandle loadCoroutine;
    engine::RoutineHandle colorCycleCoroutine;
    std::unique_ptr<SnakeSkinLiteLoader> loader;

    /// Shows the skin in its default colour.
    void Initialize(const SnakeSkinItemDescription* skin);
    void Refresh() { Initialize(snakeSkin); }
    /// Puts the colour's gradient on every renderer under the container.
    void ApplyColor(const SnakeSkinColorDescription* colorDescription, bool cancelColorCycler);
    /// Puts the colour's gradient on every renderer under `object`; the panel holds the gradient.
    void ApplyColorTo(const SnakeSkinColorDescription* colorDescription, engine::GameObject& object);
    /// The Bezier shape on the same object that poses the snake.
    splines::BezierShape* shape();

    bool isLoading() const { return loadCoroutine.IsRunning(); }
    int loadAttempts() const { return loadAttempts_; }
    // The loads of this skin were given up after MAX_LOAD_ATTEMPTS.
    bool loadGivenUp() const { return givenUp_; }
    // The colour last put on the snake, by button or cycle.
    const SnakeSkinColorDescription* appliedColor() const { return appliedColor_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BeginLoad(bool restart);
    void StopLoad();
    engine::Routine LoadRoutine();
    engine::Routine ColorCycleRoutine();
    void RenderSnake();
    void ParkCamera();
    void GiveUp(const char* why);
    double ElapsedMilliseconds() const;
    engine::Texture* LoadGradient(const SnakeSkinColorDescription* colorDescription);
    void ReleaseGradients();

    splines::BezierShape* shape_ = nullptr;
    engine::WeakRef<engine::GameObject> cameraHome_;  // where the camera goes between snakes (none: the root)
    double loadStartedAt_ = 0.0;                      // real seconds
    std::int64_t loadLimit_ = LOAD_RESTART_TIME;
    int loadAttempts_ = 0;
    bool givenUp_ = false;
    const SnakeSkinColorDescription* appliedColor_ = nullptr;
    // Gradients loaded for colours the loader did not hold, released with the panel.
    std::map<std::int32_t, AssetOperationHandle> gradients_;
};

}  // namespace brenmoor
