#pragma once
// The performance tuner the main controller uses: every operation does nothing.
#include "services/performance/IPerformanceTunerManager.h"

namespace brenmoor {

class NullPerformanceTunerManager final : public IPerformanceTunerManager {
public:
    void Start() override {}
    void Stop() override {}
    void Destroy() override {}
    void SetGameQuality(const std::string&) override {}
    void SetAnnotation(bool, const std::string&) override {}
};

}  // namespace brenmoor
