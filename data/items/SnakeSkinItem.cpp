/*
 * Converts an owned snake skin between the live item, its save node and a compact binary record. A
 * new item takes the skin's default colour at both ends; a customization replaces colours and
 * segments and then hands the item to the validation service. Binary reading fills the node, not
 * the item, and checks its bounds as it goes.
 */
#include "data/items/SnakeSkinItem.h"

#include "data/items/IItemValidationService.h"
#include "data/items/ItemComponents.h"
#include "engine/io/ByteBuffer.h"

namespace brenmoor {

bool SnakeSkinSegmentNode::DeserializeBinary(engine::ByteBufferReader& reader) {
    // The read order is the record's layout, and a failed first read skips the second.
    return reader.TryReadInt(colorId) && reader.TryReadInt(segmentId);
}

bool SnakeSkinItemNode::DeserializeBinary(engine::ByteBufferReader& reader) {
    // Two 32-bit integers per segment, so a count of 3 needs 24 bytes. The tail colour is not part
    // of that check and can still fail at the end.
    constexpr std::size_t SegmentSize = 8;
    int32_t count = 0;
    if (!reader.TryReadInt(headColorId) || !reader.TryReadInt(count)) return false;
    // The sign is checked before the casts below, where a negative count would turn into a huge
    // unsigned size.
    if (count < 0 || count > MaxBinarySegmentCount) return false;
    // The count comes from another player: nothing is reserved for more entries than the
    // bytes left can hold.
    if (!reader.Require(static_cast<std::size_t>(count) * SegmentSize)) return false;
    std::vector<std::unique_ptr<SnakeSkinSegmentNode>> list;
    list.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto segment = std::make_unique<SnakeSkinSegmentNode>();
        const bool ok = segment->DeserializeBinary(reader);
        // The segment is stored before its result is looked at, so a half-read last one is kept
        // with the rest.
        list.push_back(std::move(segment));
        if (!ok) {
            segments = std::move(list);
            return false;
        }
    }
    segments = std::move(list);
    return reader.TryReadInt(tailColorId);
}

std::unique_ptr<SnakeSkinSegmentNode> SnakeSkinSegment::WriteSaveData() const {
    auto node = std::make_unique<SnakeSkinSegmentNode>();
    node->colorId = colorId;
    node->segmentId = segmentId;
    return node;
}

SnakeSkinItem::SnakeSkinItem(const ItemDescription* skinDescription) : BaseItem(skinDescription) {
    // The base constructor has already run, so the description is there for the colour lookup.
    headColorId = tailColorId = DefaultColorId();
}

int32_t SnakeSkinItem::DefaultColorId() const {
    const SnakeSkinItemDescription* skin = snakeSkinItemDescription();
    const SnakeSkinColorDescription* color = skin != nullptr ? skin->GetDefaultColor() : nullptr;
    return color != nullptr ? color->id : 0;
}

const SnakeSkinColorDescription* SnakeSkinItem::headColor() const {
    const SnakeSkinItemDescription* skin = snakeSkinItemDescription();
    // The result is null when the stored id is not among the skin's colours, so callers must check
    // it.
    return skin != nullptr ? skin->FindColor(headColorId) : nullptr;
}

void SnakeSkinItem::Reset() {
    headColorId = tailColorId = DefaultColorId();
    segments.clear();
}

void SnakeSkinItem::SaveCustomization(int32_t headColorId_, int32_t tailColorId_,
                                      std::vector<SnakeSkinSegment> segments_,
                                      IItemValidationService* validationService) {
    // All three values are set before the service is called, since it is given the item itself and
    // not the arguments.
    segments = std::move(segments_);
    headColorId = headColorId_;
    tailColorId = tailColorId_;
    // A service passed in takes precedence over the current one; with neither, the change stays in
    // this item.
    if (validationService == nullptr) validationService = IItemValidationService::current();
    if (validationService != nullptr) validationService->SaveSnakeSkin(*this);
}

std::unique_ptr<ItemNode> SnakeSkinItem::WriteSaveDataImpl() {
    auto node = std::make_unique<SnakeSkinItemNode>();
    node->headColorId = headColorId;
    node->tailColorId = tailColorId;
    std::vector<std::unique_ptr<SnakeSkinSegmentNode>> list;
    list.reserve(segments.size());
    for (const SnakeSkinSegment& s : segments) list.push_back(s.WriteSaveData());
    // The list is set even when it is empty, so a saved skin without segments differs from a node
    // whose list is absent.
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
        for (const auto& s : *n->segments) {
            if (!s) continue;
            SnakeSkinSegment segment;
            segment.ReadSaveData(*s);
            segments.push_back(segment);
        }
}

}  // namespace brenmoor
