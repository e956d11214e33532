/*
 * Stands in for the native bridge with one process-wide state: a log of calls, preset answers by
 * method name and permission flags.
 */
#include "engine/input/PhoneRuntime.h"

namespace brenmoor::engine {

namespace {
struct PhoneState {
    std::vector<PhoneRuntimeCall> calls;
    std::map<std::string, std::string> answers;
    std::map<std::string, bool> permissions;
};
PhoneState& Phone() {
    static PhoneState state;
    return state;
}
}  // namespace

std::string PhoneRuntime::Call(const std::string& method, std::vector<std::string> arguments) {
    Phone().calls.push_back({method, std::move(arguments)});
    // Looked up with find, so a method without an answer leaves no entry in the map.
    auto it = Phone().answers.find(method);
    return it == Phone().answers.end() ? std::string() : it->second;
}

bool PhoneRuntime::HasPermission(const std::string& permission) {
    auto it = Phone().permissions.find(permission);
    // A permission nobody has set counts as granted.
    return it == Phone().permissions.end() || it->second;
}

// Only logs the request: after SetPermission(p, false), HasPermission(p) stays false until
// SetPermission or Reset changes it.
void PhoneRuntime::RequestPermission(const std::string& permission) { Call("RequestPermission", {permission}); }
void PhoneRuntime::SetPermission(const std::string& permission, bool granted) { Phone().permissions[permission] = granted; }
void PhoneRuntime::SetAnswer(const std::string& method, std::string answer) { Phone().answers[method] = std::move(answer); }
const std::vector<PhoneRuntimeCall>& PhoneRuntime::calls() { return Phone().calls; }
void PhoneRuntime::Reset() { Phone() = PhoneState{}; }

}  // namespace brenmoor::engine
