#include "core/utils/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace brenmoor {

namespace {
// Lower bound first, then upper: defined for any pair of bounds (std::clamp is not).
float Clamp(float value, float minimum, float maximum) {
    if (value < minimum) return minimum;
    if (value > maximum) return maximum;
    return value;
}
}  // namespace

float MathUtils::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float MathUtils::DeltaAngle(float current, float target) {
    float r = Repeat(target - current, 360.0f);
    if (r > 180.0f) r -= 360.0f;
    return r;
}

float MathUtils::Modulo(float number, float modulo) { return std::fmod(std::fmod(number, modulo) + modulo, modulo); }

double MathUtils::Modulo(double number, double modulo) { return std::fmod(std::fmod(number, modulo) + modulo, modulo); }

std::int64_t MathUtils::Modulo(std::int64_t number, std::int64_t modulo) {
    if (modulo == 0) return number;
    // x % -1 is 0 for every x, and INT64_MIN % -1 is undefined in C++.
    if (modulo == -1) return 0;
    std::int64_t remainder = number % modulo;
    // The sum may leave the 64-bit range for huge moduli: wrap as two's complement.
    auto sum = static_cast<std::int64_t>(static_cast<std::uint64_t>(remainder) + static_cast<std::uint64_t>(modulo));
    return sum % modulo;
}

std::int32_t MathUtils::GetWrappedArrayIndex(std::int32_t index, std::int32_t arrayLength) {
    if (arrayLength == 0) return index;
    if (arrayLength == -1) return 0;
    std::int32_t remainder = index % arrayLength;
    auto sum =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(remainder) + static_cast<std::uint32_t>(arrayLength));
    return sum % arrayLength;
}

float MathUtils::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    if (deltaTime == 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    double xd = x;
    auto f = static_cast<float>(1.0 / (1.0 + xd + 0.48 * xd * xd + 0.235 * xd * xd * xd));
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    float t = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * t) * f;
    float output = (current - change) + (change + t) * f;
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float MathUtils::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace brenmoor
