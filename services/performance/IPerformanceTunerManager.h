#pragma once
// The platform's performance tuner.
#include <string>

namespace brenmoor {

class IPerformanceTunerManager {
public:
    virtual ~IPerformanceTunerManager() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Destroy() = 0;
    virtual void SetGameQuality(const std::string& qualityName) = 0;
    virtual void SetAnnotation(bool isLoading, const std::string& levelSceneName) = 0;
};

}  // namespace brenmoor
