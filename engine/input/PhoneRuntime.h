#pragma once
// The phone platform's native bridge, as far as the desktop build has one:
// calls are recorded by name with their arguments and answered with defaults
// (permissions granted unless a test says otherwise).

#include <map>
#include <string>
#include <vector>

namespace brenmoor::engine {

struct PhoneRuntimeCall {
    std::string method;
    std::vector<std::string> arguments;
};

class PhoneRuntime {
public:
    /// Records the call; returns the answer set for the method, else "".
    static std::string Call(const std::string& method, std::vector<std::string> arguments = {});
    static bool HasPermission(const std::string& permission);
    static void RequestPermission(const std::string& permission);
    static void SetPermission(const std::string& permission, bool granted);
    static void SetAnswer(const std::string& method, std::string answer);
    static const std::vector<PhoneRuntimeCall>& calls();
    static void Reset();
};

}  // namespace brenmoor::engine
