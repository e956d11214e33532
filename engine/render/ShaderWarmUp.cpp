#include "engine/render/ShaderWarmUp.h"

#include <algorithm>

namespace brenmoor::engine {

namespace {
struct State {
    std::vector<ShaderVariant> pending;
    std::vector<ShaderVariant> requested;
};
State& Get() {
    static State state;
    return state;
}
bool Contains(const std::vector<ShaderVariant>& list, const ShaderVariant& variant) {
    return std::find(list.begin(), list.end(), variant) != list.end();
}
}  // namespace

void ShaderWarmUp::Request(std::span<const ShaderVariant> variants) {
    State& state = Get();
    for (const ShaderVariant& variant : variants) {
        if (!Contains(state.pending, variant)) state.pending.push_back(variant);
        if (!Contains(state.requested, variant)) state.requested.push_back(variant);
    }
}

std::vector<ShaderVariant> ShaderWarmUp::TakePending() {
    std::vector<ShaderVariant> taken;
    taken.swap(Get().pending);
    return taken;
}

bool ShaderWarmUp::WasRequested(const ShaderVariant& variant) { return Contains(Get().requested, variant); }

void ShaderWarmUp::Reset() { Get() = State{}; }

}  // namespace brenmoor::engine
