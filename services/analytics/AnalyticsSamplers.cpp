/*
 * Turns raw frame times, byte counts and latencies into one figure per finished time slice and
 * keeps those figures in samplers for later queries. The time-slice base calls RecordSliceSamples
 * as a slice closes, then clears it. BandwidthPerSecond works apart from the slices, over a moving
 * window of recent samples.
 */
#include "services/analytics/AnalyticsSamplers.h"

#include <algorithm>
#include <utility>

namespace brenmoor {

void FpsAnalyticsSampler::AddSample(float time, float frameTime) {
    TimeSliceAnalyticsSampler<float>::AddSample(time, frameTime);
    // Frozen frames are counted over the sampler's whole run, not per slice.
    if (frameTime >= FROZEN_FRAME_THRESHOLD) ++frozenFrameCount_;
    ++frameCount_;
}

void FpsAnalyticsSampler::RecordSliceSamples(const AnalyticsSampler<float>& sliceSampler) {
    const float sum = sliceSampler.GetSum();
    // Frames divided by their summed times: 30 frames adding up to 0.5 give 60. A slice without
    // frames, as after a long gap, records 0.
    fpsSampler.AddSample(sum > 0.0f ? static_cast<float>(sliceSampler.sampleCount()) / sum : 0.0f);
}

float FpsAnalyticsSampler::GetFrozenFramesPercentage() const {
    if (frameCount_ == 0) return 0.0f;
    return static_cast<float>(frozenFrameCount_) * 100.0f / static_cast<float>(frameCount_);
}

void BandwidthAnalyticsSampler::RecordSliceSamples(const AnalyticsSampler<int>& sliceSampler) {
    // Empty slices are left out here, so idle time does not pull the bandwidth figures down.
    if (sliceSampler.sampleCount() == 0) return;
    bandwidthSampler.AddSample(static_cast<float>(sliceSampler.GetSum()) / timeSliceDuration);
}

// The samplers are sized from the member because the argument has been moved from by then;
// `percentiles` must therefore stay declared before `percentileSamplers`.
LatencyAnalyticsSampler::LatencyAnalyticsSampler(float timeSliceDuration, float time, std::vector<float> percentiles)
    : TimeSliceAnalyticsSampler<float>(timeSliceDuration, time),
      percentiles(std::move(percentiles)),
      percentileSamplers(this->percentiles.size()) {}

void LatencyAnalyticsSampler::RecordSliceSamples(const AnalyticsSampler<float>& sliceSampler) {
    // GetPercentile returns nothing for an empty slice, and the loop dereferences its result
    // unchecked.
    if (sliceSampler.sampleCount() == 0) return;
    for (std::size_t i = 0; i < percentiles.size(); ++i)
        percentileSamplers[i].AddSample(*sliceSampler.GetPercentile(percentiles[i]));
}

const AnalyticsSampler<float>* LatencyAnalyticsSampler::Find(float percentile) const {
    // Compared exactly, so callers must pass the same float value given to the constructor.
    const auto found = std::find(percentiles.begin(), percentiles.end(), percentile);
    if (found == percentiles.end()) return nullptr;
    return &percentileSamplers[static_cast<std::size_t>(found - percentiles.begin())];
}

std::optional<float> LatencyAnalyticsSampler::GetMedian(float percentile) const {
    const AnalyticsSampler<float>* sampler = Find(percentile);
    return sampler != nullptr ? sampler->GetMedian() : std::nullopt;
}

std::optional<float> LatencyAnalyticsSampler::GetMin(float percentile) const {
    const AnalyticsSampler<float>* sampler = Find(percentile);
    return sampler != nullptr ? sampler->GetMin() : std::nullopt;
}

std::optional<float> LatencyAnalyticsSampler::GetMax(float percentile) const {
    const AnalyticsSampler<float>* sampler = Find(percentile);
    return sampler != nullptr ? sampler->GetMax() : std::nullopt;
}

void BandwidthPerSecond::AddSample(float deltaTime, int byteCount) {
    samples.push_back({deltaTime, byteCount});
    totalDeltaTime += deltaTime;
    totalByteCount += byteCount;
    // The oldest sample goes only if the rest still span more than 1, and at most one goes per
    // call. With steps of 0.5, three samples stay; the fourth makes 2.0 and drops one.
    if (totalDeltaTime - samples.front().deltaTime > 1.0f) {
        totalDeltaTime -= samples.front().deltaTime;
        totalByteCount -= samples.front().byteCount;
        samples.pop_front();
    }
}

float BandwidthPerSecond::GetBitsPerSecond() const {
    if (totalDeltaTime == 0.0f) return 0.0f;
    return static_cast<float>(totalByteCount) / totalDeltaTime * 8.0f;
}

}  // namespace brenmoor
