#pragma once
// Numeric helpers called per frame and per snake segment: angle differences,
// wrapping, critically damped smoothing and squared distances. Nothing here
// allocates or fails.

#include <cmath>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace brenmoor {

class MathUtils {
public:
    // Signed shortest turn from `current` to `target`, in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // `t` wrapped into [0, length].
    static float Repeat(float t, float length);

    // Remainder that is 0 or takes the sign of `modulo`. Floats: a modulo of 0
    // gives not-a-number. Integers: a modulo of 0 returns `number` unchanged.
    static float Modulo(float number, float modulo);
    static double Modulo(double number, double modulo);
    static std::int64_t Modulo(std::int64_t number, std::int64_t modulo);
    static std::int64_t Modulo(std::int32_t number, std::int32_t modulo) {
        return Modulo(static_cast<std::int64_t>(number), static_cast<std::int64_t>(modulo));
    }
    // `index` wrapped into [0, arrayLength); an arrayLength of 0 returns `index`.
    static std::int32_t GetWrappedArrayIndex(std::int32_t index, std::int32_t arrayLength);

    // Critically damped spring toward `target`; `currentVelocity` is carried between calls.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // The same for angles in degrees, turning the short way round; the result is not wrapped.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime);

    // The vector scaled to length 1, or the zero vector when it is not longer than 0.00001.
    static glm::vec2 Normalized(const glm::vec2& v) {
        float length = std::sqrt(v.x * v.x + v.y * v.y);
        return length > 0.00001f ? glm::vec2(v.x / length, v.y / length) : glm::vec2(0.0f);
    }
    static glm::vec3 Normalized(const glm::vec3& v) {
        float length = std::sqrt((v.x * v.x + v.y * v.y) + v.z * v.z);
        return length > 0.00001f ? glm::vec3(v.x / length, v.y / length, v.z / length) : glm::vec3(0.0f);
    }

    static float SqrMagnitudeDifference(const glm::vec2& firstVector, const glm::vec2& secondVector) {
        float dx = firstVector.x - secondVector.x;
        float dy = firstVector.y - secondVector.y;
        return dx * dx + dy * dy;
    }
    static float SqrMagnitudeDifference(const glm::vec3& firstVector, const glm::vec3& secondVector) {
        float dx = firstVector.x - secondVector.x;
        float dy = firstVector.y - secondVector.y;
        float dz = firstVector.z - secondVector.z;
        return (dx * dx + dy * dy) + dz * dz;
    }
};

}  // namespace brenmoor
