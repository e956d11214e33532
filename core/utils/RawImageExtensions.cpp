#include "core/utils/RawImageExtensions.h"

#include "core/utils/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace brenmoor {

void RawImageExtensions::SizeToParent(RawImage* image) {
    if (image == nullptr || !image->texture || image->texture->height() <= 0) return;
    engine::RectTransform& rect = image->rectTransform();
    const engine::RectTransform* parent = rect.parentRect();
    if (parent == nullptr) return;
    const glm::vec2 parentSize = parent->rect().size;
    const glm::vec2 size = GetSizeToParent(static_cast<float>(image->texture->width()),
                                           static_cast<float>(image->texture->height()), parentSize.x, parentSize.y);
    rect.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, size.x);
    rect.SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, size.y);
}

}  // namespace brenmoor
