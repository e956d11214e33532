#include "engine/input/PhoneRuntime.h"

namespace brenmoor::engine {

namespace {
struct State {
    std::vector<PhoneRuntimeCall> calls;
    std::map<std::string, std::string> answers;
    std::map<std::string, bool> permissions;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

std::string PhoneRuntime::Call(const std::string& method, std::vector<std::string> arguments) {
    S().calls.push_back({method, std::move(arguments)});
    auto it = S().answers.find(method);
    return it == S().answers.end() ? std::string() : it->second;
}

bool PhoneRuntime::HasPermission(const std::string& permission) {
    auto it = S().permissions.find(permission);
    return it == S().permissions.end() || it->second;
}

void PhoneRuntime::RequestPermission(const std::string& permission) { Call("RequestPermission", {permission}); }
void PhoneRuntime::SetPermission(const std::string& permission, bool granted) { S().permissions[permission] = granted; }
void PhoneRuntime::SetAnswer(const std::string& method, std::string answer) { S().answers[method] = std::move(answer); }
const std::vector<PhoneRuntimeCall>& PhoneRuntime::calls() { return S().calls; }
void PhoneRuntime::Reset() { S() = State{}; }

}  // namespace brenmoor::engine
