#include "data/items/SnakeSkinItem.h"

#include "data/items/ItemComponents.h"

namespace brenmoor {

std::shared_ptr<BaseItem> SnakeSkinItemDescription::CreateItem() const { return std::make_shared<SnakeSkinItem>(this); }

const ItemDescription* SnakeSkinItemDescription::GetDefaultColor() const {
    for (const ItemDescription* color : colors)
        if (color != nullptr && color->IsFree()) return color;
    return nullptr;
}

SnakeSkinItem::SnakeSkinItem(const ItemDescription* skinDescription) : BaseItem(skinDescription) {
    headColorId = tailColorId = DefaultColorId();
}

int32_t SnakeSkinItem::DefaultColorId() const {
    const auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(itemDescription());
    const ItemDescription* color = skin != nullptr ? skin->GetDefaultColor() : nullptr;
    return color != nullptr ? color->id : 0;
}

void SnakeSkinItem::Reset() {
    headColorId = tailColorId = DefaultColorId();
    segments.clear();
}

std::unique_ptr<ItemNode> SnakeSkinItem::WriteSaveDataImpl() {
    auto node = std::make_unique<SnakeSkinItemNode>();
    node->headColorId = headColorId;
    node->tailColorId = tailColorId;
    std::vector<std::unique_ptr<SnakeSkinSegmentNode>> list;
    for (const SnakeSkinSegment& s : segments) {
        auto segment = std::make_unique<SnakeSkinSegmentNode>();
        segment->colorId = s.colorId;
        segment->segmentId = s.segmentId;
        list.push_back(std::move(segment));
    }
    node->segments = std::move(list);
    return node;
}

void SnakeSkinItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const SnakeSkinItemNode*>(&node);
    if (n == nullptr) return;
    headColorId = n->headColorId;
    tailColorId = n->tailColorId;
    // An item is read once, right after it is made: the list is appended to, not emptied.
    if (n->segments)
        for (const auto& s : *n->segments)
            if (s) segments.push_back({s->colorId, s->segmentId});
}

}  // namespace brenmoor
