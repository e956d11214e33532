#pragma once
// The time-slice samplers the match telemetry reads (frame rate, bandwidth, latency
// percentiles) and the one-second byte window of the bandwidth overlay.
#include <deque>
#include <optional>
#include <vector>

#include "services/analytics/AnalyticsSampler.h"

namespace brenmoor {

// Frame durations in seconds; one frames-per-second value per slice.
class FpsAnalyticsSampler final : public TimeSliceAnalyticsSampler<float> {
public:
    static constexpr float FROZEN_FRAME_THRESHOLD = 0.7f;

    FpsAnalyticsSampler(float timeSliceDuration, float time) : TimeSliceAnalyticsSampler<float>(timeSliceDuration, time) {}

    void AddSample(float time, float frameTime) override;
    float GetFrozenFramesPercentage() const;
    std::optional<double> GetAverage() const { return fpsSampler.GetAverage(); }
    std::optional<float> GetMedian() const { return fpsSampler.GetPercentile(0.5f); }
    std::optional<float> GetPercentile(float percentile) const { return fpsSampler.GetPercentile(percentile); }
    std::optional<float> GetMin() const { return fpsSampler.GetMin(); }
    std::optional<float> GetMax() const { return fpsSampler.GetMax(); }
    int frozenFrameCount() const { return frozenFrameCount_; }
    int frameCount() const { return frameCount_; }

protected:
    void RecordSliceSamples(const AnalyticsSampler<float>& sliceSampler) override;

private:
    AnalyticsSampler<float> fpsSampler;
    int frozenFrameCount_ = 0;
    int frameCount_ = 0;
};

// Byte counts; one bytes-per-second value per slice that had samples.
class BandwidthAnalyticsSampler final : public TimeSliceAnalyticsSampler<int> {
public:
    BandwidthAnalyticsSampler(float timeSliceDuration, float time) : TimeSliceAnalyticsSampler<int>(timeSliceDuration, time) {}

    std::optional<double> GetAverage() const { return bandwidthSampler.GetAverage(); }
    std::optional<float> GetMedian() const { return bandwidthSampler.GetPercentile(0.5f); }
    std::optional<float> GetPercentile(float percentile) const { return bandwidthSampler.GetPercentile(percentile); }
    std::optional<float> GetMin() const { return bandwidthSampler.GetMin(); }
    std::optional<float> GetMax() const { return bandwidthSampler.GetMax(); }

protected:
    void RecordSliceSamples(const AnalyticsSampler<int>& sliceSampler) override;

private:
    AnalyticsSampler<float> bandwidthSampler;
};

// Latencies; per slice, the slice's value at each configured percentile.
class LatencyAnalyticsSampler final : public TimeSliceAnalyticsSampler<float> {
public:
    LatencyAnalyticsSampler(float timeSliceDuration, float time, std::vector<float> percentiles);

    // `percentile` must be one given to the constructor; any other answers none.
    std::optional<float> GetMedian(float percentile) const;
    std::optional<float> GetMin(float percentile) const;
    std::optional<float> GetMax(float percentile) const;

protected:
    void RecordSliceSamples(const AnalyticsSampler<float>& sliceSampler) override;

private:
    const AnalyticsSampler<float>* Find(float percentile) const;

    std::vector<float> percentiles;
    std::vector<AnalyticsSampler<float>> percentileSamplers;
};

struct BandwidthSample {
    float deltaTime = 0.0f;
    int byteCount = 0;
};

// About the last second of (frame time, byte count) pairs.
class BandwidthPerSecond {
public:
    void AddSample(float deltaTime, int byteCount);
    float GetBitsPerSecond() const;

private:
    std::deque<BandwidthSample> samples;
    float totalDeltaTime = 0.0f;
    int totalByteCount = 0;
};

}  // namespace brenmoor
