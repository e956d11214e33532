#pragma once
// Component descriptions add one facet each to an item description (a stack count, a viewed
// mark, a link, a card, an icon); item components hold the per-item state they make.
#include <cstdint>
#include <memory>
#include <string>

#include "data/saves/JsonNode.h"
#include "engine/reflection/Reflection.h"

namespace brenmoor {

class BaseItem;
class IconComponentDescription;
class ItemComponent;
class ItemDescription;
class JsonNode;

namespace engine {
class Transform;
class GameObject;
class Component;
}  // namespace engine

class ItemComponentDescription : public engine::Reflected {
public:
    // The component's number within its item description; save nodes repeat it.
    int32_t id = 0;
    // Stored with the asset; read by nothing.
    std::string _t;

    // None by default: such a component description only configures its item description.
    virtual std::unique_ptr<ItemComponent> CreateItemComponent() const { return nullptr; }
    // This component as one that makes the item's icon, or none: asked for every icon shown,
    // where a cast would search the class tree.
    virtual const IconComponentDescription* AsIcon() const { return nullptr; }

    // `_t` is not a declared field: the type key "_t" of the record already names the class.
    BRENMOOR_REFLECT_ROOT(ItemComponentDescription, id)
    BRENMOOR_NOT_FIELDS(ItemComponentDescription, _t)
};
BRENMOOR_REGISTER(ItemComponentDescription)

// Anything that writes and reads its own save node.
class JsonSavable {
public:
    virtual ~JsonSavable() = default;
    virtual std::unique_ptr<JsonNode> WriteSaveData() = 0;
    virtual void ReadSaveData(const JsonNode& node) = 0;
};

class ItemComponent : public JsonSavable {
public:
    explicit ItemComponent(const ItemComponentDescription* componentDescription) : description(componentDescription) {}

    const ItemComponentDescription* description = nullptr;
    BaseItem* item = nullptr;

    // A scene component added to the object, or none; none by default.
    virtual engine::Component* CreateGameObjectComponent(engine::GameObject&) { return nullptr; }
    // None by default: the component keeps no state.
    std::unique_ptr<JsonNode> WriteSaveData() override { return nullptr; }
    void ReadSaveData(const JsonNode&) override {}
};

}  // namespace brenmoor
