#pragma once
// Shader values every material sees (a colour or a number set once for all shaders), by name.
// One table for the running engine; tests start from an empty one with Clear.

#include <string>

#include <glm/vec4.hpp>

namespace brenmoor::engine {

class ShaderGlobals {
public:
    static void SetGlobalColor(const std::string& property, const glm::vec4& value);
    static void SetGlobalVector(const std::string& property, const glm::vec4& value) {
        SetGlobalColor(property, value);
    }
    static void SetGlobalFloat(const std::string& property, float value);
    /// 0 (a zero vector) for a value never set.
    static glm::vec4 GetGlobalColor(const std::string& property);
    static float GetGlobalFloat(const std::string& property);
    static bool HasGlobalColor(const std::string& property);
    static bool HasGlobalFloat(const std::string& property);
    static void Clear();
};

}  // namespace brenmoor::engine
