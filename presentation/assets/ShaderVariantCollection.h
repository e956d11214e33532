#pragma once
// A level's list of the shader variants its match draws with, as the text asset its
// description names:
//   {"shaders": [{"kind": "Lit", "blend": "Opaque", "depthWrite": true}, ...]}
// (kind: one of the engine's shaders; blend Opaque by default; depthWrite true by default).
// The match loads it before it shows and warms every variant, so that no first draw stalls.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ShaderWarmUp.h"

namespace brenmoor {

class ShaderVariantCollection {
public:
    std::vector<engine::ShaderVariant> variants;
    bool isWarmedUp = false;

    // Entries naming no engine shader, or an unknown blending, are skipped; `error` (when
    // given) names the first. Text that is no such object gives an empty collection.
    static ShaderVariantCollection FromJson(std::string_view text, std::string* error = nullptr);
    // Loads the text asset at `reference` and waits for it; none when it cannot be had.
    static std::optional<ShaderVariantCollection> Load(const std::string& reference);
    // Asks the renderer to prepare every variant before its next frame.
    void WarmUp();
};

}  // namespace brenmoor
