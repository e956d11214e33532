#pragma once
// Random numbers of the platform.
//
// Two kinds:
//  - the shared random source (Random::Value / Random::Range): process-wide, never
//    seeded by the game, replaceable by tests (ScriptedRandomSource);
//  - SeededRandom: a generator object whose sequence for a seed is fixed and the same
//    on every machine, for draws that must be reproducible.
// No std:: distribution is used anywhere: their results differ between libraries.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace brenmoor::engine {

// The three draws every random operation of the game is built on.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // A float from 0 to 1, both ends possible.
    virtual float Value() = 0;
    // A uniform integer from minInclusive to maxExclusive - 1; minInclusive when the two are
    // equal. When maxExclusive < minInclusive the range is mirrored: (maxExclusive, minInclusive].
    virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;
    // A uniform float from minInclusive to maxInclusive, both ends possible (either order).
    virtual float Range(float minInclusive, float maxInclusive) = 0;
};

// Seedable xorshift128 generator (Marsaglia 2003). Its sequence is part of the contract:
//
//  Seeding with a 32-bit seed s (an int32 seed is taken as its two's-complement bits):
//      x = s; y = x * 1812433253 + 1; z = y * 1812433253 + 1; w = z * 1812433253 + 1
//  (all arithmetic modulo 2^32; the state can never be all zero).
//  NextUInt32:  t = x ^ (x << 11); x = y; y = z; z = w; w = w ^ (w >> 19) ^ t ^ (t >> 8); return w
//  Next(min, max), min < max:  span = max - min (as uint32, up to 2^32 - 1); the draw is
//      min + the uniform integer in [0, span) chosen by Lemire's multiply-shift with rejection:
//      m = NextUInt32 * span (64-bit); while (low 32 bits of m) < (2^32 - span) % span: redraw m;
//      result offset = m >> 32.  min == max gives min and consumes no draw; max < min gives
//      min - (the same offset over span = min - max), a value in (max, min].
//  NextDouble:  NextUInt32 / 2^32, in [0, 1).
//  Value:  (NextUInt32 >> 8) / 16777215, a float in [0, 1] with both ends possible.
//  Range(float a, float b):  v = Value; a * (1 - v) + b * v, clamped into [min(a,b), max(a,b)].
// The tests pin the first outputs for a few seeds.
class SeededRandom final : public IRandomSource {
public:
    explicit SeededRandom(uint32_t seed);
    explicit SeededRandom(int32_t seed) : SeededRandom(static_cast<uint32_t>(seed)) {}

    uint32_t NextUInt32();
    // A non-negative integer in [0, 2147483647).
    int32_t Next() { return Next(0, INT32_MAX); }
    // A non-negative integer in [0, maxExclusive); 0 when maxExclusive <= 0.
    int32_t Next(int32_t maxExclusive) { return maxExclusive <= 0 ? 0 : Next(0, maxExclusive); }
    int32_t Next(int32_t minInclusive, int32_t maxExclusive);
    double NextDouble();

    float Value() override;
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override { return Next(minInclusive, maxExclusive); }
    float Range(float minInclusive, float maxInclusive) override;

    // The four state words, for saving and tests.
    struct State {
        uint32_t x, y, z, w;
    };
    State GetState() const { return {x_, y_, z_, w_}; }
    void SetState(State s);

private:
    uint32_t x_, y_, z_, w_;
};

// The shared random source. Thread-safe: the default source is locked; a replacement
// installed by a test is used as it is.
class Random {
public:
    static float Value();
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    static float Range(float minInclusive, float maxInclusive);

    // The current source; the default one is seeded once from the machine's entropy.
    static IRandomSource& Source();
    // Installs a source (not owned); nullptr restores the default. Returns the previous
    // replacement (nullptr when the default was in use).
    static IRandomSource* SetSource(IRandomSource* source);
};

// Installs a source for the lifetime of the scope (tests).
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(IRandomSource& source) : previous_(Random::SetSource(&source)) {}
    ~ScopedRandomSource() { Random::SetSource(previous_); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    IRandomSource* previous_;
};

// A source that returns draws scripted by a test, one queue per kind of draw, and records
// every draw asked of it. A draw with nothing scripted, or a scripted result outside the
// asked range, throws std::logic_error: a test that drew more than it expected should fail.
class ScriptedRandomSource final : public IRandomSource {
public:
    enum class Kind { Value, IntRange, FloatRange };
    struct Draw {
        Kind kind;
        double min = 0;  // the asked range (0..1 for Value)
        double max = 0;
    };

    ScriptedRandomSource& PushValue(float v) {
        values_.push_back(v);
        return *this;
    }
    ScriptedRandomSource& PushInt(int32_t v) {
        ints_.push_back(v);
        return *this;
    }
    ScriptedRandomSource& PushFloat(float v) {
        floats_.push_back(v);
        return *this;
    }
    ScriptedRandomSource& PushValues(std::initializer_list<float> v) {
        values_.insert(values_.end(), v);
        return *this;
    }
    ScriptedRandomSource& PushInts(std::initializer_list<int32_t> v) {
        ints_.insert(ints_.end(), v);
        return *this;
    }
    ScriptedRandomSource& PushFloats(std::initializer_list<float> v) {
        floats_.insert(floats_.end(), v);
        return *this;
    }

    float Value() override;
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;

    const std::vector<Draw>& Draws() const { return draws_; }
    size_t DrawCount() const { return draws_.size(); }
    size_t Remaining() const { return values_.size() + ints_.size() + floats_.size(); }

private:
    std::deque<float> values_;
    std::deque<int32_t> ints_;
    std::deque<float> floats_;
    std::vector<Draw> draws_;
};

// Stable 32-bit string hash: FNV-1a over the bytes of the text (UTF-8 as given),
// offset basis 2166136261, prime 16777619, arithmetic modulo 2^32.
// "" gives 2166136261; "a" gives 0xE40C292C. The same on every machine and run.
uint32_t StableHash32(std::string_view text);

}  // namespace brenmoor::engine
