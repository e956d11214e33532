#pragma once
// The performance tuner over Android's performance-tuning telemetry library: it labels frame
// and loading times with the active scene, the level scene and the quality level. The main
// controller uses the null tuner; this one is here for performance work.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "services/performance/IPerformanceTunerManager.h"

namespace brenmoor {

// What the telemetry library's tuner is sent, typed by the game's records. Each enumeration's
// value 0 stands for a name the tuner's configuration does not know.
struct PerformanceTunerAnnotation {
    int32_t scene = 0;
    int32_t gameLevelScene = 0;
    int32_t loadingState = 0;
    bool operator==(const PerformanceTunerAnnotation&) const = default;
};
struct PerformanceTunerFidelityParameters {
    int32_t qualityLevel = 0;
    bool operator==(const PerformanceTunerFidelityParameters&) const = default;
};

// The telemetry library's tuner, as our platform layer: it records what it is sent. The
// enumerations' names (value 1 onwards, in order) come from its configuration.
class PerformanceTuner {
public:
    enum class Result { Ok, ErrorTuningforkNotInitialized };

    std::vector<std::string> sceneNames;
    std::vector<std::string> levelSceneNames;
    std::vector<std::string> qualityNames;

    Result Start();
    void Stop() { started = false; }
    void SetCurrentAnnotation(const PerformanceTunerAnnotation& annotation) { annotations.push_back(annotation); }
    void SetFidelityParameters(const PerformanceTunerFidelityParameters& parameters) { fidelity.push_back(parameters); }
    engine::Event<const std::string&> OnReceiveUploadLog;

    // What the next start answers, and what was sent.
    Result startResult = Result::Ok;
    bool started = false;
    std::vector<PerformanceTunerAnnotation> annotations;
    std::vector<PerformanceTunerFidelityParameters> fidelity;
};

class AndroidPerformanceTunerManager final : public IPerformanceTunerManager {
public:
    // The tuner is not owned.
    explicit AndroidPerformanceTunerManager(PerformanceTuner& tuner);

    void Start() override;
    void Stop() override;
    void Destroy() override { Stop(); }
    void SetGameQuality(const std::string& gameQuality) override;
    void SetAnnotation(bool isLoading, const std::string& gameLevelSceneName) override;
    bool hasStarted() const { return hasStarted_; }

    // Value of a name in the enumeration listed by `names` (ignoring case), 0 when absent.
    static int32_t Parse(const std::vector<std::string>& names, const std::string& name);

private:
    PerformanceTuner& tuner_;
    bool hasStarted_ = false;
    engine::Subscription upload_;
};

}  // namespace brenmoor
