/*
 * Keeps one shared list of enabled cameras and maps points between world space, viewport and
 * screen pixels. Sizes flow from targetSize through pixelWidth and pixelHeight into aspect and on
 * to the projection. The way out multiplies by the view and projection matrices; the way back
 * rebuilds the view-space point from the lens fields and applies a cached camera-to-world matrix,
 * so a change to the projection has to be matched in ScreenToWorldPoints.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/render/TransformMatrix.h"
#include "engine/window/Screen.h"

namespace brenmoor::engine {

std::vector<Camera*>& Camera::Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Camera::OnEnable() { Registry().push_back(this); }

void Camera::OnDisable() { std::erase(Registry(), this); }

Camera* Camera::main() {
    const auto& cameras = Registry();
    for (Camera* c : cameras) {
        if (c->gameObject().tag() == "MainCamera") return c;
    }
    // OnEnable appends, so the front is the camera that has been enabled longest.
    return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy: the registry has to stay in enabling order, because the fallback in main()
    // reads it.
    std::vector<Camera*> cameras = Registry();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

glm::ivec2 Camera::targetSize() const {
    return targetTexture ? glm::ivec2(targetTexture->width(), targetTexture->height()) : Screen::size();
}

int Camera::pixelWidth() const {
    // At least one pixel, so aspect() never divides by zero. A half rounds away from zero: 0.5 of
    // a 1281 pixel target gives 641.
    return std::max(1, static_cast<int>(std::lround(rect.z * static_cast<float>(targetSize().x))));
}

int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(rect.w * static_cast<float>(targetSize().y))));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::vec3 Camera::position() const { return WorldPosition(transform()); }

glm::vec3 Camera::forward() const { return WorldRotation(transform()) * glm::vec3(0.0f, 0.0f, 1.0f); }

namespace {
glm::mat4 WorldToCamera(const glm::vec3& position, const glm::quat& rotation) {
    // Built from position and rotation alone, so a scale on the transform does not stretch the
    // view.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(cameraToWorld);
}
}  // namespace

glm::mat4 Camera::worldToCameraMatrix() const { return WorldToCamera(position(), WorldRotation(transform())); }

// The reference points into the cache, and a call after the camera has moved overwrites the matrix
// behind it.
const glm::mat4& Camera::ScreenToWorldMatrix() const {
    const glm::vec3 at = position();
    const glm::quat rotation = WorldRotation(transform());
    ScreenToWorldCache& cache = screenToWorld_;
    // The same placement, bit for bit, gives the same matrix: only a new one is inverted again.
    if (!cache.valid || std::memcmp(&cache.position, &at, sizeof at) != 0 ||
        std::memcmp(&cache.rotation, &rotation, sizeof rotation) != 0) {
        cache.position = at;
        cache.rotation = rotation;
        cache.matrix = glm::inverse(WorldToCamera(at, rotation));
        cache.valid = true;
    }
    return cache.matrix;
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        // The size is half the height, so 5 with an aspect of 2 spans 20 by 10 units.
        return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                               nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // In perspective w equals the view depth, so a point in the camera's own plane would divide by
    // zero. Points behind the camera do get divided and come out mirrored; their negative z tells
    // them apart.
    if (clip.w == 0.0f) return {0.0f, 0.0f, view.z};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::vec2 size = targetSize();
    return {rect.x * size.x + v.x * static_cast<float>(pixelWidth()),
            rect.y * size.y + v.y * static_cast<float>(pixelHeight()), v.z};
}

// `out` needs room for at least as many points as there are depths.
void Camera::ScreenToWorldPoints(glm::vec2 screen, std::span<const float> depths, std::span<glm::vec3> out) const {
    // Worked out once for every depth, each point as a point of its own is.
    glm::vec2 size = targetSize();
    const int width = pixelWidth();
    const int height = pixelHeight();
    // Pixels to -1..1 across the viewport: x = 960 in a 1280 pixel viewport at offset 0 gives 0.75
    // * 2 - 1 = 0.5.
    const float nx = (screen.x - rect.x * size.x) / static_cast<float>(width) * 2.0f - 1.0f;
    const float ny = (screen.y - rect.y * size.y) / static_cast<float>(height) * 2.0f - 1.0f;
    const float a = static_cast<float>(width) / static_cast<float>(height);
    const float t = orthographic ? 0.0f : std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::mat4& cameraToWorld = ScreenToWorldMatrix();
    for (std::size_t i = 0; i < depths.size(); ++i) {
        const float z = depths[i];
        // In perspective the half height grows with depth: at 60 degrees t is about 0.577, so the
        // top edge at depth 10 lies 5.77 units above the axis. In orthographic view depth moves
        // the point only along the axis.
        const glm::vec3 view = orthographic ? glm::vec3(nx * orthographicSize * a, ny * orthographicSize, z)
                                            : glm::vec3(nx * z * t * a, ny * z * t, z);
        out[i] = glm::vec3(cameraToWorld * glm::vec4(view, 1.0f));
    }
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec3 point;
    ScreenToWorldPoints({screen.x, screen.y}, std::span<const float>(&screen.z, 1), std::span<glm::vec3>(&point, 1));
    return point;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // Two points one unit of depth apart give the direction. Off the axis of a perspective view
    // they are more than one unit apart, hence the normalize; the ray starts on the near plane.
    const float depths[] = {nearClipPlane, nearClipPlane + 1.0f};
    glm::vec3 points[2];
    ScreenToWorldPoints(screen, depths, points);
    return {points[0], glm::normalize(points[1] - points[0])};
}

void Camera::ScreenPointsToRays(std::span<const glm::vec2> screens, std::span<Ray> rays) const {
    // Stops at the shorter span; rays beyond the last screen point keep their old values.
    for (std::size_t i = 0; i < screens.size() && i < rays.size(); ++i) rays[i] = ScreenPointToRay(screens[i]);
}

}  // namespace brenmoor::engine
