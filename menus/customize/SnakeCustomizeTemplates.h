#pragma once
// The customisation menu's templates: the menu with its strip and two lists, the strip's
// entries and gaps, the floating copies, the shop entries and the two confirmations.
namespace brenmoor {

class SnakeCustomizeTemplates {
public:
    static constexpr const char* HEAD_EDIT_ENTRY = "Prefabs/Customization/SnakeCustomizeHeadEditEntry";
    static constexpr const char* TAIL_EDIT_ENTRY = "Prefabs/Customization/SnakeCustomizeTailEditEntry";
    static constexpr const char* SEGMENT_EDIT_ENTRY = "Prefabs/Customization/SnakeCustomizeSegmentEditEntry";
    static constexpr const char* BIG_EMPTY_EDIT_ENTRY = "Prefabs/Customization/SnakeCustomizeBigEmptyEditEntry";
    static constexpr const char* SMALL_EMPTY_EDIT_ENTRY = "Prefabs/Customization/SnakeCustomizeSmallEmptyEditEntry";
    static constexpr const char* SEGMENT_DRAG_ICON = "Prefabs/Customization/SnakeCustomizeSegmentDragIcon";
    static constexpr const char* COLOR_DRAG_ICON = "Prefabs/Customization/SnakeCustomizeColorDragIcon";
    static constexpr const char* SEGMENT_SHOP_ENTRY = "Prefabs/Customization/SnakeCustomizeSegmentShopEntry";
    static constexpr const char* COLOR_SHOP_ENTRY = "Prefabs/Customization/SnakeCustomizeColorShopEntry";

    static void Register();
};

}  // namespace brenmoor
