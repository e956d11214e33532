#pragma once
// Statistics over a stream of measurements: every sample kept sorted with a running sum, so that
// a query is one index and no sort happens at query time. The sliding window keeps the last N
// samples; the time-slice base hands each finished slice to its subclass; the discrete-values
// sampler keeps the value current at each slice boundary. Main thread only.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace brenmoor {

template <typename T>
class IAnalyticsSamplerOperator {
public:
    virtual ~IAnalyticsSamplerOperator() = default;
    virtual T Add(T valueA, T valueB) const = 0;
    virtual T Substract(T valueA, T valueB) const = 0;
    virtual double Convert(T value) const = 0;
};

class AnalyticsSamplerIntOperator final : public IAnalyticsSamplerOperator<int> {
public:
    // Wraps as 32-bit arithmetic does instead of overflowing.
    int Add(int valueA, int valueB) const override {
        return static_cast<int>(static_cast<unsigned>(valueA) + static_cast<unsigned>(valueB));
    }
    int Substract(int valueA, int valueB) const override {
        return static_cast<int>(static_cast<unsigned>(valueA) - static_cast<unsigned>(valueB));
    }
    double Convert(int value) const override { return static_cast<double>(value); }
};

class AnalyticsSamplerFloatOperator final : public IAnalyticsSamplerOperator<float> {
public:
    float Add(float valueA, float valueB) const override { return valueA + valueB; }
    float Substract(float valueA, float valueB) const override { return valueA - valueB; }
    double Convert(float value) const override { return static_cast<double>(value); }
};

template <typename T>
struct AnalyticsSamplerOperator {
    // A new stateless operator for int and float; none for any other type.
    static std::unique_ptr<IAnalyticsSamplerOperator<T>> Default() {
        if constexpr (std::is_same_v<T, int>) return std::make_unique<AnalyticsSamplerIntOperator>();
        else if constexpr (std::is_same_v<T, float>) return std::make_unique<AnalyticsSamplerFloatOperator>();
        else return nullptr;
    }
};

namespace detail {
// A first-in first-out queue over one buffer of fixed capacity: pushing never allocates.
template <typename T>
class SampleRing {
public:
    explicit SampleRing(std::size_t capacity) : items_(std::max<std::size_t>(capacity, 1)) {}
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return items_.size(); }
    // The caller pops first when full.
    void push(T value) {
        items_[(head_ + size_) % items_.size()] = value;
        ++size_;
    }
    T pop() {
        T value = items_[head_];
        head_ = (head_ + 1) % items_.size();
        --size_;
        return value;
    }
    // Counted from the oldest.
    const T& at(std::size_t index) const { return items_[(head_ + index) % items_.size()]; }
    void clear() {
        head_ = 0;
        size_ = 0;
    }

private:
    std::vector<T> items_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};
}  // namespace detail

template <typename T>
class AnalyticsSampler {
public:
    AnalyticsSampler() : samplerOperator(AnalyticsSamplerOperator<T>::Default()) {}
    virtual ~AnalyticsSampler() = default;

    int sampleCount() const { return static_cast<int>(samples.size()); }

    virtual void AddSample(T sample) {
        samples.insert(std::lower_bound(samples.begin(), samples.end(), sample), sample);
        samplesSum = samplerOperator->Add(samplesSum, sample);
    }
    virtual void ClearSamples() {
        samplesSum = T{};
        samples.clear();
    }

    std::optional<double> GetAverage() const {
        if (samples.empty()) return std::nullopt;
        return samplerOperator->Convert(samplesSum) / static_cast<double>(samples.size());
    }
    std::optional<T> GetPercentile(float percentile) const {
        if (samples.empty()) return std::nullopt;
        // Single precision on purpose: 20 x 0.05 must land on exactly 1.
        const float product = static_cast<float>(samples.size() - 1) * percentile;
        const int index = static_cast<int>(std::ceil(product));
        return samples[static_cast<std::size_t>(std::clamp(index, 0, sampleCount() - 1))];
    }
    std::optional<T> GetMedian() const { return GetPercentile(0.5f); }
    std::optional<T> GetMin() const {
        if (samples.empty()) return std::nullopt;
        return samples.front();
    }
    std::optional<T> GetMax() const {
        if (samples.empty()) return std::nullopt;
        return samples.back();
    }
    T GetSum() const { return samplesSum; }
    // Sorted ascending.
    const std::vector<T>& sortedSamples() const { return samples; }

protected:
    T samplesSum{};
    std::vector<T> samples;
    std::unique_ptr<IAnalyticsSamplerOperator<T>> samplerOperator;
};

