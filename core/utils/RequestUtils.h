#pragma once
// Whether the parameters of a link (deep links, notification links) hold every required name.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace brenmoor {

struct RequestUtils {
    // True when some required name is not a key of the map; the names are checked in order
    // and the first missing one ends the check. No required names: false.
    template <typename Map>
    static bool IsMissingParameters(const std::vector<std::string>& requiredParameters, const Map& parameters) {
        for (const std::string& name : requiredParameters)
            if (parameters.find(name) == parameters.end()) return true;
        return false;
    }
    static bool IsMissingParameters(const std::vector<std::string>& requiredParameters,
                                    const std::map<std::string, std::string>& parameters) {
        return IsMissingParameters<std::map<std::string, std::string>>(requiredParameters, parameters);
    }
    static bool IsMissingParameters(const std::vector<std::string>& requiredParameters,
                                    const std::unordered_map<std::string, std::string>& parameters) {
        return IsMissingParameters<std::unordered_map<std::string, std::string>>(requiredParameters, parameters);
    }
};

}  // namespace brenmoor
