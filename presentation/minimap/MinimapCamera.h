#pragma once
// The small map of the whole arena in DaruzIdezaz: an orthographic camera above the arena
// draws the tagged ground with a replacement shader into a small render texture that a UI
// image shows; an icon in the level, under the camera's view, marks the followed snake. The
// safe-area colours and outline are global shader values set here; the circles' centres and
// radii come from the mode's rules.

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace brenmoor {

namespace engine {
class Camera;
class GameObject;
class Material;
class RenderTexture;
class Transform;
}  // namespace engine
class ISnakeViews;
class LevelModel;
class RawImage;
class SnakeView;

// The minimap's UI object: the image that shows the render texture.
class Minimap : public engine::Cloneable<Minimap> {
public:
    RawImage* minimapImage = nullptr;
};

class MinimapCamera : public engine::Cloneable<MinimapCamera> {
public:
    // The shader tag the minimap's replacement shader is keyed on.
    static constexpr const char* REPLACEMENT_TAG = "Minimap";

    // ---- template
    glm::vec4 safeAreaColor{1.0f};
    glm::vec4 futureSafeAreaColor{1.0f};
    glm::vec4 futureUnsafeAreaColor{1.0f};
    glm::vec4 unsafeAreaColor{1.0f};
    glm::vec4 futureSafeAreaOutlineColor{1.0f};
    float futureSafeAreaOutlineThickness = 1.0f;
    // Addresses of the minimap UI and of the snake icon.
    std::string minimapPrefab;
    std::string localPlayerSnakeIconPrefab;
    std::shared_ptr<engine::Material> minimapShader;
    int width = 128;
    int height = 128;
    float localPlayerSnakeIconSizeMultiplier = 0.1f;

    MinimapCamera() = default;
    // A copy takes the template values only.
    MinimapCamera(const MinimapCamera& other);

    void Initialize(engine::Transform* canvasParent, const LevelModel& level, ISnakeViews* snakeManager);
    void SetTargetSnake(SnakeView* snakeView);

    engine::GameObject* minimapObject() const { return minimapObject_.Get(); }
    engine::Transform* localPlayerSnakeIcon() const;
    SnakeView* targetSnake() const { return targetSnake_.Get(); }
    engine::Camera* minimapCamera() const { return minimapCamera_; }
    const std::shared_ptr<engine::RenderTexture>& minimapRenderTexture() const { return minimapRenderTexture_; }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void CreateIcon();

    engine::Transform* cachedTransform_ = nullptr;
    engine::WeakRef<SnakeView> targetSnake_;
    engine::WeakRef<engine::GameObject> localPlayerSnakeIcon_;
    engine::Camera* minimapCamera_ = nullptr;
    std::shared_ptr<engine::RenderTexture> minimapRenderTexture_;
    ISnakeViews* snakeManager_ = nullptr;
    engine::WeakRef<engine::GameObject> minimapObject_;
    engine::Subscription snakeCreated_;
};

}  // namespace brenmoor
