/*
 * Keeps shader values in two maps keyed by name, one for colours and one for floats, shared by all
 * the static methods. The maps are independent, so one name can hold both a colour and a float.
 */
#include "engine/render/ShaderGlobals.h"

#include <map>

namespace brenmoor::engine {

namespace {
struct Table {
    std::map<std::string, glm::vec4> colors;
    std::map<std::string, float> floats;
};
// Built on the first call, so even another file's static initialiser can set a value.
Table& Globals() {
    static Table table;
    return table;
}
}  // namespace

void ShaderGlobals::SetGlobalColor(const std::string& property, const glm::vec4& value) {
    Globals().colors[property] = value;
}
void ShaderGlobals::SetGlobalFloat(const std::string& property, float value) { Globals().floats[property] = value; }

glm::vec4 ShaderGlobals::GetGlobalColor(const std::string& property) {
    const auto& colors = Globals().colors;
    // Looks up with find because operator[] would insert the missing name and make HasGlobalColor
    // true after a mere read.
    auto it = colors.find(property);
    return it != colors.end() ? it->second : glm::vec4(0.0f);
}

float ShaderGlobals::GetGlobalFloat(const std::string& property) {
    const auto& floats = Globals().floats;
    auto it = floats.find(property);
    return it != floats.end() ? it->second : 0.0f;
}

bool ShaderGlobals::HasGlobalColor(const std::string& property) { return Globals().colors.count(property) != 0; }
bool ShaderGlobals::HasGlobalFloat(const std::string& property) { return Globals().floats.count(property) != 0; }

void ShaderGlobals::Clear() {
    Globals().colors.clear();
    Globals().floats.clear();
}

}  // namespace brenmoor::engine
