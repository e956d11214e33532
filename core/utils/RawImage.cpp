#include "core/utils/RawImage.h"

namespace brenmoor {

void RawImage::Populate(std::vector<engine::UiQuad>& out) const {
    const engine::Rect box = rectTransform().screenRect();
    if (box.size.x <= 0.0f || box.size.y <= 0.0f) return;
    engine::UiQuad quad;
    quad.min = box.min;
    quad.max = box.max();
    quad.uvMin = {uvRect.x, uvRect.y};
    quad.uvMax = {uvRect.x + uvRect.z, uvRect.y + uvRect.w};
    quad.color = drawColor();
    quad.texture = texture.get();
    out.push_back(quad);
}

}  // namespace brenmoor
