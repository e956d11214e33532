#pragma once
// Development aids that stay inert in the shipped game: wrappers of named profiler samplers
// (they keep their bookkeeping but never begin or end a sample) and ShowIfDebug, which
// removes the scene object it sits on as soon as that object is created.
#include <map>
#include <string>

#include "engine/Component.h"

namespace brenmoor {

// A named profiler sampler.
struct ProfilerSampler {
    std::string name;
    static ProfilerSampler Create(const std::string& name) { return ProfilerSampler{name}; }
};

class SafeCustomSampler {
public:
    explicit SafeCustomSampler(const std::string& name) : sampler_(ProfilerSampler::Create(name)) {}
    void TryBegin() {
        if (!active_) active_ = true;
    }
    void TryEnd() {
        if (active_) active_ = false;
    }
    bool active() const { return active_; }
    const ProfilerSampler& sampler() const { return sampler_; }

private:
    ProfilerSampler sampler_;
    bool active_ = false;
};

class ConditionalCustomSampler {
public:
    // Makes a sampler for the name once; a name already present is left alone.
    static void TryCreate(const std::string& name) { customSamplers().try_emplace(name, ProfilerSampler::Create(name)); }
    static void Begin(const std::string&) {}
    static void End(const std::string&) {}
    static bool Has(const std::string& name) { return customSamplers().count(name) != 0; }

private:
    static std::map<std::string, ProfilerSampler>& customSamplers() {
        static std::map<std::string, ProfilerSampler> samplers;
        return samplers;
    }
};

// Marks a scene object as debug-only: it never appears.
class ShowIfDebug final : public engine::Component {
public:
    void Awake() override;
};

}  // namespace brenmoor
