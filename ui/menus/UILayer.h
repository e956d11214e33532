#pragma once
// Tags a block of a menu (a column, the main area, a bar) so that whole regions can be dimmed
// and made unclickable at once, and brought back later.
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "engine/Component.h"

namespace brenmoor {

enum class UILayerName : int32_t { Left = 1, Main = 2, Right = 4, Bottom = 8, Top = 16 };

struct UILayerMask {
    int32_t value = 0;

    UILayerMask() = default;
    UILayerMask(int32_t bits) : value(bits) {}
    operator int32_t() const { return value; }

    static int32_t GetMask(std::initializer_list<UILayerName> layers);
    static int32_t All() { return 31; }
};

class UILayer : public engine::Component {
public:
    float fadedAlpha = 0.5f;
    UILayerName layer = static_cast<UILayerName>(0);

    // Dims the block and stops its input (and hides its renderers); with a mask only when
    // every flag of the block is in the mask.
    void Disable(std::optional<UILayerMask> mask = std::nullopt);
    void Enable(std::optional<UILayerMask> mask = std::nullopt);

private:
    bool Matches(const std::optional<UILayerMask>& mask) const;
    void SetRenderersEnabled(bool enabled);
};

}  // namespace brenmoor
