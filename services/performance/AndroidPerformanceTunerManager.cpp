#include "services/performance/AndroidPerformanceTunerManager.h"

#include <algorithm>
#include <cctype>

#include "engine/SceneManager.h"

namespace brenmoor {

PerformanceTuner::Result PerformanceTuner::Start() {
    if (startResult == Result::Ok) started = true;
    return startResult;
}

AndroidPerformanceTunerManager::AndroidPerformanceTunerManager(PerformanceTuner& tuner) : tuner_(tuner) {}

int32_t AndroidPerformanceTunerManager::Parse(const std::vector<std::string>& names, const std::string& name) {
    auto same = [&](const std::string& candidate) {
        return candidate.size() == name.size() &&
               std::equal(candidate.begin(), candidate.end(), name.begin(), [](unsigned char a, unsigned char b) {
                   return std::tolower(a) == std::tolower(b);
               });
    };
    auto it = std::find_if(names.begin(), names.end(), same);
    return it == names.end() ? 0 : static_cast<int32_t>(it - names.begin()) + 1;
}

void AndroidPerformanceTunerManager::Start() {
    if (hasStarted_) return;
    if (tuner_.Start() != PerformanceTuner::Result::Ok) return;
    hasStarted_ = true;
    // Nothing is done with the upload log; the subscription keeps the tuner reporting.
    upload_ = tuner_.OnReceiveUploadLog.Subscribe([](const std::string&) {});
}

void AndroidPerformanceTunerManager::Stop() {
    if (!hasStarted_) return;
    upload_.Unsubscribe();
    tuner_.Stop();
    hasStarted_ = false;
}

void AndroidPerformanceTunerManager::SetAnnotation(bool isLoading, const std::string& gameLevelSceneName) {
    if (!hasStarted_) return;
    PerformanceTunerAnnotation annotation;
    annotation.scene = Parse(tuner_.sceneNames, engine::SceneManager::Get().GetActiveScene().name());
    annotation.gameLevelScene = Parse(tuner_.levelSceneNames, gameLevelSceneName);
    annotation.loadingState = isLoading ? 2 : 1;
    tuner_.SetCurrentAnnotation(annotation);
}

void AndroidPerformanceTunerManager::SetGameQuality(const std::string& gameQuality) {
    if (!hasStarted_) return;
    tuner_.SetFidelityParameters(PerformanceTunerFidelityParameters{Parse(tuner_.qualityNames, gameQuality)});
}

}  // namespace brenmoor
