/*
 * Turns a sprite and a screen rectangle into quads, and reports the sprite's size to the layout
 * code. Populate takes one of two paths: a sliced sprite with a texture yields up to nine quads
 * and returns early, while the rest yields at most one quad, fitted to the aspect first and cut by
 * the fill amount after. Sizes in texture pixels are divided by pixelsPerUnit, which is floored at
 * 0.0001 so that zero cannot divide.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/render/Texture.h"

namespace brenmoor::engine {

// The UV span scales the texture's size: a span of 0.5 on a texture 256 wide gives 128 pixels.
// Without a texture the size is zero, which callers must allow for before dividing by it.
glm::vec2 Sprite::pixelSize() const {
    if (!texture) return {0.0f, 0.0f};
    return (uvMax - uvMin) * glm::vec2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    return sprite;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& r = rectTransform();
    const glm::vec2 size = sprite->pixelSize() / std::max(sprite->pixelsPerUnit, 0.0001f);
    // With both anchors at one point the parent's size adds nothing, so sizeDelta alone is the
    // size.
    r.anchorMax = r.anchorMin;
    r.sizeDelta = size;
}

LayoutSizes Image::GetLayoutSizes(int axis) const {
    // The -1 means that no flexible size is given, which leaves that value to other components.
    if (!sprite) return {0.0f, 0.0f, -1.0f};
    return {0.0f, sprite->pixelSize()[axis] / std::max(sprite->pixelsPerUnit, 0.0001f), -1.0f};
}

void Image::Populate(std::vector<UiQuad>& out) const {
    const RectTransform& r = rectTransform();
    Rect box = r.screenRect();
    if (box.size.x <= 0.0f || box.size.y <= 0.0f) return;
    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    const glm::vec2 uvMin = sprite ? sprite->uvMin : glm::vec2(0.0f);
    const glm::vec2 uvMax = sprite ? sprite->uvMax : glm::vec2(1.0f);
    const glm::vec4 c = drawColor();
    if (type == Type::Sliced && sprite && sprite->texture) {
        // UV distance per texture pixel; the floor of one pixel keeps an empty sprite from
        // dividing by zero.
        const glm::vec2 texel = (uvMax - uvMin) / glm::max(sprite->pixelSize(), glm::vec2(1.0f));
        const glm::vec2 scale = r.screenScale() / std::max(sprite->pixelsPerUnit, 0.0001f);
        // Corners keep their size; borders wider than the rectangle shrink evenly.
        glm::vec2 lo{sprite->border.x * scale.x, sprite->border.y * scale.y};
        glm::vec2 hi{sprite->border.z * scale.x, sprite->border.w * scale.y};
        for (int a = 0; a < 2; ++a) {
            // Borders of 20 and 40 on a box 30 wide total 60, so they shrink to 10 and 20 and
            // leave no middle.
            const float total = lo[a] + hi[a];
            if (total > box.size[a] && total > 0.0f) {
                lo[a] *= box.size[a] / total;
                hi[a] *= box.size[a] / total;
            }
        }
        const float xs[4] = {box.min.x, box.min.x + lo.x, box.max().x - hi.x, box.max().x};
        const float ys[4] = {box.min.y, box.min.y + lo.y, box.max().y - hi.y, box.max().y};
        // The UV cuts use the full border even when the screen border shrank, so corners are
        // scaled down and not cropped.
        const float us[4] = {uvMin.x, uvMin.x + sprite->border.x * texel.x, uvMax.x - sprite->border.z * texel.x,
                             uvMax.x};
        const float vs[4] = {uvMin.y, uvMin.y + sprite->border.y * texel.y, uvMax.y - sprite->border.w * texel.y,
                             uvMax.y};
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Skips cells without area, such as those of a zero border or a middle squeezed
                // out above.
                if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
                out.push_back({{xs[x], ys[y]},
                               {xs[x + 1], ys[y + 1]},
                               {us[x], vs[y]},
                               {us[x + 1], vs[y + 1]},
                               c,
                               texture,
                               ShaderKind::Sprite});
            }
        }
        return;
    }
    if (preserveAspect && sprite && sprite->pixelSize().x > 0.0f && sprite->pixelSize().y > 0.0f) {
        const glm::vec2 native = sprite->pixelSize();
        // The smaller ratio fits both axes: a 200x100 sprite in a 100x100 box gets k = 0.5 and
        // becomes 100x50.
        const float k = std::min(box.size.x / native.x, box.size.y / native.y);
        const glm::vec2 fitted = native * k;
        // The pivot shares out the spare space, so this must run before box.size is overwritten.
        box.min += (box.size - fitted) * r.pivot;
        box.size = fitted;
    }
    UiQuad q{box.min, box.max(), uvMin, uvMax, c, texture, ShaderKind::Sprite};
    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        if (fillOrigin == 0) {
            // Position and UV are cut by the same fraction, so the picture is revealed and not
            // squashed: 0.25 of a 200 pixel box draws 50 pixels with the first quarter of the UV
            // span.
            q.max[axis] = q.min[axis] + box.size[axis] * amount;
            q.uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * amount;
        } else {
            q.min[axis] = q.max[axis] - box.size[axis] * amount;
            q.uvMin[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * amount;
        }
    }
    out.push_back(q);
}

}  // namespace brenmoor::engine
