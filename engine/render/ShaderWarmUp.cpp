/*
 * Collects shader variants in two lists without duplicates: TakePending drains one, while the
 * other remembers every request until Reset.
 */
#include "engine/render/ShaderWarmUp.h"

#include <algorithm>

namespace brenmoor::engine {

namespace {
struct WarmUpLists {
    std::vector<ShaderVariant> pending;
    std::vector<ShaderVariant> requested;
};
WarmUpLists& WarmUp() {
    static WarmUpLists state;
    return state;
}
bool HasVariant(const std::vector<ShaderVariant>& list, const ShaderVariant& variant) {
    return std::find(list.begin(), list.end(), variant) != list.end();
}
}  // namespace

void ShaderWarmUp::Request(std::span<const ShaderVariant> variants) {
    WarmUpLists& state = WarmUp();
    for (const ShaderVariant& variant : variants) {
        // The lists are checked separately: a variant already taken and then requested again goes
        // back into pending, but stays a single entry in requested.
        if (!HasVariant(state.pending, variant)) state.pending.push_back(variant);
        if (!HasVariant(state.requested, variant)) state.requested.push_back(variant);
    }
}

std::vector<ShaderVariant> ShaderWarmUp::TakePending() {
    std::vector<ShaderVariant> taken;
    // The swap leaves pending empty, so a second call returns nothing until the next Request.
    taken.swap(WarmUp().pending);
    return taken;
}

bool ShaderWarmUp::WasRequested(const ShaderVariant& variant) { return HasVariant(WarmUp().requested, variant); }

void ShaderWarmUp::Reset() { WarmUp() = WarmUpLists{}; }

}  // namespace brenmoor::engine
