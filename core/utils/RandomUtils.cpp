#include "core/utils/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brenmoor {

bool RandomUtils::RandomChance(float chance) {
    if (!(chance > 0.0f)) return false;
    return chance >= engine::Random::Value();
}

int32_t RandomUtils::PickByIntegerWeights(const std::vector<int64_t>& weights, int64_t total) {
    if (weights.empty() || total == 0) return -1;
    int64_t r;
    if (total > std::numeric_limits<int32_t>::max()) {
        // Weights that sum past the integer draw's range: scale a value draw instead of
        // letting the sum wrap.
        r = std::min(static_cast<int64_t>(static_cast<double>(engine::Random::Value()) * static_cast<double>(total)),
                     total - 1);
    } else {
        const int64_t bound = std::max<int64_t>(total, std::numeric_limits<int32_t>::min());
        r = RangeInt(0, static_cast<int32_t>(bound));
    }
    for (size_t i = 0; i < weights.size(); ++i) {
        if (r < weights[i]) return static_cast<int32_t>(i);
        r -= weights[i];
    }
    return -1;  // only with negative weights
}

int32_t RandomUtils::PickRandomWeightEntry(const std::vector<int32_t>& weights) {
    std::vector<int64_t> w(weights.begin(), weights.end());
    int64_t total = 0;
    for (int64_t x : w) total += x;
    return PickByIntegerWeights(w, total);
}

int32_t RandomUtils::PickRandomWeightEntry(std::vector<float>& weights, float maxWeight) {
    if (maxWeight == 0.0f) maxWeight = std::numeric_limits<float>::max();
    const size_t n = weights.size();
    const float scale = n ? 1.0f / static_cast<float>(n) : 0.0f;
    std::vector<int32_t> favoured;
    float sum = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const float w = weights[i];
        const float tolerance = std::max(0.000001f * std::max(std::fabs(maxWeight), std::fabs(w)),
                                         std::numeric_limits<float>::denorm_min() * 8.0f);
        if (std::fabs(maxWeight - w) < tolerance) favoured.push_back(static_cast<int32_t>(i));
        weights[i] = w * scale;
        sum += weights[i];
    }
    if (!favoured.empty()) return PickRandom(favoured);
    float target = sum * engine::Random::Value();
    for (size_t i = 0; i < n; ++i) {
        const float w = weights[i];
        if (w > 0.0f && target <= w) return static_cast<int32_t>(i);
        target -= w;
    }
    return 0;
}

int32_t RandomUtils::PickRandomWeightedFloats(const std::vector<float>& entries) {
    float total = 0.0f;
    for (float e : entries) total += e;
    if (total == 0.0f) return -1;
    float r = RangeFloat(0.0f, total);
    const auto count = static_cast<int32_t>(entries.size());
    for (int32_t j = 0; j <= count - 2; ++j) {
        if (r <= entries[static_cast<size_t>(j)]) return j;
        r -= entries[static_cast<size_t>(j)];
    }
    return count - 1;
}

std::string RandomUtils::RandomCode(int32_t length) {
    if (length < 0) throw std::out_of_range("RandomCode: length must not be negative");
    static const std::string alphabet = RandomCodeAlphabet;
    std::string code;
    code.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) code.push_back(PickRandom(alphabet));
    return code;
}

DateTime RandomUtils::RandomDateTime(DateTime from, DateTime to) {
    const TimeSpan span = to - from;
    const float r = engine::Random::Value();
    const auto offset = static_cast<int64_t>(static_cast<double>(span.Ticks()) * static_cast<double>(r));
    return DateTime(to.Ticks() - offset, to.Kind());
}

}  // namespace brenmoor