template <typename T>
class ConstrainedAnalyticsSampler : public AnalyticsSampler<T> {
public:
    explicit ConstrainedAnalyticsSampler(int maxSampleCount)
        : maxSampleCount(std::max(maxSampleCount, 1)), samplesQueue(static_cast<std::size_t>(this->maxSampleCount)) {
        this->samples.reserve(static_cast<std::size_t>(this->maxSampleCount));
    }

    void AddSample(T sample) override {
        if (this->sampleCount() == maxSampleCount) {
            const T oldest = samplesQueue.pop();
            auto found = std::lower_bound(this->samples.begin(), this->samples.end(), oldest);
            this->samplesSum = this->samplerOperator->Substract(this->samplesSum, oldest);
            if (found != this->samples.end()) this->samples.erase(found);
        }
        samplesQueue.push(sample);
        AnalyticsSampler<T>::AddSample(sample);
    }
    void ClearSamples() override {
        AnalyticsSampler<T>::ClearSamples();
        samplesQueue.clear();
    }

    const int maxSampleCount;

private:
    detail::SampleRing<T> samplesQueue;
};

template <typename T>
class TimeSliceAnalyticsSampler {
public:
    TimeSliceAnalyticsSampler(float timeSliceDuration, float time)
        : timeSliceDuration(timeSliceDuration), lastTime(time) {}
    virtual ~TimeSliceAnalyticsSampler() = default;

    virtual void AddSample(float time, T sample) {
        timeSlice += time - lastTime;
        lastTime = time;
        // A slice of no length would never close; such a sampler records nothing.
        if (timeSliceDuration > 0.0f)
            while (timeSlice >= timeSliceDuration) {
                RecordSliceSamples(sampler);
                sampler.ClearSamples();
                timeSlice -= timeSliceDuration;
            }
        sampler.AddSample(sample);
    }
    // After a gap that must not count: the gap is left out of every slice.
    void SetLastTime(float time) { lastTime = time; }

    float timeSliceDuration;

protected:
    virtual void RecordSliceSamples(const AnalyticsSampler<T>& sliceSampler) = 0;

    AnalyticsSampler<T> sampler;
    float lastTime;
    float timeSlice = 0.0f;
};

template <typename T>
class DiscreteValuesAnalyticsSampler {
public:
    DiscreteValuesAnalyticsSampler(float timeSliceDuration, int maxSampleCount)
        : timeSliceDuration(timeSliceDuration),
          maxSampleCount(std::max(maxSampleCount, 1)),
          samplesQueue(static_cast<std::size_t>(this->maxSampleCount)) {}
    virtual ~DiscreteValuesAnalyticsSampler() = default;

    virtual void AddSample(float time, T value) {
        timeSlice += time - lastTime;
        lastTime = time;
        if (timeSliceDuration > 0.0f)
            while (timeSlice >= timeSliceDuration) {
                if (static_cast<int>(samplesQueue.size()) == maxSampleCount) samplesQueue.pop();
                samplesQueue.push(value);
                timeSlice -= timeSliceDuration;
            }
    }
    void SetLastTime(float time) { lastTime = time; }

    // The value k slices before the newest, k the whole seconds of `timeAgo`; none without
    // that much history.
    std::optional<T> GetSample(float timeAgo) const {
        const std::size_t count = samplesQueue.size();
        if (timeAgo <= 0.0f || count == 0 || timeSliceDuration * static_cast<float>(count) < timeAgo)
            return std::nullopt;
        const auto k = static_cast<std::size_t>(std::floor(timeAgo));
        return k >= count ? samplesQueue.at(0) : samplesQueue.at(count - 1 - k);
    }
    T GetSample(float timeAgo, T defaultValue) const { return GetSample(timeAgo).value_or(defaultValue); }
    int sampleCount() const { return static_cast<int>(samplesQueue.size()); }

    const float timeSliceDuration;
    const int maxSampleCount;

private:
    detail::SampleRing<T> samplesQueue;
    float lastTime = 0.0f;
    float timeSlice = 0.0f;
};

}  // namespace brenmoor
