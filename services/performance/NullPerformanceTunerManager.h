#pragma once
// The performance tuner the main controller uses: every operation does nothing.
#include "core/app/ManagerJournal.h"
#include "services/performance/IPerformanceTunerManager.h"

namespace brenmoor {

class NullPerformanceTunerManager final : public IPerformanceTunerManager {
public:
    void Start() override {}
    void Stop() override {}
    void Destroy() override { journal_.Destroyed(); }
    void SetGameQuality(const std::string&) override {}
    void SetAnnotation(bool, const std::string&) override {}

    ManagerJournal::Entry journal_{"NullPerformanceTunerManager"};
};

}  // namespace brenmoor
