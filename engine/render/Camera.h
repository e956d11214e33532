#pragma once
// A camera component: draws the renderers whose layer is in its culling mask,
// into the screen or its target texture, in order of depth. Looks along the
// +z of its transform (y up, left-handed).

#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Ray.h"
#include "engine/render/RenderTypes.h"

namespace brenmoor::engine {

class Material;
class RenderTexture;

class Camera : public Cloneable<Camera> {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // lower draws first
    LayerMask cullingMask = kEverythingMask;
    CameraClear clearFlags = CameraClear::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::shared_ptr<RenderTexture> targetTexture;
    /// Viewport in normalised target coordinates (x, y, width, height), origin bottom left.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    /// With a replacement shader, the camera draws only renderers whose material's shader
    /// carries `replacementTag`, each with the replacement in place of its own shader.
    std::shared_ptr<Material> replacementShader;
    std::string replacementTag;

    void SetReplacementShader(std::shared_ptr<Material> shader, std::string tag) {
        replacementShader = std::move(shader);
        replacementTag = std::move(tag);
    }
    void ResetReplacementShader() {
        replacementShader.reset();
        replacementTag.clear();
    }

    void OnEnable() override;
    void OnDisable() override;

    /// Size of the target (the screen when there is no target texture) and of the viewport.
    glm::ivec2 targetSize() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::vec3 position() const;
    glm::vec3 forward() const;

    /// Screen point in pixels (origin bottom left) and z = distance along the view axis.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// Inverse of WorldToScreenPoint: z is the distance from the camera plane.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    /// ScreenPointToRay for each point (the same rays).
    void ScreenPointsToRays(std::span<const glm::vec2> screens, std::span<Ray> rays) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

    /// The camera tagged "MainCamera" that is enabled, else the first enabled one; null when none.
    static Camera* main();
    /// Enabled cameras, sorted by depth (ties in enabling order).
    static std::vector<Camera*> allCameras();

private:
    static std::vector<Camera*>& Registry();
    /// The camera-to-world matrix of the screen-to-world mapping (the inverse of
    /// worldToCameraMatrix), kept for the placement it was made for (main thread).
    const glm::mat4& ScreenToWorldMatrix() const;
    /// The world points at the given depths under one screen point.
    void ScreenToWorldPoints(glm::vec2 screen, std::span<const float> depths, std::span<glm::vec3> out) const;
    struct ScreenToWorldCache {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::mat4 matrix{1.0f};
        bool valid = false;
    };
    mutable ScreenToWorldCache screenToWorld_;
};

}  // namespace brenmoor::engine
