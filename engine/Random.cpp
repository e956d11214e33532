/*
 * Turns raw 32-bit generator output into floats, doubles and integers in a range, and routes the
 * process-wide draws to a source. A call on Random asks Source(), which picks the installed
 * replacement or else a lazily built default that guards one SeededRandom with a lock. The
 * scripted source computes nothing: it pops queued results and checks them against the asked
 * range. The string hash shares no state with the rest.
 */
#include "engine/Random.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

namespace brenmoor::engine {
namespace {

constexpr uint32_t kSeedMultiplier = 1812433253u;

// Offset in [0, span) for span >= 1 (span up to 2^32 - 1), Lemire's method with rejection.
uint32_t UniformOffset(SeededRandom& rng, uint32_t span) {
    // The high half of the product is the offset; the low half tells whether the draw must be
    // rejected. With span 6 the threshold is 2^32 mod 6 = 4, so low halves 0 to 3 are redrawn: a
    // draw of 2^31 gives m = 3 * 2^32, low 0, and is rejected. The threshold is below span, so a
    // low half of span or more needs no division.
    uint64_t m = static_cast<uint64_t>(rng.NextUInt32()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;  // (2^32 - span) mod span
        while (low < threshold) {
            m = static_cast<uint64_t>(rng.NextUInt32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

float Lerp01Clamped(float a, float b, float v) {
    // Rounding in the weighted sum can land just outside the two ends. Taking min and max first
    // also puts reversed bounds in order, as std::clamp needs lo <= hi.
    float r = a * (1.0f - v) + b * v;
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    return std::clamp(r, lo, hi);
}

// Draws are short and seldom contended: a spin on one flag costs a fraction of a mutex's lock
// and unlock, and a thread that finds it held yields until it is free.
class DrawLock {
public:
    void lock() {
        // Acquire pairs with the release in unlock(), so the thread that gets the flag sees the
        // generator state the last holder wrote.
        while (held_.exchange(true, std::memory_order_acquire)) {
            while (held_.load(std::memory_order_relaxed)) std::this_thread::yield();
        }
    }
    void unlock() { held_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> held_{false};
};

class DefaultSource final : public IRandomSource {
public:
    DefaultSource() : rng_(std::random_device{}()) {}
    float Value() override {
        std::lock_guard lock(lock_);
        return rng_.Value();
    }
    int32_t Range(int32_t a, int32_t b) override {
        // One lock spans the whole call, as a rejected draw steps the generator again.
        std::lock_guard lock(lock_);
        return rng_.Range(a, b);
    }
    float Range(float a, float b) override {
        std::lock_guard lock(lock_);
        return rng_.Range(a, b);
    }

private:
    DrawLock lock_;
    SeededRandom rng_;
};

DefaultSource& Default() {
    // Built at the first call; the language runs this construction once even when threads race to
    // it.
    static DefaultSource source;
    return source;
}

std::atomic<IRandomSource*> g_replacement{nullptr};

}  // namespace

SeededRandom::SeededRandom(uint32_t seed) {
    x_ = seed;
    // With seed 0, x is 0 but y becomes 1, which is why no seed reaches the all-zero state.
    y_ = x_ * kSeedMultiplier + 1u;
    z_ = y_ * kSeedMultiplier + 1u;
    w_ = z_ * kSeedMultiplier + 1u;
}

void SeededRandom::SetState(State s) {
    if ((s.x | s.y | s.z | s.w) == 0) s.w = 1;  // the all-zero state would repeat 0 for ever
    x_ = s.x;
    y_ = s.y;
    z_ = s.z;
    w_ = s.w;
}

uint32_t SeededRandom::NextUInt32() {
    uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int32_t SeededRandom::Next(int32_t minInclusive, int32_t maxExclusive) {
    if (minInclusive == maxExclusive) return minInclusive;
    if (minInclusive < maxExclusive) {
        // Widened to 64 bits because the difference can exceed int32: from -2147483648 to
        // 2147483647 the span is 4294967295, which still fits uint32.
        const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + UniformOffset(*this, span));
    }
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(minInclusive) - maxExclusive);
    // Next(5, 2) has span 3 and offsets 0 to 2, giving 5, 4 or 3.
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) - UniformOffset(*this, span));
}

double SeededRandom::NextDouble() { return NextUInt32() * (1.0 / 4294967296.0); }

// The shift leaves 24 bits, which a float holds exactly; the largest, 16777215, divides to exactly
// 1.
float SeededRandom::Value() { return static_cast<float>(NextUInt32() >> 8) / 16777215.0f; }

float SeededRandom::Range(float minInclusive, float maxInclusive) {
    return Lerp01Clamped(minInclusive, maxInclusive, Value());
}

float Random::Value() { return Source().Value(); }
int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) { return Source().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return Source().Range(minInclusive, maxInclusive); }

IRandomSource& Random::Source() {
    // Acquire matches the exchange in SetSource, so a thread that sees a new source also sees what
    // was written to it before it was installed.
    IRandomSource* r = g_replacement.load(std::memory_order_acquire);
    return r ? *r : Default();
}

IRandomSource* Random::SetSource(IRandomSource* source) {
    return g_replacement.exchange(source, std::memory_order_acq_rel);
}

float ScriptedRandomSource::Value() {
    // Recorded before the checks, so a draw that throws still shows in Draws().
    draws_.push_back({Kind::Value, 0.0, 1.0});
    if (values_.empty()) throw std::logic_error("ScriptedRandomSource: no value draw scripted");
    float v = values_.front();
    values_.pop_front();
    // Written as a negated test so that NaN fails too.
    if (!(v >= 0.0f && v <= 1.0f))
        throw std::logic_error(fmt::format("ScriptedRandomSource: scripted value {0} is outside 0..1", v));
    return v;
}

int32_t ScriptedRandomSource::Range(int32_t minInclusive, int32_t maxExclusive) {
    draws_.push_back({Kind::IntRange, static_cast<double>(minInclusive), static_cast<double>(maxExclusive)});
    if (ints_.empty())
        throw std::logic_error(fmt::format("ScriptedRandomSource: no integer draw scripted for Range({0}, {1})",
                                           minInclusive, maxExclusive));
    int32_t v = ints_.front();
    ints_.pop_front();
    bool ok;
    if (minInclusive == maxExclusive)
        ok = v == minInclusive;
    else if (minInclusive < maxExclusive)
        ok = v >= minInclusive && v < maxExclusive;
    else
        ok = v > maxExclusive && v <= minInclusive;
    if (!ok)
        throw std::logic_error(fmt::format("ScriptedRandomSource: scripted integer {0} is outside Range({1}, {2})", v,
                                           minInclusive, maxExclusive));
    return v;
}

float ScriptedRandomSource::Range(float minInclusive, float maxInclusive) {
    draws_.push_back({Kind::FloatRange, static_cast<double>(minInclusive), static_cast<double>(maxInclusive)});
    if (floats_.empty())
        throw std::logic_error(fmt::format("ScriptedRandomSource: no float draw scripted for Range({0}, {1})",
                                           minInclusive, maxInclusive));
    float v = floats_.front();
    floats_.pop_front();
    if (!(v >= std::min(minInclusive, maxInclusive) && v <= std::max(minInclusive, maxInclusive)))
        throw std::logic_error(fmt::format("ScriptedRandomSource: scripted float {0} is outside Range({1}, {2})", v,
                                           minInclusive, maxInclusive));
    return v;
}

uint32_t StableHash32(std::string_view text) {
    uint32_t h = 2166136261u;
    // unsigned char keeps bytes above 127 from being sign-extended, which would change the hash
    // where char is signed.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

}  // namespace brenmoor::engine
